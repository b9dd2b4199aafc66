#pragma once

#include "app/framework/View.h"
#include "binarycompare/HexCharSet.h"
#include "binarycompare/HexEditContext.h"
#include "ui/binarycompare/HexLayout.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class CHexEditOptions;
class QPagedPaintDevice;
class QPainter;

// One buffer shown as rows of an address column, a hex area and a character area, edited with
// the keyboard: hex digits in the hex area, characters in the character area, Backspace and
// Delete, Insert for overtype. Ctrl+Z, Ctrl+Y and Ctrl+S go to the document's commands.
class CHexEditView : public QAbstractScrollArea, public CView, public IHexEditView
{
    Q_OBJECT
public:
    CHexEditView(CHexEditContext* buffer, const CHexEditOptions* options, QWidget* parent = nullptr);
    ~CHexEditView() override;

    void SetBuffer(CHexEditContext* buffer);
    CHexEditContext* GetBuffer() const { return m_pBuffer; }
    HEX_LAYOUT Layout() const;

    HexOffset GetCaret() const { return m_nCaret; }
    // Moves the caret (clamped to the content) and clears the selection; scrolls it into view.
    void SetCaret(HexOffset offset, bool extendSelection = false);
    // The selection [start, end); empty when start == end.
    HexOffset SelectionStart() const { return std::min(m_nAnchor, m_nCaret); }
    HexOffset SelectionEnd() const { return std::max(m_nAnchor, m_nCaret); }
    void Select(HexOffset start, HexOffset end);
    bool InCharacterArea() const { return m_bCharArea; }
    void SetCharacterArea(bool on) { m_bCharArea = on; viewport()->update(); }
    bool IsOvertype() const { return m_bOvertype; }
    void SetOvertype(bool on) { m_bOvertype = on; }
    bool IsReadOnly() const;
    void SetShowCharacterArea(bool on);
    bool GetShowCharacterArea() const { return m_bShowCharArea; }
    void SetDecimalAddresses(bool on);
    bool GetDecimalAddresses() const { return m_bDecimal; }
    // The character set of the character area (and of typing there).
    void SetCharSet(HexCharSet set);
    HexCharSet GetCharSet() const { return m_charSet; }
    // Shifts the first row by `offset` bytes (limited to the row size - 1).
    void SetRowOffset(int offset);
    int GetRowOffset() const { return m_nRowOffset; }
    // Bytes per row, 4 to 1024; turns auto fit off.
    void SetRowSize(int size);
    int GetRowSize() const { return m_nRowSize; }
    // With auto fit the row size follows the window width.
    void SetAutoFit(bool on);
    bool GetAutoFit() const { return m_bAutoFit; }
    // The display row of a position, and the position the row starts at (negative for a first
    // row that the row offset shifts).
    HexOffset RowOf(HexOffset offset) const { return (offset + m_nRowOffset) / m_nRowSize; }
    HexOffset RowStart(HexOffset row) const { return row * m_nRowSize - m_nRowOffset; }

    // Called when the caret, the selection or the content changed.
    std::function<void()> m_onCaretChanged;
    // Called when the view gets the focus.
    std::function<void(CHexEditView&)> m_onActivated;
    // Shows a passing notice in the window's status line.
    std::function<void(const QString&)> m_onStatusMessage;

    void OnUpdate(CView* sender, long hint, void* object) override;
    void OnHexUpdate(IHexEditView* sender, long code, const CHexHintBase* hint) override;

    // Searches from the caret for a search text ("=text", "~text" or hex digits) and selects the
    // match; false (with the message shown) when there is none. `unicode` looks for text as
    // UTF-16 little-endian. A long search paints now and then and looks at the keyboard: Esc asks
    // whether to stop, and stopping leaves the selection as it was ("Search aborted").
    bool FindText(const std::string& text, bool forward, bool unicode = false);
    // Looks at the keyboard during a long search: true when Esc was pressed since the last look.
    // Unset, the keys the search holds back are watched.
    std::function<bool()> m_searchEscapePressed;
    // The selected bytes to the clipboard: as the bytes themselves and as the text they read as in
    // the view's character set.
    bool CopySelection();
    // The clipboard's bytes at the caret, over the selection; without bytes, its text: in the
    // character area written in the view's set, elsewhere ASCII only.
    bool Paste();
    static constexpr const char* kBinaryMime = "application/x-quorvane-binarydata";

