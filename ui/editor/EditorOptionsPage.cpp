/*
 * Reads and writes the text editor's font and syntax colours and provides the options page that
 * edits them. The colours live in the profile under one section; the font face and size live in
 * CSyntaxEditOptions, which saves itself. The page fills its controls from both in ReadOptions.
 * WriteOptions stores them back, then pushes the new font and colours into every open
 * CSyntaxEditView. Each colour button keeps its value in a dynamic "color" property that ShowColor
 * sets and the other methods read back.
 */
#include "ui/editor/EditorOptionsPage.h"

#include "app/VandrelApp.h"
#include "app/framework/FrameworkApp.h"
#include "editing/SyntaxEditOptions.h"
#include "platform/Profile.h"
#include "ui/QtText.h"
#include "ui/editor/SyntaxEditView.h"
#include "ui/editor/SyntaxRowPainter.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <string>

namespace
{
constexpr const char* kColorSection = "Components\\TextEditor\\Settings\\Colors";

QString Tr(const char* text)
{
    return QCoreApplication::translate("EditorOptions", text);
}

std::uint32_t RgbOf(const QColor& color)
{
    // The alpha channel is dropped; only red, green and blue are packed.
    return SSyntaxColors::Rgb(static_cast<unsigned>(color.red()), static_cast<unsigned>(color.green()),
                              static_cast<unsigned>(color.blue()));
}

// These names are in the same order as CEditorOptionsPage::kClasses, and row i of the page uses
// entry i of both arrays.
const char* const kClassNames[] = {
    QT_TRANSLATE_NOOP("EditorOptions", "Normal"),    QT_TRANSLATE_NOOP("EditorOptions", "Keywords"),
    QT_TRANSLATE_NOOP("EditorOptions", "Function Names"), QT_TRANSLATE_NOOP("EditorOptions", "Comments"),
    QT_TRANSLATE_NOOP("EditorOptions", "Numbers"),   QT_TRANSLATE_NOOP("EditorOptions", "Strings"),
    QT_TRANSLATE_NOOP("EditorOptions", "Operators"), QT_TRANSLATE_NOOP("EditorOptions", "Preprocessors"),
};
} // namespace

SSyntaxColors LoadEditorColors(const platform::Profile& profile)
{
    SSyntaxColors colors = SSyntaxColors::Defaults();
    // A missing or different count discards every stored colour, so a profile written for another
    // set of classes falls back to the defaults as a whole.
    if (profile.GetProfileInt(kColorSection, "Count", 0) != SSyntaxColors::kClassCount)
        return colors;
    for (int i = 0; i < SSyntaxColors::kClassCount; ++i)
    {
        const std::size_t index = static_cast<std::size_t>(i);
        const int color = profile.GetProfileInt(kColorSection, "Color" + std::to_string(i), -1);
        // A missing entry reads as -1 and keeps the default, as does any value outside 24-bit RGB.
        if (color >= 0 && color <= 0xFFFFFF)
            colors.color[index] = static_cast<std::uint32_t>(color);
        // The default's own bold flag is the fallback, so a missing "Bold" entry leaves it as it
        // was.
        colors.bold[index] = profile.GetProfileInt(kColorSection, "Bold" + std::to_string(i), colors.bold[index] ? 1 : 0) != 0;
    }
    const int background = profile.GetProfileInt(kColorSection, "Background", -1);
    if (background >= 0 && background <= 0xFFFFFF)
        colors.normalBackground = static_cast<std::uint32_t>(background);
    return colors;
}

void SaveEditorColors(platform::Profile& profile, const SSyntaxColors& colors)
{
    // "Count" is written so that LoadEditorColors accepts what is saved here.
    profile.WriteProfileInt(kColorSection, "Count", SSyntaxColors::kClassCount);
    for (int i = 0; i < SSyntaxColors::kClassCount; ++i)
    {
        const std::size_t index = static_cast<std::size_t>(i);
        profile.WriteProfileInt(kColorSection, "Color" + std::to_string(i), static_cast<int>(colors.color[index]));
        profile.WriteProfileInt(kColorSection, "Bold" + std::to_string(i), colors.bold[index] ? 1 : 0);
    }
    profile.WriteProfileInt(kColorSection, "Background", static_cast<int>(colors.normalBackground));
}

QFont EditorFont(const CSyntaxEditOptions& options)
{
    // The system fixed font supplies the family when none is named; the size is always the
    // option's size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!options.m_strFontFace.empty())
        font.setFamily(ui::FromUtf8(options.m_strFontFace));
    font.setPointSize(options.m_nFontSize);
    return font;
}

void ApplyEditorSettings(CSyntaxEditView& view)
{
    // Without an application, or one of another type, the view keeps the font and colours it
    // already has.
    auto* app = CFrameworkApp::Exists() ? dynamic_cast<CVandrelApp*>(&CFrameworkApp::App()) : nullptr;
    if (app == nullptr)
        return;
    view.SetEditorFont(EditorFont(app->GetSyntaxEditOptions()));
    view.SetColors(LoadEditorColors(app->GetProfile()));
}

