#pragma once

#include "ui/QtFrame.h"

#include <memory>

class CSyntaxEditView;
class CTextEditDoc;

// The window of a text file open for editing: one editor view over the document's buffer, with
// the file's own save commands (Ctrl+S, Ctrl+Shift+S) and the editing commands in its menu.
class CTextEditFrame : public CQtFrame
{
public:
    CTextEditFrame(CCommonDoc& document, IQtFrameHost& host);
    ~CTextEditFrame() override;

    CSyntaxEditView* Editor() const { return m_pEditor; }
    QList<QMenu*> FrameMenus() const override;
    void ActivateFrame() override;

    // Saves under the document's path (asking for one when it has none); false when not saved.
    bool Save();
    // Asks for a new path and saves there; the document then carries that path.
    bool SaveAs();

private:
    CTextEditDoc& m_doc;
    CSyntaxEditView* m_pEditor = nullptr;
    std::unique_ptr<QMenu> m_pMenu;
};

// Registers the frame factory of the text editor documents.
void RegisterTextEditFrame();
