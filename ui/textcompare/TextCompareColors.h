#pragma once

#include <QColor>

#include <array>
#include <cstdint>

namespace platform
{
class Profile;
}

// The colours of a text comparison, by their index in the comparison colour table: 0 the window,
// 1 changed rows, 2 trivial rows, 3 one-sided rows, 4 ghost rows, 5 the background and 6 the text
// of inline differences.
class CTextCompareColors
{
public:
    static constexpr int kWindow = 0;
    static constexpr int kChanged = 1;
    static constexpr int kTrivial = 2;
    static constexpr int kOneSided = 3;
    static constexpr int kGhost = 4;
    static constexpr int kInlineBackground = 5;
    static constexpr int kInlineText = 6;
    static constexpr int kCount = 7;
    static constexpr const char* kSection = "Comparisons\\FileComparison\\TextComparison\\Settings\\Colors";

    CTextCompareColors();
    // Reads "Color1".."Color6" (RGB, red in the low byte) when "Count" says all seven are there.
    void Load(const platform::Profile& profile);

    const QColor& Color(int index) const { return m_colors[static_cast<std::size_t>(index)]; }
    void SetColor(int index, const QColor& color) { m_colors[static_cast<std::size_t>(index)] = color; }

    // The colour index a row's marks give it: changed first, then trivial (only while trivial
    // differences are highlighted; a ghost row of a trivial block gets the ghost colour), then
    // ghost, then one-sided; 0 for a row drawn normally.
    static int RowColorIndex(std::uint32_t marks, bool highlightTrivial);

private:
    std::array<QColor, kCount> m_colors;
};
