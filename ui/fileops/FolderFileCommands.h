#pragma once

#include <Qt>

#include <vector>

class CFolderCompareItem;
class CFolderCompareViewEx;
class QMenu;

// The file-operation and synchronisation commands of a folder comparison pane.
const std::vector<unsigned>& FileCommandIds();
bool CanRunFileCommand(CFolderCompareViewEx& view, unsigned id);
// Builds the operation on the selected items, confirms it and runs it behind the progress dialog.
void RunFileCommand(CFolderCompareViewEx& view, unsigned id, Qt::KeyboardModifiers modifiers);
// Copies one item in one direction, as the merge bar's arrows do (no confirmation in quick merge mode).
void CopyItem(CFolderCompareViewEx& view, CFolderCompareItem* item, int source);
// The pane's file-operation entries of the context menu.
void AddFileCommandItems(QMenu* menu, const CFolderCompareViewEx& view, const CFolderCompareItem* item);
