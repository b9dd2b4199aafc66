/*
 * Sorts key presses into those the text editor handles itself and those left to the window's
 * shortcuts, by key and modifiers: Alt always goes to the window, and navigation and editing keys
 * go to the editor.
 */
#include "ui/editor/EditorKeys.h"

#include <QKeyEvent>

namespace texteditor
{
bool IsEditorKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool alt = (mods & Qt::AltModifier) != 0;
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    if (alt)
        return false;
    switch (event.key())
    {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
        // Ctrl+A/C/V/X/Y/Z are the editor's clipboard, select-all and undo keys; without Ctrl
        // these keys are plain typing whenever they produce text.
        return ctrl || !event.text().isEmpty();
    default:
        // Other keys belong to the editor only as typing: no Ctrl, and a first character at or
        // above 0x20, so control characters do not count.
        return !ctrl && !event.text().isEmpty() && event.text().at(0).unicode() >= 0x20;
    }
}
} // namespace texteditor
