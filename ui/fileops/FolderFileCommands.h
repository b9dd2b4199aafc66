#pragma once

#include <Qt>

#include <vector>

class CFolderCompareItem;
class CFolderCompareViewEx;
class QMenu;

// The file-operation and synchronisation commands of a folder comparison pane.
const std::vector<unsigned>& FileCommandIds();
// Whether the command may run on the pane's selection now. A project comparison copies only pairs
// of listed files whose source is on disk, never moves or makes folders, and synchronises through
// its own commands; a read-only side is never the target of a copy or a synchronisation.
bool CanRunFileCommand(CFolderCompareViewEx& view, unsigned id);
// Builds the operation on the selected items, confirms it and runs it behind the progress dialog.
void RunFileCommand(CFolderCompareViewEx& view, unsigned id, Qt::KeyboardModifiers modifiers);
// Copies one item in one direction, as the merge bar's arrows do (no confirmation in quick merge mode).
void CopyItem(CFolderCompareViewEx& view, CFolderCompareItem* item, int source);
// The pane's file-operation entries of the context menu.
void AddFileCommandItems(QMenu* menu, const CFolderCompareViewEx& view, const CFolderCompareItem* item);
