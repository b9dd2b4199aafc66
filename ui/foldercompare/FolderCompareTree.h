#pragma once

#include <QTreeView>

class CFolderCompareViewEx;

// The tree list of one pane: keys, clicks, the wheel and drops become the pane's commands.
class CFolderCompareTree : public QTreeView
{
    Q_OBJECT
public:
    explicit CFolderCompareTree(CFolderCompareViewEx& view, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CFolderCompareViewEx& m_view;
};
