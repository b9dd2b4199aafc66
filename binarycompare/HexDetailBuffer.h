#pragma once

#include "binarycompare/HexEditContext.h"

#include <cstdint>
#include <vector>

// What a detail pane shows: the caret row of each of a window's buffers, one below the other, in a
// buffer of its own. Row i holds the bytes [RowStart(), RowStart() + RowSize()) of side i, with zero
// bytes where that side has no content (before its start or past its end); RealBegin and RealEnd
// say which columns of the row are real content.
class CHexDetailBuffer
{
public:
    // Shows the row of `rowSize` bytes at `rowStart` (negative for the first row of a view whose
    // rows are shifted) of every side. Refills only when the row, its size, a side or a side's
    // length changed, or when `force` says a side's bytes did; returns whether it refilled.
    bool Show(const std::vector<const CHexEditContext*>& sides, HexOffset rowStart, int rowSize, bool force);
    // No caret row: the pane is empty.
    void Clear();

    CHexEditContext& GetBuffer() { return m_buffer; }
    const CHexEditContext& GetBuffer() const { return m_buffer; }
    bool HasRow() const { return !m_real.empty(); }
    int Rows() const { return static_cast<int>(m_real.size()); }
    HexOffset RowStart() const { return m_nRowStart; }
    int RowSize() const { return m_nRowSize; }
    int RealBegin(int row) const { return m_real[static_cast<std::size_t>(row)].first; }
    int RealEnd(int row) const { return m_real[static_cast<std::size_t>(row)].second; }
    // The capacity of the read buffer: grown to the next multiple of 16 above the largest row size
    // met, never shrunk.
    std::size_t ReadCapacity() const { return m_read.size(); }

private:
    CHexEditContext m_buffer;
    std::vector<std::uint8_t> m_read;
    std::vector<std::pair<int, int>> m_real; // per row: real columns [first, second)
    std::vector<const CHexEditContext*> m_sides;
    std::vector<HexOffset> m_sizes;
    HexOffset m_nRowStart = 0;
    int m_nRowSize = 0;
};
