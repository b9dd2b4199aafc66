/*
 * CHexEditView is a scrolling hex viewer and editor over a CHexEditContext: it registers itself
 * with the buffer, keeps the caret and anchor as byte offsets with the selection between them, and
 * paints each visible row as an address, hex pairs and an optional character column. Keys and
 * clicks become caret moves through SetCaret or buffer edits through Edit, which carry a running
 * type or delete count. The buffer reports back through OnHexUpdate, which clamps the caret,
 * remeasures the scroll bars and repaints. Subclasses colour positions through the virtual
 * ClassifyPositions and decide how read-only is lifted through ClearReadOnly. Undo, redo and save
 * go to the document's command handler.
 */
#include "ui/binarycompare/HexEditView.h"

#include "app/framework/CommonDoc.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "binarycompare/BinaryCompare.h"
#include "binarycompare/HexEditOptions.h"
#include "ui/binarycompare/HexFindDialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <bitset>
#include <cinttypes>
#include <cstring>

namespace {

// Commands the view hands to its document (the editor's and the comparison's share the ids).
constexpr unsigned kUndo = 57643;
constexpr unsigned kRedo = 57644;
constexpr unsigned kSaveEditor = 57603;
// RunCommand tries the editor's save id first and falls back to this one.
constexpr unsigned kSaveComparison = 40022;

// Turns the value of HexByteColourClass into a text colour; every class other than the three
// listed draws black.
QColor ByteColour(int colourClass)
{
    switch (colourClass)
    {
    case 2:
        return QColor(0, 128, 0);
    case 3:
        return QColor(0, 0, 128);
    case 4:
        return QColor(128, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

// Works on Qt key codes, which are the same for a and A, so hex letters count in either case; any
// other key, e.g. G, gives -1.
int HexDigitOf(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    if (key >= Qt::Key_A && key <= Qt::Key_F)
        return key - Qt::Key_A + 10;
    return -1;
}

} // namespace

// The buffer starts null so that SetBuffer below sees a change and registers the view. Without
// options, rows are 16 bytes in groups of 4, with the character area and uppercase on and
// hexadecimal addresses.
CHexEditView::CHexEditView(CHexEditContext* buffer, const CHexEditOptions* options, QWidget* parent)
    : QAbstractScrollArea(parent), m_pBuffer(nullptr), m_pOptions(options),
      m_nRowSize(options != nullptr ? options->m_nRowSize : 16),
      m_nGroupSize(options != nullptr ? options->m_nGroupSize : 4),
      m_bShowCharArea(options == nullptr || options->m_bShowCharacterArea),
      m_bDecimal(options != nullptr && options->m_bShowDecimalAddresses),
      m_bUppercase(options == nullptr || options->m_bShowUppercase)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    SetBuffer(buffer);
}

// Unregisters so that the buffer no longer calls back into a destroyed view.
CHexEditView::~CHexEditView()
{
    if (m_pBuffer != nullptr)
        m_pBuffer->RemoveView(this);
}

// Binding to the same buffer again keeps the caret; any other buffer, null included, puts caret
// and anchor at 0 and ends any half-typed byte.
void CHexEditView::SetBuffer(CHexEditContext* buffer)
{
    if (m_pBuffer == buffer)
        return;
    if (m_pBuffer != nullptr)
        m_pBuffer->RemoveView(this);
    m_pBuffer = buffer;
    if (m_pBuffer != nullptr)
        m_pBuffer->AddView(this);
    // Offsets from the old buffer mean nothing in the new one, so both reset to 0.
    m_nCaret = m_nAnchor = 0;
    ResetTyping();
    UpdateScrollBars();
    viewport()->update();
}

HEX_LAYOUT CHexEditView::Layout() const
{
    HEX_LAYOUT layout;
    layout.m_nRowSize = m_nRowSize;
    layout.m_nGroupSize = m_nGroupSize;
    layout.m_bCharArea = m_bShowCharArea;
    layout.m_bDecimal = m_bDecimal;
    layout.m_bUppercase = m_bUppercase;
    layout.m_nLength = AddressLength();
    return layout;
}

bool CHexEditView::IsReadOnly() const
{
    return m_pBuffer == nullptr || m_pBuffer->IsReadOnly();
}

// Hiding the character area also sends typing back to the hex area, so keys never go to a column
// that is not drawn.
void CHexEditView::SetShowCharacterArea(bool on)
{
    m_bShowCharArea = on;
    if (!on)
        m_bCharArea = false;
    viewport()->update();
}

void CHexEditView::SetDecimalAddresses(bool on)
{
    m_bDecimal = on;
    viewport()->update();
}

HexOffset CHexEditView::RowCount() const
{
    const HexOffset size = m_pBuffer != nullptr ? m_pBuffer->GetSize() : 0;
    // One more row for the position after the last byte, where typing appends.
    return RowOf(size) + 1;
}

// At least 1 even when the viewport is shorter than a row, which keeps page sizes and scroll
// ranges non-zero.
int CHexEditView::VisibleRows() const
{
    return std::max(1, viewport()->height() / m_nRowHeight);
}

// Also remeasures the font cell that all pixel maths uses. The vertical range counts rows and is
// capped at INT32_MAX because QScrollBar takes int; the horizontal range counts pixels, with one
// character of spare width.
void CHexEditView::UpdateScrollBars()
{
    const QFontMetrics metrics(font());
    m_nCharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
    m_nRowHeight = std::max(1, metrics.lineSpacing());
    const HexOffset rows = RowCount();
    // E.g. 100 rows with 30 visible give a range of 0 to 70, so the last row can reach the bottom
    // but not scroll past it.
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<HexOffset>(std::max<HexOffset>(rows - VisibleRows(), 0), INT32_MAX)));
    verticalScrollBar()->setPageStep(VisibleRows());
    const int width = (Layout().RowWidth() + 1) * m_nCharWidth;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void CHexEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The row size is kept from before ApplyAutoFit so that a change made by it can be detected.
    const int rowSize = m_nRowSize;
    ApplyAutoFit();
    UpdateScrollBars();
    // Rows of another size start elsewhere: whoever follows the caret's row must hear of it.
    if (m_nRowSize != rowSize && m_onCaretChanged)
        m_onCaretChanged();
}

