/*
 * Builds a dialog that picks a comparison type and two paths with read-only flags, plus the line
 * rules when the initial definition compares text, then turns the choice into a new comparison
 * definition. The constructor keeps a copy of any initial definition, selects the type and fills
 * each path's history from the recent-item holders it is given. Changing the type refills the
 * history but keeps the typed text. Typing or browsing updates a path and re-checks the OK button.
 * Definition() is read once the dialog is done and builds params of the current type, starting
 * from the initial definition's settings when the type is unchanged.
 */
#include "ui/NewComparisonDialog.h"

#include "app/VandrelApp.h"
#include "definitions/CompareParams.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/TextCompareParams.h"
#include "platform/PathKind.h"
#include "ui/QtUserInterface.h"
#include "ui/textcompare/TextRulesBox.h"

#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
using ui::FromUtf8;
using ui::PathBytes;
using ui::PathText;

} // namespace

// Gathers the application's folder, text and project comparers as history sources; binary
// comparisons have none, so FillRecent offers no history for that type.
CNewComparisonDialog::RECENT_SOURCES CNewComparisonDialog::RecentSourcesOf(CVandrelApp& app)
{
    return {&app.GetFolderComparer(), &app.GetTextComparer(), &app.GetProjectComparer()};
}

CNewComparisonDialog::CNewComparisonDialog(int type, const CCompareParams* initial,
                                           const RECENT_SOURCES& recent, QWidget* parent)
    : QDialog(parent), m_recent(recent)
{
    setWindowTitle(tr("New Comparison"));
    // Grid rows: 0 the type, 1 and 3 the paths with browse buttons, 2 and 4 their read-only boxes,
    // 5 the text rules when present, 6 the buttons.
    auto* grid = new QGridLayout(this);

    m_pType = new QComboBox(this);
    m_pType->setObjectName(QStringLiteral("Type"));
    // Each item's data holds its COMPARE_TYPE value, which Type() reads back and SetType()
    // searches for.
    m_pType->addItem(tr("Folders"), COMPARE_TYPE_FOLDER);
    m_pType->addItem(tr("Text files"), COMPARE_TYPE_TEXT);
    m_pType->addItem(tr("Binary files"), COMPARE_TYPE_BINARY);
    m_pType->addItem(tr("Projects"), COMPARE_TYPE_PROJECT);
    grid->addWidget(new QLabel(tr("&Compare:"), this), 0, 0);
    // The label just placed at row 0, column 0 gets the type box as its buddy, so its mnemonic
    // moves focus there.
    static_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->setBuddy(m_pType);
    grid->addWidget(m_pType, 0, 1, 1, 2);

    const QString labels[2] = {tr("&Left:"), tr("&Right:")};
    for (int side = 0; side < 2; ++side)
    {
        const int row = 1 + side * 2;
        auto* path = new QComboBox(this);
        path->setObjectName(side == 0 ? QStringLiteral("LeftPath") : QStringLiteral("RightPath"));
        path->setEditable(true);
        // NoInsert keeps typed text as edit text only, so the drop-down list holds just what
        // FillRecent puts there.
        path->setInsertPolicy(QComboBox::NoInsert);
        path->setMinimumContentsLength(48);
        path->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* label = new QLabel(labels[side], this);
        label->setBuddy(path);
        // Each button its own mnemonic: one letter for both would only ever reach the left one.
        auto* browse = new QPushButton(side == 0 ? tr("&Browse...") : tr("Br&owse..."), this);
        browse->setObjectName(side == 0 ? QStringLiteral("BrowseLeft") : QStringLiteral("BrowseRight"));
        connect(browse, &QPushButton::clicked, this, [this, side] { Browse(side); });
        grid->addWidget(label, row, 0);
        grid->addWidget(path, row, 1);
        grid->addWidget(browse, row, 2);
        auto* readOnly = new QCheckBox(tr("Read-only"), this);
        readOnly->setObjectName(side == 0 ? QStringLiteral("LeftReadOnly") : QStringLiteral("RightReadOnly"));
        grid->addWidget(readOnly, row + 1, 1, 1, 2);
        m_pPath[side] = path;
        m_pReadOnly[side] = readOnly;
        connect(path, &QComboBox::editTextChanged, this, [this] { UpdateOk(); });
    }

    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The toolkit's own button texts are not translated with the program's.
    m_pButtons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(m_pButtons, 6, 0, 1, 3);
    if (initial != nullptr)
    {
        // The copy is made through the factory so it has the initial definition's own concrete
        // type; when the factory returns null for that type, nothing is kept.
        m_pInitial = CreateCompareParams(initial->m_nType);
        if (m_pInitial != nullptr)
            m_pInitial->CopyFrom(*initial);
    }
    // The rules box exists only when the initial definition compares text, so m_pRules can be null
    // even when the text type is chosen later.
    if (const auto* text = dynamic_cast<const CTextCompareParams*>(initial); text != nullptr)
    {
        m_pRules = new CTextRulesBox(this);
        m_pRules->SetRules(text->m_dwRules, text->m_strLineFilter);
        grid->addWidget(m_pRules, 5, 0, 1, 3);
    }
    grid->setColumnStretch(1, 1);

    // SetType runs before the index signal is connected, so the history is filled once here and
    // not twice.
    SetType(type);
    connect(m_pType, &QComboBox::currentIndexChanged, this, [this] { FillRecent(); });
    // The paths are set after FillRecent has filled the lists, so the history does not overwrite
    // them.
    if (initial != nullptr)
        for (int side = 0; side < 2; ++side)
        {
            m_pPath[side]->setEditText(
                PathText(initial->m_objects[static_cast<std::size_t>(side)].m_strPath));
            m_pReadOnly[side]->setChecked(initial->m_objects[static_cast<std::size_t>(side)].IsReadOnly());
        }
    UpdateOk();
}

