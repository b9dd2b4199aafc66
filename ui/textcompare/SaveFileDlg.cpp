/*
 * Extends the non-native file dialog with line-ending and encoding combo boxes appended below its
 * own grid rows. The constructor preselects both from a SAVE_AS_CHOICE. GetChoice turns the
 * selected rows back into values, using the same code page list it built the rows from. AskSaveAs
 * runs the dialog through the Qt user interface when one exists and writes the choice back only on
 * acceptance.
 */
#include "ui/textcompare/SaveFileDlg.h"

#include "app/framework/FrameworkApp.h"
#include "textcompare/TextCompareDoc.h"
#include "textfiles/DefaultCodePage.h"
#include "textfiles/EncodingChoice.h"
#include "ui/QtText.h"
#include "ui/QtUserInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

CSaveFileDlg::CSaveFileDlg(const SAVE_AS_CHOICE& initial, const QString& title, QWidget* parent)
    : QFileDialog(parent, title)
{
    setObjectName(QStringLiteral("SaveFileDlg"));
    // The extra choices need the toolkit's own dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({tr("All Files (*)")});
    // With an empty path the dialog keeps its default directory and name.
    if (!initial.m_strPath.empty())
        selectFile(ui::PathText(initial.m_strPath));

    m_pEol = new QComboBox(this);
    m_pEol->setObjectName(QStringLiteral("LineEndings"));
    for (const std::string& row : GetLineEndingRowNames())
        m_pEol->addItem(tr(row.c_str()));
    m_pEol->setCurrentIndex(GetLineEndingRowForStyle(initial.m_nEolStyle));

    // m_codePages is filled once and kept as a member. Encoding rows are indexes into it, and
    // GetChoice maps the selected row back through the same list.
    BuildCodePageList(m_codePages);
    m_pEncoding = new QComboBox(this);
    m_pEncoding->setObjectName(QStringLiteral("Encoding"));
    for (const std::string& row : GetEncodingRowNames(m_codePages))
        m_pEncoding->addItem(ui::FromUtf8(row).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    m_pEncoding->setCurrentIndex(GetEncodingRowForBuffer(initial.m_nUnicodeKind, initial.m_nCodePage, m_codePages,
                                                         GetDefaultCodePageSetting()));

    // The combos go in two new rows below the dialog's existing rows. If the layout is not a
    // QGridLayout they are not placed at all, though GetChoice still reads them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid != nullptr)
    {
        const int row = grid->rowCount();
        auto* eolLabel = new QLabel(tr("&Line Endings:"), this);
        eolLabel->setBuddy(m_pEol);
        grid->addWidget(eolLabel, row, 0);
        grid->addWidget(m_pEol, row, 1);
        auto* encodingLabel = new QLabel(tr("&Encoding:"), this);
        encodingLabel->setBuddy(m_pEncoding);
        grid->addWidget(encodingLabel, row + 1, 0);
        grid->addWidget(m_pEncoding, row + 1, 1);
    }
}

bool CSaveFileDlg::GetChoice(SAVE_AS_CHOICE& choice) const
{
    // With no selected file the choice is left untouched.
    if (selectedFiles().isEmpty())
        return false;
    choice.m_strPath = ui::PathBytes(selectedFiles().constFirst());
    // "Current Setting" keeps each line's own line end.
    const int eolRow = m_pEol->currentIndex();
    // Rows 1 to 3 are used as the style value directly; row 0, or -1 when nothing is selected,
    // gives 0.
    choice.m_nEolStyle = eolRow >= 1 && eolRow <= 3 ? eolRow : 0;
    ENCODING_CHOICE encoding;
    if (GetEncodingChoiceFromRow(m_pEncoding->currentIndex(), m_codePages, encoding))
    {
        // A Unicode kind of 1 or more is kept and the code page set to -1. Otherwise the kind
        // becomes 0 and the row's code page is used; for example, kind 2 gives kind 2 and code
        // page -1.
        choice.m_nUnicodeKind = encoding.kind >= 1 ? encoding.kind : 0;
        choice.m_nCodePage = encoding.kind >= 1 ? -1 : encoding.codePage;
    }
    else
        choice.m_nUnicodeKind = -1; // nothing picked: the side keeps its encoding
    // An empty path still returns false even though the fields above were written.
    return !choice.m_strPath.empty();
}

// The choice is both the preselection and the result. Because of the short-circuit, a cancelled
// dialog leaves it unchanged.
bool AskSaveAs(int side, SAVE_AS_CHOICE& choice, QWidget* parent)
{
    CSaveFileDlg dialog(choice, side == 0 ? QObject::tr("Save Left File As") : QObject::tr("Save Right File As"),
                        parent);
    // Runs the dialog through CQtUserInterface::Exec when the application exists and its UI is the
    // Qt one, and through plain exec otherwise.
    auto* qtui = CFrameworkApp::Exists() ? dynamic_cast<CQtUserInterface*>(&CFrameworkApp::App().UI()) : nullptr;
    const int result = qtui != nullptr ? qtui->Exec(dialog) : dialog.exec();
    return result == QDialog::Accepted && dialog.GetChoice(choice);
}
