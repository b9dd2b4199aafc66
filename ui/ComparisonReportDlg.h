#pragma once

#include <QDialog>

#include <functional>
#include <string>

class CProcessCallback;
class QComboBox;
class QPushButton;
class QVBoxLayout;

// What the folder and the text report dialogs share: the heading, the editable title list, and
// Save, Copy, Preview and Close. Each action first stores the dialog's choices in the report's
// settings and then runs inside the modal progress dialog, on its worker thread.
class CComparisonReportDlg : public QDialog
{
    Q_OBJECT

public:
    // Save asks for a file and writes the report there; true when written.
    bool Save();
    // Writes the report to `path` (what Save does once the file is chosen); tells the user why not.
    bool SaveTo(const std::string& path);
    // Puts the page on the clipboard as plain text.
    bool Copy();
    // Writes the page to the preview file and opens it in the browser.
    bool Preview();

    QComboBox* TitleList() const { return m_pTitle; }
    QPushButton* SaveButton() const { return m_pSave; }
    QPushButton* CopyButton() const { return m_pCopy; }
    QPushButton* PreviewButton() const { return m_pPreview; }

protected:
    // `heading` is the first line; the title list holds `displayName` and `genericTitle`.
    CComparisonReportDlg(const QString& caption, const QString& heading, const std::string& displayName,
                         const QString& genericTitle, QWidget* parent);
    // Adds the buttons below what the subclass put into Body(); call at the end of its constructor.
    void FinishLayout();
    QVBoxLayout* Body() const { return m_pBody; }
    std::string ChosenTitle() const;

    // The subclass's settings and report.
    virtual void StoreChoices() = 0;
    virtual bool WriteReport(const std::string& path, CProcessCallback* progress) = 0;
    virtual bool PreviewReport(CProcessCallback* progress) = 0;
    virtual std::string BuildReport(CProcessCallback* progress) = 0;
    virtual std::string LastError() const = 0;

private:
    // Runs `work` behind the progress dialog "Processing"; its result.
    bool RunWithProgress(const std::function<bool(CProcessCallback*)>& work);

    std::string m_strDisplayName;
    QVBoxLayout* m_pBody = nullptr;
    QComboBox* m_pTitle = nullptr;
    QPushButton* m_pSave = nullptr;
    QPushButton* m_pCopy = nullptr;
    QPushButton* m_pPreview = nullptr;
};
