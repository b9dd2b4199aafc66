/*
 * Builds the Find in Files dialog from the last search's parameters and the recent lists, and
 * reads the user's choices back as a FIND_IN_FILES_PARAMS. The constructor fills three editable
 * combo boxes (text, file types, folder) and three flag check boxes. The Expression menu writes
 * into the find box and Browse writes into the folder box. Edits to either box enable or disable
 * the Find button. Params packs the widgets' current state, turning an empty types box into "*.*".
 */
#include "ui/findinfiles/FindInFilesDialog.h"

#include "editing/syntax/SyntaxParserFactory.h"
#include "findinfiles/FileTypeList.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry of the Expression menu: a label marked for translation and the literal text inserted
// into the find box.
struct SSnippet
{
    const char* m_text;
    const char* m_snippet;
};

// The "Expression" menu: the classic pieces of a regular expression.
constexpr SSnippet kSnippets[] = {
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&Any Character"), "."},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&Beginning of Line"), "^"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&End of Line"), "$"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&Character in Range"), "[]"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "Character &not in Range"), "[^]"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&0 or More Matches"), "*"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&1 or More Matches"), "+"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "0 &or Once"), "?"},
    // The whole alphabet: a range of "a-b" would be of little use to anyone.
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "A&lphabetic Character"), "[a-zA-Z]"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "&Decimal Digit"), "[0-9]"},
    {QT_TRANSLATE_NOOP("CFindInFilesDialog", "Define a &Group"), "()"},
};

// Each box is editable with NoInsert, so pressing Enter does not add the typed text to the item
// list. The item lists come only from the caller. The minimum contents length of 40 characters
// keeps the boxes wide even when they are empty.
QComboBox* EditableCombo(const QStringList& items, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setMinimumContentsLength(40);
    return combo;
}

} // namespace

