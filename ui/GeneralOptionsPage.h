#pragma once

#include "ui/OptionsPage.h"

class CGeneralOptions;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;

// The "General" page of the options dialog: the general options the user sets himself (start
// page, titles, documents, file watching, recent lists, external editors). The main window's
// own state (bars, window placement) is kept by the main window and is not shown here.
class CGeneralOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `options` must outlive the page.
    explicit CGeneralOptionsPage(CGeneralOptions& options, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

private:
    QLineEdit* AddEditorRow(QGridLayout* grid, int row, const QString& label, const QString& name);
    void Browse(QLineEdit* edit);

    CGeneralOptions& m_options;
    QCheckBox* m_pShowStartPage = nullptr;
    QCheckBox* m_pShowLongTitle = nullptr;
    QCheckBox* m_pTabbedDocuments = nullptr;
    QCheckBox* m_pFileWatch = nullptr;
    QCheckBox* m_pEscToClose = nullptr;
    QCheckBox* m_pLoadLastFolderComparison = nullptr;
    QCheckBox* m_pLoadLastFileComparison = nullptr;
    QCheckBox* m_pSaveFolderComparisons = nullptr;
    QCheckBox* m_pSaveProjectComparisons = nullptr;
    QCheckBox* m_pSaveTextComparisons = nullptr;
    QCheckBox* m_pSaveBinaryComparisons = nullptr;
    QCheckBox* m_pNoDuplicatePairs = nullptr;
    QSpinBox* m_pMaxMRU = nullptr;
    QSpinBox* m_pMaxFiles = nullptr;
    QSpinBox* m_pMaxComparisons = nullptr;
    QSpinBox* m_pMaxPairs = nullptr;
    QLineEdit* m_pExternalTextEditor = nullptr;
    QLineEdit* m_pExternalBinaryEditor = nullptr;
};
