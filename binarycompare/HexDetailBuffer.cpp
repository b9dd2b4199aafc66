/*
 * Rebuilds a detail pane's buffer from each side's caret row. Each side's row is read into a
 * zeroed scratch array and inserted at offset i * rowSize, with a record of which columns held
 * real bytes. The sides, lengths and row are then kept, so that a later Show with the same inputs
 * does nothing.
 */
#include "binarycompare/HexDetailBuffer.h"

#include <algorithm>

bool CHexDetailBuffer::Show(const std::vector<const CHexEditContext*>& sides, HexOffset rowStart, int rowSize,
                            bool force)
{
    std::vector<HexOffset> sizes;
    for (const CHexEditContext* side : sides)
        sizes.push_back(side != nullptr ? side->GetSize() : 0);
    if (!force && HasRow() && rowStart == m_nRowStart && rowSize == m_nRowSize && sides == m_sides && sizes == m_sizes)
        return false;
    if (rowSize <= 0 || sides.empty())
    {
        Clear();
        return true;
    }
    if (m_read.size() < static_cast<std::size_t>(rowSize))
        m_read.resize(static_cast<std::size_t>((rowSize / 16 + 1) * 16));
    // Emptied by closing rather than by a delete record, so that the log (replayed on every edit)
    // holds only the rows now shown, however often the caret moves.
    m_buffer.Close();
    m_real.clear();
    for (std::size_t i = 0; i < sides.size(); ++i)
    {
        std::fill(m_read.begin(), m_read.end(), 0);
        const HexOffset size = sizes[i];
        // With rowStart -3, rowSize 16 and a 10-byte side, begin is 3 and end is 13, so the side's
        // bytes 0..9 fill columns 3..12. A null side has length 0, so end equals begin and it is
        // never read.
        const int begin = static_cast<int>(std::clamp<HexOffset>(-rowStart, 0, rowSize));
        const int end = static_cast<int>(std::clamp<HexOffset>(size - rowStart, begin, rowSize));
        int got = 0;
        if (end > begin)
            got = static_cast<int>(sides[i]->ReadBytes(m_read.data() + begin, end - begin, rowStart + begin));
        m_real.emplace_back(begin, begin + got);
        m_buffer.Edit(EDIT_INSERT, static_cast<HexOffset>(i) * rowSize, rowSize, m_read.data(), 0, nullptr);
    }
    m_sides = sides;
    m_sizes = std::move(sizes);
    m_nRowStart = rowStart;
    m_nRowSize = rowSize;
    return true;
}

void CHexDetailBuffer::Clear()
{
    m_buffer.Close();
    m_real.clear();
    m_sides.clear();
    m_sizes.clear();
    m_nRowSize = 0;
}
