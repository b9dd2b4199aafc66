/*
 * Keeps settings per root in "<root>.reg" files below one folder, held in memory and written back
 * by Flush. Each hive is read on first use. Every change is applied to the in-memory hive and also
 * logged. Flush takes a per-file lock, reads the file again, replays the log on top and replaces
 * the file by rename, so values other processes saved meanwhile survive unless this process
 * changed the same ones. Reload drops the loaded copies but keeps the log. Read and write faults
 * become messages for TakeProblems.
 */
#include "platform/Registry.h"

#include "platform/FileIo.h"
#include "platform/ProgramPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The root's enumerator value is its slot in m_hives.
std::size_t Index(RegistryRoot root)
{
    return static_cast<std::size_t>(root);
}

// errno-style code of a settings path that names something other than a regular file.
constexpr int kNotRegularFile = -1;

// Reads a whole file; 0 or errno (ENOENT when it does not exist), or kNotRegularFile. The file is
// opened without blocking, since a FIFO put in its place would otherwise wait for a writer forever.
int ReadWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    struct stat info{};
    // A folder, FIFO or device in the file's place is refused before any read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        return kNotRegularFile;
    }
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0)
        {
            // A read interrupted by a signal is retried; any other error closes the file and
            // returns its errno.
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            return error;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 0;
}

// Holds an exclusive advisory lock on "<hive>.lock" for the lifetime of the object.
class HiveLock
{
public:
    explicit HiveLock(const std::string& hivePath)
    {
        // The lock file is created with mode 0600 when missing and never removed. O_NONBLOCK does
        // not affect flock, which still waits until the lock is free.
        m_fd = open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
        // A wait broken by a signal is started again.
        if (m_fd >= 0)
            while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR)
            {
            }
    }
    ~HiveLock()
    {
        if (m_fd >= 0)
            close(m_fd); // releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    // False only when the lock file could not be opened.
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    struct tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    // Local time as year, month and day digits, a dash, then hour, minute and second digits.
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Moves a damaged file to "<path>.corrupt-<time>", or "-2", "-3"... after it when an earlier one
// of the same second is there: every damaged file is kept. The name taken, or "" on failure.
std::string MoveAside(const std::string& path)
{
    const std::string base = path + ".corrupt-" + TimeStamp();
    // The first try takes the plain name; later ones add "-2", "-3" and so on, up to 999 names.
    for (int n = 1; n < 1000; ++n)
    {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // A hard link never replaces what is there, as a rename would.
        if (link(path.c_str(), aside.c_str()) == 0)
        {
            // The old name is removed only once the new one exists; if that fails, the extra link
            // goes and the file stays where it was.
            if (unlink(path.c_str()) == 0)
                return aside;
            unlink(aside.c_str());
            return {};
        }
        // An earlier damaged file has this name: try the next number.
        if (errno == EEXIST)
            continue;
        struct stat info{};
        // A file system without hard links: take a name that is free.
        if (lstat(aside.c_str(), &info) != 0 && errno == ENOENT && rename(path.c_str(), aside.c_str()) == 0)
            return aside;
        // Any other failure leaves the file in place.
        return {};
    }
    return {};
}

} // namespace

Registry::Registry(std::string directory) : m_strDirectory(std::move(directory))
{
    // Trailing slashes are dropped except a lone "/": "/a/b//" becomes "/a/b", so HivePath never
    // doubles a slash.
    while (m_strDirectory.size() > 1 && m_strDirectory.back() == '/')
        m_strDirectory.pop_back();
}

Registry::~Registry()
{
    // Pending changes are written at destruction; faults found then are only recorded in the
    // problem list.
    Flush();
}

std::string Registry::DefaultDirectory()
{
    return ProgramUserFolder("QUORVANE_REGISTRY_DIR", "XDG_CONFIG_HOME", ".config");
}

Registry& Registry::Default()
{
    // Built on first use from the environment at that moment, and flushed when static objects are
    // destroyed at normal exit.
    static Registry registry(DefaultDirectory());
    return registry;
}

std::string Registry::HivePath(RegistryRoot root) const
{
    // One file per root in the settings folder, named after the root with ".reg".
    return m_strDirectory + "/" + RegistryRootName(root) + ".reg";
}