    // Moves the caret to an address; outside the content it asks whether to go to the end.
    bool GoToAddress(HexOffset offset);

    // One row of the view as printed text: address, hex area and character area.
    QString RowText(HexOffset row) const;
    // The number of display rows (the last one holds the position after the end).
    HexOffset DisplayRows() const { return RowCount(); }
    // Prints every row under `title`, starting on a new page unless `firstPage`; rows are drawn in
    // the view's layout and colours, in a font small enough for a row to fit the page's width.
    void PrintRows(QPainter& painter, QPagedPaintDevice& device, const QString& title, bool firstPage);
    // Pages PrintRows needs on `device`.
    HexOffset PageCount(QPagedPaintDevice& device) const;

    // The status text of the caret: offset and the byte under it.
    QString StatusText() const;

protected:
    // The class of a position whose cell stays blank.
    static constexpr int kHiddenPosition = -1;
    // The comparison class of each position of [start, start + count) (0 for plain colours).
    virtual void ClassifyPositions(HexOffset start, HexOffset count, std::vector<int>& classes);
    // The address shown before the row that starts at `rowStart`.
    virtual HexOffset RowAddress(HexOffset rowStart) const { return std::max<HexOffset>(0, rowStart); }
    // The length that decides how wide addresses are.
    virtual HexOffset AddressLength() const { return m_pBuffer != nullptr ? m_pBuffer->GetSize() : 0; }
    // Whether the caret's mark is drawn on `position`.
    virtual bool IsCaretCell(HexOffset position) const { return position == m_nCaret; }
    void ShowStatusMessage(const QString& text);
    // Asked before an edit of a read-only view: true when the view may be edited now.
    virtual bool MayEdit(const char* operation);
    // The view's side gives up its read-only state.
    virtual void ClearReadOnly();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void UpdateScrollBars();
    void ApplyAutoFit();
    // The print font and its row height and character width for `device`.
    QFont PrintFont(QPagedPaintDevice& device, int* rowHeight, int* charWidth) const;
    QString CharacterOf(std::uint8_t byte) const;
    void EnsureCaretVisible();
    HexOffset RowCount() const;
    int VisibleRows() const;
    HexOffset PositionAt(const QPoint& point, bool* charArea) const;
    void TypeHexDigit(int digit);
    void TypeCharacter(std::uint8_t byte);
    void Backspace();
    void Delete();
    void ResetTyping();
    void RunCommand(unsigned id);
    bool TextToPaste(const QString& text, QByteArray& bytes) const;

    CHexEditContext* m_pBuffer;
    const CHexEditOptions* m_pOptions;
    int m_nRowSize;
    int m_nGroupSize;
    bool m_bShowCharArea;
    bool m_bDecimal;
    bool m_bUppercase;
    HexOffset m_nCaret = 0;
    HexOffset m_nAnchor = 0;
    bool m_bCharArea = false;    // the caret is in the character area
    bool m_bSecondDigit = false; // the next hex digit completes the byte under the caret
    int m_nFirstDigit = 0;
    bool m_bOvertype = false;
    int m_nTypeCount = 0;   // keystrokes of the current typing run (the merge counter)
    int m_nDeleteCount = 0; // Delete presses of the current run
    int m_nCharWidth = 8;
    int m_nRowHeight = 16;
    std::string m_strLastFind;
    bool m_bLastFindUnicode = false;
    HexCharSet m_charSet = HexCharSet::Ansi;
    int m_nRowOffset = 0;
    bool m_bAutoFit = false;
};
