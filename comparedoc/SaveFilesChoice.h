#pragma once

#include <array>
#include <functional>
#include <string>

// The answer of the "Save Files" question on closing a modified two-sided comparison.
struct SAVE_FILES_CHOICE
{
    std::array<bool, 2> m_bModified{false, false}; // in: which sides have changes
    std::array<std::string, 2> m_strPaths;         // in
    std::array<bool, 2> m_bSave{false, false};     // out: save this side (preset: the modified ones)
};

// IDCANCEL keeps the comparison open; IDOK closes it after saving the chosen sides.
using SaveFilesQuestion = std::function<int(SAVE_FILES_CHOICE&)>;