void CHexEditView::EnsureCaretVisible()
{
    // Scrolls as little as needed: e.g. top 10, 20 visible rows and the caret on row 35 set the
    // value to 16, making it the last visible row.
    const HexOffset row = RowOf(m_nCaret);
    const int top = verticalScrollBar()->value();
    if (row < top)
        verticalScrollBar()->setValue(static_cast<int>(row));
    else if (row >= top + VisibleRows())
        verticalScrollBar()->setValue(static_cast<int>(row - VisibleRows() + 1));
}

// Every caret move also ends a run of typing, so the next digit starts a new byte with the counts
// back at 0.
void CHexEditView::SetCaret(HexOffset offset, bool extendSelection)
{
    const HexOffset size = m_pBuffer != nullptr ? m_pBuffer->GetSize() : 0;
    // The size itself is allowed: it is the position after the last byte, where typing appends.
    m_nCaret = std::clamp<HexOffset>(offset, 0, size);
    if (!extendSelection)
        m_nAnchor = m_nCaret;
    ResetTyping();
    EnsureCaretVisible();
    viewport()->update();
    if (m_onCaretChanged)
        m_onCaretChanged();
}

// The anchor goes to start and the caret to end; both are clamped, and end may come before start
// for a backward selection.
void CHexEditView::Select(HexOffset start, HexOffset end)
{
    SetCaret(start);
    SetCaret(end, true);
}

// Zeroing the counts makes the next typed or deleted byte begin a new run for the buffer's Edit.
void CHexEditView::ResetTyping()
{
    m_bSecondDigit = false;
    m_nTypeCount = 0;
    m_nDeleteCount = 0;
}

// The base view colours nothing: every position gets class 0.
void CHexEditView::ClassifyPositions(HexOffset, HexOffset count, std::vector<int>& classes)
{
    classes.assign(static_cast<std::size_t>(count), 0);
}

