/*
 * Keeps the comparison's colour table, with defaults set in the constructor and overridden by
 * stored profile values. It also turns a row's mark bits into the table index that views pass to
 * Color.
 */
#include "ui/textcompare/TextCompareColors.h"

#include "platform/Profile.h"
#include "textcompare/GhostTextEditContext.h"

#include <string>

CTextCompareColors::CTextCompareColors()
{
    m_colors = {QColor(Qt::white),         QColor(0xff, 0xdf, 0xe0), QColor(0xe0, 0xff, 0xff), QColor(0xe0, 0xe0, 0xff),
                QColor(0xf0, 0xf0, 0xf0), QColor(0xff, 0xc0, 0xff), QColor(0xff, 0x00, 0x00)};
}

void CTextCompareColors::Load(const platform::Profile& profile)
{
    // A stored table of any other size is ignored whole, so every default stays.
    if (profile.GetProfileInt(kSection, "Count", 0) != kCount)
        return;
    for (int index = 1; index < kCount; ++index)
    {
        const std::string name = "Color" + std::to_string(index);
        const int value = profile.GetProfileInt(kSection, name, -1);
        // A missing value reads as -1 and keeps that slot's default. For example, 0x00C0FF gives
        // red 0xFF, green 0xC0 and blue 0x00.
        if (value >= 0)
            m_colors[static_cast<std::size_t>(index)] = QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
}

int CTextCompareColors::RowColorIndex(std::uint32_t marks, bool highlightTrivial)
{
    if ((marks & LF_CHANGED) != 0)
        return kChanged;
    if ((marks & LF_TRIVIAL) != 0)
    {
        if (!highlightTrivial)
            return 0;
        return (marks & LF_GHOST) != 0 ? kGhost : kTrivial;
    }
    if ((marks & LF_GHOST) != 0)
        return kGhost;
    if ((marks & LF_ONESIDED) != 0)
        return kOneSided;
    return 0;
}
