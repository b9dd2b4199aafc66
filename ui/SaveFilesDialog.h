#pragma once

#include "comparedoc/SaveFilesChoice.h"

#include <QDialog>

class QGroupBox;
class QRadioButton;

// The "Save Files" question on closing a comparison with changes: per side save or discard, or
// all at once. Accepting writes the answer into the choice; the caller saves.
class CSaveFilesDialog : public QDialog
{
public:
    CSaveFilesDialog(SAVE_FILES_CHOICE& choice, QWidget* parent = nullptr);

    // IDOK (the choice holds what to save) or IDCANCEL.
    static int Ask(SAVE_FILES_CHOICE& choice, QWidget* parent);

    void SaveAll();
    void DiscardAll();
    void AcceptChoice();

private:
    SAVE_FILES_CHOICE& m_choice;
    QGroupBox* m_pGroups[2] = {nullptr, nullptr};
    QRadioButton* m_pSave[2] = {nullptr, nullptr};
    QRadioButton* m_pDiscard[2] = {nullptr, nullptr};
};
