#pragma once

#include "projectcompare/Project.h"

#include <string>
#include <vector>

// ".vjp": the project does not list its files; its "[Files]" section says which files of the
// project's folder tree belong to it (a name filter, files included or excluded by path, folders
// excluded).
class CVJProjectVjp : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;

private:
    struct FILE_RULES
    {
        std::string m_strFilter;
        std::vector<std::string> m_include;
        std::vector<std::string> m_exclude;
        std::vector<std::string> m_excludeFolders;
    };
    void ScanFolder(const std::string& folder, const FILE_RULES& rules, IProjectSink& sink) const;
};
