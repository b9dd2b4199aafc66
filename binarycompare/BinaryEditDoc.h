/*
 * Declares the hex-editor document: a CCommonDoc that owns one CBuffer, takes IsModified from the
 * buffer rather than its own flag, and passes read-only state through to it.
 */
#pragma once

#include "app/framework/CommonDoc.h"
#include "binarycompare/HexEditContext.h"

#include <string>

class CHexEditOptions;

// The same values as ID_EDIT_UNDO and ID_EDIT_REDO of the comparison window.
inline constexpr unsigned ID_BINARY_EDIT_UNDO = 57643;
inline constexpr unsigned ID_BINARY_EDIT_REDO = 57644;
inline constexpr unsigned ID_BINARY_EDIT_SAVE = 57603;

// A binary file open in the hex editor: the document is a thin shell over one buffer, whose
// modified state it mirrors.
class CBinaryEditDoc : public CCommonDoc
{
public:
    static constexpr int kIconId = 131;

    explicit CBinaryEditDoc(const CHexEditOptions* options = nullptr);

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    bool IsModified() const override { return m_buffer.IsModified(); }

    CHexEditContext& GetBuffer() { return m_buffer; }
    const CHexEditContext& GetBuffer() const { return m_buffer; }
    bool IsReadOnly() const { return m_buffer.IsReadOnly(); }
    void SetReadOnly(bool readOnly) { m_buffer.SetReadOnly(readOnly); }

private:
    class CBuffer : public CHexEditContext
    {
    public:
        explicit CBuffer(CBinaryEditDoc& document) : m_document(document) {}
        void SetModified(bool modified) override;

    private:
        CBinaryEditDoc& m_document;
    };

    const CHexEditOptions* m_pOptions;
    // Built with a reference to the document still under construction; CBuffer only stores it and
    // first uses it when the buffer reports a modified change.
    CBuffer m_buffer{*this};
};
