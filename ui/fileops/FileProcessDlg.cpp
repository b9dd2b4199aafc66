/*
 * Connects file operations to the user interface. Item messages and overwrite questions are run on
 * the application object's thread. Run builds a progress dialog whose worker calls Work with a RUN
 * record; Work runs the operation through CDialogProgress, which forwards progress to the dialog
 * and turns a cancel request into the operation's cancel flag. The failure count travels back
 * through the same record.
 */
#include "ui/fileops/FileProcessDlg.h"

#include "foldercompare/FolderCompareDoc.h"
#include "ui/GuiThread.h"
#include "ui/ProcessDialog.h"
#include "ui/QtText.h"

#include <QCoreApplication>
#include <QMessageBox>

void CUiItemTarget::SendItemMessage(std::uint32_t message, int param, CFolderCompareItem* item)
{
    // The item pointer and values are captured by copy and handed to the document's OnItemMessage
    // on that thread.
    ui::RunOnObjectThread(QCoreApplication::instance(), [this, message, param, item] {
        m_doc.OnItemMessage(message, static_cast<std::uintptr_t>(param), item);
    });
}

platform::OverwriteAnswer CUiItemTarget::ConfirmOverwrite(const std::string& source, const std::string& destination)
{
    // Cancel is kept for any button not mapped below, including Cancel itself.
    platform::OverwriteAnswer answer = platform::OverwriteAnswer::Cancel;
    // The answer is captured by reference and read once RunOnObjectThread has returned.
    ui::RunOnObjectThread(QCoreApplication::instance(), [&] {
        const QString text = QCoreApplication::translate("FileOperations", "Replace\n%1\nwith\n%2?")
                                 .arg(ui::PathText(destination), ui::PathText(source));
        switch (QMessageBox::question(m_pParent, QCoreApplication::translate("FileOperations", "Confirm Replace"),
                                      text,
                                      QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No |
                                          QMessageBox::Cancel,
                                      QMessageBox::No))
        {
        case QMessageBox::Yes:
            answer = platform::OverwriteAnswer::Yes;
            break;
        case QMessageBox::YesToAll:
            answer = platform::OverwriteAnswer::YesToAll;
            break;
        case QMessageBox::No:
            answer = platform::OverwriteAnswer::No;
            break;
        default:
            break;
        }
    });
    return answer;
}

namespace
{

// Passes the progress on to the dialog and turns its Cancel button into the operation's flag.
class CDialogProgress : public CProcessCallback
{
public:
    CDialogProgress(CProcessCallback& dialog, const CProcessDialog* owner) : m_dialog(dialog), m_pOwner(owner) {}
    int BeginProgress() override { return m_dialog.BeginProgress(); }
    int EndProgress() override { return m_dialog.EndProgress(); }
    int SetProgressText(std::string_view text) override
    {
        Poll();
        return m_dialog.SetProgressText(text);
    }
    int SetProgress(int kind, std::int32_t value) override
    {
        Poll();
        return m_dialog.SetProgress(kind, value);
    }
    CancelFlag m_cancel{0};

private:
    // Cancellation is noticed only when the operation reports text or progress, so it takes effect
    // at the next report. Once set, the flag is not cleared.
    void Poll()
    {
        if (m_pOwner->IsCancelRequested())
            m_cancel = 1;
    }
    CProcessCallback& m_dialog;
    const CProcessDialog* m_pOwner;
};

struct RUN
{
    CFileOperation* operation;
    const CProcessDialog* dialog;
    int failures;
};

// The progress adapter lives only for this call. The failure count is passed back through RUN, and
// the return value is always 0.
int Work(void* data, CProcessCallback* callback)
{
    auto* run = static_cast<RUN*>(data);
    CDialogProgress progress(*callback, run->dialog);
    run->failures = RunFileOperation(*run->operation, progress, &progress.m_cancel);
    return 0;
}

} // namespace

int CFileProcessDlg::Run(CFileOperation& operation, QWidget* parent)
{
    RUN run{&operation, nullptr, 0};
    CProcessDialog dialog(&Work, &run, ui::FromUtf8(operation.GetTitle(true)), ui::FromUtf8(operation.GetDescription()),
                          0, parent);
    dialog.setObjectName("fileProcessDialog");
    // The dialog pointer can only be recorded once the dialog exists. It is set here, before
    // DoModal shows the dialog.
    run.dialog = &dialog;
    dialog.DoModal();
    // The count Work wrote into the record becomes the result.
    return run.failures;
}
