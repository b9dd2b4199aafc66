#include "ui/sheets/WizardLook.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QWizard>
#include <QWizardPage>

void SetUpComparisonWizard(QWizard& wizard)
{
    wizard.setWizardStyle(QWizard::ModernStyle);
    // Every page may finish (see AllowFinishOnEveryPage), and Next stays in place, enabled only where
    // the chain goes on.
    wizard.setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    wizard.setOption(QWizard::HaveNextButtonOnLastPage, true);
    wizard.setOption(QWizard::NoBackButtonOnStartPage, true);
    wizard.setButtonText(QWizard::BackButton, QCoreApplication::translate("CComparisonWizard", "< &Back"));
    wizard.setButtonText(QWizard::NextButton, QCoreApplication::translate("CComparisonWizard", "&Next >"));
    wizard.setButtonText(QWizard::FinishButton, QCoreApplication::translate("CComparisonWizard", "&Finish"));
    wizard.setButtonText(QWizard::CancelButton, QCoreApplication::translate("CComparisonWizard", "Cancel"));
    wizard.setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                            QWizard::CancelButton});
}

void AllowFinishOnEveryPage(QWizard& wizard)
{
    // The toolkit enables Next on any complete page; a page that ends its chain has none to offer.
    auto updateNext = [&wizard]
    {
        const QWizardPage* page = wizard.currentPage();
        wizard.button(QWizard::NextButton)->setEnabled(page != nullptr && page->isComplete() && page->nextId() != -1);
    };
    for (int id : wizard.pageIds())
    {
        wizard.page(id)->setFinalPage(true);
        QObject::connect(wizard.page(id), &QWizardPage::completeChanged, &wizard, updateNext);
    }
    QObject::connect(&wizard, &QWizard::currentIdChanged, &wizard, updateNext);
}
