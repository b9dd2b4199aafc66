#include "filesystem/Folder.h"

#include "filesystem/ComboFilters.h"
#include "filesystem/FileFindEx.h"
#include "filesystem/ObjectPool.h"
#include "filesystem/Wildcard.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

CFolder::~CFolder()
{
    DestroyChildren(std::move(m_pChildren));
}

void CFolder::DestroyChildren(std::unique_ptr<CFolderItems> children)
{
    if (!children)
        return;
    std::vector<CFolderItem*> pending(children->begin(), children->end());
    children.reset();
    while (!pending.empty())
    {
        CFolderItem* item = pending.back();
        pending.pop_back();
        if (CFolder* folder = item->AsFolder(); folder != nullptr && folder->m_pChildren)
        {
            pending.insert(pending.end(), folder->m_pChildren->begin(), folder->m_pChildren->end());
            folder->m_pChildren.reset();
        }
        delete item;
    }
}

bool CFolder::LoadFromPath(const std::string& path)
{
    const bool loaded = CFolderItem::LoadFromPath(path);
    if (loaded && m_nDevice == 0 && m_nInode == 0)
    {
        // The file-system root loads without reading its entry; its identity is still needed to
        // recognise links that lead back to it.
        platform::FindData entry;
        if (platform::ReadEntry(path, entry) == 0 && entry.m_nError == 0)
        {
            m_nDevice = entry.m_nDevice;
            m_nInode = entry.m_nInode;
        }
    }
    return loaded;
}

void CFolder::Reset()
{
    CFolderItem::Reset();
    m_nDevice = m_nInode = 0;
}

bool CFolder::LoadFromFindData(const platform::FindData& entry)
{
    const bool loaded = CFolderItem::LoadFromFindData(entry);
    m_nDevice = entry.m_nDevice;
    m_nInode = entry.m_nInode;
    // A link (or mount) back to a folder of its own path is an error entry, never entered: that is
    // what keeps a scan of the whole tree finite.
    if (entry.m_nError == 0 && m_pParent != nullptr && m_pParent->IsOnOwnPath(entry))
        m_nError = ELOOP;
    return loaded;
}

CFolderItem* CFolder::Clone() const
{
    auto* copy = new CFolder(GetName(), true);
    copy->CopyInfoFrom(*this);
    copy->m_nDevice = m_nDevice;
    copy->m_nInode = m_nInode;
    return copy;
}

bool CFolder::IsFolder() const
{
    return HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY);
}

int CFolder::HasChildren() const
{
    if (!m_pChildren)
        return 0;
    for (const CFolderItem* child : *m_pChildren)
        if (!child->IsExcluded())
            return 2;
    return 0;
}

int CFolder::GetChildCount(bool all) const
{
    if (!m_pChildren)
        return 0;
    if (all)
        return static_cast<int>(m_pChildren->size());
    return static_cast<int>(std::count_if(m_pChildren->begin(), m_pChildren->end(),
                                          [](const CFolderItem* child) { return !child->IsExcluded(); }));
}

bool CFolder::ContainsUnfilteredEntry(const CComboFilters& filters) const
{
    if (!Exists() || !IsFolder() || m_nError != 0)
        return false;
    CFileFindEx find;
    if (!find.FindFile(GetPath()))
        return true;
    while (find.FindNextFile())
        if (!filters.IsExcluded(find.GetFindData()))
            return true;
    // A listing cut short by a read error leaves entries unseen.
    return find.GetLastError() != 0;
}

bool CFolder::IsOnOwnPath(const platform::FindData& entry) const
{
    for (const CFolder* folder = this; folder != nullptr; folder = folder->m_pParent)
        if (folder->m_nDevice == entry.m_nDevice && folder->m_nInode == entry.m_nInode &&
            (folder->m_nDevice != 0 || folder->m_nInode != 0))
            return true;
    return false;
}

bool CFolder::Scan(bool filesOnly)
{
    return ScanEntries(filesOnly, nullptr, nullptr, -1, nullptr, false);
}

bool CFolder::ScanFilesUndescribed()
{
    return ScanEntries(false, nullptr, nullptr, -1, nullptr, true);
}

bool CFolder::ScanAndProbe(const CComboFilters& filters, bool& unfilteredEntry, int parent, int* kept,
                           bool filesUndescribed)
{
    unfilteredEntry = false;
    if (kept != nullptr)
        *kept = -1;
    return ScanEntries(false, &filters, &unfilteredEntry, parent, kept, filesUndescribed);
}

