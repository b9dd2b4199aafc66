#pragma once

#include "textcompare/GhostTextEditContext.h"
#include "ui/textcompare/GhostTextEditView.h"

#include <memory>

class CTextCompareColors;
class CTextCompareDoc;
class CTextComparer;

// The detail pane: the caret row of both sides one above the other (row 0 the left side's text,
// row 1 the right side's), each with its side's colours and inline differences, so that a long
// changed line can be read whole.
class CTextCompareDetailView : public CGhostTextEditView
{
    Q_OBJECT
public:
    CTextCompareDetailView(CTextCompareDoc& document, const CTextCompareColors& colors, const CTextComparer& options,
                           QWidget* parent = nullptr);
    ~CTextCompareDetailView() override;

    // Shows `row` of both sides; empty when the row no longer exists.
    void ShowRow(int row);
    int GetShownRow() const { return m_nRow; }

    QString LineNumberText(int row) const override;

protected:
    int LineNumberDigits() const override;
    QColor RowBackground(int row) const override;
    void RowHighlights(int row, std::vector<SHighlight>& out) const override;

private:
    CTextCompareDoc& m_doc;
    const CTextCompareColors& m_colors;
    const CTextComparer& m_options;
    std::unique_ptr<CGhostTextEditContext> m_pRows;
    int m_nRow = -1;
};
