#pragma once

#include "app/framework/View.h"

#include <QTreeWidget>

class CFolderCompareDoc;
class CFolderCompareItem;
class CFolderComparer;

// Both sides of the focused item as two rows (left, right) with the pane columns and the folder.
// Its colours and column widths are those of `comparer`, which must outlive it.
class CFolderCompareDetailView : public QTreeWidget, public CView
{
    Q_OBJECT
public:
    static constexpr int kColumnCount = 9;

    CFolderCompareDetailView(CFolderCompareDoc& document, CFolderComparer& comparer,
                             QWidget* parent = nullptr);

    void ShowItem(CFolderCompareItem* item);
    CFolderCompareItem* GetItem() const { return m_pItem; }
    void OnUpdate(CView* sender, long hint, void* object) override;
    void StoreColumnWidths() const;

private:
    CFolderCompareDoc& m_doc;
    CFolderComparer& m_comparer;
    CFolderCompareItem* m_pItem = nullptr;
};
