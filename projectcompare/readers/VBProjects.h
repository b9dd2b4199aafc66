#pragma once

#include "projectcompare/Project.h"

#include <string>
#include <vector>

// One "Tag=Value" line of a Visual Basic file, both trimmed.
struct VB_TAG_LINE
{
    std::string tag;
    std::string value;
};

// The tag lines of a Visual Basic file from its beginning: lines with a '=' and a tag before it.
// False when the file cannot be read.
bool ReadVBTagLines(const std::string& path, std::vector<VB_TAG_LINE>& tags);

// ".vbp": forms, classes, modules, designers, documents, controls, pages, resource and related files.
class CVBProjectVbp : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
};

// ".vbg": the "Project" and "StartupProject" lines of a group that starts with "VBGROUP".
class CVBProjectVbg : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
    int GetKind() const override { return 2; }
};

// ".mak" written by Visual Basic: one file name per line; lines with '=' are settings.
class CVBProjectMak : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
};