bool Registry::ReadFile(RegistryRoot root, RegistryHive& hive, bool locked)
{
    const std::string path = HivePath(root);
    std::string text;
    // The hive is reset first, so every failing path leaves it empty, which callers use as the
    // defaults.
    hive = RegistryHive(root);
    const int error = ReadWholeFile(path, text);
    // A missing file is a normal first start: an empty hive and success.
    if (error == ENOENT)
        return true;
    if (error != 0)
    {
        Report("The settings file " + path + " cannot be read (" +
                             (error == kNotRegularFile ? "it is not a regular file" : std::strerror(error)) +
                             "); the defaults are used and the file is left as it is.");
        return false;
    }
    std::string why;
    if (hive.Parse(text, why))
        return true;
    if (m_bReadOnly)
    {
        // A store that never writes leaves the file for the program to set aside.
        Report("The settings file " + path + " is damaged (" + why +
                             "); the defaults are used and the file is left as it is.");
        return false;
    }
    if (!locked)
    {
        // Decide under the lock: another process may have just replaced the file.
        HiveLock lock(path);
        // The recursive call reads the file again while holding the lock, so a file another
        // process has just replaced is parsed rather than moved aside.
        return ReadFile(root, hive, true);
    }
    // Once the damaged file is moved aside the empty hive counts as read, so a later flush with
    // changes writes a fresh file.
    const std::string aside = MoveAside(path);
    if (!aside.empty())
        Report("The settings file " + path + " is damaged (" + why + "); it was kept as " + aside +
                             " and the defaults are used.");
    else
    {
        Report("The settings file " + path + " is damaged (" + why +
                             ") and could not be moved aside; the defaults are used and the file is left as it is.");
        return false;
    }
    return true;
}

Registry::HiveState& Registry::Loaded(RegistryRoot root)
{
    HiveState& state = m_hives[Index(root)];
    if (!state.m_bLoaded)
    {
        RegistryHive disk(root);
        // A failed read leaves the defaults in place; the next access after Reload tries the file
        // again.
        state.m_bUnreadable = !ReadFile(root, disk, false);
        // Changes not yet flushed are replayed on the freshly read file, so Reload never loses
        // them.
        for (const Change& change : state.m_changes)
            Apply(disk, change);
        state.m_hive = std::move(disk);
        state.m_bLoaded = true;
    }
    return state;
}

void Registry::Apply(RegistryHive& hive, const Change& change)
{
    switch (change.m_kind)
    {
    case Change::Kind::CreateKey:
        hive.CreateKey(change.m_strKey);
        break;
    case Change::Kind::SetValue:
        hive.SetValue(change.m_strKey, change.m_strName, change.m_value);
        break;
    case Change::Kind::DeleteValue:
        hive.DeleteValue(change.m_strKey, change.m_strName);
        break;
    case Change::Kind::DeleteKey:
        hive.DeleteKey(change.m_strKey);
        break;
    }
}

void Registry::Record(RegistryRoot, HiveState& state, Change change)
{
    // The change takes effect now for readers and stays in the log for Flush, which replays it on
    // the file as it stands then.
    Apply(state.m_hive, change);
    state.m_changes.push_back(std::move(change));
}

bool Registry::KeyExists(RegistryRoot root, std::string_view key)
{
    std::lock_guard guard(m_mutex);
    return Loaded(root).m_hive.KeyExists(key);
}

bool Registry::CreateKey(RegistryRoot root, std::string_view key)
{
    if (!RegistryHive::IsValidKeyPath(key))
        return false;
    std::lock_guard guard(m_mutex);
    HiveState& state = Loaded(root);
    // An existing key records nothing, so it never makes Flush write the file; the call still
    // succeeds.
    if (!state.m_hive.KeyExists(key))
        Record(root, state, {Change::Kind::CreateKey, std::string(key), {}, {}});
    return true;
}

std::optional<RegistryValue> Registry::GetValue(RegistryRoot root, std::string_view key, std::string_view name)
{
    std::lock_guard guard(m_mutex);
    // The value is copied out while the mutex is held, since the hive may change once it is
    // released.
    if (const RegistryValue* value = Loaded(root).m_hive.FindValue(key, name))
        return *value;
    return std::nullopt;
}

std::optional<std::string> Registry::GetString(RegistryRoot root, std::string_view key, std::string_view name)
{
    const auto value = GetValue(root, key, name);
    // ExpandString values are returned like plain strings.
    if (!value || (value->m_type != RegistryValueType::String && value->m_type != RegistryValueType::ExpandString))
        return std::nullopt;
    return value->m_strData;
}

std::optional<std::uint32_t> Registry::GetDword(RegistryRoot root, std::string_view key, std::string_view name)
{
    const auto value = GetValue(root, key, name);
    if (!value || value->m_type != RegistryValueType::Dword)
        return std::nullopt;
    return value->m_dwValue;
}

bool Registry::SetValue(RegistryRoot root, std::string_view key, std::string_view name, const RegistryValue& value)
{
    if (!RegistryHive::IsValidKeyPath(key) || !RegistryHive::IsValidValueName(name))
        return false;
    std::lock_guard guard(m_mutex);
    HiveState& state = Loaded(root);
    const RegistryValue* old = state.m_hive.FindValue(key, name);
    // Setting an equal value again records nothing, leaving nothing to write.
    if (old != nullptr && *old == value)
        return true;
    Record(root, state, {Change::Kind::SetValue, std::string(key), std::string(name), value});
    return true;
}

bool Registry::SetString(RegistryRoot root, std::string_view key, std::string_view name, std::string_view value)
{
    return SetValue(root, key, name, RegistryValue::FromString(std::string(value)));
}

