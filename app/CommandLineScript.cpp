/*
 * Keeps the generated command line of a comparison definition current as the dialog's choices
 * change, and writes it out as a batch file or a POSIX shell script. Each setter stores its choice
 * and rebuilds the text from the definition, so CommandText never lags behind a choice.
 */
#include "app/CommandLineScript.h"

#include "platform/FileIo.h"

const char* ScriptExtension(ScriptKind kind)
{
    return kind == ScriptKind::Batch ? "bat" : "sh";
}

const char* ScriptFileFilter(ScriptKind kind)
{
    return kind == ScriptKind::Batch ? "Bat Files (*.bat)|*.bat|All Files (*.*)|*.*||"
                                     : "Shell Scripts (*.sh)|*.sh|All Files (*.*)|*.*||";
}

CCommandLineScript::CCommandLineScript(const CCompareParams& params, ScriptKind kind) : m_params(params), m_kind(kind)
{
    Regenerate();
}

void CCommandLineScript::SetAbbreviated(bool abbreviated)
{
    m_bAbbreviated = abbreviated;
    Regenerate();
}

void CCommandLineScript::SetFullPath(bool fullPath)
{
    m_bFullPath = fullPath;
    Regenerate();
}

void CCommandLineScript::SetKind(ScriptKind kind)
{
    m_kind = kind;
    Regenerate();
}

void CCommandLineScript::Regenerate()
{
    m_strText = m_params.GetCommandLine(
        m_bFullPath, m_bAbbreviated, m_kind == ScriptKind::Batch ? CommandLineQuoting::Batch : CommandLineQuoting::Posix);
}

std::string CCommandLineScript::FileText() const
{
    if (m_kind == ScriptKind::Batch)
        return m_strText + "\r\n";
    // The script names /bin/sh as its interpreter, whatever shell is used to run it.
    return "#!/bin/sh\n" + m_strText + "\n";
}

bool CCommandLineScript::Save(const std::string& path, std::string& message) const
{
    // Execute bits are requested only for a shell script; a batch file needs none.
    const mode_t mode = m_kind == ScriptKind::Shell ? 0777 : 0666;
    if (platform::ReplaceFileContents(path, FileText(), mode) == 0)
        return true;
    message = "Cannot create file \"" + path + "\".";
    return false;
}