// Reads only the bytes of the rows on screen, then draws each cell as a background, the caret and
// the text, in that order.
void CHexEditView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    if (m_pBuffer == nullptr)
        return;
    const HEX_LAYOUT layout = Layout();
    const QFontMetrics metrics(font());
    const int ascent = metrics.ascent();
    const int left = -horizontalScrollBar()->value();
    const HexOffset firstRow = verticalScrollBar()->value();
    // One row more than fits fully, so a partly shown bottom row is drawn too.
    const int rows = VisibleRows() + 1;
    const HexOffset start = std::max<HexOffset>(0, RowStart(firstRow));
    const HexOffset size = m_pBuffer->GetSize();
    // Stops at the buffer's end: e.g. 64 bytes, a first row starting at 48 and 3 rows of 16 read
    // 16 bytes.
    const HexOffset count = std::max<HexOffset>(0, std::min<HexOffset>(static_cast<HexOffset>(rows) * m_nRowSize, size - start));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    const HexOffset got = m_pBuffer->ReadBytes(bytes.data(), count, start);
    std::vector<int> classes;
    // Classes are asked for full rows, even past this buffer's end, so a subclass can colour cells
    // that only the other side has.
    ClassifyPositions(start, static_cast<HexOffset>(rows) * m_nRowSize, classes);
    const HexOffset selStart = SelectionStart();
    const HexOffset selEnd = SelectionEnd();
    const QColor differ(255, 200, 200);
    const QColor orphan(200, 215, 255);
    const QColor selection = palette().color(QPalette::Highlight).lighter(160);
    const char* digits = m_bUppercase ? "0123456789ABCDEF" : "0123456789abcdef";
    auto cell = [&](int column, int row, int chars) {
        return QRect(left + column * m_nCharWidth, row * m_nRowHeight, chars * m_nCharWidth, m_nRowHeight);
    };
    for (int r = 0; r < rows; ++r)
    {
        const HexOffset rowStart = RowStart(firstRow + r);
        // A row that starts exactly at the size is still drawn, because it holds the append
        // position.
        if (rowStart > size)
            break;
        const int y = r * m_nRowHeight + ascent;
        painter.setPen(Qt::darkGray);
        painter.drawText(left, y, QString::fromStdString(layout.FormatAddress(RowAddress(rowStart))));
        for (int c = 0; c < m_nRowSize; ++c)
        {
            const HexOffset position = rowStart + c;
            if (position < 0)
                continue; // before the first byte of a shifted first row
            const auto index = static_cast<std::size_t>(position - start);
            const int kind = index < classes.size() ? classes[index] : 0;
            // there means a byte was read and the subclass does not hide the position; the
            // selection lights only such cells, while difference colours also fill empty ones.
            const bool there = position < start + got && kind != kHiddenPosition;
            QColor background;
            if (there && position >= selStart && position < selEnd)
                background = selection;
            else if (kind == BYTE_DIFFERENT)
                background = differ;
            else if (kind == BYTE_LEFT_ONLY || kind == BYTE_RIGHT_ONLY)
                background = orphan;
            if (background.isValid())
            {
                painter.fillRect(cell(layout.HexColumn(c), r, 2), background);
                if (m_bShowCharArea)
                    painter.fillRect(cell(layout.CharColumn(c), r, 1), background);
            }
            // With focus, the caret is a filled block on the active digit or character cell, grey
            // in overtype and black in insert; cells that IsCaretCell reports get only an outline.
            if (position == m_nCaret && hasFocus())
            {
                const int column = m_bCharArea ? layout.CharColumn(c) : layout.HexColumn(c) + (m_bSecondDigit ? 1 : 0);
                painter.fillRect(cell(column, r, 1), m_bOvertype ? QColor(90, 90, 90) : QColor(0, 0, 0));
            }
            else if (IsCaretCell(position))
                painter.drawRect(cell(m_bCharArea ? layout.CharColumn(c) : layout.HexColumn(c), r, 1).adjusted(0, 0, -1, -1));
            if (!there)
                continue;
            const std::uint8_t byte = bytes[index];
            const bool onCaret = position == m_nCaret && hasFocus();
            painter.setPen(ByteColour(HexByteColourClass(byte)));
            const QString hex = QString(QLatin1Char(digits[byte >> 4])) + QLatin1Char(digits[byte & 15]);
            const int hexX = left + layout.HexColumn(c) * m_nCharWidth;
            // In the hex area, the digit under the caret block is drawn white, and m_bSecondDigit
            // picks which of the two digits that is.
            if (onCaret && !m_bCharArea)
            {
                const int lit = m_bSecondDigit ? 1 : 0;
                for (int k = 0; k < 2; ++k)
                {
                    painter.setPen(k == lit ? QColor(Qt::white) : ByteColour(HexByteColourClass(byte)));
                    painter.drawText(hexX + k * m_nCharWidth, y, hex.mid(k, 1));
                }
            }
            else
                painter.drawText(hexX, y, hex);
            if (m_bShowCharArea)
            {
                painter.setPen(onCaret && m_bCharArea ? QColor(Qt::white) : ByteColour(HexByteColourClass(byte)));
                painter.drawText(left + layout.CharColumn(c) * m_nCharWidth, y, CharacterOf(byte));
            }
        }
    }
}