CEditorOptionsPage::CEditorOptionsPage(CSyntaxEditOptions& options, platform::Profile& profile, QWidget* parent)
    : COptionsPage(parent), m_options(options), m_profile(profile)
{
    setObjectName(QStringLiteral("EditorOptionsPage"));
    auto* layout = new QVBoxLayout(this);
    auto* fontGroup = new QGroupBox(Tr("Font"), this);
    auto* fontForm = new QFormLayout(fontGroup);
    m_pFont = new QFontComboBox(fontGroup);
    m_pFont->setFontFilters(QFontComboBox::MonospacedFonts);
    m_pSize = new QSpinBox(fontGroup);
    m_pSize->setRange(CSyntaxEditOptions::kMinFontSize, CSyntaxEditOptions::kMaxFontSize);
    fontForm->addRow(Tr("&Face:"), m_pFont);
    fontForm->addRow(Tr("Si&ze:"), m_pSize);
    layout->addWidget(fontGroup);

    auto* colorGroup = new QGroupBox(Tr("Colors"), this);
    auto* grid = new QGridLayout(colorGroup);
    for (std::size_t i = 0; i < kClasses.size(); ++i)
    {
        const int row = static_cast<int>(i);
        grid->addWidget(new QLabel(Tr(kClassNames[i]), colorGroup), row, 0);
        m_pColor[i] = new QPushButton(colorGroup);
        // The object name carries the class number from kClasses, not the row number. Example: row
        // 1 is named "Color" followed by SYNTAX_KEYWORD's value.
        m_pColor[i]->setObjectName(QStringLiteral("Color%1").arg(kClasses[i]));
        // `i` is captured by value, so each button opens the dialog for its own row.
        QObject::connect(m_pColor[i], &QPushButton::clicked, this, [this, i] { ChooseColor(m_pColor[i]); });
        grid->addWidget(m_pColor[i], row, 1);
        m_pBold[i] = new QCheckBox(Tr("&Bold"), colorGroup);
        m_pBold[i]->setVisible(i != 0); // normal text is never bold
        grid->addWidget(m_pBold[i], row, 2);
    }
    // The background row comes after the last class row.
    grid->addWidget(new QLabel(Tr("Background"), colorGroup), static_cast<int>(kClasses.size()), 0);
    m_pBackground = new QPushButton(colorGroup);
    m_pBackground->setObjectName(QStringLiteral("Background"));
    QObject::connect(m_pBackground, &QPushButton::clicked, this, [this] { ChooseColor(m_pBackground); });
    grid->addWidget(m_pBackground, static_cast<int>(kClasses.size()), 1);
    layout->addWidget(colorGroup);
    layout->addStretch(1);
}

QString CEditorOptionsPage::PageTitle() const
{
    return Tr("Editor");
}

void CEditorOptionsPage::ShowColor(QPushButton* button, QColor color)
{
    // The property is the button's value; ChooseColor and WriteOptions read it from there, not
    // from the text or the style.
    button->setProperty("color", color);
    button->setText(color.name());
    button->setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                              .arg(color.name(), color.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}

void CEditorOptionsPage::ChooseColor(QPushButton* button)
{
    const QColor chosen = QColorDialog::getColor(button->property("color").value<QColor>(), this);
    // A cancelled dialog returns an invalid colour, and the button keeps its old one.
    if (chosen.isValid())
        ShowColor(button, chosen);
}

void CEditorOptionsPage::ReadOptions()
{
    m_pFont->setCurrentFont(EditorFont(m_options));
    m_pSize->setValue(m_options.m_nFontSize);
    const SSyntaxColors colors = LoadEditorColors(m_profile);
    for (std::size_t i = 0; i < kClasses.size(); ++i)
    {
        // Page row i maps to colour class kClasses[i].
        const std::size_t cls = static_cast<std::size_t>(kClasses[i]);
        ShowColor(m_pColor[i], CSyntaxRowPainter::ColorOf(colors.color[cls]));
        m_pBold[i]->setChecked(colors.bold[cls]);
    }
    ShowColor(m_pBackground, CSyntaxRowPainter::ColorOf(colors.normalBackground));
}

void CEditorOptionsPage::WriteOptions()
{
    m_options.m_strFontFace = m_pFont->currentFont().family().toStdString();
    m_options.m_nFontSize = m_pSize->value();
    // The stored colours are loaded first, so any class not on the page keeps its saved value.
    SSyntaxColors colors = LoadEditorColors(m_profile);
    for (std::size_t i = 0; i < kClasses.size(); ++i)
    {
        const std::size_t cls = static_cast<std::size_t>(kClasses[i]);
        colors.color[cls] = RgbOf(m_pColor[i]->property("color").value<QColor>());
        // Row 0, normal text, is never saved as bold, whatever the hidden box holds.
        colors.bold[cls] = i != 0 && m_pBold[i]->isChecked();
    }
    colors.normalBackground = RgbOf(m_pBackground->property("color").value<QColor>());
    // The font options and the colours are stored before the open views are updated.
    m_options.SaveToRegistry(m_profile);
    SaveEditorColors(m_profile, colors);
    // Every open editor and comparison view takes the new look at once.
    const QFont font = EditorFont(m_options);
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = qobject_cast<CSyntaxEditView*>(widget))
        {
            view->SetEditorFont(font);
            view->SetColors(colors);
        }
}
