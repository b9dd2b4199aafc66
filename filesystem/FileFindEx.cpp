/*
 * Wraps platform::DirectoryReader to list one folder. FindFile or FindFileAt opens the folder and
 * remembers its path. FindNextFile advances the reader and records whether an entry is current.
 */
#include "filesystem/FileFindEx.h"

bool CFileFindEx::FindFile(const std::string& folder, unsigned /*flags*/)
{
    m_strFolder = folder;
    m_bHaveEntry = false;
    return m_reader.Open(folder);
}

bool CFileFindEx::FindFileAt(int parent, const char* name, const std::string& folder)
{
    m_strFolder = folder;
    m_bHaveEntry = false;
    return m_reader.OpenAt(parent, name);
}

bool CFileFindEx::FindNextFile()
{
    m_bHaveEntry = m_reader.Next();
    return m_bHaveEntry;
}

void CFileFindEx::Close()
{
    m_reader.Close();
    m_bHaveEntry = false;
}

std::string CFileFindEx::GetFilePath() const
{
    // Adds no second slash: a folder of "" or one ending in "/" takes the name directly.
    if (m_strFolder.empty() || m_strFolder.back() == '/')
        return m_strFolder + GetFileName();
    return m_strFolder + "/" + GetFileName();
}