// The column comes from the pixel x plus horizontal scroll, and the row from the scroll value plus
// y. In the hex area, the last hex column at or left of the point wins, so the address area maps
// to column 0; in the character area, columns past the row clamp to the last byte.
HexOffset CHexEditView::PositionAt(const QPoint& point, bool* charArea) const
{
    const HEX_LAYOUT layout = Layout();
    const int column = (point.x() + horizontalScrollBar()->value()) / m_nCharWidth;
    const HexOffset row = verticalScrollBar()->value() + point.y() / m_nRowHeight;
    int byteColumn = 0;
    *charArea = m_bShowCharArea && column >= layout.CharColumn(0);
    if (*charArea)
        byteColumn = std::min(column - layout.CharColumn(0), m_nRowSize - 1);
    else
        for (int c = 0; c < m_nRowSize; ++c)
            if (column >= layout.HexColumn(c))
                byteColumn = c;
    // The result is not capped at the size here; SetCaret clamps it.
    return std::max<HexOffset>(0, RowStart(row) + byteColumn);
}

// A click also chooses whether typing goes to the hex or the character area; Shift extends the
// selection.
void CHexEditView::mousePressEvent(QMouseEvent* event)
{
    bool charArea = false;
    const HexOffset position = PositionAt(event->position().toPoint(), &charArea);
    m_bCharArea = charArea;
    SetCaret(position, (event->modifiers() & Qt::ShiftModifier) != 0);
}

// Dragging with the left button extends the selection and keeps the area chosen at the press.
void CHexEditView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) == 0)
        return;
    bool charArea = false;
    SetCaret(PositionAt(event->position().toPoint(), &charArea), true);
}

// Tells the owner this view took the focus; the repaint switches the caret from an outline to a
// filled block.
void CHexEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_onActivated)
        m_onActivated(*this);
    viewport()->update();
}

