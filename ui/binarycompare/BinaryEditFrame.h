#pragma once

#include "ui/QtFrame.h"
#include "ui/binarycompare/HexViewCommands.h"

#include <memory>

class CBinaryCompareDetailView;
class CHexEditOptions;
class CHexEditView;
class IHexEditView;
class QLabel;
class QPagedPaintDevice;

// The window of the binary editor: one hex view over the file, the detail pane of the caret row
// and a status line; the same display and print commands as the comparison window.
class CBinaryEditFrame : public CQtFrame
{
public:
    CBinaryEditFrame(CCommonDoc& document, IQtFrameHost& host, const CHexEditOptions* options);
    ~CBinaryEditFrame() override;
    QList<QMenu*> FrameMenus() const override;
    CHexEditView* GetView() const { return m_pView; }
    CBinaryCompareDetailView* GetDetailView() const { return m_pDetail; }
    QLabel* GetStatus() const { return m_pStatus; }
    // Prints the file's rows onto `device`; false when printing cannot start there.
    bool PrintFile(QPagedPaintDevice& device);

private:
    void Refresh(bool force);

    CHexEditView* m_pView = nullptr;
    CBinaryCompareDetailView* m_pDetail = nullptr;
    std::unique_ptr<CHexViewCommands> m_pDisplay;
    std::unique_ptr<IHexEditView> m_pObserver; // hears the buffer's edits
    QLabel* m_pStatus = nullptr;
    std::unique_ptr<QMenu> m_pMenu;
};

