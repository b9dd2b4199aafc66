#pragma once

#include <QDialog>

struct SAVE_FILES_CHOICE;
class QPushButton;
class QRadioButton;

// "Save Files": asked when a modified comparison closes. For each side the choice between saving
// and discarding its changes (disabled for a side without changes), the two paths, and the buttons
// to save all, discard all, take the choices (OK) or keep the comparison open (Cancel).
class CSaveFilesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CSaveFilesDialog(SAVE_FILES_CHOICE& choice, QWidget* parent = nullptr);

    QRadioButton* SaveButton(int side) const { return m_pSave[side]; }
    QRadioButton* DiscardButton(int side) const { return m_pDiscard[side]; }
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* SaveAllButton() const { return m_pSaveAll; }
    QPushButton* DiscardAllButton() const { return m_pDiscardAll; }

    void accept() override;

private:
    void UpdateOk();

    SAVE_FILES_CHOICE& m_choice;
    QRadioButton* m_pSave[2];
    QRadioButton* m_pDiscard[2];
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pSaveAll = nullptr;
    QPushButton* m_pDiscardAll = nullptr;
};

// Asks through the dialog; IDOK to close (after saving the chosen sides), IDCANCEL to stay.
int AskSaveFiles(SAVE_FILES_CHOICE& choice, QWidget* parent);
