#pragma once

#include "findinfiles/FindInFilesParams.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

// "Find in Files": what to find, in which files, under which folder. The recent texts and folders
// fill the combo boxes; "Expression" inserts the pieces of a regular expression at the caret.
class CFindInFilesDialog : public QDialog
{
    Q_OBJECT

public:
    CFindInFilesDialog(const FIND_IN_FILES_PARAMS& last, const QStringList& recentTexts,
                       const QStringList& recentFolders, QWidget* parent = nullptr);

    FIND_IN_FILES_PARAMS Params() const;

    // Inserts `snippet` at the caret of the find text and ticks "Regular expression"; the caret
    // goes after it, or before its closing bracket for "[]", "[^]" and "()".
    void InsertSnippet(const QString& snippet);

    QComboBox* FindCombo() const { return m_pFind; }
    QComboBox* TypesCombo() const { return m_pTypes; }
    QComboBox* FolderCombo() const { return m_pFolder; }
    QCheckBox* RegexCheck() const { return m_pRegex; }
    QPushButton* FindButton() const { return m_pFindButton; }

private:
    void UpdateFindButton();
    void Browse();

    QComboBox* m_pFind = nullptr;
    QComboBox* m_pTypes = nullptr;
    QComboBox* m_pFolder = nullptr;
    QCheckBox* m_pSubfolders = nullptr;
    QCheckBox* m_pRegex = nullptr;
    QCheckBox* m_pMatchCase = nullptr;
    QPushButton* m_pFindButton = nullptr;
};