CFindInFilesDialog::CFindInFilesDialog(const FIND_IN_FILES_PARAMS& last, const QStringList& recentTexts,
                                       const QStringList& recentFolders, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Find in Files"));
    auto* grid = new QGridLayout;

    m_pFind = EditableCombo(recentTexts, this);
    m_pFind->setObjectName(QStringLiteral("FindWhat"));
    // This must follow addItems: adding items to an empty combo selects the first one and shows
    // its text. Setting the edit text afterwards puts the last search back, even when it is not in
    // the recent list.
    m_pFind->setEditText(ui::FromUtf8(last.m_strFind));
    auto* findLabel = new QLabel(tr("&Find What:"), this);
    findLabel->setBuddy(m_pFind);
    auto* expression = new QPushButton(tr("&Expression"), this);
    auto* menu = new QMenu(expression);
    for (const SSnippet& snippet : kSnippets)
    {
        const QString text = QString::fromLatin1(snippet.m_snippet);
        // Each action captures its own copy of the snippet. tr runs here, in the
        // "CFindInFilesDialog" context, to translate the label that QT_TRANSLATE_NOOP only marked.
        menu->addAction(tr(snippet.m_text), this, [this, text] { InsertSnippet(text); });
    }
    expression->setMenu(menu);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_pFind, 0, 1);
    grid->addWidget(expression, 0, 2);

    // The parsers serve here only to produce the file dialog filter, which FileTypeChoices turns
    // into the entries of the types box.
    CSyntaxParserFactory syntaxes;
    syntaxes.CreateParsers();
    QStringList types;
    for (const std::string& choice : FileTypeChoices(syntaxes.GetFileDialogFilter(nullptr, false)))
        types.append(ui::FromUtf8(choice));
    m_pTypes = EditableCombo(types, this);
    m_pTypes->setObjectName(QStringLiteral("FileTypes"));
    m_pTypes->setEditText(ui::FromUtf8(last.m_strFileTypes));
    // Choosing a described entry leaves only its patterns in the box.
    connect(m_pTypes, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The chosen entry goes through std::string as UTF-8 and comes back through ui::FromUtf8,
        // so non-ASCII descriptions survive.
        m_pTypes->setEditText(ui::FromUtf8(PatternsOfChoice(m_pTypes->itemText(index).toStdString())));
    });
    auto* typesLabel = new QLabel(tr("File &Types:"), this);
    typesLabel->setBuddy(m_pTypes);
    grid->addWidget(typesLabel, 1, 0);
    grid->addWidget(m_pTypes, 1, 1);

    m_pFolder = EditableCombo(recentFolders, this);
    m_pFolder->setObjectName(QStringLiteral("LookIn"));
    // The folder uses ui::PathText, matching ui::PathBytes in Params, so a folder name passes
    // through the same pair of conversions both ways.
    m_pFolder->setEditText(ui::PathText(last.m_strFolder));
    auto* folderLabel = new QLabel(tr("&Look In:"), this);
    folderLabel->setBuddy(m_pFolder);
    auto* browse = new QPushButton(tr("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &CFindInFilesDialog::Browse);
    grid->addWidget(folderLabel, 2, 0);
    grid->addWidget(m_pFolder, 2, 1);
    grid->addWidget(browse, 2, 2);

    m_pSubfolders = new QCheckBox(tr("L&ook in subfolders"), this);
    // Each box reads one bit of the last flags; Params rebuilds the same three bits from them.
    m_pSubfolders->setChecked((last.m_dwFlags & FIND_SUBFOLDERS) != 0);
    m_pRegex = new QCheckBox(tr("&Regular expression"), this);
    m_pRegex->setChecked((last.m_dwFlags & FIND_REGEXP) != 0);
    m_pMatchCase = new QCheckBox(tr("&Match case"), this);
    m_pMatchCase->setChecked((last.m_dwFlags & FIND_MATCHCASE) != 0);
    grid->addWidget(m_pSubfolders, 3, 1);
    grid->addWidget(m_pRegex, 4, 1);
    grid->addWidget(m_pMatchCase, 5, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // With AcceptRole the button emits accepted and so closes the dialog through accept. As the
    // default button it is also pressed by Enter in any box.
    m_pFindButton = buttons->addButton(tr("Find"), QDialogButtonBox::AcceptRole);
    m_pFindButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Find needs both a text and a folder. The file types may stay empty because Params falls back
    // to "*.*".
    connect(m_pFind, &QComboBox::editTextChanged, this, &CFindInFilesDialog::UpdateFindButton);
    connect(m_pFolder, &QComboBox::editTextChanged, this, &CFindInFilesDialog::UpdateFindButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Sets the first state from the texts restored above. Without it the button would stay enabled
    // with an empty text until the first edit.
    UpdateFindButton();
}

void CFindInFilesDialog::UpdateFindButton()
{
    // Only emptiness is tested, so a text of a single space still enables Find.
    m_pFindButton->setEnabled(!m_pFind->currentText().isEmpty() && !m_pFolder->currentText().isEmpty());
}

void CFindInFilesDialog::Browse()
{
    // The chooser opens at the folder now in the box. Cancelling returns an empty string, which
    // leaves the box as it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Look In Folder:"), m_pFolder->currentText());
    if (!chosen.isEmpty())
        m_pFolder->setEditText(chosen);
}

void CFindInFilesDialog::InsertSnippet(const QString& snippet)
{
    QLineEdit* edit = m_pFind->lineEdit();
    edit->insert(snippet);
    // For bracket pairs the caret steps back one. Example: inserting "[^]" at position 5 leaves
    // the caret at 8, and it moves to 7, between "^" and "]", ready for the characters of the
    // class.
    if (snippet == QLatin1String("[]") || snippet == QLatin1String("[^]") || snippet == QLatin1String("()"))
        edit->setCursorPosition(edit->cursorPosition() - 1);
    // Any inserted piece ticks the regular expression box, since the pieces are meant as
    // expression syntax.
    m_pRegex->setChecked(true);
    // Focus goes back to the find text so that typing continues at the caret just placed.
    edit->setFocus();
}

FIND_IN_FILES_PARAMS CFindInFilesDialog::Params() const
{
    FIND_IN_FILES_PARAMS params;
    // The find text and the types are stored as UTF-8.
    params.m_strFind = m_pFind->currentText().toStdString();
    params.m_strFileTypes = m_pTypes->currentText().toStdString();
    if (params.m_strFileTypes.empty())
        params.m_strFileTypes = "*.*";
    params.m_strFolder = ui::PathBytes(m_pFolder->currentText());
    // Each ticked box adds its flag; an unticked one adds 0.
    params.m_dwFlags = (m_pSubfolders->isChecked() ? FIND_SUBFOLDERS : 0) | (m_pRegex->isChecked() ? FIND_REGEXP : 0) |
                       (m_pMatchCase->isChecked() ? FIND_MATCHCASE : 0);
    return params;
}
