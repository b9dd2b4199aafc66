#pragma once

#include "binarycompare/HexDetailBuffer.h"
#include "ui/binarycompare/HexEditView.h"

#include <vector>

// The detail pane of a hex window: the caret row of each of the window's buffers, one below the
// other (for a comparison the left side's row above the right side's), each under the row's real
// address. Bytes that differ between the rows are coloured as in the panes; where a side has no
// content the cells stay blank. The caret's column is marked in every row. The pane only shows:
// it takes no focus and refuses edits.
class CBinaryCompareDetailView : public CHexEditView
{
    Q_OBJECT
public:
    CBinaryCompareDetailView(const CHexEditOptions* options, QWidget* parent = nullptr);
    ~CBinaryCompareDetailView() override;

    // Shows the caret row of `active` for each of `sides`, in `active`'s layout and character
    // set. `force` refills although the row did not move (a side's bytes changed). An empty
    // `active` view has no caret row: the pane is cleared.
    void ShowCaretRow(const CHexEditView& active, const std::vector<const CHexEditContext*>& sides, bool force);
    const CHexDetailBuffer& GetRows() const { return m_rows; }
    // The height that shows `rows` rows with a horizontal scroll bar.
    int HeightFor(int rows) const;

protected:
    void ClassifyPositions(HexOffset start, HexOffset count, std::vector<int>& classes) override;
    bool MayEdit(const char* operation) override;
    HexOffset RowAddress(HexOffset rowStart) const override;
    HexOffset AddressLength() const override { return m_nAddressLength; }
    bool IsCaretCell(HexOffset position) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CHexDetailBuffer m_rows;
    HexOffset m_nAddressLength = 0;
    int m_nCaretColumn = -1;
};

// The binary editor's pane is the same view over its one buffer.
using CBinaryEditDetailView = CBinaryCompareDetailView;
