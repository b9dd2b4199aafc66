/*
 * Draws and drives one side of a text comparison on top of a ghost text edit view. Row backgrounds
 * come from the rows' flags, and inline highlights from comparing the two display buffers' texts
 * at the same row. Under a display filter, line numbers are mapped back through the document's
 * sections. Keys, the wheel and the context menu become document commands. Edits restart a
 * single-shot timer whose expiry lets the document recompare at the next idle turn. SavePosition
 * must run before RestorePosition: it keeps the caret, anchor and top row as real lines with a
 * ghost adjustment, so they come back after the rows move.
 */
#include "ui/textcompare/TextCompareView.h"

#include "app/framework/FrameworkApp.h"
#include "definitions/TextCompareParams.h"
#include "textcompare/StringCompare.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextComparer.h"
#include "ui/textcompare/TextCompareColors.h"

#include <QContextMenuEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>

namespace
{
// The recomparison waits this long after the last edit.
constexpr int kRecompareDelayMs = 1000;

QString Tr(const char* text)
{
    return QCoreApplication::translate("TextCompare", text);
}

// Under a display filter, the filtered row `n` of a side stands for this row of the side's own
// buffer: with "just different" the blocks' rows one after another, with "just identical" the rows
// between them. -1 past the end.
int UnfilteredRow(const CTextCompareDoc& document, int side, int n)
{
    const std::vector<CTextSection>& sections = document.GetSections().Sections();
    const auto first = [side](const CTextSection& s) { return side == 0 ? s.nLeftApparentFirst : s.nRightApparentFirst; };
    const auto last = [side](const CTextSection& s) { return side == 0 ? s.nLeftApparentLast : s.nRightApparentLast; };
    if (document.GetDisplayFilter() == TEXT_FILTER_DIFFERENT)
    {
        // Example: sections with rows 3 to 4 and row 9: n = 0 and 1 give rows 3 and 4, n = 2 gives
        // row 9, and n = 3 runs past the last section and gives -1.
        for (const CTextSection& section : sections)
        {
            const int count = last(section) - first(section) + 1;
            if (n < count)
                return first(section) + n;
            // A section with no rows on this side has a count of 0 or less; max keeps such a count
            // from adding to n.
            n -= std::max(0, count);
        }
        return -1;
    }
    // Example: one section at rows 3 to 4 in a 7-row buffer: n = 0 to 2 give rows 0 to 2, then
    // next becomes 5, so n = 3 gives 5, n = 4 gives 6, and n = 5 gives 7, which is past the end,
    // so -1.
    int next = 0;
    for (const CTextSection& section : sections)
    {
        const int gap = first(section) - next;
        if (n < gap)
            return next + n;
        // A section that starts before `next` gives a negative gap, which max keeps from adding to
        // n.
        n -= std::max(0, gap);
        next = last(section) + 1;
    }
    const int row = next + n;
    return row < document.GetSide(side).GetLineCount() ? row : -1;
}
} // namespace

CTextCompareView::CTextCompareView(CTextCompareDoc& document, int side, const CTextCompareColors& colors,
                                   const CTextComparer& options, QWidget* parent)
    : CGhostTextEditView(parent), m_doc(document), m_nSide(side), m_colors(colors), m_options(options)
{
    setObjectName(side == 0 ? QStringLiteral("LeftView") : QStringLiteral("RightView"));
    m_recompareTimer.setSingleShot(true);
    m_recompareTimer.setInterval(kRecompareDelayMs);
    connect(&m_recompareTimer, &QTimer::timeout, this,
            [this]
            {
                m_doc.OnRecompareTimer(m_nSide);
                // The document recompares at the next idle moment: after the events now waiting.
                QTimer::singleShot(0, this, [this] { m_doc.OnIdleRecompare(); });
            });
}

CTextCompareView::~CTextCompareView() = default;

int CTextCompareView::RowColorIndex(int row) const
{
    const CSyntaxEditContext* buffer = GetBuffer();
    // Without a buffer, or for a row outside it, the index is 0: no colour.
    if (buffer == nullptr || row < 0 || row >= buffer->GetLineCount())
        return 0;
    // The same flags map to different indices depending on whether the document highlights trivial
    // differences.
    return CTextCompareColors::RowColorIndex(buffer->LineAt(row).flags, m_doc.GetHighlightTrivialDifferences());
}

