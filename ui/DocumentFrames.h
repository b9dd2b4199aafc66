#pragma once

#include "ui/QtFrame.h"
#include "ui/editor/TextEditFrame.h"

class QLabel;
class QTreeWidget;

// The frames of the documents the main window shows besides the comparisons: the start page and
// the text editor. Each owns its page; the view inside observes the document.
class CStartPageFrame : public CQtFrame
{
public:
    CStartPageFrame(CCommonDoc& document, IQtFrameHost& host);

    // The list of recent comparisons and the line above it, for tests and screenshots.
    QTreeWidget* List() const { return m_pList; }
    QLabel* EmptyNote() const { return m_pEmpty; }

private:
    QTreeWidget* m_pList = nullptr;
    QLabel* m_pEmpty = nullptr;
};

// Registers the frame factories of the start page, the text editor, the folder and the text comparison
// with the Qt frames, before the main window installs them.
void RegisterDocumentFrames();
