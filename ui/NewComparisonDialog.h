#pragma once

#include "comparedoc/CompareDocHost.h"
#include "definitions/CompareParams.h"

#include <QDialog>

#include <memory>

class CFolderComparer;
class CTextRulesBox;
class CProjectComparer;
class CTextComparer;
class CVandrelApp;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;

// "New Comparison": the type (folder, text, binary, project), the two objects with Browse buttons
// and the recent pairs of that type, and a read-only box per side. It yields the definition.
class CNewComparisonDialog : public QDialog
{
    Q_OBJECT

public:
    // The defaults holders whose recent objects the boxes offer, per type; null offers none.
    struct RECENT_SOURCES
    {
        const CFolderComparer* m_pFolders = nullptr;
        const CTextComparer* m_pTexts = nullptr;
        const CProjectComparer* m_pProjects = nullptr;
    };
    // The holders of the application.
    static RECENT_SOURCES RecentSourcesOf(CVandrelApp& app);

    // `type` preselects a comparison type; `initial` (may be null) fills in the objects. The
    // holders of `recent` must outlive the dialog.
    CNewComparisonDialog(int type, const CCompareParams* initial, const RECENT_SOURCES& recent,
                         QWidget* parent = nullptr);

    // The type a dialog kind starts with.
    static int TypeOfDialog(ComparisonDialog dialog, const CCompareParams* initial);

    int Type() const;
    void SetType(int type);
    // A definition of the chosen type with the two objects: the initial definition's other settings
    // when it is of that type (its properties), else the type's defaults.
    std::unique_ptr<CCompareParams> Definition() const;

    QComboBox* TypeBox() const { return m_pType; }
    QComboBox* PathBox(int side) const { return m_pPath[side]; }
    QCheckBox* ReadOnlyBox(int side) const { return m_pReadOnly[side]; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }
    // The rules of an initial text definition; null for other dialogs.
    CTextRulesBox* RulesBox() const { return m_pRules; }

private:
    void FillRecent();
    void Browse(int side);
    void UpdateOk();

    RECENT_SOURCES m_recent;
    QComboBox* m_pType = nullptr;
    QComboBox* m_pPath[2] = {};
    QCheckBox* m_pReadOnly[2] = {};
    QDialogButtonBox* m_pButtons = nullptr;
    std::unique_ptr<CCompareParams> m_pInitial;
    CTextRulesBox* m_pRules = nullptr;
};
