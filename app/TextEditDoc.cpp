#include "app/TextEditDoc.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "editing/syntax/SyntaxParserFactory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

CTextEditDoc::CTextEditDoc(const CSyntaxParserFactory* parsers)
{
    if (parsers != nullptr)
        m_buffer.SetParserChooser(
            [parsers](std::string_view extension) -> const ISyntaxLineParser* {
                return parsers->FindParserForExtension(extension);
            });
}

bool CTextEditDoc::OnNewDocument()
{
    CCommonDoc::OnNewDocument();
    m_buffer.InitNew();
    return true;
}

bool CTextEditDoc::OnOpenDocument(const std::string& path)
{
    return Load(path);
}

bool CTextEditDoc::Load(const std::string& path)
{
    const bool readOnly = m_buffer.IsReadOnly();
    bool lossy = false;
    std::string error;
    if (m_buffer.LoadFromFile(path, 0, -1, lossy, error) == CSyntaxEditContextEx::kLoadFailed)
    {
        CFrameworkApp::App().UI().MessageBox("Cannot open " + path + ": " + error, MB_OK | MB_ICONERROR);
        return false;
    }
    m_buffer.SetReadOnly(readOnly);
    UpdateAllViews(nullptr);
    return true;
}

bool CTextEditDoc::OnSaveDocument(const std::string& path)
{
    if (m_buffer.IsReadOnly())
    {
        CFrameworkApp::App().UI().MessageBox(path + " is open read-only; it was not saved.", MB_OK | MB_ICONWARNING);
        return false;
    }
    std::string error;
    if (m_buffer.SaveToFile(path, false, error) != 0)
    {
        CFrameworkApp::App().UI().MessageBox("Cannot save " + path + ": " + error, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

bool CTextEditDoc::Reload()
{
    if (GetPathName().empty())
        return false;
    // A failed load empties the buffer: make sure the file can be read before dropping the text.
    const int fd = ::open(GetPathName().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        CFrameworkApp::App().UI().MessageBox("Cannot open " + GetPathName() + ": " + std::strerror(errno),
                                             MB_OK | MB_ICONERROR);
        return false;
    }
    ::close(fd);
    return Load(GetPathName());
}

std::string CTextEditDoc::GetText() const
{
    std::string text;
    const int lines = m_buffer.GetLineCount();
    if (lines == 0)
        return text;
    m_buffer.GetText(0, 0, lines - 1, m_buffer.GetLineLength(lines - 1), text, m_buffer.GetEolStyle());
    return text;
}
