#pragma once

class QKeyEvent;

namespace texteditor
{
// Whether an editor view takes the key itself before the window's shortcuts see it: moving,
// deleting, typing and the clipboard and undo keys with Ctrl. Keys with Alt stay the window's.
bool IsEditorKey(const QKeyEvent& event);
} // namespace texteditor