// Sheets fix the type, while wizards follow the initial definition; for example,
// FileComparisonWizard without an initial definition gives COMPARE_TYPE_TEXT, and
// NewComparisonWizard without one gives COMPARE_TYPE_FOLDER.
int CNewComparisonDialog::TypeOfDialog(ComparisonDialog dialog, const CCompareParams* initial)
{
    switch (dialog)
    {
    case ComparisonDialog::FolderSheet:
        return COMPARE_TYPE_FOLDER;
    case ComparisonDialog::ProjectSheet:
        return COMPARE_TYPE_PROJECT;
    case ComparisonDialog::TextSheet:
        return COMPARE_TYPE_TEXT;
    case ComparisonDialog::BinarySheet:
        return COMPARE_TYPE_BINARY;
    case ComparisonDialog::FileComparisonWizard:
        return initial != nullptr ? initial->m_nType : COMPARE_TYPE_TEXT;
    case ComparisonDialog::NewComparisonWizard:
        break;
    }
    return initial != nullptr ? initial->m_nType : COMPARE_TYPE_FOLDER;
}

int CNewComparisonDialog::Type() const
{
    return m_pType->currentData().toInt();
}

void CNewComparisonDialog::SetType(int type)
{
    const int index = m_pType->findData(type);
    // A type that has no item falls back to the first one, folders.
    m_pType->setCurrentIndex(index >= 0 ? index : 0);
    FillRecent();
}

void CNewComparisonDialog::FillRecent()
{
    // The recent objects of the type's defaults holder; what the user typed stays.
    std::vector<std::string> recent[2];
    // Each pair feeds both sides at once, so the n-th pair supplies the n-th left and n-th right
    // entry before duplicates are removed.
    auto addPairs = [&](const std::vector<CRecentPairs::Pair>& pairs)
    {
        for (const auto& [left, right] : pairs)
        {
            recent[0].push_back(left);
            recent[1].push_back(right);
        }
    };
    switch (Type())
    {
    case COMPARE_TYPE_FOLDER:
        if (m_recent.m_pFolders != nullptr)
        {
            addPairs(m_recent.m_pFolders->RecentPairs());
            // For folders, each side's own folder history follows the pairs.
            for (int side = 0; side < 2; ++side)
                for (const std::string& folder : m_recent.m_pFolders->RecentFolders(side).Items())
                    recent[side].push_back(folder);
        }
        break;
    case COMPARE_TYPE_TEXT:
        if (m_recent.m_pTexts != nullptr)
            addPairs(m_recent.m_pTexts->RecentPairs());
        break;
    case COMPARE_TYPE_PROJECT:
        if (m_recent.m_pProjects != nullptr)
            addPairs(m_recent.m_pProjects->RecentPairs());
        break;
    default:
        break;
    }
    for (int side = 0; side < 2; ++side)
    {
        // clear() also empties the edit text, so the text is saved first and put back afterwards.
        const QString typed = m_pPath[side]->currentText();
        m_pPath[side]->clear();
        // A path that no longer exists is no help: the history offers only what can be compared.
        for (const std::string& path : recent[side])
            if (!path.empty() && m_pPath[side]->findText(PathText(path)) < 0 && platform::StatPath(path).Exists())
                m_pPath[side]->addItem(PathText(path));
        m_pPath[side]->setEditText(typed);
    }
}

void CNewComparisonDialog::Browse(int side)
{
    QString start = m_pPath[side]->currentText();
    // An empty field starts from the shared start folder; a chosen path is remembered as the next
    // start.
    if (start.isEmpty())
        start = CQtUserInterface::StartFolder();
    QString chosen;
    // The folder type asks for a directory and every other type for an existing file.
    if (Type() == COMPARE_TYPE_FOLDER)
        chosen = QFileDialog::getExistingDirectory(this, tr("Choose a folder"), start);
    else
        chosen = QFileDialog::getOpenFileName(this, tr("Choose a file"), start);
    if (!chosen.isEmpty())
    {
        m_pPath[side]->setEditText(chosen);
        CQtUserInterface::RememberFolder(chosen);
    }
}

void CNewComparisonDialog::UpdateOk()
{
    // Only emptiness is checked here; whether a path exists is not.
    m_pButtons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_pPath[0]->currentText().isEmpty() && !m_pPath[1]->currentText().isEmpty());
}

std::unique_ptr<CCompareParams> CNewComparisonDialog::Definition() const
{
    // Returns null when the factory has no params for the current type.
    std::unique_ptr<CCompareParams> params = CreateCompareParams(Type());
    if (params == nullptr)
        return nullptr;
    // Editing a definition's objects must not drop its methods, rules and filters.
    if (m_pInitial != nullptr && m_pInitial->m_nType == Type())
        params->CopyFrom(*m_pInitial);
    // The rules box's values replace the copied rules only when the box exists.
    if (auto* text = dynamic_cast<CTextCompareParams*>(params.get()); text != nullptr && m_pRules != nullptr)
    {
        text->m_dwRules = m_pRules->Rules();
        text->m_strLineFilter = m_pRules->LineFilter();
    }
    for (int side = 0; side < 2; ++side)
    {
        COMPARE_OBJECT& object = params->m_objects[static_cast<std::size_t>(side)];
        object.m_strPath = PathBytes(m_pPath[side]->currentText());
        // The flags come from the check box alone: OBJECT_READONLY or zero.
        object.m_dwFlags = m_pReadOnly[side]->isChecked() ? OBJECT_READONLY : 0;
    }
    return params;
}
