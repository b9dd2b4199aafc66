/*
 * Supplies margin numbers for a view whose buffer may hold ghost rows: ghost rows get no number
 * and other rows are numbered by their real line.
 */
#include "ui/textcompare/GhostTextEditView.h"

#include "textcompare/GhostTextEditContext.h"

CGhostTextEditView::CGhostTextEditView(QWidget* parent) : CSyntaxEditView(parent) {}

CGhostTextEditContext* CGhostTextEditView::GetGhostBuffer() const
{
    return dynamic_cast<CGhostTextEditContext*>(GetBuffer());
}

QString CGhostTextEditView::LineNumberText(int row) const
{
    const CGhostTextEditContext* buffer = GetGhostBuffer();
    // A buffer that is not a ghost buffer, or no buffer at all, gets the base view's numbering.
    if (buffer == nullptr)
        return CSyntaxEditView::LineNumberText(row);
    if (buffer->IsGhostRow(row))
        return {};
    // Adds one so the first real line, which ComputeRealLine gives as 0, shows as 1.
    return QString::number(buffer->ComputeRealLine(row) + 1);
}
