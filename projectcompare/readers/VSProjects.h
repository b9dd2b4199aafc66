#pragma once

#include "projectcompare/Project.h"

// The Visual Studio 2002/2003 and later formats: the solution (a group of projects) and the XML
// projects.

// ".sln": one project per solution line of a known project type.
class CVSProjectSln : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
    int GetKind() const override { return 2; }
};

// ".vcproj": the "File" elements of the top-level filters, or of "Files" when it has no filter.
class CVSProjectVcproj : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;
};

// The managed projects: the build-file layout ("Project" / "ItemGroup") or the older one
// ("VisualStudioProject" / language element / "Files" / "Include" / "File").
class CVSManagedProject : public CProject
{
public:
    int Read(const std::string& path, IProjectSink& sink) override;

protected:
    // The language element of the older layout.
    virtual const char* LanguageElement() const = 0;
};

class CVSProjectCsproj : public CVSManagedProject
{
protected:
    const char* LanguageElement() const override { return "CSHARP"; }
};

class CVSProjectVbproj : public CVSManagedProject
{
protected:
    const char* LanguageElement() const override { return "VisualBasic"; }
};

class CVSProjectVjsproj : public CVSManagedProject
{
protected:
    const char* LanguageElement() const override { return "VISUALJSHARP"; }
};
