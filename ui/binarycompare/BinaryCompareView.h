#pragma once

#include "ui/binarycompare/HexEditView.h"

class CBinaryCompareDoc;

// One side of a binary comparison: a hex view of the side's buffer whose differing positions are
// coloured, those present on this side only in another colour.
class CBinaryCompareView : public CHexEditView
{
    Q_OBJECT
public:
    CBinaryCompareView(CBinaryCompareDoc& document, int side, const CHexEditOptions* options, QWidget* parent = nullptr);

    int GetSide() const { return m_nSide; }
    // Binds the view to the document's side again (after Swap Panes).
    void Rebind();

protected:
    void ClassifyPositions(HexOffset start, HexOffset count, std::vector<int>& classes) override;
    void ClearReadOnly() override;

private:
    CBinaryCompareDoc& m_doc;
    int m_nSide;
};
