/*
 * Moves the editor settings between a profile section, this object and a text buffer. Both reading
 * and writing pass through ApplyLimits.
 */
#include "editing/SyntaxEditOptions.h"

#include "editing/SyntaxEditContext.h"

void CSyntaxEditOptions::ApplyLimits()
{
    // A tab size outside 1 to 64 becomes 4, and a font size outside 6 to 72 becomes 10. For
    // example, a tab size of 0 or of 100 both give 4.
    if (m_nTabSize < 1 || m_nTabSize > kMaxTabSize)
        m_nTabSize = kDefaultTabSize;
    if (m_nFontSize < kMinFontSize || m_nFontSize > kMaxFontSize)
        m_nFontSize = kDefaultFontSize;
}

bool CSyntaxEditOptions::LoadFromRegistry(const platform::Profile& profile)
{
    // Missing keys give the defaults, and reading always reports success.
    m_nTabSize = profile.GetProfileInt(kSection, "TabSize", kDefaultTabSize);
    m_bTrackRevisions = profile.GetProfileInt(kSection, "TrackRevisions", 0) != 0;
    m_strFontFace = profile.GetProfileString(kSection, "FontFace", "");
    m_nFontSize = profile.GetProfileInt(kSection, "FontSize", kDefaultFontSize);
    m_bWordWrap = profile.GetProfileInt(kSection, "WordWrap", 0) != 0;
    ApplyLimits();
    return true;
}

bool CSyntaxEditOptions::SaveToRegistry(platform::Profile& profile)
{
    ApplyLimits();
    // All five writes are tried even after one fails; the result is true only if every write
    // succeeded.
    const bool tab = profile.WriteProfileInt(kSection, "TabSize", m_nTabSize);
    const bool track = profile.WriteProfileInt(kSection, "TrackRevisions", m_bTrackRevisions ? 1 : 0);
    const bool face = profile.WriteProfileString(kSection, "FontFace", m_strFontFace);
    const bool size = profile.WriteProfileInt(kSection, "FontSize", m_nFontSize);
    const bool wrap = profile.WriteProfileInt(kSection, "WordWrap", m_bWordWrap ? 1 : 0);
    return tab && track && face && size && wrap;
}

void CSyntaxEditOptions::ApplyTo(CSyntaxEditContext& buffer) const
{
    // Only the tab size and revision tracking are passed to the buffer here; the font and word
    // wrap are not.
    buffer.SetTabSize(m_nTabSize);
    buffer.SetTrackRevisions(m_bTrackRevisions);
}