QColor CTextCompareView::RowBackground(int row) const
{
    const int index = RowColorIndex(row);
    // Index 0 yields an invalid QColor rather than a palette colour.
    return index != 0 ? m_colors.Color(index) : QColor();
}

QString CTextCompareView::LineNumberText(int row) const
{
    // Without a filter the base view's numbering is used unchanged.
    if (m_doc.GetDisplayFilter() == TEXT_FILTER_ALL)
        return CGhostTextEditView::LineNumberText(row);
    const int original = UnfilteredRow(m_doc, m_nSide, row);
    const CTextCompareObject& side = m_doc.GetSide(m_nSide);
    // Ghost rows, and filtered rows past the end, show no number.
    if (original < 0 || side.IsGhostRow(original))
        return {};
    // ComputeRealLine is counted from 0, so 1 is added for the shown number.
    return QString::number(side.ComputeRealLine(original) + 1);
}

void CTextCompareView::InlineRanges(CTextCompareDoc& document, const CTextComparer& options, int side, int row,
                                    std::vector<std::pair<int, int>>& out)
{
    out.clear();
    CGhostTextEditContext& left = document.GetDisplayBuffer(0);
    CGhostTextEditContext& right = document.GetDisplayBuffer(1);
    // Both display buffers are read at the same row, so the row must exist on both sides, and at
    // least one side must mark it changed.
    if (!document.GetHighlightLineDifferences() || row >= left.GetLineCount() || row >= right.GetLineCount())
        return;
    if ((left.LineAt(row).flags & LF_CHANGED) == 0 && (right.LineAt(row).flags & LF_CHANGED) == 0)
        return;
    const auto* params = dynamic_cast<const CTextCompareParams*>(document.GetParams());
    // Without text comparison parameters the rules are 0.
    const std::uint32_t rules = params != nullptr ? params->m_dwRules : 0;
    const std::string_view texts[2] = {left.LineAt(row).Chars(), right.LineAt(row).Chars()};
    std::vector<STRINGDIFFERENCE> differences;
    // No ranges at all when the row comparison fails or HasInlineColours finds nothing to colour
    // on this pair of texts.
    if (!ComputeRowDifferences(texts[0], texts[1], rules, options.m_nWordBreak, options.m_strCustomWordBreak,
                               document.GetDetailLevel() == 1, differences) ||
        !HasInlineColours(differences, texts[0], texts[1]))
        return;
    const int length = static_cast<int>((side == 0 ? left : right).GetLineLength(row));
    for (const STRINGDIFFERENCE& difference : differences)
    {
        const int start = side == 0 ? difference.nStart1 : difference.nStart2;
        const int end = (side == 0 ? difference.nEnd1 : difference.nEnd2) + 1;
        // Inclusive ends become exclusive and are clamped to this side's length: start 4 and end 7
        // on a 6-character line give [4, 6). An end before the start gives an empty range at the
        // start, and a start past the line drops the difference.
        if (start <= length)
            out.emplace_back(start, std::min(std::max(start, end), length));
    }
}

void CTextCompareView::RowHighlights(int row, std::vector<SHighlight>& out) const
{
    std::vector<std::pair<int, int>> ranges;
    InlineRanges(m_doc, m_options, m_nSide, row, ranges);
    for (const auto& [start, end] : ranges)
        out.push_back({start, end, m_colors.Color(CTextCompareColors::kInlineBackground), QColor()});
}

bool CTextCompareView::GetSelection(CTextPosition& start, CTextPosition& end) const
{
    // The base fills start and end in every case; the result only says whether any text is
    // selected.
    CSyntaxEditView::GetSelection(start, end);
    return HasSelection();
}

void CTextCompareView::SetSelection(CTextPosition start, CTextPosition end)
{
    // When the caret already sits at start, the ends are passed swapped so the caret stays at
    // start instead of jumping to end.
    if (GetCursorPos() == start)
        CSyntaxEditView::SetSelection(end, start);
    else
        CSyntaxEditView::SetSelection(start, end);
}

