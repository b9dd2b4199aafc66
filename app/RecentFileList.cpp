/*
 * Keeps a most-recently-used list of paths, optionally with editor types, in memory and mirrors it
 * to a profile section as numbered values. ReadList rebuilds the list from File1 to File<size>,
 * and Add and Remove change it. WriteList stores it back from File1 on and deletes numbered values
 * past its end, so a shorter list reads back unchanged. MenuText shortens a path for display by
 * counting UTF-8 characters, not bytes.
 */
#include "app/RecentFileList.h"

#include "platform/Profile.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace
{

// Builds a numbered value name such as "File3" from a prefix and a one-based number.
std::string ValueName(std::string_view prefix, std::size_t number)
{
    return std::string(prefix) + std::to_string(number);
}

// Character positions of a UTF-8 text (invalid bytes count one each), so that a cut never splits
// a character.
std::vector<std::size_t> CharacterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();)
    {
        starts.push_back(i);
        // A sequence length of 0 counts as one byte, so the loop always advances; the vector's
        // size is the character count.
        i += std::max<std::size_t>(1, platform::ValidUtf8SequenceLength(text.substr(i)));
    }
    return starts;
}

} // namespace

// A negative size becomes 0, which makes Add ignore every path.
CRecentFileList::CRecentFileList(std::string section, int size, bool typed)
    : m_strSection(std::move(section)), m_nSize(std::max(size, 0)), m_bTyped(typed)
{
}

void CRecentFileList::ReadList(const platform::Profile& profile)
{
    m_entries.clear();
    for (int number = 1; number <= m_nSize; ++number)
    {
        // Empty or missing values are skipped without closing the gap. A path already read is
        // dropped, so its first and newest occurrence wins.
        std::string path = profile.GetProfileString(m_strSection, ValueName("File", number));
        if (path.empty())
            continue;
        const int type = m_bTyped ? profile.GetProfileInt(m_strSection, ValueName("Type", number), 0) : 0;
        if (std::none_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.m_strPath == path; }))
            m_entries.push_back(Entry{std::move(path), type});
    }
}

bool CRecentFileList::WriteList(platform::Profile& profile) const
{
    bool ok = true;
    std::size_t number = 0;
    for (const Entry& entry : m_entries)
    {
        ++number;
        // A failed write clears the result, but the remaining values are still written.
        ok &= profile.WriteProfileString(m_strSection, ValueName("File", number), entry.m_strPath);
        if (m_bTyped)
            ok &= profile.WriteProfileInt(m_strSection, ValueName("Type", number), entry.m_nType);
    }
    // Values a longer list left behind would come back on the next read.
    platform::Registry& registry = profile.GetRegistry();
    const std::string key = profile.SectionKey(m_strSection);
    for (const std::string& name : registry.ValueNames(platform::RegistryRoot::CurrentUser, key))
        for (std::string_view prefix : {"File", "Type"})
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            {
                const std::string digits = name.substr(prefix.size());
                // Only all-digit suffixes count, compared by their first nine digits. For example,
                // after shrinking from five entries to three, File4, File5, Type4 and Type5 are
                // deleted.
                if (digits.find_first_not_of("0123456789") == std::string::npos &&
                    std::stoul(digits.substr(0, 9)) > number)
                    registry.DeleteValue(platform::RegistryRoot::CurrentUser, key, name);
            }
    return ok;
}

void CRecentFileList::Add(const std::string& path, int type)
{
    if (path.empty() || m_nSize == 0)
        return;
    // Removing the old occurrence first moves a known path to the front instead of listing it
    // twice.
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.m_strPath == path; });
    m_entries.insert(m_entries.begin(), Entry{path, m_bTyped ? type : 0});
    if (m_entries.size() > static_cast<std::size_t>(m_nSize))
        m_entries.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(std::size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

std::string CRecentFileList::MenuText(std::string_view path, std::size_t maxLength)
{
    const std::vector<std::size_t> starts = CharacterStarts(path);
    if (starts.size() <= maxLength)
        return std::string(path);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t nameLength = CharacterStarts(name).size();
    static constexpr std::string_view kEllipsis = "...";
    if (nameLength + kEllipsis.size() + 1 > maxLength)
    {
        // Only the end of the name fits (nothing of it in a text too short for more than "...").
        const std::vector<std::size_t> nameStarts = CharacterStarts(name);
        const std::size_t room = maxLength > kEllipsis.size() ? maxLength - kEllipsis.size() : 0;
        const std::size_t keep = std::min(room, nameStarts.size());
        if (keep == 0)
            return std::string(kEllipsis);
        return std::string(kEllipsis) + std::string(name.substr(nameStarts[nameStarts.size() - keep]));
    }
    // "<start of the folder>.../<name>"
    const std::size_t headLength = maxLength - nameLength - kEllipsis.size() - 1;
    return std::string(path.substr(0, starts[headLength])) + std::string(kEllipsis) + "/" + std::string(name);
}
