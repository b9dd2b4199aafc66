#pragma once

#include "projectcompare/Project.h"

#include <string_view>

// The Visual C++ 6 and eMbedded Visual C++ text formats, read line by line: workspaces list their
// projects on "Project" lines, projects (and exported makefiles) their files on "SOURCE" lines.

class CVCWorkspaceReader : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
    int GetKind() const override { return 2; }
    // The project path of one workspace line, cleaned but not resolved; empty when the line names none.
    static std::string WorkspaceLineValue(std::string_view line);
};

class CVCSourceReader : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
};

// ".dsw"
class CVCProjectDsw : public CVCWorkspaceReader
{
};

// ".vcw"
class CEVCProjectVcw : public CVCWorkspaceReader
{
};

// ".dsp"
class CVCProjectDsp : public CVCSourceReader
{
};

// ".vcp"
class CEVCProjectVcp : public CVCSourceReader
{
};

// ".mak" written by Visual C++
class CVCProjectMak : public CVCSourceReader
{
};
