/*
 * A text document backed by an editing buffer and a file watcher. Opening, saving and reloading go
 * through the buffer, while the watcher posts WM_FILE_CHANGED messages that lead to
 * OnFileChangedOnDisk. There a vanished file is reported once until it returns, an unmodified text
 * is reloaded silently, and a modified one is reloaded only after the user agrees. The watch is
 * stopped around the document's own writes and loads so they are not reported as outside changes.
 */
#include "app/TextEditDoc.h"

#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "editing/syntax/SyntaxParserFactory.h"

#include "platform/PathKind.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

CTextEditDoc::CTextEditDoc(const CSyntaxParserFactory* parsers) : m_watch(CFileWatcher::Process(), this)
{
    // With a factory, the buffer picks its syntax parser by the file extension; without one, no
    // chooser is set.
    if (parsers != nullptr)
        m_buffer.SetParserChooser(
            [parsers](std::string_view extension) -> const ISyntaxLineParser* {
                return parsers->FindParserForExtension(extension);
            });
}

CTextEditDoc::~CTextEditDoc() = default;

void CTextEditDoc::SetPathName(std::string path, bool addToRecent)
{
    CCommonDoc::SetPathName(path, addToRecent);
    // Opened, or saved under a new name: this is the file to watch now.
    m_bToldGone = false;
    m_watch.StartWatching(GetPathName());
}

WindowId CTextEditDoc::GetFirstViewWindow() const
{
    return GetFrame() != nullptr ? GetFrame()->GetWindowId() : kNoWindow;
}

void CTextEditDoc::OnPostedMessage(const CPostedMessage& message)
{
    const std::string* path = std::any_cast<std::string>(&message.m_payload);
    // Messages for another path, such as one watched before a rename, are ignored.
    if (message.m_nMessage == WM_FILE_CHANGED && path != nullptr && *path == GetPathName())
        OnFileChangedOnDisk();
}

void CTextEditDoc::OnFileChangedOnDisk()
{
    // A vanished file is only reported by CheckFileStillThere, never reloaded.
    if (GetPathName().empty() || CheckFileStillThere())
        return;
    if (!IsModified())
    {
        Reload();
        return;
    }
    // Reloading throws away the edits: only when the user says so.
    const std::string question = GetPathName() + " is changed, reload it?\n\nThe changes not saved in this file will be lost.";
    if (CFrameworkApp::App().UI().MessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        Reload();
}

// Returns true when the path names no regular file; the warning is shown only once until the file
// is seen again.
bool CTextEditDoc::CheckFileStillThere()
{
    if (GetPathName().empty() || platform::StatPath(GetPathName()).IsFile())
    {
        m_bToldGone = false; // back again: a later loss is told again
        return false;
    }
    if (!m_bToldGone)
    {
        m_bToldGone = true;
        CFrameworkApp::App().UI().MessageBox(GetPathName() +
                                                 " has been deleted or moved away by another program.\n\n"
                                                 "The text stays open here; save it to keep it.",
                                             MB_OK | MB_ICONWARNING);
    }
    return true;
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
    // The read-only state from before the load is put back afterwards; the lossy flag is not used.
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
    // Our own write is no news: the watch stops while the file is written.
    m_watch.StopWatching();
    // The watch restarts on the document's current path whether or not the save succeeded.
    const bool saved = m_buffer.SaveToFile(path, false, error) == 0;
    if (!GetPathName().empty())
        m_watch.StartWatching(GetPathName());
    if (!saved)
    {
        CFrameworkApp::App().UI().MessageBox("Cannot save " + path + ": " + error, MB_OK | MB_ICONERROR);
        return false;
    }
    m_bToldGone = false;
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
    // kHintBeforeReload lets views act before the buffer is replaced.
    UpdateAllViews(nullptr, kHintBeforeReload);
    m_watch.StopWatching();
    const bool loaded = Load(GetPathName());
    m_watch.StartWatching(GetPathName());
    // The modified flag is cleared only after a successful load.
    if (loaded)
        SetModifiedFlag(false);
    return loaded;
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
