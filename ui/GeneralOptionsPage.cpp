/*
 * Builds the General page of the options dialog out of three group boxes (program behaviour,
 * recent lists, external editors) whose check boxes, spin boxes and line edits each mirror one
 * field of a CGeneralOptions object held by reference. ReadOptions copies every field into its
 * widget and WriteOptions copies every widget back, field for field, so the page keeps nothing of
 * its own between the two calls and the caller decides when each runs. The only action inside the
 * page is each Browse button, which fills its editor line from a file dialog.
 */
#include "ui/GeneralOptionsPage.h"

#include "app/framework/GeneralOptions.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// The ranges that the general options accept; a value outside is replaced by its default when
// the options are read or saved, so the page never offers one.
constexpr int kMaxMRULimit = 1000;
constexpr int kMaxFilesLimit = 15;
constexpr int kMaxComparisonsLimit = 1000;
constexpr int kMaxPairsLimit = 1000;

// Creates a check box and adds it to the layout, which reparents it to the page once the layout is
// installed. The object name lets findChild and QSS selectors reach the box.
QCheckBox* AddCheck(QVBoxLayout* layout, const QString& text, const char* name)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(QString::fromLatin1(name));
    layout->addWidget(check);
    return check;
}

// The spin box accepts 0 to `limit`. Because QSpinBox::setValue clamps to that range, a stored
// value above it is shown as the limit and written back as the limit: a MaxFiles of 20 shows as
// 15. Acceleration speeds up held arrow keys across ranges as wide as 0..1000.
QSpinBox* AddSpin(QFormLayout* form, const QString& label, int limit, const char* name)
{
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, limit);
    spin->setAccelerated(true);
    form->addRow(label, spin);
    return spin;
}

// The explicit length lets the whole string convert from UTF-8 without a search for a terminating
// nul.
QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CGeneralOptionsPage::CGeneralOptionsPage(CGeneralOptions& options, QWidget* parent)
    : COptionsPage(parent), m_options(options)
{
    // The widgets are created without a parent; each layout reparents them when it is set on its
    // group box or on the page.
    auto* program = new QGroupBox(tr("Program"));
    auto* programLayout = new QVBoxLayout(program);
    m_pShowStartPage = AddCheck(programLayout, tr("&Show the start page at start-up"), "ShowStartPage");
    m_pShowLongTitle = AddCheck(programLayout, tr("Show whole &paths in comparison titles"), "ShowLongTitle");
    m_pTabbedDocuments = AddCheck(programLayout, tr("&Tabbed documents"), "TabbedDocuments");
    m_pFileWatch = AddCheck(programLayout, tr("&Watch compared files for changes"), "FileWatch");
    m_pEscToClose = AddCheck(programLayout, tr("&Esc closes the active document window"), "EscToClose");
    m_pLoadLastFolderComparison = AddCheck(
        programLayout, tr("Reopen the last &folder comparison at start-up"), "LoadLastFolderComparison");
    m_pLoadLastFileComparison =
        AddCheck(programLayout, tr("Reopen the last f&ile comparison at start-up"), "LoadLastFileComparison");

    auto* recent = new QGroupBox(tr("Recent lists"));
    auto* recentForm = new QFormLayout;
    // Keeps the spin boxes at their natural width instead of stretching them across the group.
    recentForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_pMaxMRU = AddSpin(recentForm, tr("Entries in each &history list:"), kMaxMRULimit, "MaxMRU");
    m_pMaxFiles = AddSpin(recentForm, tr("Recent files and co&mparison files:"), kMaxFilesLimit, "MaxFiles");
    m_pMaxComparisons =
        AddSpin(recentForm, tr("Recent &comparisons:"), kMaxComparisonsLimit, "MaxComparisons");
    m_pMaxPairs = AddSpin(recentForm, tr("Compared p&airs of each type:"), kMaxPairsLimit, "MaxPairs");
    auto* remember = new QVBoxLayout;
    remember->addWidget(new QLabel(tr("Remember in the recent comparisons:")));
    auto* types = new QHBoxLayout;
    // The 16-pixel left margin sets the four type boxes in under their label.
    types->setContentsMargins(16, 0, 0, 0);
    // Does the same as AddCheck, but for the horizontal row of comparison types.
    auto addType = [types](const QString& text, const char* name)
    {
        auto* check = new QCheckBox(text);
        check->setObjectName(QString::fromLatin1(name));
        types->addWidget(check);
        return check;
    };
    m_pSaveFolderComparisons = addType(tr("Folder"), "SaveFolderComparisons");
    m_pSaveProjectComparisons = addType(tr("Project"), "SaveProjectComparisons");
    m_pSaveTextComparisons = addType(tr("Text"), "SaveTextComparisons");
    m_pSaveBinaryComparisons = addType(tr("Binary"), "SaveBinaryComparisons");
    // The stretch keeps the four boxes packed to the left when the dialog is widened.
    types->addStretch(1);
    remember->addLayout(types);
    m_pNoDuplicatePairs = AddCheck(remember, tr("Keep one entry for the same two objects in either &order"),
                                   "NoDuplicatePairs");
    auto* recentLayout = new QVBoxLayout(recent);
    recentLayout->addLayout(recentForm);
    recentLayout->addLayout(remember);

    auto* editors = new QGroupBox(tr("External editors"));
    auto* editorGrid = new QGridLayout(editors);
    m_pExternalTextEditor =
        AddEditorRow(editorGrid, 0, tr("Te&xt editor:"), QStringLiteral("ExternalTextEditor"));
    m_pExternalBinaryEditor =
        AddEditorRow(editorGrid, 1, tr("&Binary editor:"), QStringLiteral("ExternalBinaryEditor"));

    // With no margins of its own, the page lines up its groups with the edges of the area it is
    // given.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(program);
    layout->addWidget(recent);
    layout->addWidget(editors);
    layout->addStretch(1);
}

