/*
 * Per thread, keeps a chain of scopes, each holding descriptors for up to two folders, so that
 * listed files can be opened or described by a name relative to their folder. Each scope makes
 * itself the thread's current one when built and puts back the one it replaced when destroyed, so
 * scopes must end in reverse order on their own thread. FolderRelativeName asks the current scope
 * for the parent's descriptor, which is opened on first request. OpenFileOf, DescribeListedFile
 * and OpenListedFile go by the full path whenever it answers false.
 */
#include "filesystem/FolderDescriptors.h"

#include "filesystem/Folder.h"
#include "platform/FileIo.h"

#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace
{

// The innermost live scope of this thread, or null when none is open.
thread_local CFolderDescriptorScope* t_pCurrentScope = nullptr;

} // namespace

// Pushes the scope onto the thread's chain. The previous current scope is kept in m_pOuter for the
// destructor to restore.
CFolderDescriptorScope::CFolderDescriptorScope(const CFolder* left, const CFolder* right)
    : m_pOuter(t_pCurrentScope), m_nTable(platform::DescriptorTableId())
{
    m_entries[0].m_pFolder = left;
    m_entries[1].m_pFolder = right;
    t_pCurrentScope = this;
}

CFolderDescriptorScope::CFolderDescriptorScope(const CFolderDescriptorScope* owner)
    : m_entries(owner->m_entries), m_pOuter(t_pCurrentScope), m_nTable(platform::DescriptorTableId())
{
    // Only in the same descriptor table do the owner's numbers name the same folders. There they
    // are reused but not owned, so they close once, with the owner. An entry the owner never tried
    // still opens here on demand and is then owned.
    const bool shared = owner->m_nTable == m_nTable;
    for (ENTRY& entry : m_entries)
    {
        entry.m_bOwned = !shared;
        if (!shared)
        {
            // The owner's numbers mean other files (or none) in this thread's table.
            entry.m_fd = -1;
            entry.m_bOpened = false;
        }
    }
    t_pCurrentScope = this;
}

void CFolderDescriptorScope::Adopt(const CFolder* folder, int fd)
{
    if (fd < 0)
        return;
    // Only the first matching entry that has not been tried takes the descriptor.
    for (ENTRY& entry : m_entries)
    {
        if (folder != nullptr && entry.m_pFolder == folder && !entry.m_bOpened)
        {
            entry.m_fd = fd;
            entry.m_bOpened = true;
            entry.m_bOwned = true;
            return;
        }
    }
    ::close(fd);
}

void CFolderDescriptorScope::OpenAll()
{
    for (const ENTRY& entry : m_entries)
        DescriptorOf(entry.m_pFolder);
}

CFolderDescriptorScope::~CFolderDescriptorScope()
{
    for (const ENTRY& entry : m_entries)
        if (entry.m_fd >= 0 && entry.m_bOwned)
            ::close(entry.m_fd);
    // Restoring the outer scope here is what requires nested scopes to end innermost first.
    t_pCurrentScope = m_pOuter;
}

CFolderDescriptorScope* CFolderDescriptorScope::Current()
{
    return t_pCurrentScope;
}

int CFolderDescriptorScope::DescriptorOf(const CFolder* folder)
{
    if (folder == nullptr)
        return -1;
    for (ENTRY& entry : m_entries)
    {
        if (entry.m_pFolder != folder)
            continue;
        // Each folder gets one attempt. A failure is remembered as m_bOpened with m_fd -1, so
        // later calls return -1 without retrying.
        if (!entry.m_bOpened)
        {
            // O_PATH: the descriptor only anchors lookups, so it needs no read permission of its own
            // beyond what the full path would need.
            entry.m_fd = ::open(folder->GetPath().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            entry.m_bOpened = true;
            entry.m_bOwned = true;
        }
        return entry.m_fd;
    }
    return -1;
}

bool FolderRelativeName(const CFolderItem& item, int& folder, const char*& name)
{
    CFolderDescriptorScope* scope = CFolderDescriptorScope::Current();
    if (scope == nullptr || !item.IsRelative())
        return false;
    // The stored text ends in a NUL (CStoredPath), so its data can be handed to the system.
    const std::string_view stored = item.GetStoredPath();
    // A stored name is one element; anything else goes by the full path.
    if (stored.empty() || stored == "." || stored == ".." || stored.find('/') != std::string_view::npos)
        return false;
    // A null or foreign parent gets -1, and the false result sends the caller to the full path.
    folder = scope->DescriptorOf(item.GetParent());
    name = stored.data();
    return folder >= 0;
}

int OpenFileOf(const CFileInfo& info, int flags)
{
    int folder = -1;
    const char* name = nullptr;
    // Only tree objects have a parent and a stored name; other file infos always go by their full
    // path.
    if (const auto* item = dynamic_cast<const CFolderItem*>(&info);
        item != nullptr && FolderRelativeName(*item, folder, name))
        return platform::OpenAtPlain(folder, name, flags);
    return ::open(info.GetPath().c_str(), flags);
}

namespace
{

void TakeDescriptionOrError(CFolderItem& item, platform::FindData& entry, int error)
{
    if (error != 0)
    {
        // On failure, the partly read entry is replaced by one holding only the name and the
        // error, so no stale fields reach the item.
        entry = platform::FindData{};
        entry.m_strName = item.GetNameView();
        entry.m_nError = error;
    }
    item.TakeDescription(entry);
}

} // namespace

void DescribeListedFile(CFolderItem& item)
{
    if (!item.IsDescriptionPending())
        return;
    platform::FindData entry;
    int folder = -1;
    const char* name = nullptr;
    const int error = FolderRelativeName(item, folder, name) ? platform::ReadEntryAt(folder, name, entry)
                                                             : platform::ReadEntry(item.GetPath(), entry);
    TakeDescriptionOrError(item, entry, error);
}

int OpenListedFile(CFolderItem& item, int flags)
{
    int folder = -1;
    const char* name = nullptr;
    // A file that is already described, or that cannot be reached relative to a held folder, is
    // not opened here. It is only described, if still needed, and -1 is returned.
    if (!item.IsDescriptionPending() || !FolderRelativeName(item, folder, name))
    {
        DescribeListedFile(item);
        return -1;
    }
    platform::FindData entry;
    int error = 0;
    // A single call opens the file and fills `entry` from it, so its name is looked up once.
    const int fd = platform::OpenAndDescribe(folder, name, flags, entry, error);
    TakeDescriptionOrError(item, entry, error);
    return fd;
}