bool CFolder::ScanEntries(bool filesOnly, const CComboFilters* filters, bool* unfilteredEntry, int parent,
                          int* kept, bool filesUndescribed)
{
    const std::string path = GetPath();
    if (!IsRootPath(path) && (!IsFolder() || IsDots()))
        return false;
    // A link back into its own path is shown as an error, never entered.
    if (m_nError != 0)
        return false;
    // The old entries go and the new ones come a batch at a time: threads scanning side by side
    // share the object pool.
    objectpool::CBatchScope batch;
    RemoveAllChildren();
    m_nScanError = 0;
    CFileFindEx find;
    find.DescribeFilesLater(filesUndescribed);
    // A stored name of one element can be opened relative to the parent's descriptor.
    const std::string_view name = GetStoredPath();
    const bool element =
        parent >= 0 && IsRelative() && !name.empty() && name.find('/') == std::string_view::npos;
    if (!(element ? find.FindFileAt(parent, name.data(), path) : find.FindFile(path)))
    {
        m_nScanError = find.GetLastError() != 0 ? find.GetLastError() : EIO;
        // What a folder that cannot be listed holds is unknown.
        if (unfilteredEntry != nullptr)
            *unfilteredEntry = true;
        return true;
    }
    // Room for a typical folder's entries at once, rather than growing the array entry by entry.
    constexpr std::size_t kTypicalEntries = 16;
    m_pChildren = std::make_unique<CFolderItems>();
    m_pChildren->reserve(kTypicalEntries);
    while (find.FindNextFile())
    {
        const platform::FindData& entry = find.GetFindData();
        if (entry.m_strName == "." || entry.m_strName == "..")
            continue;
        if (unfilteredEntry != nullptr && !*unfilteredEntry && !filters->IsExcluded(entry))
            *unfilteredEntry = true;
        if (entry.IsDirectory())
        {
            if (filesOnly)
                continue;
            AddFolder(entry.m_strName, entry);
        }
        else
            AddFile(entry.m_strName, entry);
    }
    m_nScanError = find.GetLastError();
    // A listing cut short by a read error leaves entries unseen.
    if (unfilteredEntry != nullptr && m_nScanError != 0)
        *unfilteredEntry = true;
    // The array is kept as long as the tree: no room for growth that a scan will not use, and none
    // at all for a folder without entries.
    if (m_pChildren->empty())
        m_pChildren.reset();
    else
        m_pChildren->shrink_to_fit();
    if (kept != nullptr)
        *kept = find.ReleaseDescriptor();
    return true;
}

namespace
{

// What the sort compares first: folders before files, then the first eight bytes of the name with
// ASCII letters folded, as a big-endian number (shorter names padded with zeros, which no name
// holds). Where both prefixes are ASCII and differ, they order the names as CompareFolderItemNames
// does; otherwise that function decides.
struct SORT_ENTRY
{
    std::uint64_t m_nPrefix;
    CFolderItem* m_pItem;
    std::uint8_t m_nRank; // kFile for a file, kNotAscii where the prefix holds a byte above 0x7F
};
constexpr std::uint8_t kFile = 2;
constexpr std::uint8_t kNotAscii = 1;

SORT_ENTRY MakeSortEntry(CFolderItem* item)
{
    const std::string_view name = item->GetNameView();
    // The first eight bytes at once, in memory order (zeros past a shorter name's end).
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, name.data(), std::min<std::size_t>(name.size(), sizeof bytes));
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // Each byte from 'A' to 'Z' gains 0x20: adding 0x3F carries into a byte's high bit from 'A' up,
    // adding 0x25 from 'Z' + 1 up (no carry crosses bytes below 0x80; others decide nothing here).
    const std::uint64_t low = bytes & ~kHighBits;
    const std::uint64_t upper = (low + 0x3F3F3F3F3F3F3F3Fu) & ~(low + 0x2525252525252525u) & kHighBits;
    const auto rank = static_cast<std::uint8_t>((item->IsFolder() ? 0 : kFile) |
                                                ((bytes & kHighBits) != 0 ? kNotAscii : 0));
    bytes |= upper >> 2;
    // The first byte most significant, so that the numbers order as the names' prefixes do.
    const std::uint64_t prefix = std::endian::native == std::endian::little ? __builtin_bswap64(bytes) : bytes;
    return {prefix, item, rank};
}

} // namespace