bool CHexEditView::event(QEvent* event)
{
    // The view's own editing keys win over the window's shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride)
    {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Z || key->key() == Qt::Key_Y || key->key() == Qt::Key_S ||
             key->key() == Qt::Key_C || key->key() == Qt::Key_V))
        {
            // Accepting the override makes Qt deliver the combination as a key press to
            // keyPressEvent instead of firing the window's shortcut.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CHexEditView::RunCommand(unsigned id)
{
    CCommonDoc* document = GetDocument();
    if (document == nullptr)
        return;
    // When the document does not take the editor's save id, the comparison's save id is tried
    // instead.
    if (id == kSaveEditor && !document->OnCmdMsg(kSaveEditor))
        document->OnCmdMsg(kSaveComparison);
    else
        document->OnCmdMsg(id);
    viewport()->update();
}

// Offers to lift read-only; on Yes it calls the overridable ClearReadOnly, and the edit goes ahead
// only if the view really is writable afterwards.
bool CHexEditView::MayEdit(const char* operation)
{
    if (!IsReadOnly())
        return true;
    const std::string text = std::string("You can't ") + operation +
                             " since this view is read only.\nDo you want to turn off read only mode?";
    if (CFrameworkApp::App().UI().MessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    ClearReadOnly();
    return !IsReadOnly();
}

void CHexEditView::ClearReadOnly()
{
    if (m_pBuffer != nullptr)
        m_pBuffer->SetReadOnly(false);
}

// The first digit writes a byte holding just that digit (typing A writes 0x0A) and leaves the
// caret in place; the second writes first*16+second (A then 5 gives 0xA5) at the same offset and
// advances. Each call passes the running type count and then increments it.
void CHexEditView::TypeHexDigit(int digit)
{
    const HexOffset size = m_pBuffer->GetSize();
    if (!m_bSecondDigit)
    {
        // In overtype at the end there is no byte to replace: the user may switch to insert,
        // otherwise the digit is dropped.
        if (m_bOvertype && m_nCaret >= size)
        {
            if (CFrameworkApp::App().UI().MessageBox(
                    "You can't extend this file while in overtype mode.\nDo you want to turn off overtype mode?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            m_bOvertype = false;
        }
        const auto byte = static_cast<std::uint8_t>(digit);
        m_pBuffer->Edit(m_bOvertype ? EDIT_REPLACE : EDIT_INSERT, m_nCaret, 1, &byte, m_nTypeCount, this);
        m_nFirstDigit = digit;
        m_bSecondDigit = true;
    }
    else
    {
        const auto byte = static_cast<std::uint8_t>(m_nFirstDigit * 16 + digit);
        m_pBuffer->Edit(m_bOvertype ? EDIT_REPLACE : EDIT_INSERT, m_nCaret, 1, &byte, m_nTypeCount, this);
        m_bSecondDigit = false;
        m_nCaret = m_nAnchor = m_nCaret + 1;
    }
    ++m_nTypeCount;
}

// A character counts as a whole byte: the type count grows by 2, as after two hex digits.
void CHexEditView::TypeCharacter(std::uint8_t byte)
{
    if (m_bOvertype && m_nCaret >= m_pBuffer->GetSize())
        m_bOvertype = false;
    m_pBuffer->Edit(m_bOvertype ? EDIT_REPLACE : EDIT_INSERT, m_nCaret, 1, &byte, m_nTypeCount, this);
    m_nTypeCount += 2;
    m_nCaret = m_nAnchor = m_nCaret + 1;
}

// In overtype, Backspace writes 0 over the previous byte and keeps the size; in insert mode, it
// removes the byte. At offset 0 nothing happens.
void CHexEditView::Backspace()
{
    if (m_nCaret == 0)
        return;
    if (m_bOvertype)
    {
        const std::uint8_t blank = 0;
        m_pBuffer->Edit(EDIT_BACKBLANK, m_nCaret - 1, 1, &blank, m_nTypeCount, this);
        m_nTypeCount += 1;
    }
    else
    {
        m_pBuffer->Edit(EDIT_BACKSPACE, m_nCaret - 1, 1, nullptr, m_nTypeCount, this);
        m_nTypeCount += 2;
    }
    m_nCaret = m_nAnchor = m_nCaret - 1;
}

void CHexEditView::Delete()
{
    if (m_bOvertype)
    {
        CFrameworkApp::App().UI().MessageBox(
            "You can't delete while in overtype mode.\nDo you want to turn off overtype mode?", MB_OK);
        return;
    }
    // Deletes the selection, or the single byte at the caret when nothing is selected; only
    // single-byte deletes pass the running delete count, while a selection passes 0. Nothing
    // happens at or past the end.
    const HexOffset start = SelectionStart();
    const HexOffset length = SelectionEnd() > start ? SelectionEnd() - start : 1;
    if (start >= m_pBuffer->GetSize())
        return;
    m_pBuffer->Edit(EDIT_DELETE, start, length, nullptr, length == 1 ? m_nDeleteCount : 0, this);
    ++m_nDeleteCount;
    m_nCaret = m_nAnchor = start;
}

void CHexEditView::keyPressEvent(QKeyEvent* event)
{
    if (m_pBuffer == nullptr)
        return;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // One page moves the caret by the number of bytes in the visible rows.
    const HexOffset page = static_cast<HexOffset>(VisibleRows()) * m_nRowSize;
    switch (event->key())
    {
    case Qt::Key_Left:
        SetCaret(m_nCaret - 1, shift);
        return;
    case Qt::Key_Right:
        SetCaret(m_nCaret + 1, shift);
        return;
    case Qt::Key_Up:
        SetCaret(m_nCaret - m_nRowSize, shift);
        return;
    case Qt::Key_Down:
        SetCaret(m_nCaret + m_nRowSize, shift);
        return;
    case Qt::Key_PageUp:
        SetCaret(m_nCaret - page, shift);
        return;
    case Qt::Key_PageDown:
        SetCaret(m_nCaret + page, shift);
        return;
    case Qt::Key_Home:
        SetCaret(control ? 0 : RowStart(RowOf(m_nCaret)), shift);
        return;
    case Qt::Key_End:
        // End goes to the last column of the caret's row; on a short last row, SetCaret clamps
        // that to the size.
        SetCaret(control ? m_pBuffer->GetSize() : RowStart(RowOf(m_nCaret)) + m_nRowSize - 1, shift);
        return;
    // Tab switches between the hex and character areas only while the character area is shown, and
    // it always ends a half-typed byte.
    case Qt::Key_Tab:
        if (m_bShowCharArea)
            m_bCharArea = !m_bCharArea;
        ResetTyping();
        viewport()->update();
        return;
    case Qt::Key_Insert:
        m_bOvertype = !m_bOvertype;
        ResetTyping();
        viewport()->update();
        if (m_onCaretChanged)
            m_onCaretChanged();
        return;
    default:
        break;
    }
    // F3 repeats the last search forwards, and Shift+F3 backwards.
    if (event->key() == Qt::Key_F3 && !m_strLastFind.empty())
    {
        FindText(m_strLastFind, !shift, m_bLastFindUnicode);
        return;
    }
    if (control && event->key() == Qt::Key_F)
    {
        CHexFindDialog dialog(QString::fromStdString(m_strLastFind), m_bLastFindUnicode, true, this);
        if (dialog.exec() == QDialog::Accepted && !dialog.Text().isEmpty())
            FindText(dialog.Text().toStdString(), dialog.IsForward(), dialog.IsUnicode());
        return;
    }
    if (control && event->key() == Qt::Key_G)
    {
        bool ok = false;
        const QString text = QInputDialog::getText(this, tr("Go To Address"), tr("Address (0x1F or 31):"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (!ok || text.isEmpty())
            return;
        bool number = false;
        // Base 0 reads "0x1F" as hex, "31" as decimal and a leading 0 as octal; text that is no
        // number is ignored.
        const qlonglong at = text.trimmed().toLongLong(&number, 0);
        if (number)
            GoToAddress(at);
        return;
    }
    if (control)
    {
        if (event->key() == Qt::Key_C)
            CopySelection();
        else if (event->key() == Qt::Key_V)
            Paste();
        else if (event->key() == Qt::Key_Z)
            RunCommand(kUndo);
        else if (event->key() == Qt::Key_Y)
            RunCommand(kRedo);
        else if (event->key() == Qt::Key_S)
            RunCommand(kSaveEditor);
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Hex digits edit only in the hex area, and keys that produce no text are skipped. In the
    // character area, text from code 0x20 up is converted through the current character set. Other
    // printable keys, e.g. G in the hex area, only beep.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
    {
        if (!MayEdit(event->key() == Qt::Key_Backspace ? "backspace" : "delete"))
            return;
        if (event->key() == Qt::Key_Backspace)
            Backspace();
        else
            Delete();
    }
    else if (!m_bCharArea && HexDigitOf(event->key()) >= 0 && !event->text().isEmpty())
    {
        if (!MayEdit("edit"))
            return;
        TypeHexDigit(HexDigitOf(event->key()));
    }
    else if (m_bCharArea && event->text().size() == 1 && event->text()[0].unicode() >= 0x20)
    {
        // A character that is missing from the set is refused before any read-only prompt: EBCDIC
        // shows a message, and other sets beep.
        const int byte = HexCharSetByte(event->text()[0].unicode(), m_charSet);
        if (byte < 0)
        {
            if (m_charSet == HexCharSet::Ebcdic)
                CFrameworkApp::App().UI().MessageBox("The key is not a valid EBCDIC character", MB_OK | MB_ICONWARNING);
            else
                QApplication::beep();
            return;
        }
        if (!MayEdit("edit"))
            return;
        TypeCharacter(static_cast<std::uint8_t>(byte));
    }
    else if (!event->text().isEmpty() && event->text()[0].isPrint())
    {
        QApplication::beep();
        return;
    }
    else
    {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // After an edit, the size may have changed, so the scroll ranges are remeasured before the
    // caret is brought into view.
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
    if (m_onCaretChanged)
        m_onCaretChanged();
}

// A document-wide update refreshes the scroll bars and display without moving the caret.
void CHexEditView::OnUpdate(CView*, long, void*)
{
    UpdateScrollBars();
    viewport()->update();
    if (m_onCaretChanged)
        m_onCaretChanged();
}

// Only undo hints from this view or from no view move the caret. After any update, a caret past
// the new end is pulled back to it, e.g. after another view deletes the tail.
void CHexEditView::OnHexUpdate(IHexEditView*, long, const CHexHintBase* hint)
{
    // An undo puts the caret where the undone edit was.
    if (const auto* edit = dynamic_cast<const CHexHint*>(hint); edit != nullptr && edit->m_bUndo &&
        (edit->m_pView == this || edit->m_pView == nullptr))
    {
        m_nCaret = m_nAnchor = std::clamp<HexOffset>(edit->m_nOffset, 0, m_pBuffer->GetSize());
        ResetTyping();
    }
    if (m_pBuffer != nullptr && m_nCaret > m_pBuffer->GetSize())
        m_nCaret = m_nAnchor = m_pBuffer->GetSize();
    UpdateScrollBars();
    viewport()->update();
    if (m_onCaretChanged)
        m_onCaretChanged();
}

// Lists the caret offset as zero-padded hex and decimal, then the byte at the caret in hex,
// decimal, octal, binary and as a character, then RO or RW and OVR or INS; the byte part is left
// out when no byte can be read there.
QString CHexEditView::StatusText() const
{
    if (m_pBuffer == nullptr)
        return {};
    char text[160];
    std::snprintf(text, sizeof text, m_bUppercase ? "0x%08" PRIX64 " | %" PRId64 : "0x%08" PRIx64 " | %" PRId64,
                  static_cast<std::uint64_t>(m_nCaret), static_cast<std::int64_t>(m_nCaret));
    QString status = QString::fromLatin1(text);
    std::uint8_t byte = 0;
    if (m_pBuffer->ReadBytes(&byte, 1, m_nCaret) == 1)
    {
        const std::string binary = std::bitset<8>(byte).to_string();
        const char16_t character = HexCharSetCharacter(byte, m_charSet);
        if (m_charSet != HexCharSet::Ansi)
        {
            // Only the chosen set's character is meaningful; one it lacks shows as "none".
            std::snprintf(text, sizeof text, m_bUppercase ? "%02X, %d, %03o, %8s, " : "%02x, %d, %03o, %8s, ", byte, byte,
                          byte, binary.c_str());
            status += QStringLiteral("    ") + QString::fromLatin1(text) +
                      (character != 0 ? QStringLiteral("'") + QChar(character) + QStringLiteral("'")
                                      : QStringLiteral("none"));
        }
        else if (byte > 31)
            std::snprintf(text, sizeof text, m_bUppercase ? "%02X, %d, %03o, %8s, '%c'" : "%02x, %d, %03o, %8s, '%c'",
                          byte, byte, byte, binary.c_str(), byte < 0x7F ? byte : '?');
        else
            std::snprintf(text, sizeof text, m_bUppercase ? "%02X, %d, %03o, %8s, '^%c'" : "%02x, %d, %03o, %8s, '^%c'",
                          byte, byte, byte, binary.c_str(), byte + 64);
        // For the ANSI set, 0x41 gives "41, 65, 101, 01000001, 'A'", bytes from 0x7F up show '?',
        // and bytes below 32 use caret notation, e.g. 0x01 shows '^A'.
        if (m_charSet == HexCharSet::Ansi)
            status += QStringLiteral("    ") + QString::fromLatin1(text);
    }
    status += QStringLiteral("    ") + (IsReadOnly() ? QStringLiteral("RO") : QStringLiteral("RW"));
    status += m_bOvertype ? QStringLiteral(" OVR") : QStringLiteral(" INS");
    return status;
}
