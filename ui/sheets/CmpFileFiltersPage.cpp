/*
 * Edits the four include and exclude patterns of a folder comparison's filters and keeps the rest
 * of those filters in m_filters. Filters() lays the box texts over m_filters, ShowFilters() does
 * the reverse, and PatternOf maps each Box value to its pattern field for both. The preset, pick
 * and More Filters buttons each seed a dialog with the current text or filters, and change the
 * boxes only when it is accepted. WriteTo stores the result in folder parameters and adds each
 * pattern that is neither empty nor "*" to the folder comparer's recent histories.
 */
#include "ui/sheets/CmpFileFiltersPage.h"

#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderComparer.h"
#include "ui/QtText.h"
#include "ui/sheets/FilterPickDialog.h"
#include "ui/sheets/FilterSheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
using ui::FromUtf8;

// Returns a reference, so callers can both read and assign the pattern; FolderExclude and any
// other value fall to the default branch.
std::string& PatternOf(CComboFilters& filters, CCmpFileFiltersPage::Box box)
{
    switch (box)
    {
    case CCmpFileFiltersPage::FileInclude:
        return filters.m_fileFilters.m_strInclude;
    case CCmpFileFiltersPage::FileExclude:
        return filters.m_fileFilters.m_strExclude;
    case CCmpFileFiltersPage::FolderInclude:
        return filters.m_folderFilters.m_strInclude;
    default:
        return filters.m_folderFilters.m_strExclude;
    }
}

} // namespace

CCmpFileFiltersPage::CCmpFileFiltersPage(int type, const QString& shortTitle, const COMPARISON_SHEET_SOURCES& sources,
                                         RootsSource roots, QWidget* parent)
    : CCommonPageEx(type, shortTitle, parent), m_sources(sources), m_roots(std::move(roots))
{
    setTitle(tr("File and Folder Filters"));
    setSubTitle(tr("Select filters to include and/or exclude files and folders"));
    auto* layout = new QVBoxLayout(this);
    const QString groups[2] = {tr("Files"), tr("Folders")};
    const QString labels[BoxCount] = {tr("&Include files:"), tr("&Exclude files:"), tr("I&nclude folders:"),
                                      tr("E&xclude folders:")};
    const char* names[BoxCount] = {"FileInclude", "FileExclude", "FolderInclude", "FolderExclude"};
    // Two groups of two rows give which = group * 2 + row, so the Folders group's first row (1 * 2
    // + 0) is FolderInclude; labels and names are indexed in the same Box order.
    for (int group = 0; group < 2; ++group)
    {
        auto* box = new QGroupBox(groups[group], this);
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 2; ++row)
        {
            const auto which = static_cast<Box>(group * 2 + row);
            auto* pattern = new QComboBox(box);
            pattern->setObjectName(QLatin1String(names[which]));
            pattern->setEditable(true);
            // NoInsert keeps typed patterns out of the list, so its items come only from the
            // folder comparer's history; without a folder comparer the list stays empty.
            pattern->setInsertPolicy(QComboBox::NoInsert);
            pattern->setMinimumContentsLength(36);
            if (m_sources.m_pFolders != nullptr)
                for (const std::string& recent : m_sources.m_pFolders->RecentFilters(which).Items())
                    pattern->addItem(FromUtf8(recent));
            auto* label = new QLabel(labels[which], box);
            label->setBuddy(pattern);
            m_pPresets[which] = new QPushButton(tr("Presets..."), box);
            m_pPresets[which]->setObjectName(QLatin1String(names[which]) + QStringLiteral("Presets"));
            m_pPick[which] = new QPushButton(QStringLiteral("..."), box);
            m_pPick[which]->setObjectName(QLatin1String(names[which]) + QStringLiteral("Pick"));
            // The file boxes are the two Box values below FolderInclude.
            m_pPick[which]->setToolTip(which < FolderInclude ? tr("Pick from file types in use")
                                                             : tr("Pick from folders in use"));
            m_pPick[which]->setMaximumWidth(32);
            // which is captured by value, so each button opens the dialog for its own box.
            connect(m_pPresets[which], &QPushButton::clicked, this, [this, which] { ChoosePreset(which); });
            connect(m_pPick[which], &QPushButton::clicked, this, [this, which] { PickNames(which); });
            grid->addWidget(label, row, 0);
            grid->addWidget(pattern, row, 1);
            grid->addWidget(m_pPresets[which], row, 2);
            grid->addWidget(m_pPick[which], row, 3);
            grid->setColumnStretch(1, 1);
            m_pPattern[which] = pattern;
        }
        layout->addWidget(box);
    }
    // Only the first Presets button of the page carries a mnemonic.
    m_pPresets[FileInclude]->setText(tr("&Presets..."));
    auto* buttons = new QHBoxLayout;
    m_pIncludeAll = new QPushButton(tr("Include &All"), this);
    m_pExcludeFolders = new QPushButton(tr("Exclude A&ll Folders"), this);
    m_pMore = new QPushButton(tr("&More Filters..."), this);
    m_pIncludeAll->setObjectName(QStringLiteral("IncludeAll"));
    m_pExcludeFolders->setObjectName(QStringLiteral("ExcludeAllFolders"));
    m_pMore->setObjectName(QStringLiteral("MoreFilters"));
    connect(m_pIncludeAll, &QPushButton::clicked, this,
            [this]
            {
                // Matching everything on both includes and clearing both excludes leaves nothing
                // filtered out.
                m_pPattern[FileInclude]->setEditText(QStringLiteral("*"));
                m_pPattern[FileExclude]->setEditText(QString());
                m_pPattern[FolderInclude]->setEditText(QStringLiteral("*"));
                m_pPattern[FolderExclude]->setEditText(QString());
            });
    connect(m_pExcludeFolders, &QPushButton::clicked, this,
            [this] { m_pPattern[FolderExclude]->setEditText(QStringLiteral("*")); });
    connect(m_pMore, &QPushButton::clicked, this, &CCmpFileFiltersPage::MoreFilters);
    buttons->addWidget(m_pIncludeAll);
    buttons->addWidget(m_pExcludeFolders);
    buttons->addStretch(1);
    buttons->addWidget(m_pMore);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

