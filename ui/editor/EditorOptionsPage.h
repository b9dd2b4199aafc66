#pragma once

#include "editing/syntax/SyntaxColors.h"
#include "editing/syntax/SyntaxParser.h"
#include "ui/OptionsPage.h"

#include <QColor>

#include <array>

class CSyntaxEditOptions;
class CSyntaxEditView;
class QCheckBox;
class QFontComboBox;
class QPushButton;
class QSpinBox;
namespace platform
{
class Profile;
}

// The editor's colours in the settings: "Color%d" (RGB) and "Bold%d" for each colour class and
// "Background" under the text editor's "Colors" key, read only when "Count" is the class count.
SSyntaxColors LoadEditorColors(const platform::Profile& profile);
void SaveEditorColors(platform::Profile& profile, const SSyntaxColors& colors);
// The font the text editor settings name (the system's fixed font when none is named).
QFont EditorFont(const CSyntaxEditOptions& options);
// Gives an editor view the font and colours of the running program's settings.
void ApplyEditorSettings(CSyntaxEditView& view);

// The "Editor" page of the options: the font of the editor views (face and size) and the colours
// of the syntax classes. Confirmed, it applies at once to every open editor and comparison view.
class CEditorOptionsPage : public COptionsPage
{
    Q_OBJECT

public:
    CEditorOptionsPage(CSyntaxEditOptions& options, platform::Profile& profile, QWidget* parent = nullptr);

    QString PageTitle() const override;
    void ReadOptions() override;
    void WriteOptions() override;

    // The classes the page offers, in its order: normal text first.
    static constexpr std::array<int, 8> kClasses = {SYNTAX_NORMAL,   SYNTAX_KEYWORD, SYNTAX_FUNCNAME,
                                                    SYNTAX_COMMENT,  SYNTAX_NUMBER,  SYNTAX_STRING,
                                                    SYNTAX_OPERATOR, SYNTAX_PREPROCESSOR};
    // The controls, for tests.
    QFontComboBox* FontBox() const { return m_pFont; }
    QSpinBox* SizeBox() const { return m_pSize; }
    QPushButton* ColorButton(int index) const { return m_pColor[static_cast<std::size_t>(index)]; }
    QCheckBox* BoldBox(int index) const { return m_pBold[static_cast<std::size_t>(index)]; }
    QPushButton* BackgroundButton() const { return m_pBackground; }
    // Shows a colour on one of the colour buttons (what choosing it in the colour dialog does).
    void ShowColor(QPushButton* button, QColor color);

private:
    void ChooseColor(QPushButton* button);

    CSyntaxEditOptions& m_options;
    platform::Profile& m_profile;
    QFontComboBox* m_pFont = nullptr;
    QSpinBox* m_pSize = nullptr;
    std::array<QPushButton*, kClasses.size()> m_pColor{};
    std::array<QCheckBox*, kClasses.size()> m_pBold{};
    QPushButton* m_pBackground = nullptr;
};
