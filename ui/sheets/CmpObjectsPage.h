#pragma once

#include "ui/sheets/CommonPageEx.h"
#include "ui/sheets/SheetSources.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The two objects of a comparison: a path box per side with the recent paths of the type, a
// read-only box and Browse; Swap exchanges the paths. The file comparison wizard's page also
// chooses between text and binary.
class CCmpObjectsPage : public CCommonPageEx
{
    Q_OBJECT

public:
    CCmpObjectsPage(int type, const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources,
                    bool fileWizard, QWidget* parent = nullptr);

    void ReadFrom(const CCompareParams& params) override;
    void WriteTo(CCompareParams& params) override;
    bool isComplete() const override;
    // Refuses a folder where a file is compared and a file where a folder is, with a message.
    bool validatePage() override;

    // Text or binary, in the file comparison wizard.
    void SetFileType(int type);

    QComboBox* PathBox(int side) const { return m_pPath[side]; }
    QCheckBox* ReadOnlyBox(int side) const { return m_pReadOnly[side]; }
    QPushButton* SwapButton() const { return m_pSwap; }
    QRadioButton* TextChoice() const { return m_pAsText; }
    QRadioButton* BinaryChoice() const { return m_pAsBinary; }

signals:
    void FileTypeChanged(int type);

private:
    void UpdateTexts();
    void FillRecent();
    void Browse(int side);
    void PickPartner(int index);

    const COMPARISON_SHEET_SOURCES& m_sources;
    QLabel* m_pLabel[2] = {};
    QComboBox* m_pPath[2] = {};
    QCheckBox* m_pReadOnly[2] = {};
    QPushButton* m_pSwap = nullptr;
    QRadioButton* m_pAsText = nullptr;
    QRadioButton* m_pAsBinary = nullptr;
    bool m_bFilling = false;
};
