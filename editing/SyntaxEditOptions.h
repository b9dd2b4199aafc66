#pragma once

#include "platform/Profile.h"

#include <string>

class CSyntaxEditContext;

// The text editor settings the text buffer relies on, kept in "Components\TextEditor\Settings"
// beside the default code page setting. Out-of-range values fall back to their defaults when read
// and again before they are written.
class CSyntaxEditOptions
{
public:
    static constexpr const char* kSection = "Components\\TextEditor\\Settings";
    static constexpr int kDefaultTabSize = 4;
    static constexpr int kMaxTabSize = 64;
    static constexpr int kDefaultFontSize = 10;
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 72;

    bool LoadFromRegistry(const platform::Profile& profile);
    bool SaveToRegistry(platform::Profile& profile);
    // Gives a buffer the settings (after it was loaded or made new).
    void ApplyTo(CSyntaxEditContext& buffer) const;

    int m_nTabSize = kDefaultTabSize; // "TabSize"
    bool m_bTrackRevisions = false;   // "TrackRevisions": stamp changed lines with revision numbers
    std::string m_strFontFace;        // "FontFace": the editor views' font; empty for the system's fixed font
    int m_nFontSize = kDefaultFontSize; // "FontSize", in points
    bool m_bWordWrap = false;         // "WordWrap": long lines wrap at the view's width

private:
    void ApplyLimits();
};
