/*
 * Tests the editor's colour and font settings in two ways. The first test saves an SSyntaxColors
 * set with SaveEditorColors and reads it back with LoadEditorColors, using a temporary registry.
 * The second drives the options dialog through the main window fixture: a callback edits the
 * CEditorOptionsPage controls and accepts the dialog. The test then checks the application
 * options, the stored profile values and an editor that was already open.
 */
#include "ui/MainWindowFixture.h"

#include "app/AppCommands.h"
#include "editing/SyntaxEditOptions.h"
#include "ui/editor/EditorOptionsPage.h"
#include "ui/editor/SyntaxEditView.h"
#include "ui/editor/TextEditFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>

namespace mainwindowtest
{
namespace
{
TEST(EditorColors, StoredColoursComeBackAndAnIncompleteSetLeavesTheDefaults)
{
    TempDir temp;
    platform::Registry registry(temp / "registry");
    platform::Profile profile(registry);
    EXPECT_EQ(LoadEditorColors(profile).color, SSyntaxColors::Defaults().color) << "nothing stored";
    // Three different fields are changed from the defaults, so the round trip proves that colour,
    // bold and background are each written and read.
    SSyntaxColors colors = SSyntaxColors::Defaults();
    colors.color[SYNTAX_COMMENT] = SSyntaxColors::Rgb(1, 2, 3);
    colors.bold[SYNTAX_KEYWORD] = false;
    colors.normalBackground = SSyntaxColors::Rgb(250, 250, 200);
    SaveEditorColors(profile, colors);
    const SSyntaxColors back = LoadEditorColors(profile);
    EXPECT_EQ(back.color, colors.color);
    EXPECT_EQ(back.bold, colors.bold);
    EXPECT_EQ(back.normalBackground, colors.normalBackground);
    // A set written by another count of classes is not read.
    profile.WriteProfileInt("Components\\TextEditor\\Settings\\Colors", "Count", 7);
    // The colour values written above are still stored, so getting the defaults back shows that
    // the count mismatch alone makes the load fall back.
    EXPECT_EQ(LoadEditorColors(profile).color, SSyntaxColors::Defaults().color);
}

TEST_F(MainWindowTest, TheEditorPageSetsTheFontAndColoursOfOpenEditorsAtOnce)
{
    ASSERT_TRUE(Start({"-e", m_temp / "a.txt"}));
    auto* frame = dynamic_cast<CTextEditFrame*>(Window().FrameAt(1));
    ASSERT_NE(frame, nullptr);
    CSyntaxEditView* editor = frame->Editor();
    editor->resize(300, 200);
    const QColor background(16, 32, 48);
    bool found = false;
    m_dialogAnswer = [&](QDialog& dialog)
    {
        auto* page = dialog.findChild<CEditorOptionsPage*>();
        // A dialog without the options page is rejected, and found stays false, so the test fails
        // at ASSERT_TRUE(found).
        if (page == nullptr)
            return static_cast<int>(QDialog::Rejected);
        found = true;
        EXPECT_EQ(page->SizeBox()->value(), CSyntaxEditOptions::kDefaultFontSize);
        EXPECT_TRUE(page->BoldBox(1)->isChecked()) << "keywords are bold at first";
        page->SizeBox()->setValue(17);
        page->BoldBox(1)->setChecked(false);
        page->ShowColor(page->ColorButton(3), QColor(1, 2, 3)); // comments
        page->ShowColor(page->BackgroundButton(), background);
        dialog.accept(); // OK: the pages write their values
        return static_cast<int>(QDialog::Accepted);
    };
    Trigger(ID_OPTIONS);
    ASSERT_TRUE(found);
    EXPECT_EQ(m_app->GetSyntaxEditOptions().m_nFontSize, 17);
    EXPECT_EQ(m_app->GetProfile().GetProfileInt(CSyntaxEditOptions::kSection, "FontSize", 0), 17);
    const SSyntaxColors stored = LoadEditorColors(m_app->GetProfile());
    EXPECT_EQ(stored.color[SYNTAX_COMMENT], SSyntaxColors::Rgb(1, 2, 3));
    EXPECT_FALSE(stored.bold[SYNTAX_KEYWORD]);
    // The open editor shows them without being opened again.
    EXPECT_EQ(editor->font().pointSize(), 17);
    // A pixel two in from the bottom-right corner of a 300 by 200 view is away from any text, so
    // it must show the new background.
    const QImage image = editor->viewport()->grab().toImage();
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), background);
}
} // namespace
} // namespace mainwindowtest