bool CFolder::SortChildren()
{
    if (!m_pChildren)
        return false;
    // Each name's prefix and kind is read once, not in every comparison: a folder of thousands of
    // entries is compared tens of thousands of times. The array stays with the thread for the next.
    thread_local std::vector<SORT_ENTRY> entries;
    entries.clear();
    entries.reserve(m_pChildren->size());
    for (CFolderItem* item : *m_pChildren)
        entries.push_back(MakeSortEntry(item));
    std::sort(entries.begin(), entries.end(),
              [](const SORT_ENTRY& a, const SORT_ENTRY& b)
              {
                  if ((a.m_nRank ^ b.m_nRank) & kFile)
                      return a.m_nRank < b.m_nRank;
                  if (((a.m_nRank | b.m_nRank) & kNotAscii) == 0 && a.m_nPrefix != b.m_nPrefix)
                      return a.m_nPrefix < b.m_nPrefix;
                  return CompareFolderItemNames(a.m_pItem->GetNameView(), b.m_pItem->GetNameView()) < 0;
              });
    for (std::size_t i = 0; i < entries.size(); ++i)
        (*m_pChildren)[i] = entries[i].m_pItem;
    return true;
}

void CFolder::RemoveAllChildren()
{
    DestroyChildren(std::move(m_pChildren));
}

int CFolder::AddChild(CFolderItem* item)
{
    if (!m_pChildren)
        m_pChildren = std::make_unique<CFolderItems>();
    m_pChildren->push_back(item);
    item->m_pParent = this;
    return static_cast<int>(m_pChildren->size()) - 1;
}

int CFolder::FindChild(const CFolderItem* item) const
{
    if (!m_pChildren)
        return -1;
    const auto it = std::find(m_pChildren->begin(), m_pChildren->end(), item);
    return it == m_pChildren->end() ? -1 : static_cast<int>(it - m_pChildren->begin());
}

bool CFolder::DetachChild(CFolderItem* item)
{
    const int index = FindChild(item);
    if (index < 0)
        return false;
    m_pChildren->erase(m_pChildren->begin() + index);
    item->m_pParent = nullptr;
    if (m_pChildren->empty())
        m_pChildren.reset();
    return true;
}

bool CFolder::DeleteChild(CFolderItem* item)
{
    if (!DetachChild(item))
        return false;
    delete item;
    return true;
}

CFolderItem* CFolder::AddFile(const std::string& path, const platform::FindData& entry)
{
    auto* item = new CFolderItem(platform::NameOfPathView(path), true);
    AddChild(item);
    item->LoadFromFindData(entry);
    return item;
}

CFolder* CFolder::AddFolder(const std::string& path, const platform::FindData& entry)
{
    auto* folder = new CFolder(platform::NameOfPathView(path), true);
    AddChild(folder);
    folder->LoadFromFindData(entry);
    return folder;
}

bool CFolder::IsSameFolder(const CFolder& other) const
{
    if (m_nDevice == 0 && m_nInode == 0)
        return false;
    return m_nDevice == other.m_nDevice && m_nInode == other.m_nInode;
}

namespace
{

unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int CompareFolderItemNames(std::string_view a, std::string_view b)
{
    // ASCII is folded in place; the rest of the names from the first non-ASCII byte on goes through
    // the full folding, which works one code point at a time and so agrees with the ASCII prefix.
    // Names met in pairing are mostly equal, and equal bytes fold equal.
    if (a == b)
        return 0;
    std::size_t i = 0;
    const std::size_t common = std::min(a.size(), b.size());
    // Long shared beginnings ("is_nothrow_...") are passed eight equal ASCII bytes at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::uint64_t wa = 0, wb = 0; i + 8 <= common; i += 8)
    {
        std::memcpy(&wa, a.data() + i, 8);
        std::memcpy(&wb, b.data() + i, 8);
        if (wa != wb || (wa & kHighBits) != 0)
            break;
    }
    for (; i < common; ++i)
    {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (FoldAscii(ca) != FoldAscii(cb))
            return FoldAscii(ca) < FoldAscii(cb) ? -1 : 1;
    }
    if (i < common)
    {
        const int folded = Sign(FoldCase(a.substr(i)).compare(FoldCase(b.substr(i))));
        if (folded != 0)
            return folded;
    }
    else if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

int CompareFolderItems(const CFolderItem& a, const CFolderItem& b)
{
    const bool folderA = a.IsFolder();
    const bool folderB = b.IsFolder();
    if (folderA != folderB)
        return folderA ? -1 : 1;
    return CompareFolderItemNames(a.GetNameView(), b.GetNameView());
}

CFolder* OpenRootFolder(const std::string& path)
{
    platform::FindData entry;
    if (path.empty() || (!IsRootPath(path) && (platform::ReadEntry(path, entry) != 0 || entry.m_nError != 0 ||
                                               !entry.IsDirectory())))
        return nullptr;
    auto* root = new CFolder(path, false);
    if (!root->LoadFromPath(path))
    {
        delete root;
        return nullptr;
    }
    return root;
}
