/*
 * Implements projectfiles. It takes exactly one operand and turns a relative path into an absolute
 * one against the working directory. A CProjectFactory recognises the project type and creates a
 * reader, which fills a CEntryList sink with files and projects in its own order. Each entry is
 * then printed with its kind and whether it exists now, as tab-separated text or as one JSON
 * object per line. Any failure before printing gives status 2. Once printing starts the status is
 * 0, even when entries are missing.
 */
#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"

#include "platform/PathKind.h"
#include "projectcompare/ProjectFactory.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// m_bProject is true for entries the reader passes to AddProject and false for those passed to
// AddListedFile.
struct PROJECT_ENTRY
{
    bool m_bProject;
    std::string m_strPath;
};

// Collects what a reader lists, in its order.
class CEntryList : public IProjectSink
{
public:
    void AddListedFile(const std::string& path) override { m_entries.push_back({false, path}); }
    void AddProject(const std::string& path) override { m_entries.push_back({true, path}); }
    std::vector<PROJECT_ENTRY> m_entries;
};

// Reads one project or group file; false, after a message, when it is none or cannot be read.
bool ListProject(const std::string& path, const std::string& shown, const CProjectFactory& factory,
                 std::vector<PROJECT_ENTRY>& entries)
{
    // The checks run in order: existence, regular file, recognised type, reader, read. Each has
    // its own message naming the operand as typed (shown), not the absolute path.
    const platform::PathStatus status = platform::StatPath(path);
    if (!status.Exists())
    {
        // An empty reason from the stat falls back to "not found".
        ReportProblem(shown, status.Reason()[0] != '\0' ? status.Reason() : "not found");
        return false;
    }
    if (!status.IsFile())
    {
        ReportProblem(shown, "not a project file (not a regular file)");
        return false;
    }
    const CProjectIODefinition* definition = nullptr;
    // A result of 0 means no registered project type matched. The definition filled in by these
    // calls supplies the ideName used in the read-failure message.
    if (factory.RecognizeProject(path, &definition) == 0)
    {
        ReportProblem(shown, "not a project file (no supported project type has its extension or contents)");
        return false;
    }
    std::unique_ptr<CProject> reader = factory.CreateProjectReader(path, &definition);
    if (reader == nullptr)
    {
        ReportProblem(shown, "no reader for this project type");
        return false;
    }
    CEntryList list;
    if (reader->Read(path, list) != 0)
    {
        ReportProblem(shown, "cannot be read as a " + definition->ideName +
                                " project file (unreadable, or not in the format its extension says)");
        return false;
    }
    // entries is only replaced once the read has succeeded.
    entries = std::move(list.m_entries);
    return true;
}

} // namespace

int RunProjectFilesCommand(const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> operands;
    if (!ParseListingArgs(args, "projectfiles", "projectfiles [--json] FILE", json, operands))
        return 2;
    if (operands.size() != 1)
    {
        ReportProblem("projectfiles", "one project or group file is needed (usage: quorvane-cli projectfiles "
                                      "[--json] FILE)");
        return 2;
    }
    CProjectFactory factory;
    factory.RegisterProjectTypes();
    // The entries are resolved against the project's folder: a full path makes them full paths too.
    std::string path = operands[0];
    // A relative path is made absolute so that entries resolved against the project's folder come
    // back as full paths. For example, with cwd /w and operand p/a.sln, the path becomes
    // CanonicalPath("/w/p/a.sln"). If getcwd fails, the path stays relative. The buffer getcwd
    // allocates is released with free.
    if (!path.empty() && path[0] != '/')
        if (char* cwd = getcwd(nullptr, 0); cwd != nullptr)
        {
            path = CanonicalPath(std::string(cwd) + "/" + path);
            std::free(cwd);
        }
    std::vector<PROJECT_ENTRY> entries;
    if (!ListProject(path, operands[0], factory, entries))
        return 2;
    for (const PROJECT_ENTRY& entry : entries)
    {
        const char* kind = entry.m_bProject ? "project" : "file";
        // Existence is checked when each line is printed, with one StatPath per entry.
        const bool exists = platform::StatPath(entry.m_strPath).Exists();
        if (json)
        {
            CJsonObject object;
            object.Add("kind", kind).AddPath("path", entry.m_strPath, "pathBytes").Add("exists", exists);
            std::printf("%s\n", object.Str().c_str());
        }
        else
            std::printf("%s\t%s\t%s\n", kind, exists ? "present" : "missing", QuoteName(entry.m_strPath).c_str());
    }
    // Missing entries do not affect the status.
    return 0;
}
