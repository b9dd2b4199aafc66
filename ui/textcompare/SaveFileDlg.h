#pragma once

#include <QFileDialog>

#include <vector>

#include "textfiles/CodePageList.h"

struct SAVE_AS_CHOICE;
class QComboBox;

// The save-as dialog of a text side: the file dialog with "&Line Endings:" ("Current Setting" and
// the three styles, preselected from the side's style) and "&Encoding:" ("UNI16_LE", "UNI16_BE",
// "UTF-8" and the code pages, preselected from the side's encoding).
class CSaveFileDlg : public QFileDialog
{
    Q_OBJECT
public:
    CSaveFileDlg(const SAVE_AS_CHOICE& initial, const QString& title, QWidget* parent = nullptr);

    QComboBox* LineEndings() const { return m_pEol; }
    QComboBox* Encoding() const { return m_pEncoding; }
    // The choices as they stand, with the file chosen; false when no file is chosen.
    bool GetChoice(SAVE_AS_CHOICE& choice) const;

private:
    std::vector<CODEPAGEINFO> m_codePages;
    QComboBox* m_pEol = nullptr;
    QComboBox* m_pEncoding = nullptr;
};

// Runs the dialog for a side (0 left, 1 right); false when cancelled.
bool AskSaveAs(int side, SAVE_AS_CHOICE& choice, QWidget* parent);
