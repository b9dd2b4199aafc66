#include "cli/DiffText.h"

#include "platform/PathKind.h"
#include "textcompare/TextScan.h"

#include <cerrno>
#include <cstring>

bool LoadDiffText(const std::string& path, DIFF_TEXT& text, std::string& error)
{
    text.m_strPath = path;
    if (const platform::PathStatus status = platform::StatPath(path); status.Exists())
    {
        text.m_nMtimeSeconds = status.m_tLastWrite.tv_sec;
        text.m_nMtimeNanoseconds = status.m_tLastWrite.tv_nsec;
    }
    if (const int failure = text.m_file.Load(path); failure != 0)
    {
        error = failure == EISDIR ? "is a folder" : std::strerror(failure);
        return false;
    }
    text.m_text = text.m_file.GetText();
    return true;
}

bool CDiffLines::HasLine(int index)
{
    return !Line(index).empty();
}

std::string_view CDiffLines::Line(int index)
{
    if (index < m_nIndex)
    {
        m_nIndex = 0;
        m_nStart = 0;
    }
    if (m_nIndex < index)
    {
        const std::size_t start = SkipLines(m_text, m_nStart, static_cast<std::size_t>(index - m_nIndex));
        // Only a text that ends early stops short of the wanted line.
        m_nIndex = index;
        m_nStart = start;
    }
    if (m_nStart >= m_text.size())
        return {};
    const void* found = std::memchr(m_text.data() + m_nStart, '\n', m_text.size() - m_nStart);
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data()) + 1 : m_text.size();
    return m_text.substr(m_nStart, end - m_nStart);
}
