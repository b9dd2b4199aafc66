/*
 * Lets the user pick the two paths of a comparison, with recent paths per type, drag and drop,
 * browsing, swapping and a read-only flag for each side. Type() decides the labels, the recent
 * lists, the browse dialog and how the paths are validated. In the file wizard, the text/binary
 * choice changes the type and refills the lists. ReadFrom and WriteTo move the paths and flags
 * through OBJECTS_PAGE_FIELDS, converting between display text and path bytes, while isComplete
 * and validatePage decide whether the wizard may move on.
 */
#include "ui/sheets/CmpObjectsPage.h"

#include "app/framework/FrameworkApp.h"
#include "definitions/ComparisonPageFields.h"
#include "editing/syntax/SyntaxParserFactory.h"
#include "platform/PathKind.h"
#include "projectcompare/ProjectComparer.h"
#include "ui/QtText.h"
#include "ui/QtUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

namespace
{
using ui::FromUtf8;
using ui::PathBytes;
using ui::PathText;

// A path box that takes a file or folder dropped on it.
class CPathCombo : public QComboBox
{
public:
    explicit CPathCombo(QWidget* parent) : QComboBox(parent)
    {
        setEditable(true);
        setAcceptDrops(true);
        // The line edit would otherwise take the drop itself; turning its drops off sends them to
        // this combo's handlers.
        lineEdit()->setAcceptDrops(false);
        setInsertPolicy(QComboBox::NoInsert);
        setMinimumContentsLength(48);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Any drag carrying URLs is offered; dropEvent then takes only the first URL, and only if
        // it is a local file, leaving other drops unaccepted.
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        const QList<QUrl> urls = event->mimeData()->urls();
        if (!urls.isEmpty() && urls.front().isLocalFile())
        {
            setEditText(urls.front().toLocalFile());
            event->acceptProposedAction();
        }
    }
};

// The binary comparison's browse filter: executables first, all files chosen.
constexpr const char* kBinaryFilter = "Executable Files (*.exe;*.dll;*.ocx)|*.exe;*.dll;*.ocx|All Files (*.*)|*.*||";

} // namespace