bool CTextCompareView::IsCaretVisible() const
{
    // Display lines are compared, so wrapped rows count by their screen lines.
    const int line = DisplayLineOfPosition(GetCursorPos());
    return line >= GetTopDisplayLine() && line < GetTopDisplayLine() + GetScreenLines();
}

int CTextCompareView::RowSpan(int row) const
{
    const int own = OwnRowSpan(row);
    // Taking the taller of the two spans keeps facing rows level when one side's row wraps more.
    return m_pFacing != nullptr ? std::max(own, m_pFacing->OwnRowSpan(row)) : own;
}

CTextCompareView::SKept CTextCompareView::Keep(CTextPosition position) const
{
    const CGhostTextEditContext* buffer = GetGhostBuffer();
    SKept kept;
    kept.column = position.column;
    // With a missing or empty buffer, real and adjustment stay 0.
    if (buffer != nullptr && buffer->GetLineCount() > 0)
        kept.real = buffer->ComputeRealLineAndGhostAdjustment(position.line, kept.adjustment);
    return kept;
}

CTextPosition CTextCompareView::Restore(const SKept& kept) const
{
    const CGhostTextEditContext* buffer = GetGhostBuffer();
    if (buffer == nullptr || buffer->GetLineCount() == 0)
        return {};
    // The kept real line and ghost adjustment are mapped back to a row of the current buffer,
    // which may have been rebuilt since.
    const int row = buffer->ComputeApparentLine(kept.real, kept.adjustment);
    const int last = buffer->GetLineCount() - 1;
    // A position past the last row lands at the end of the last row.
    if (row < 0 || row > last)
        return {buffer->GetLineLength(last), last};
    // The column is clamped to the row's current length.
    return {std::min(kept.column, buffer->GetLineLength(row)), row};
}

void CTextCompareView::SavePosition()
{
    m_keptCaret = Keep(GetCursorPos());
    m_keptAnchor = Keep(GetAnchor());
    // The top row is kept as a position at column 0.
    m_keptTop = Keep({0, GetTopLine()});
    m_bKept = true;
}

void CTextCompareView::RestorePosition()
{
    if (!m_bKept)
        return;
    // Cleared first, so a second RestorePosition without a new SavePosition does nothing.
    m_bKept = false;
    // Wrapping and the scroll ranges are refreshed before restoring, so the restored rows are
    // measured against the new buffer.
    InvalidateWrap(false);
    UpdateScrollBars();
    const CTextPosition anchor = Restore(m_keptAnchor);
    const CTextPosition caret = Restore(m_keptCaret);
    // The anchor goes first and the caret second, so the caret returns to the end it was at.
    CSyntaxEditView::SetSelection(anchor, caret);
    ScrollToLine(Restore(m_keptTop).line);
}

void CTextCompareView::Redraw()
{
    InvalidateWrap(false);
    UpdateScrollBars();
    viewport()->update();
    emit BufferChanged();
}

bool CTextCompareView::StartRecompareTimer()
{
    // start() restarts a running timer, so a burst of edits recompares only once, after the delay
    // since the last edit.
    m_recompareTimer.start();
    return true;
}

void CTextCompareView::ShowBuffer(CGhostTextEditContext& buffer, bool readOnly)
{
    SetBuffer(&buffer);
    SetViewReadOnly(readOnly);
}