bool Registry::SetDword(RegistryRoot root, std::string_view key, std::string_view name, std::uint32_t value)
{
    return SetValue(root, key, name, RegistryValue::FromDword(value));
}

bool Registry::DeleteValue(RegistryRoot root, std::string_view key, std::string_view name)
{
    std::lock_guard guard(m_mutex);
    HiveState& state = Loaded(root);
    // False when the value is absent; the recent lists rely on this to find where their stored
    // numbers end.
    if (state.m_hive.FindValue(key, name) == nullptr)
        return false;
    Record(root, state, {Change::Kind::DeleteValue, std::string(key), std::string(name), {}});
    return true;
}

bool Registry::DeleteKey(RegistryRoot root, std::string_view key)
{
    std::lock_guard guard(m_mutex);
    HiveState& state = Loaded(root);
    if (!state.m_hive.KeyExists(key))
        return false;
    Record(root, state, {Change::Kind::DeleteKey, std::string(key), {}, {}});
    return true;
}

std::vector<std::string> Registry::SubkeyNames(RegistryRoot root, std::string_view key)
{
    std::lock_guard guard(m_mutex);
    return Loaded(root).m_hive.SubkeyNames(key);
}

std::vector<std::string> Registry::ValueNames(RegistryRoot root, std::string_view key)
{
    std::lock_guard guard(m_mutex);
    return Loaded(root).m_hive.ValueNames(key);
}

bool Registry::FlushHive(RegistryRoot root, HiveState& state)
{
    const std::string path = HivePath(root);
    // The settings folder is made (mode 0700) before the lock file can be created in it.
    if (!MakeFolders(m_strDirectory, 0700))
    {
        m_problems.push_back("The settings folder " + m_strDirectory + " cannot be created (" +
                             std::strerror(errno) + "); the settings were not saved.");
        return false;
    }
    // The lock spans reading, merging and renaming, so two processes flushing the same root do not
    // drop each other's changes.
    HiveLock lock(path);
    if (!lock.Held())
    {
        m_problems.push_back("The settings file " + path + " cannot be locked (" + std::strerror(errno) +
                             "); the settings were not saved.");
        return false;
    }
    // Reading again under the lock keeps values other processes saved since this one loaded,
    // unless the log changes the same ones.
    RegistryHive merged(root);
    if (!ReadFile(root, merged, true))
        return false; // reported; never write over a file we could not read
    for (const Change& change : state.m_changes)
        Apply(merged, change);

    // The temporary file sits beside the target so rename replaces it in one step on the same file
    // system; mkostemp fills in the six X's.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
    {
        m_problems.push_back("The settings file " + path + " cannot be written (" + std::strerror(errno) + ").");
        return false;
    }
    // fsync comes before rename so a crash cannot leave the settings name on unwritten data.
    const bool written = WriteAll(fd, merged.Serialize()) && fsync(fd) == 0;
    // errno is saved before close, which may change it.
    const int writeError = errno;
    close(fd);
    if (!written || rename(temp.c_str(), path.c_str()) != 0)
    {
        // The message names the step that failed: the write or fsync, else the rename.
        const int error = written ? errno : writeError;
        unlink(temp.c_str());
        m_problems.push_back("The settings file " + path + " cannot be written (" + std::strerror(error) +
                             "); the previous file is unchanged.");
        return false;
    }
    // The merged hive becomes the in-memory copy, so values others saved now show here too; the
    // log is emptied as its changes are on disk.
    state.m_hive = std::move(merged);
    state.m_changes.clear();
    state.m_bUnreadable = false;
    return true;
}

bool Registry::Flush()
{
    std::lock_guard guard(m_mutex);
    // A read-only store never writes and reports success.
    if (m_bReadOnly)
        return true;
    bool ok = true;
    for (std::size_t i = 0; i < m_hives.size(); ++i)
    {
        HiveState& state = m_hives[i];
        // A hive without changes is not touched: its file is neither locked nor rewritten.
        if (state.m_changes.empty())
            continue;
        // A failing hive does not stop the others; its log is kept for a later Flush.
        if (!FlushHive(static_cast<RegistryRoot>(i), state))
            ok = false;
    }
    return ok;
}

void Registry::Reload()
{
    std::lock_guard guard(m_mutex);
    // Only the loaded flag is cleared: logged changes stay and are replayed on the next read.
    for (HiveState& state : m_hives)
        state.m_bLoaded = false;
}

// Callers already hold m_mutex. The set of reported texts is never cleared, not even by
// TakeProblems.
void Registry::Report(std::string problem)
{
    // A hive read again (Reload, Flush) finds the same fault: the user hears of it once.
    if (m_reported.insert(problem).second)
        m_problems.push_back(std::move(problem));
}

std::vector<std::string> Registry::TakeProblems()
{
    std::lock_guard guard(m_mutex);
    std::vector<std::string> problems;
    // Swapping hands over the list and leaves it empty for later faults.
    problems.swap(m_problems);
    return problems;
}

} // namespace platform