CCmpObjectsPage::CCmpObjectsPage(int type, const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources,
                                 bool fileWizard, QWidget* parent)
    : CCommonPageEx(type, shortTitle, parent), m_sources(sources)
{
    auto* grid = new QGridLayout(this);
    // Each side takes three rows: its label, its path with Browse, and its read-only box. Side 0
    // uses rows 0 to 2 and side 1 rows 3 to 5, so Swap lands in column 1 of row 6.
    int row = 0;
    for (int side = 0; side < 2; ++side)
    {
        m_pLabel[side] = new QLabel(this);
        m_pPath[side] = new CPathCombo(this);
        m_pPath[side]->setObjectName(side == 0 ? QStringLiteral("FirstPath") : QStringLiteral("SecondPath"));
        m_pLabel[side]->setBuddy(m_pPath[side]);
        auto* browse = new QPushButton(side == 0 ? tr("&Browse...") : tr("B&rowse..."), this);
        browse->setObjectName(side == 0 ? QStringLiteral("BrowseFirst") : QStringLiteral("BrowseSecond"));
        connect(browse, &QPushButton::clicked, this, [this, side] { Browse(side); });
        m_pReadOnly[side] = new QCheckBox(side == 0 ? tr("Compare as read-&only") : tr("Compare as read-o&nly"), this);
        m_pReadOnly[side]->setObjectName(side == 0 ? QStringLiteral("FirstReadOnly") : QStringLiteral("SecondReadOnly"));
        grid->addWidget(m_pLabel[side], row++, 0, 1, 2);
        grid->addWidget(m_pPath[side], row, 0);
        grid->addWidget(browse, row++, 1);
        grid->addWidget(m_pReadOnly[side], row++, 0, 1, 2);
        // Text changes make the wizard ask isComplete again, which enables or disables its
        // buttons.
        connect(m_pPath[side]->lineEdit(), &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    }
    // activated carries the index of the chosen recent path, which PickPartner uses to fill the
    // second side.
    connect(m_pPath[0], &QComboBox::activated, this, &CCmpObjectsPage::PickPartner);
    m_pSwap = new QPushButton(tr("S&wap"), this);
    m_pSwap->setObjectName(QStringLiteral("Swap"));
    connect(m_pSwap, &QPushButton::clicked, this,
            [this]
            {
                // Only the edit texts trade places; each side's recent list stays as it is.
                const QString first = m_pPath[0]->currentText();
                m_pPath[0]->setEditText(m_pPath[1]->currentText());
                m_pPath[1]->setEditText(first);
            });
    grid->addWidget(m_pSwap, row++, 1);
    if (fileWizard)
    {
        auto* box = new QGroupBox(tr("Compare As:"), this);
        auto* choice = new QHBoxLayout(box);
        m_pAsText = new QRadioButton(tr("&Text"), box);
        m_pAsText->setObjectName(QStringLiteral("AsText"));
        m_pAsBinary = new QRadioButton(tr("&Binary"), box);
        m_pAsBinary->setObjectName(QStringLiteral("AsBinary"));
        // The Browse button of the first side gives up its letter to the choice.
        findChild<QPushButton*>(QStringLiteral("BrowseFirst"))->setText(tr("Brows&e..."));
        choice->addWidget(m_pAsText);
        choice->addWidget(m_pAsBinary);
        choice->addStretch(1);
        grid->addWidget(box, row++, 0, 1, 2);
        // Only the binary radio is connected: toggled(true) means binary and toggled(false) means
        // text. Text and binary share the default wording in UpdateTexts, so the labels need no
        // update.
        connect(m_pAsBinary, &QRadioButton::toggled, this,
                [this](bool binary)
                {
                    const int type = binary ? COMPARE_TYPE_BINARY : COMPARE_TYPE_TEXT;
                    // When the constructor checks the binary radio of a page that is already
                    // binary, this returns without refilling or signalling.
                    if (type == Type())
                        return;
                    SetType(type);
                    FillRecent();
                    emit FileTypeChanged(type);
                });
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    UpdateTexts();
    FillRecent();
    // Outside the file wizard there are no radios to set.
    if (m_pAsText != nullptr)
        (Type() == COMPARE_TYPE_BINARY ? m_pAsBinary : m_pAsText)->setChecked(true);
}

void CCmpObjectsPage::UpdateTexts()
{
    switch (Type())
    {
    case COMPARE_TYPE_FOLDER:
        m_pLabel[0]->setText(tr("&First Folder:"));
        m_pLabel[1]->setText(tr("&Second Folder:"));
        setTitle(tr("Folders to Compare"));
        setSubTitle(tr("Pick the paths of the folders to compare"));
        break;
    case COMPARE_TYPE_PROJECT:
        m_pLabel[0]->setText(tr("&First Project:"));
        m_pLabel[1]->setText(tr("&Second Project:"));
        setTitle(tr("Projects to Compare"));
        setSubTitle(tr("Pick the paths of the projects to compare"));
        break;
    default:
        m_pLabel[0]->setText(tr("&First File:"));
        m_pLabel[1]->setText(tr("&Second File:"));
        setTitle(tr("Files to Compare"));
        setSubTitle(tr("Pick the paths of the files to compare"));
        break;
    }
}

void CCmpObjectsPage::FillRecent()
{
    // Only what still exists is offered; what the user typed stays.
    m_bFilling = true;
    for (int side = 0; side < 2; ++side)
    {
        // clear() also empties the edit text, so the typed text is saved first and put back once
        // the list is rebuilt.
        const QString typed = m_pPath[side]->currentText();
        m_pPath[side]->clear();
        for (const std::string& path : m_sources.RecentPaths(Type(), side))
            if (platform::StatPath(path).Exists())
                m_pPath[side]->addItem(PathText(path));
        m_pPath[side]->setEditText(typed);
    }
    m_bFilling = false;
}

void CCmpObjectsPage::PickPartner(int index)
{
    // Ignored while FillRecent rebuilds the lists, when auto-pick is off, or when no item index is
    // given.
    if (m_bFilling || !m_sources.m_bAutoPick || index < 0)
        return;
    // Looks up the chosen first path among this type's recent pairs; an empty result leaves the
    // second side as it was.
    const std::string partner = PairedPath(m_sources.RecentPairs(Type()), PathBytes(m_pPath[0]->itemText(index)));
    if (!partner.empty())
        m_pPath[1]->setEditText(PathText(partner));
}

void CCmpObjectsPage::SetFileType(int type)
{
    // Only the file wizard page has the choice. Checking a radio runs the toggled handler set up
    // in the constructor, which changes the type.
    if (m_pAsText == nullptr)
        return;
    (type == COMPARE_TYPE_BINARY ? m_pAsBinary : m_pAsText)->setChecked(true);
}

void CCmpObjectsPage::Browse(int side)
{
    // The dialog starts at this side's path, else at the other side's, else at the remembered
    // start folder.
    QString start = m_pPath[side]->currentText();
    if (start.isEmpty())
        start = m_pPath[1 - side]->currentText();
    if (start.isEmpty())
        start = CQtUserInterface::StartFolder();
    QString chosen;
    if (Type() == COMPARE_TYPE_FOLDER)
        chosen = QFileDialog::getExistingDirectory(this, tr("Select Folder"), start);
    else
    {
        std::string filter;
        // Projects and text files get their name filter from their sources when those exist, and
        // binary files from kBinaryFilter; in any other case the filter stays empty.
        if (Type() == COMPARE_TYPE_PROJECT && m_sources.m_pProjects != nullptr)
            filter = m_sources.m_pProjects->GetFileDialogFilter();
        else if (Type() == COMPARE_TYPE_TEXT && m_sources.m_pSyntax != nullptr)
            filter = m_sources.m_pSyntax->GetFileDialogFilter(nullptr, true);
        else if (Type() == COMPARE_TYPE_BINARY)
            filter = kBinaryFilter;
        const QStringList filters = CQtUserInterface::NameFilters(filter);
        QFileDialog dialog(this, tr("Open"), start);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(filters);
        // For binary files, the second name filter is preselected when there is more than one.
        if (Type() == COMPARE_TYPE_BINARY && filters.size() > 1)
            dialog.selectNameFilter(filters[1]);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    // A cancelled dialog leaves chosen empty, so the path and the remembered folder stay
    // unchanged.
    if (!chosen.isEmpty())
    {
        m_pPath[side]->setEditText(chosen);
        CQtUserInterface::RememberFolder(chosen);
    }
}

void CCmpObjectsPage::ReadFrom(const CCompareParams& params)
{
    const OBJECTS_PAGE_FIELDS fields = OBJECTS_PAGE_FIELDS::Read(params);
    for (int side = 0; side < 2; ++side)
    {
        m_pPath[side]->setEditText(PathText(fields.m_strPath[side]));
        m_pReadOnly[side]->setChecked(fields.m_bReadOnly[side]);
    }
}

void CCmpObjectsPage::WriteTo(CCompareParams& params)
{
    OBJECTS_PAGE_FIELDS fields;
    for (int side = 0; side < 2; ++side)
    {
        fields.m_strPath[side] = PathBytes(m_pPath[side]->currentText());
        fields.m_bReadOnly[side] = m_pReadOnly[side]->isChecked();
    }
    fields.Write(params);
}

bool CCmpObjectsPage::isComplete() const
{
    // Only emptiness is checked here; whether each path is the right kind of object is left to
    // validatePage.
    return !m_pPath[0]->currentText().isEmpty() && !m_pPath[1]->currentText().isEmpty();
}

bool CCmpObjectsPage::validatePage()
{
    for (int side = 0; side < 2; ++side)
    {
        const QString text = m_pPath[side]->currentText();
        const platform::PathStatus stat = platform::StatPath(PathBytes(text));
        QString problem;
        // Folder comparisons refuse files and every other type refuses folders. The first side is
        // checked first, so when both sides are wrong only its message appears.
        if (Type() == COMPARE_TYPE_FOLDER && stat.IsFile())
            problem = tr("%1\nis a file, not a folder.").arg(text);
        else if (Type() != COMPARE_TYPE_FOLDER && stat.IsFolder())
            problem = tr("%1\nis a folder, not a file.").arg(text);
        if (!problem.isEmpty())
        {
            // Through the program's message boxes when it runs, so they look and are answered alike.
            if (CFrameworkApp::Exists())
                CFrameworkApp::App().UI().MessageBox(problem.toStdString(), MB_OK | MB_ICONWARNING);
            else
                QMessageBox::warning(this, window()->windowTitle(), problem);
            // Focus goes to the side that failed, and returning false keeps the wizard on this
            // page.
            m_pPath[side]->setFocus();
            return false;
        }
    }
    return true;
}
