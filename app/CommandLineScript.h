#pragma once

#include "definitions/CompareParams.h"

#include <string>

// The kinds of script file a command line is saved as.
enum class ScriptKind
{
    Batch, // ".bat": the command line as one line, values in double quotes
    Shell, // ".sh": a POSIX shell script, values in single quotes, so "$", "`", "\" and "\"" stay as they are
};

// The file extension (without its dot) and the file-dialog filter of a script kind.
const char* ScriptExtension(ScriptKind kind);
const char* ScriptFileFilter(ScriptKind kind);

// What the Command Line dialog holds: the active comparison's definition (not owned), the generated
// text and the two choices that shape it. The text follows every change of a choice.
class CCommandLineScript
{
public:
    explicit CCommandLineScript(const CCompareParams& params, ScriptKind kind = ScriptKind::Shell);

    bool IsAbbreviated() const { return m_bAbbreviated; }
    bool IsFullPath() const { return m_bFullPath; }
    ScriptKind Kind() const { return m_kind; }
    void SetAbbreviated(bool abbreviated);
    void SetFullPath(bool fullPath);
    void SetKind(ScriptKind kind);

    // The command line alone, as the dialog shows it.
    const std::string& CommandText() const { return m_strText; }
    // The whole file: for a batch file the line and a CRLF; for a shell script an interpreter line
    // and the command.
    std::string FileText() const;

    // Writes the file (a shell script gets execute permission as a new file); false with
    // `message` set to "Cannot create file \"<path>\"." when it cannot be written, and then an
    // existing file is left as it was.
    bool Save(const std::string& path, std::string& message) const;

private:
    void Regenerate();

    const CCompareParams& m_params;
    ScriptKind m_kind;
    bool m_bAbbreviated = true;
    bool m_bFullPath = false;
    std::string m_strText;
};
