#pragma once

#include <string>

class CFileOperation;
class CFolderCompareDoc;
class QWidget;

// Shows the confirmation dialog of the operation (its kind decides which) and stores the user's
// choices into it; true when the user pressed OK. A name or folder that cannot be used keeps the
// dialog open with a message.
bool ConfirmFileOperation(CFileOperation& operation, const CFolderCompareDoc& document, QWidget* parent);
