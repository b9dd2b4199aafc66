#pragma once

#include "app/framework/CommonDoc.h"
#include "editing/SyntaxEditContextEx.h"

#include <string>

class CSyntaxParserFactory;

// A text file open for editing: its text in the syntax buffer, loaded and saved in the file's own
// encoding and line ends. The editor view attaches to the buffer.
class CTextEditDoc : public CCommonDoc
{
public:
    explicit CTextEditDoc(const CSyntaxParserFactory* parsers = nullptr);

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
};
