#pragma once

#include <map>
#include <set>
#include <string>

// Where a reader puts what a project file lists: its source files, or, for a group, its projects.
class IProjectSink
{
public:
    virtual ~IProjectSink() = default;
    virtual void AddListedFile(const std::string& path) = 0;
    virtual void AddProject(const std::string& path) = 0;
};

// The reader of one project file format.
class CProject
{
public:
    virtual ~CProject() = default;
    // 0 on success, -1 when the file cannot be opened or parsed.
    virtual int Read(const std::string& path, IProjectSink& sink) = 0;
    // A relative path (with "\" or "/" separators, as project files written on Windows hold them)
    // joined to the project file's folder and made canonical; an absolute path unchanged. Project
    // files written on Windows name files in any case: a path that does not exist as written takes
    // the case of the one entry on disk that matches it without regard to case.
    virtual std::string ResolvePath(const std::string& relative) const;
    // 1 for a project, 2 for a group of projects.
    virtual int GetKind() const { return 1; }

    // The project file being read; relative paths are resolved against its folder. Forgets what
    // was learnt of the disk while the previous file was read.
    void SetPath(const std::string& path);
    // An already resolved path as it exists on disk (in the exact case, or else in the case of the
    // entry that matches it without regard to case); empty when nothing matches.
    std::string FindExisting(const std::string& path) const;

    std::string m_strPath;

private:
    // The path with each element that is not on disk as written replaced by the entry of its folder
    // that matches it without regard to case; an element without such an entry stays as written.
    std::string MatchCaseOnDisk(const std::string& path) const;

    struct FOLDER_NAMES
    {
        std::set<std::string> m_exact;
        std::map<std::string, std::string> m_folded; // folded name -> name on disk
    };
    // What was learnt of the disk while resolving, so that a project of many entries in one folder
    // reads that folder once: the listings of folders, and folders as written -> as on disk.
    mutable std::map<std::string, FOLDER_NAMES> m_folderNames;
    mutable std::map<std::string, std::string> m_folderMatches;
};

// The lexically canonical form of a path: "." and ".." resolved, repeated "/" folded.
std::string CanonicalPath(const std::string& path);
