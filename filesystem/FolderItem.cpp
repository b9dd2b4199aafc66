/*
 * Implements one object of a folder tree: m_strPath holds its name (or a root's full path),
 * m_pParent is set by CFolder when the object is added, and an error code sits beside the
 * inherited description. Full paths are rebuilt on demand from the chain of parents. Loading or
 * copying a description keeps the object's name, and TakeDescription also keeps its exclusion
 * mark.
 */
#include "filesystem/FolderItem.h"

#include "filesystem/ComboFilters.h"
#include "filesystem/Folder.h"

#include <vector>

CFolderItem::CFolderItem(std::string_view path, bool relative) : CFileObject(path)
{
    m_bRelative = relative ? 1 : 0;
}

void CFolderItem::Reset()
{
    CFileObject::Reset();
    m_nError = 0;
}

bool CFolderItem::LoadFromFindData(const platform::FindData& entry)
{
    const bool loaded = CFileObject::LoadFromFindData(entry);
    m_nError = entry.m_nError;
    return loaded;
}

void CFolderItem::TakeDescription(const platform::FindData& entry)
{
    // The exclusion bit is saved before the load and ORed back after it, whatever the load leaves
    // in m_dwStatus.
    const std::uint32_t excluded = m_dwStatus & FILE_STATUS_EXCLUDED;
    LoadFromFindData(entry);
    m_dwStatus |= excluded;
}

std::string CFolderItem::GetPath() const
{
    if (m_pParent == nullptr || m_bRelative == 0)
        return m_strPath.str();
    // Built from the top down without recursion (trees can be deep), in one allocation: every folder
    // listed asks for its path. The chain's array stays with the thread.
    thread_local std::vector<const CFolderItem*> chain;
    chain.clear();
    const CFolderItem* top = this;
    std::size_t length = 0;
    // The walk stops at the first object without a parent or not relative, and its stored text
    // becomes the start of the path. Each name counts one byte more for its separator. For
    // example, root "/data" with chain "a", "b" reserves 9 bytes and gives "/data/a/b".
    while (top->m_pParent != nullptr && top->m_bRelative != 0)
    {
        chain.push_back(top);
        length += top->m_strPath.View().size() + 1;
        top = top->m_pParent;
    }
    const std::string_view root = top->m_strPath.View();
    std::string path;
    path.reserve(root.size() + length);
    path = root;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        // A root ending in the separator, such as "/", gets none added, which gives "/a/b". An
        // empty root gives no leading separator.
        if (!path.empty() && path.back() != platform::kPathSeparator)
            path += platform::kPathSeparator;
        path += (*it)->m_strPath.View();
    }
    return path;
}

std::string CFolderItem::GetName() const
{
    return std::string(GetNameView());
}

std::string_view CFolderItem::GetNameView() const
{
    const std::string_view path = m_strPath;
    // A tree object stores its name; a root, its full path.
    return m_bRelative != 0 ? path : platform::NameOfPathView(path);
}

CFolderItem* CFolderItem::Clone() const
{
    auto* copy = new CFolderItem(GetName(), true);
    copy->CopyInfoFrom(*this);
    return copy;
}

// Detaching first removes the pointer from the parent's array, so the parent cannot destroy the
// object a second time. A parentless object is simply deleted.
void CFolderItem::Remove()
{
    if (m_pParent != nullptr)
        m_pParent->DetachChild(this);
    delete this;
}

bool CFolderItem::IsFolder() const
{
    return false;
}

CFolderItem* CFolderItem::GetItem()
{
    return this;
}

bool CFolderItem::IsExcluded() const
{
    return HasStatus(FILE_STATUS_EXCLUDED);
}

bool CFolderItem::ApplyFilter(const CComboFilters& filters)
{
    // Clearing first means an earlier mark never outlives a change of filters.
    m_dwStatus &= ~FILE_STATUS_EXCLUDED;
    if (filters.IsExcluded(*this))
        m_dwStatus |= FILE_STATUS_EXCLUDED;
    return IsExcluded();
}

void CFolderItem::CopyInfoFrom(const CFileInfoEx& other)
{
    // The stored path is this object's name in its own tree, not part of the description.
    CStoredPath stored = std::move(m_strPath);
    CFileInfoEx::CopyFrom(other);
    m_strPath = std::move(stored);
    // The error is copied only from another tree object. Any other source leaves this object's
    // error as the base copy set it.
    if (const auto* item = dynamic_cast<const CFolderItem*>(&other))
        m_nError = item->m_nError;
}

void CFolderItem::SetName(const std::string& name)
{
    if (m_bRelative != 0)
    {
        m_strPath = name;
        return;
    }
    // A root keeps its folder part and takes the new name as its last element, with "/" added only
    // when that folder path lacks a trailing one. An empty folder path leaves the bare name.
    const std::string folder = GetFolderPath();
    m_strPath = folder.empty() ? name : (folder.back() == '/' ? folder + name : folder + "/" + name);
}