bool CTextCompareView::HandleKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Every key makes this side active first, even when the key is then left to the editor.
    m_doc.SetActiveSide(m_nSide);
    // Undo and redo follow the order of the changes over both sides.
    if (event->key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return m_doc.Undo(), true;
    if ((event->key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (event->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return m_doc.Redo(), true;
    // Unmodified keys become merge commands only in quick merge mode; otherwise false hands the
    // key on.
    if (!m_doc.IsQuickMergeMode() || mods != Qt::NoModifier)
        return false;
    switch (event->key())
    {
    case Qt::Key_Left:
        return m_doc.CopyToSide(false), true;
    case Qt::Key_Right:
        return m_doc.CopyToSide(true), true;
    case Qt::Key_Up:
        return m_doc.PreviousDifference(), true;
    case Qt::Key_Down:
        return m_doc.NextDifference(), true;
    default:
        return false;
    }
}

void CTextCompareView::wheelEvent(QWheelEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // A wheel without Ctrl or Alt scrolls as usual.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier)) == 0)
    {
        CGhostTextEditView::wheelEvent(event);
        return;
    }
    m_doc.SetActiveSide(m_nSide);
    // Alt turns the wheel's motion sideways in some toolkits: take whichever way it moved.
    const QPoint delta = event->angleDelta();
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    // Ctrl+Alt steps between changed rows in this view; Ctrl or Alt alone steps between the
    // document's differences. A negative amount, turning towards the user, goes forward.
    if ((mods & Qt::ControlModifier) != 0 && (mods & Qt::AltModifier) != 0)
    {
        if (amount != 0)
            GoToLineDifference(amount < 0);
    }
    else if (amount < 0)
        m_doc.NextDifference();
    else if (amount > 0)
        m_doc.PreviousDifference();
    event->accept();
}

bool CTextCompareView::GoToLineDifference(bool forward)
{
    const CSyntaxEditContext* buffer = GetBuffer();
    if (buffer == nullptr)
        return false;
    // The next (or previous) changed row that starts a run of changed rows, or stands alone.
    const auto changed = [buffer](int row) { return (buffer->LineAt(row).flags & LF_CHANGED) != 0; };
    const int rows = buffer->GetLineCount();
    const int step = forward ? 1 : -1;
    // Going forward, a changed row counts only at row 0 or after an unchanged row, so the caret
    // lands on the start of the next run. Going backward any changed row counts: with changed rows
    // 5 to 7 and the caret at 9, it lands on 7.
    for (int row = GetCursorPos().line + step; row >= 0 && row < rows; row += step)
        if (changed(row) && (row == 0 || !changed(row - 1) || !forward))
        {
            SetCursorPos({0, row});
            return true;
        }
    return false;
}

void CTextCompareView::focusInEvent(QFocusEvent* event)
{
    CGhostTextEditView::focusInEvent(event);
    // Focus alone makes this side active and announces it.
    m_doc.SetActiveSide(m_nSide);
    emit Activated(m_nSide);
}

void CTextCompareViewEx::contextMenuEvent(QContextMenuEvent* event)
{
    m_doc.SetActiveSide(m_nSide);
    QMenu menu(this);
    const bool left = m_nSide == 0;
    QAction* copyTo = menu.addAction(left ? Tr("Copy to &Right") : Tr("Copy to &Left"));
    QAction* copyFrom = menu.addAction(left ? Tr("Copy from &Right") : Tr("Copy from &Left"));
    // Copying is offered only without a display filter and with at least one difference block, and
    // only towards a writable side: copy-to writes the other side, copy-from writes this one.
    const bool canMerge = m_doc.GetDisplayFilter() == TEXT_FILTER_ALL && m_doc.GetSections().GetCount() > 0;
    copyTo->setEnabled(canMerge && !m_doc.IsSideReadOnly(1 - m_nSide));
    copyFrom->setEnabled(canMerge && !m_doc.IsSideReadOnly(m_nSide));
    QAction* chosen = menu.exec(event->globalPos());
    // exec returns null when the menu is dismissed; the commands go through the application
    // object, so nothing runs without one.
    if (chosen == nullptr || !CFrameworkApp::Exists())
        return;
    // Set again after exec returns, so the command acts on this side whatever became active while
    // the menu was open.
    m_doc.SetActiveSide(m_nSide);
    if (chosen == copyTo)
        CFrameworkApp::App().ExecuteCommand(ID_TEXT_COPY_TO_OTHER);
    else
    {
        CFrameworkApp::App().ExecuteCommand(ID_TEXT_COPY_FROM_OTHER);
        // Holding Alt while choosing copy-from also moves on to the next difference.
        if ((QApplication::keyboardModifiers() & Qt::AltModifier) != 0)
            m_doc.NextDifference();
    }
}
