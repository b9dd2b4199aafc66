#pragma once

#include "fileops/FileOperation.h"
#include "foldercompare/ItemMessageTarget.h"
#include "platform/ShellFileOperation.h"

class CFolderCompareDoc;
class QWidget;

// Where the file operations of a folder window report: each item message reaches the document on
// the user-interface thread (the worker waits for it), and a replacement the operation would make
// is asked of the user there.
class CUiItemTarget : public CItemMessageTarget, public platform::FileOperationObserver
{
public:
    CUiItemTarget(CFolderCompareDoc& document, QWidget* parent) : m_doc(document), m_pParent(parent) {}
    void SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item) override;
    platform::FileOperationObserver* GetFileOperationObserver() override { return this; }
    platform::OverwriteAnswer ConfirmOverwrite(const std::string& source, const std::string& destination) override;

private:
    CFolderCompareDoc& m_doc;
    QWidget* m_pParent;
};

// The progress dialog of a file operation: a worker thread walks the items, showing for each the
// operation's description and the item's name; Cancel stops before the next item. Returns the
// number of items that failed.
class CFileProcessDlg
{
public:
    static int Run(CFileOperation& operation, QWidget* parent);
};
