/*
 * Turns a project file into a folder of a comparison tree. Scan creates the reader once and has it
 * read the file; the reader calls back AddListedFile, AddListedFolder and AddProject to add
 * children. Nested projects become further project folders, scanned in turn. A nested project that
 * is not a project file, or that lies on the chain of ancestors, is added as a plain item.
 */
#include "projectcompare/ProjectFolder.h"

#include "platform/FileSystemEntry.h"
#include "platform/PathKind.h"
#include "projectcompare/ProjectFactory.h"


CProjectFolder::CProjectFolder(const std::string& path) : CFolder(path, false) {}

CProjectFolder::~CProjectFolder()
{
    m_pReader.reset();
}

CFolderItem* CProjectFolder::Clone() const
{
    auto* copy = new CProjectFolder(GetPath());
    copy->CopyInfoFrom(*this);
    return copy;
}

bool CProjectFolder::IsFolder() const
{
    // A directory at a project's path is not treated as a project folder.
    return IsNotDirectory();
}

bool CProjectFolder::IsNotDirectory() const
{
    return !HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY);
}

bool CProjectFolder::ContainsUnfilteredEntry(const CComboFilters& /*filters*/) const
{
    return Exists() && IsNotDirectory() && GetError() == 0;
}

bool CProjectFolder::Scan(bool /*filesOnly*/)
{
    // Children are dropped before any early return, so a failed scan leaves the folder empty
    // rather than holding the previous read's items.
    RemoveAllChildren();
    if (GetError() != 0)
        return false;
    if (m_pReader == nullptr)
    {
        m_pReader = GetProjectFactory().CreateProjectReader(GetPath());
        if (m_pReader == nullptr)
            return false;
    }
    return m_pReader->Read(GetPath(), *this) == 0;
}

void CProjectFolder::AddListedFile(const std::string& path)
{
    auto* item = new CFolderItem(path, false);
    AddChild(item);
    item->LoadFromPath(path);
}

void CProjectFolder::AddListedFolder(const std::string& path)
{
    auto* folder = new CFolder(path, false);
    AddChild(folder);
    folder->LoadFromPath(path);
}

void CProjectFolder::AddProject(const std::string& path)
{
    // A project that contains this one would be read again and again: it is a plain item too.
    CProjectFolder* project = IsOnProjectPath(path) ? nullptr : CreateProjectFolder(path);
    if (project == nullptr)
    {
        AddListedFile(path);
        return;
    }
    AddChild(project);
    project->LoadFromPath(path);
}

bool CProjectFolder::IsOnProjectPath(const std::string& path) const
{
    // Paths are compared first by their text and then by device and inode, so the same file
    // reached through another spelling or a link still counts. When either path is missing, only
    // the text comparison can match.
    const platform::PathStatus target = platform::StatPath(path);
    for (const CFolderItem* folder = this; folder != nullptr; folder = folder->GetParent())
    {
        // Only project-folder ancestors can repeat a project; plain folders in the chain are
        // passed over.
        if (dynamic_cast<const CProjectFolder*>(folder) == nullptr)
            continue;
        if (folder->GetPath() == path)
            return true;
        const platform::PathStatus at = platform::StatPath(folder->GetPath());
        if (target.Exists() && at.Exists() && at.m_nDevice == target.m_nDevice && at.m_nInode == target.m_nInode)
            return true;
    }
    return false;
}

CProjectFolder* CreateProjectFolder(const std::string& path)
{
    return IsProjectFile(path) != 0 ? new CProjectFolder(path) : nullptr;
}