CComboFilters CCmpFileFiltersPage::Filters() const
{
    // Starting from m_filters keeps whatever the More Filters sheet set beyond the four patterns;
    // only those four are replaced by the box texts, encoded as UTF-8.
    CComboFilters filters = m_filters;
    for (int box = 0; box < BoxCount; ++box)
        PatternOf(filters, static_cast<Box>(box)) = m_pPattern[box]->currentText().toStdString();
    return filters;
}

void CCmpFileFiltersPage::ShowFilters()
{
    for (int box = 0; box < BoxCount; ++box)
        m_pPattern[box]->setEditText(FromUtf8(PatternOf(m_filters, static_cast<Box>(box))));
}

void CCmpFileFiltersPage::ChoosePreset(Box box)
{
    // Without a folder comparer there are no presets, and the dialog gets this empty list.
    static const std::vector<PRESET_FILE_FILTER> kNone;
    const std::vector<PRESET_FILE_FILTER>* presets = &kNone;
    if (m_sources.m_pFolders != nullptr)
    {
        const CFilterSettings& settings = m_sources.m_pFolders->m_filterSettings;
        // Listed in Box order, so indexing by box picks the matching preset list.
        const std::vector<PRESET_FILE_FILTER>* lists[BoxCount] = {
            &settings.m_fileIncludePresets, &settings.m_fileExcludePresets, &settings.m_folderIncludePresets,
            &settings.m_folderExcludePresets};
        presets = lists[box];
    }
    CFilterPickDialog dialog(*presets, m_pPattern[box]->currentText(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_pPattern[box]->setEditText(dialog.Filter());
}

void CCmpFileFiltersPage::PickNames(Box box)
{
    // Folder boxes pick folder names. Without a roots callback, the pick list gets no roots to
    // scan.
    CFilterPickDialog dialog(box >= FolderInclude, m_roots ? m_roots() : std::vector<std::string>{},
                             m_pPattern[box]->currentText(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_pPattern[box]->setEditText(dialog.Filter());
}

void CCmpFileFiltersPage::MoreFilters()
{
    // The sheet starts from the filters as shown, so unsaved edits in the boxes carry into it;
    // cancelling leaves both m_filters and the boxes unchanged.
    CFilterSheet sheet(Filters(), this);
    if (sheet.exec() != QDialog::Accepted)
        return;
    m_filters = sheet.Filters();
    ShowFilters();
}

void CCmpFileFiltersPage::ReadFrom(const CCompareParams& params)
{
    // Parameters of any other kind leave the previous m_filters in place, which are shown again
    // anyway.
    if (const auto* folder = dynamic_cast<const CFolderCompareParams*>(&params); folder != nullptr)
        m_filters = folder->m_filters;
    ShowFilters();
}

void CCmpFileFiltersPage::WriteTo(CCompareParams& params)
{
    auto* folder = dynamic_cast<CFolderCompareParams*>(&params);
    if (folder == nullptr)
        return;
    // Parameters of other kinds leave both them and m_filters untouched.
    m_filters = Filters();
    folder->m_filters = m_filters;
    // Only patterns that narrow something enter the histories: empty and "*" are skipped. The box
    // index doubles as the history index.
    if (m_sources.m_pFolders != nullptr)
        for (int box = 0; box < BoxCount; ++box)
            if (const std::string& pattern = PatternOf(m_filters, static_cast<Box>(box));
                !pattern.empty() && pattern != "*")
                m_sources.m_pFolders->AddRecentFilter(box, pattern);
}
