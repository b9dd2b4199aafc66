#pragma once

#include "ui/OptionsPage.h"

class CGeneralOptions;
class CIntegrationSettings;
class QCheckBox;

// The "Integration" page of the options dialog: the file managers' comparison menu with its two
// options, the Tortoise front ends (offered only where their settings exist) and git's difftool
// and mergetool. Each connection changes only when its box differs from the state found when the
// page opened.
class CIntegrationOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    // `options` and `integration` must outlive the page.
    CIntegrationOptionsPage(CGeneralOptions& options, CIntegrationSettings& integration,
                            QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    QCheckBox* ShellBox() const { return m_pShell; }
    QCheckBox* GitBox() const { return m_pGit; }

private:
    void UpdateSubOptions();

    CGeneralOptions& m_options;
    CIntegrationSettings& m_integration;
    QCheckBox* m_pShell = nullptr;
    QCheckBox* m_pCascaded = nullptr;
    QCheckBox* m_pBackground = nullptr;
    QCheckBox* m_pTortoiseSvn = nullptr;
    QCheckBox* m_pTortoiseCvs = nullptr;
    QCheckBox* m_pGit = nullptr;
    int m_nShellState = 0;
    bool m_bTortoiseSvn = false;
    bool m_bTortoiseCvs = false;
    bool m_bGit = false;
};
