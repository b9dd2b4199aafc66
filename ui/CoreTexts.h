#pragma once

#include <QString>
#include <QtGlobal>

#include <string_view>

// Fixed sentences that the toolkit-free core shows (message boxes, document titles), listed here so
// that the translation tools find them; the core's own constants must read exactly the same.
// Texts the core builds with paths or reasons in them are shown as they are.
namespace ui
{

inline constexpr const char* kCoreContext = "Core";

inline constexpr const char* kCoreTexts[] = {
    QT_TRANSLATE_NOOP("Core", "Start Page"),
    QT_TRANSLATE_NOOP("Core", "Help file is missing!"),
    QT_TRANSLATE_NOOP("Core", "Failed to create empty document."),
    QT_TRANSLATE_NOOP("Core", "Binary file(s) cannot compare as text.\nCompare as binary?"),
    QT_TRANSLATE_NOOP("Core", "Binary files cannot be edited in this version of Quorvane."),
    QT_TRANSLATE_NOOP("Core", "Text files cannot be edited in this version of Quorvane."),
    QT_TRANSLATE_NOOP("Core", "The change to the User Interface Language will take effect\nwhen you next start Quorvane"),
    // The results of a comparison, shown in the status bar.
    QT_TRANSLATE_NOOP("Core", "Unknown"),
    QT_TRANSLATE_NOOP("Core", "Identical"),
    QT_TRANSLATE_NOOP("Core", "Same"),
    QT_TRANSLATE_NOOP("Core", "Similar"),
    QT_TRANSLATE_NOOP("Core", "Different"),
    QT_TRANSLATE_NOOP("Core", "Comparing"),
    QT_TRANSLATE_NOOP("Core", "Error"),
};

// The text in the user's language when it is one of the sentences above, else as it is.
QString CoreText(std::string_view text);

} // namespace ui
