#pragma once

#include <QString>
#include <QWizardPage>

class CCompareParams;

// One page of a comparison sheet. In a wizard it shows its header title and subtitle; in a tabbed
// sheet its short title names the tab. It edits the definition of one comparison type.
class CCommonPageEx : public QWizardPage
{
    Q_OBJECT

public:
    CCommonPageEx(int type, const QString& shortTitle, QWidget* parent = nullptr);

    int Type() const { return m_nType; }
    QString ShortTitle() const { return m_strShortTitle; }

    // Fills the controls from the definition, and writes them back into it.
    virtual void ReadFrom(const CCompareParams& params) = 0;
    virtual void WriteTo(CCompareParams& params) = 0;

    // The page that follows in a wizard's chain; -1 ends the chain.
    void SetNextPage(int id) { m_nNext = id; }
    int nextId() const override { return m_nNext; }

protected:
    void SetType(int type) { m_nType = type; }

private:
    int m_nType;
    QString m_strShortTitle;
    int m_nNext = -1;
};
