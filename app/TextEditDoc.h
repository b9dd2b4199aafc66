#pragma once

#include "app/framework/CommonDoc.h"
#include "editing/SyntaxEditContextEx.h"
#include "watch/FileWatcher.h"

#include <string>

class CSyntaxParserFactory;

// Sent to the views just before the text is read again, so that they can note their place in it.
inline constexpr long kHintBeforeReload = 130;

// A text file open for editing: its text in the syntax buffer, loaded and saved in the file's own
// encoding and line ends. The editor view attaches to the buffer. While the file is open the change
// monitor watches it: when another program rewrites it, an unedited text is read again and an
// edited one asks first.
class CTextEditDoc : public CCommonDoc, public IFileWatchDocument
{
public:
    explicit CTextEditDoc(const CSyntaxParserFactory* parsers = nullptr);
    ~CTextEditDoc() override;

    void SetPathName(std::string path, bool addToRecent = true) override;
    void OnPostedMessage(const CPostedMessage& message) override;
    WindowId GetFirstViewWindow() const override;
    // What a notice of the change monitor leads to: the file was rewritten (or has gone).
    void OnFileChangedOnDisk();
    // Says so once when the file has gone since it was opened or saved (the monitor reports no
    // deletion); the text stays open. True when it has gone.
    bool CheckFileStillThere();
    std::uint32_t GetWatchId() const { return m_watch.GetWatchId(); }

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    bool IsModified() const override { return m_buffer.IsModified(); }

    // Reads the file again, dropping unsaved changes; false (with a message) when it cannot be read.
    bool Reload();
    bool IsReadOnly() const { return m_buffer.IsReadOnly(); }
    void SetReadOnly(bool readOnly) { m_buffer.SetReadOnly(readOnly); }

    CSyntaxEditContextEx& GetBuffer() { return m_buffer; }
    const CSyntaxEditContextEx& GetBuffer() const { return m_buffer; }
    // The whole text with the buffer's line ends.
    std::string GetText() const;

private:
    bool Load(const std::string& path);

    CSyntaxEditContextEx m_buffer;
    CWatchedFile m_watch;
    bool m_bToldGone = false;
};