// Adds one row to the grid: caption in column 0, path edit in column 1, Browse button in column 2.
// The returned edit is the field that ReadOptions and WriteOptions use.
QLineEdit* CGeneralOptionsPage::AddEditorRow(QGridLayout* grid, int row, const QString& label,
                                             const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumWidth(260);
    auto* caption = new QLabel(label);
    // The buddy makes the caption's mnemonic, such as Alt+X for "Te&xt editor:", move the focus to
    // the edit.
    caption->setBuddy(edit);
    auto* browse = new QPushButton(tr("Browse..."));
    browse->setObjectName(name + QStringLiteral("Browse"));
    // Without this, the focused Browse button could become the dialog's default button and take
    // the Enter key.
    browse->setAutoDefault(false);
    // The page is the context object, so the connection ends with the page. The lambda captures
    // the edit of its own row, so each button fills only its own line.
    connect(browse, &QPushButton::clicked, this, [this, edit] { Browse(edit); });
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

void CGeneralOptionsPage::Browse(QLineEdit* edit)
{
    // The dialog opens at the path already in the edit. Both filter entries match every file.
    const QString path = QFileDialog::getOpenFileName(this, tr("Select the Editor"), edit->text(),
                                                      tr("Programs (*);;All Files (*)"));
    // An empty result means the dialog was cancelled, and the existing path is kept.
    if (!path.isEmpty())
        edit->setText(path);
}

QString CGeneralOptionsPage::PageTitle() const
{
    return tr("General");
}

// Fills every widget from the options. Calling it again discards any edits made on the page since
// the last call.
void CGeneralOptionsPage::ReadOptions()
{
    m_pShowStartPage->setChecked(m_options.m_bShowStartPage);
    m_pShowLongTitle->setChecked(m_options.m_bShowLongTitle);
    m_pTabbedDocuments->setChecked(m_options.m_bTabbedDocuments);
    m_pFileWatch->setChecked(m_options.m_bFileWatch);
    m_pEscToClose->setChecked(m_options.m_bEscToClose);
    m_pLoadLastFolderComparison->setChecked(m_options.m_bLoadLastFolderComparison);
    m_pLoadLastFileComparison->setChecked(m_options.m_bLoadLastFileComparison);
    m_pSaveFolderComparisons->setChecked(m_options.m_bSaveFolderComparisons);
    m_pSaveProjectComparisons->setChecked(m_options.m_bSaveProjectComparisons);
    m_pSaveTextComparisons->setChecked(m_options.m_bSaveTextComparisons);
    m_pSaveBinaryComparisons->setChecked(m_options.m_bSaveBinaryComparisons);
    m_pNoDuplicatePairs->setChecked(m_options.m_bNoDuplicatePairs);
    m_pMaxMRU->setValue(m_options.m_nMaxMRU);
    m_pMaxFiles->setValue(m_options.m_nMaxFiles);
    m_pMaxComparisons->setValue(m_options.m_nMaxComparisons);
    m_pMaxPairs->setValue(m_options.m_nMaxPairs);
    m_pExternalTextEditor->setText(ToQString(m_options.m_strExternalTextEditor));
    m_pExternalBinaryEditor->setText(ToQString(m_options.m_strExternalBinaryEditor));
}

void CGeneralOptionsPage::WriteOptions()
{
    m_options.m_bShowStartPage = m_pShowStartPage->isChecked();
    m_options.m_bShowLongTitle = m_pShowLongTitle->isChecked();
    m_options.m_bTabbedDocuments = m_pTabbedDocuments->isChecked();
    m_options.m_bFileWatch = m_pFileWatch->isChecked();
    m_options.m_bEscToClose = m_pEscToClose->isChecked();
    m_options.m_bLoadLastFolderComparison = m_pLoadLastFolderComparison->isChecked();
    m_options.m_bLoadLastFileComparison = m_pLoadLastFileComparison->isChecked();
    m_options.m_bSaveFolderComparisons = m_pSaveFolderComparisons->isChecked();
    m_options.m_bSaveProjectComparisons = m_pSaveProjectComparisons->isChecked();
    m_options.m_bSaveTextComparisons = m_pSaveTextComparisons->isChecked();
    m_options.m_bSaveBinaryComparisons = m_pSaveBinaryComparisons->isChecked();
    m_options.m_bNoDuplicatePairs = m_pNoDuplicatePairs->isChecked();
    m_options.m_nMaxMRU = m_pMaxMRU->value();
    m_options.m_nMaxFiles = m_pMaxFiles->value();
    m_options.m_nMaxComparisons = m_pMaxComparisons->value();
    m_options.m_nMaxPairs = m_pMaxPairs->value();
    // QString::toStdString yields UTF-8, which matches the UTF-8 that ToQString reads.
    m_options.m_strExternalTextEditor = m_pExternalTextEditor->text().toStdString();
    m_options.m_strExternalBinaryEditor = m_pExternalBinaryEditor->text().toStdString();
}
