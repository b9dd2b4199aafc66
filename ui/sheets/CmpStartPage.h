#pragma once

#include <QWizardPage>

class QCommandLinkButton;

// The first page of the Compare Wizard: one link per comparison type.
class CCmpStartPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CCmpStartPage(QWidget* parent = nullptr);

    QCommandLinkButton* LinkOf(int type) const;
    // The first page of the chosen type's chain.
    void SetNextPage(int id) { m_nNext = id; }
    int nextId() const override { return m_nNext; }

signals:
    void TypeChosen(int type);

private:
    QCommandLinkButton* m_pLinks[4] = {};
    int m_nNext = -1;
};
