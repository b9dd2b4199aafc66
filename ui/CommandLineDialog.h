#pragma once

#include "app/CommandLineScript.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "Command Line": the command line that reopens the active comparison, as a shell script or a
// batch file, to copy to the clipboard or save.
class CCommandLineDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CCommandLineDialog(const CCompareParams& params, QWidget* parent = nullptr);

    const CCommandLineScript& Script() const { return m_script; }
    QPlainTextEdit* TextBox() const { return m_pText; }
    QCheckBox* AbbreviatedCheck() const { return m_pAbbreviated; }
    QCheckBox* FullPathCheck() const { return m_pFullPath; }
    QComboBox* KindCombo() const { return m_pKind; }

    // Copies the text to the clipboard.
    void Copy();
    // Writes the script to `path`; false, after the message, when it cannot be written.
    bool SaveTo(const QString& path);

private:
    void Refresh();
    void Save();

    CCommandLineScript m_script;
    QPlainTextEdit* m_pText = nullptr;
    QCheckBox* m_pAbbreviated = nullptr;
    QCheckBox* m_pFullPath = nullptr;
    QComboBox* m_pKind = nullptr;
};

// Adds "Generate Command Line..." to `menu`: enabled while a comparison is the active document,
// it shows the dialog for that comparison's definition.
void InstallCommandLineCommand(QWidget* window, QMenu* menu);
