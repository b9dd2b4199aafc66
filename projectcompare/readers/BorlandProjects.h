#pragma once

#include "projectcompare/Project.h"

// The Delphi and C++Builder formats: project groups (".bpg" makefiles), C++Builder projects
// (".bpr"/".bpk", XML or the older makefile with its ".cpp"), Delphi programs and packages.

// ".bpg": the targets of the "PROJECTS" line, each resolved through its rule to a project file.
class CBDProjectBpg : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
    int GetKind() const override { return 2; }
};

// The C++Builder group reads the same format.
class CBCProjectBpg : public CBDProjectBpg
{
};

// ".bpr" and ".bpk".
class CBCProjectBpr : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;

private:
    // The header of a source, ".h" or else ".hpp", when one exists.
    void AddHeaderTwin(const std::string& source, IProjectSink& sink) const;
    void AddFormTwin(const std::string& source, IProjectSink& sink) const;
    int ReadSource(const std::string& source, IProjectSink& sink) const;
};

// ".dpr" and ".dpk": the units of the uses (or contains) clause with their forms, then the resources
// and extra files named by directives.
class CBDPascalProject : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;

protected:
    virtual bool IsProgram() const = 0;
};

class CBDProjectDpr : public CBDPascalProject
{
protected:
    bool IsProgram() const override { return true; }
};

class CBDProjectDpk : public CBDPascalProject
{
protected:
    bool IsProgram() const override { return false; }
};
