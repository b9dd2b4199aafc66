/*
 * Builds the start page: a heading, a hint, the list of recent comparisons and a note shown in the
 * list's place when there are none. CStartPageView observes the start page document and refills
 * the list when it is updated. Enter or a double click on a row calls the document's OpenEntry
 * with that row's index. ViewHolder ties the view to the page widget, adding it to the document
 * when made and removing it when the page deletes it. RegisterDocumentFrames registers this
 * frame's factory and has the other frames register theirs.
 */
#include "ui/DocumentFrames.h"

#include "app/StartPageDoc.h"
#include "app/VandrelApp.h"
#include "app/framework/View.h"

#include "ui/QtText.h"
#include "ui/binarycompare/BinaryCompareFrame.h"
#include "ui/foldercompare/FolderCompareFrameEx.h"
#include "ui/foldercompare/ProjectCompareFrame.h"
#include "ui/textcompare/TextCompareFrame.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
using ui::FromUtf8;
using ui::PathBytes;
using ui::PathText;

// The start page's list of recent comparisons. Enter on a row opens it like a double click.
class CStartPageList : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;
    // Receives the row index; it must be set before a key press or a double click arrives, since
    // both call it without a check.
    std::function<void(int)> m_open;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() != nullptr)
        {
            // Returning here keeps Enter away from QTreeWidget's own handling; other keys, and
            // Enter with no current row, go on to it.
            m_open(indexOfTopLevelItem(currentItem()));
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

class CStartPageView : public CView
{
public:
    CStartPageView(CStartPageList* list, QLabel* empty) : m_pList(list), m_pEmpty(empty) {}

    void OnUpdate(CView*, long hint, void*) override
    {
        if (hint != kHintEverything && hint != kHintRecentComparisons)
            return;
        auto* document = static_cast<CStartPageDoc*>(GetDocument());
        // The list is rebuilt from the document's rows on each update, so it matches GetRows() in
        // content and order.
        m_pList->clear();
        for (const CStartPageDoc::Row& row : document->GetRows())
        {
            auto* item = new QTreeWidgetItem({FromUtf8(row.m_strNumber), PathText(row.m_strLeft),
                                              PathText(row.m_strRight), FromUtf8(row.m_strTime)});
            item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
            // The path columns stretch and may be cut short; the tooltips show the whole path.
            item->setToolTip(1, item->text(1));
            item->setToolTip(2, item->text(2));
            m_pList->addTopLevelItem(item);
        }
        const bool empty = m_pList->topLevelItemCount() == 0;
        m_pList->setVisible(!empty);
        m_pEmpty->setVisible(empty);
        // Making row 0 current lets Enter open it at once, without a click first.
        if (!empty)
            m_pList->setCurrentItem(m_pList->topLevelItem(0));
    }

private:
    CStartPageList* m_pList;
    QLabel* m_pEmpty;
};

// The views live as long as their frame: the frame keeps them and detaches them first.
struct ViewHolder : QObject
{
    ViewHolder(CCommonDoc& document, std::unique_ptr<CView> view, QObject* parent)
        : QObject(parent), m_document(document), m_view(std::move(view))
    {
        m_document.AddView(m_view.get());
    }
    // Runs before m_view is destroyed, so the document drops its pointer to the view while the
    // view still exists.
    ~ViewHolder() override { m_document.RemoveView(m_view.get()); }
    CCommonDoc& m_document;
    std::unique_ptr<CView> m_view;
};
} // namespace

CStartPageFrame::CStartPageFrame(CCommonDoc& document, IQtFrameHost& host) : CQtFrame(document, host)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("StartPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(10);

    auto* heading = new QLabel(QObject::tr("Welcome to Quorvane"), page);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);

    auto* hint =
        new QLabel(QObject::tr("Your recent comparisons are listed below, newest first. Double-click one or "
                               "press Enter to open it again, or start a new comparison with "
                               "File > New > New Comparison (Ctrl+N)."),
                   page);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* list = new CStartPageList(page);
    list->setObjectName(QStringLiteral("RecentComparisons"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setHeaderLabels(
        {QObject::tr("#"), QObject::tr("Object 1"), QObject::tr("Object 2"), QObject::tr("Time")});
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    // The document must be a CStartPageDoc; this frame is made by the IDR_STARTPAGE factory
    // registered below.
    auto* doc = static_cast<CStartPageDoc*>(&document);
    list->m_open = [doc](int row)
    {
        // indexOfTopLevelItem gives -1 for an item that is not a top-level row; that opens
        // nothing.
        if (row >= 0)
            doc->OpenEntry(static_cast<std::size_t>(row));
    };
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                     [list](QTreeWidgetItem* item, int) { list->m_open(list->indexOfTopLevelItem(item)); });
    // The list and the empty note both get stretch 1; OnUpdate shows only one of them, which then
    // takes the free height.
    layout->addWidget(list, 1);

    auto* empty =
        new QLabel(QObject::tr("No comparisons yet. Start one with File > New > New Comparison (Ctrl+N), "
                               "or drop a comparison file on this window."),
                   page);
    empty->setObjectName(QStringLiteral("EmptyNote"));
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    empty->setContentsMargins(0, 40, 0, 0);
    empty->hide();
    layout->addWidget(empty, 1);

    // The page's text says "press Enter": the list takes the focus whenever the page does.
    page->setFocusProxy(list);
    m_pList = list;
    m_pEmpty = empty;
    auto view = std::make_unique<CStartPageView>(list, empty);
    SetActiveView(view.get());
    // Not kept in a variable: its parent, the page, deletes it, and the view goes with it.
    new ViewHolder(document, std::move(view), page);
    SetPage(page);
}

void RegisterDocumentFrames()
{
    RegisterQtFrameFactory(IDR_STARTPAGE,
                           [](CCommonDoc& document, IQtFrameHost& host) -> std::unique_ptr<CCommonFrame>
                           { return std::make_unique<CStartPageFrame>(document, host); });
    RegisterTextEditFrame();
    RegisterTextCompareFrame();
    RegisterFolderCompareFrames();
    RegisterBinaryFrames();
    RegisterProjectCompareFrames();
}
