#pragma once

#include "filesystem/Folder.h"
#include "projectcompare/Project.h"

#include <memory>
#include <string>

class CComboFilters;

// A project (or workspace, solution, group) file as a folder of a comparison tree: its children
// are the files it lists and the projects it contains, read by the project's reader each time the
// folder is scanned. The stored path is the project file's full path, and so are the children's:
// they live wherever the project says, not below a folder.
class CProjectFolder : public CFolder, public IProjectSink
{
public:
    explicit CProjectFolder(const std::string& path);
    ~CProjectFolder() override;

    CFolderItem* Clone() const override;
    // A project file counts as a folder of the tree.
    bool IsFolder() const override;
    // The project file exists and is not a directory (the filters are not consulted).
    bool ContainsUnfilteredEntry(const CComboFilters& filters) const override;
    // Reads the project file again into children; false when it has no reader or cannot be read.
    bool Scan(bool filesOnly) override;

    bool IsNotDirectory() const;
    void AddListedFile(const std::string& path) override;
    void AddListedFolder(const std::string& path);
    // A nested project, read when it is scanned in turn. One that is not a project file here is a
    // plain item (missing, or a file of an unknown kind), and so is one that contains this folder
    // (a group naming itself, two groups naming each other): it is compared as a file, never read.
    void AddProject(const std::string& path) override;

    CProject* GetReader() const { return m_pReader.get(); }

private:
    // Whether this folder or one of its ancestors is the project file at `path`.
    bool IsOnProjectPath(const std::string& path) const;

    std::unique_ptr<CProject> m_pReader;
};

// A new, empty project folder for `path` when it is a project or group file, else null.
CProjectFolder* CreateProjectFolder(const std::string& path);
