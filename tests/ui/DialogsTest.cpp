/*
 * Tests the options dialog with its general page, the about dialog, and German screenshots of
 * both. The fixture fills a CGeneralOptions with non-default values, then adds a general page over
 * it and a page that counts its reads and writes. The tests check that the widgets show those
 * values, that Cancel writes nothing, and that OK writes every page back and clamps values that
 * are out of range. Widgets are looked up by object name, so renaming one on the page breaks these
 * lookups.
 */
#include "ui/AboutDialog.h"
#include "ui/GeneralOptionsPage.h"
#include "ui/OptionsDialog.h"
#include "ui/QtLanguageLoader.h"

#include "app/framework/GeneralOptions.h"
#include "ui/UiTestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <tuple>

namespace
{

// Every value the page edits, for comparing whole objects.
auto EditedValues(const CGeneralOptions& o)
{
    // Packs every edited field into one tuple so that "nothing changed" can be checked with a
    // single comparison. A field the page gains must be added here, or it goes unchecked.
    return std::make_tuple(o.m_bShowStartPage, o.m_bShowLongTitle, o.m_bTabbedDocuments, o.m_bFileWatch,
                           o.m_bEscToClose, o.m_bLoadLastFolderComparison, o.m_bLoadLastFileComparison,
                           o.m_bSaveFolderComparisons, o.m_bSaveProjectComparisons, o.m_bSaveTextComparisons,
                           o.m_bSaveBinaryComparisons, o.m_bNoDuplicatePairs, o.m_nMaxMRU, o.m_nMaxFiles,
                           o.m_nMaxComparisons, o.m_nMaxPairs, o.m_strExternalTextEditor,
                           o.m_strExternalBinaryEditor);
}

template <class T> T* Find(QWidget& root, const char* name)
{
    // EXPECT_NE records a failure for a missing child but does not stop the test, and nullptr is
    // returned.
    T* child = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A page of another owner, to show that pages are independent of the dialog.
class CCountingPage : public COptionsPage
{
public:
    // Only the title and counters. The counts show the dialog reads a page once after adding it
    // and writes it only on OK.
    QString PageTitle() const override { return QStringLiteral("Text Comparison"); }
    void ReadOptions() override { ++m_nReads; }
    void WriteOptions() override { ++m_nWrites; }
    int m_nReads = 0;
    int m_nWrites = 0;
};

class OptionsDialogTest : public testing::Test
{
protected:
    OptionsDialogTest()
    {
        // Values that differ from the widgets' likely defaults, so ShowsTheCurrentValues can tell
        // that the page read them.
        m_options.m_bShowStartPage = false;
        m_options.m_bFileWatch = false;
        m_options.m_nMaxFiles = 4;
        m_options.m_nMaxPairs = 250;
        m_options.m_strExternalTextEditor = "/usr/bin/gedit --new-window";
        m_options.m_bSaveProjectComparisons = false;
        // m_pOther is also kept as a member so its counters can be read after it is added.
        m_dialog.AddPage(new CGeneralOptionsPage(m_options));
        m_dialog.AddPage(m_pOther);
    }

    // The user changes one value of each kind.
    void Edit()
    {
        Find<QCheckBox>(m_dialog, "ShowStartPage")->setChecked(true);
        Find<QCheckBox>(m_dialog, "NoDuplicatePairs")->setChecked(true);
        Find<QCheckBox>(m_dialog, "SaveTextComparisons")->setChecked(false);
        Find<QSpinBox>(m_dialog, "MaxComparisons")->setValue(7);
        Find<QSpinBox>(m_dialog, "MaxFiles")->setValue(99); // beyond the limit of 15
        Find<QLineEdit>(m_dialog, "ExternalBinaryEditor")->setText(QStringLiteral("/opt/hex editor/bin/hx"));
    }

    CGeneralOptions m_options;
    COptionsDialog m_dialog;
    // Members are initialized in declaration order, so this page exists before the constructor
    // body adds it.
    CCountingPage* m_pOther = new CCountingPage;
};

TEST_F(OptionsDialogTest, ShowsTheCurrentValues)
{
    EXPECT_FALSE(Find<QCheckBox>(m_dialog, "ShowStartPage")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(m_dialog, "FileWatch")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(m_dialog, "TabbedDocuments")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(m_dialog, "SaveProjectComparisons")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(m_dialog, "MaxFiles")->value(), 4);
    EXPECT_EQ(Find<QSpinBox>(m_dialog, "MaxPairs")->value(), 250);
    EXPECT_EQ(Find<QLineEdit>(m_dialog, "ExternalTextEditor")->text(),
              QStringLiteral("/usr/bin/gedit --new-window"));
    // Adding the page read it exactly once.
    EXPECT_EQ(m_pOther->m_nReads, 1);

    const struct
    {
        const char* m_name;
        int m_nMaximum;
    } limits[] = {{"MaxMRU", 1000}, {"MaxFiles", 15}, {"MaxComparisons", 1000}, {"MaxPairs", 1000}};
    for (const auto& l : limits)
    {
        EXPECT_EQ(Find<QSpinBox>(m_dialog, l.m_name)->minimum(), 0) << l.m_name;
        EXPECT_EQ(Find<QSpinBox>(m_dialog, l.m_name)->maximum(), l.m_nMaximum) << l.m_name;
    }
    // Two pages are listed, with "General" first and row 0 selected at the start.
    ASSERT_EQ(m_dialog.PageList()->count(), 2);
    EXPECT_EQ(m_dialog.PageList()->item(0)->text(), QStringLiteral("General"));
    EXPECT_EQ(m_dialog.PageList()->currentRow(), 0);
}

TEST_F(OptionsDialogTest, CancelLeavesTheOptionsAlone)
{
    const auto before = EditedValues(m_options);
    Edit();
    // Cancel is clicked through the button box, as a user would click it.
    m_dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_EQ(EditedValues(m_options), before);
    EXPECT_EQ(m_pOther->m_nWrites, 0);
}

TEST_F(OptionsDialogTest, OkWritesEveryPage)
{
    Edit();
    m_dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_options.m_bShowStartPage);
    EXPECT_TRUE(m_options.m_bNoDuplicatePairs);
    EXPECT_FALSE(m_options.m_bSaveTextComparisons);
    EXPECT_FALSE(m_options.m_bSaveProjectComparisons); // untouched values keep theirs
    EXPECT_EQ(m_options.m_nMaxComparisons, 7);
    // 99 was entered, but QSpinBox clamps to its maximum of 15, so 15 is written.
    EXPECT_EQ(m_options.m_nMaxFiles, 15);
    EXPECT_EQ(m_options.m_nMaxPairs, 250);
    EXPECT_EQ(m_options.m_strExternalTextEditor, "/usr/bin/gedit --new-window");
    EXPECT_EQ(m_options.m_strExternalBinaryEditor, "/opt/hex editor/bin/hx");
    // OK wrote the counting page once, next to the general page.
    EXPECT_EQ(m_pOther->m_nWrites, 1);
}

TEST_F(OptionsDialogTest, Screenshots)
{
    m_dialog.show();
    SaveShot(m_dialog, QStringLiteral("options_general"));
    // SelectPage(1) moves the list selection to the second page.
    m_dialog.SelectPage(1);
    EXPECT_EQ(m_dialog.PageList()->currentRow(), 1);
}

TEST(AboutDialog, NameAndVersion)
{
    CAboutDialog about;
    // The project's version, as "major.minor.patch".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(CAboutDialog::Version()).hasMatch())
        << CAboutDialog::Version().toStdString();
    // The label is "Version " followed by the version string checked above.
    EXPECT_EQ(about.VersionLabel()->text(), QStringLiteral("Version ") + CAboutDialog::Version());
    EXPECT_NE(about.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), nullptr);
    about.show();
    SaveShot(about, QStringLiteral("about"));
}

// The dialogs in German, for a person to check that the longer texts fit.
TEST(GermanDialogs, Screenshots)
{
    CQtLanguageLoader loader;
    // Loads German.qm from the Languages folder under the program directory. The title check below
    // confirms the translation took effect.
    ASSERT_TRUE(loader.LoadLanguageLibrary(ProgramDir() + "/Languages/German.qm"));
    CGeneralOptions options;
    COptionsDialog dialog;
    dialog.AddPage(new CGeneralOptionsPage(options));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Optionen"));
    dialog.show();
    SaveShot(dialog, QStringLiteral("options_general_de"));
    CAboutDialog about;
    about.show();
    SaveShot(about, QStringLiteral("about_de"));
}

} // namespace
