/*
 * Turns one side of a folder or project comparison into a flat Qt table and supplies the colour
 * and name helpers that the panes, map and tooltips share. The model reads row structure (level,
 * children, expansion) from the document on every call, but builds each row's texts, colours and
 * flags only the first time the row is asked for, and keeps them in a mutable per-row cache.
 * ResetRows drops the cache inside a model reset for when rows change; RefreshRows drops it and
 * signals dataChanged for when only the values change. Palette indices of -1 or less mean "no
 * colour", and the error colours are taken from fixed constants rather than the palette.
 */
#include "ui/foldercompare/FolderCompareModel.h"

#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareColors.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QBrush>
#include <QCoreApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QStyle>

namespace
{

// The column titles of the core, for the translation tools.
[[maybe_unused]] constexpr const char* kColumnTitleTexts[] = {
    QT_TRANSLATE_NOOP("FolderCompare", "Name"),    QT_TRANSLATE_NOOP("FolderCompare", "Size"),
    QT_TRANSLATE_NOOP("FolderCompare", "Modified"), QT_TRANSLATE_NOOP("FolderCompare", "Ext"),
    QT_TRANSLATE_NOOP("FolderCompare", "Attr"),    QT_TRANSLATE_NOOP("FolderCompare", "Version"),
    QT_TRANSLATE_NOOP("FolderCompare", "CRC"),     QT_TRANSLATE_NOOP("FolderCompare", "Type")};

const QIcon& ShellIcon(bool folder)
{
    // Function statics, so the provider and both icons are built on the first call and shared by
    // every pane and row afterwards.
    static QFileIconProvider provider;
    static const QIcon folderIcon = provider.icon(QFileIconProvider::Folder);
    static const QIcon fileIcon = provider.icon(QFileIconProvider::File);
    return folder ? folderIcon : fileIcon;
}

} // namespace

// Unpacks the low three bytes from red upward: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
// The top byte is ignored.
QColor FolderColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QColor FolderPaletteColor(const CFolderCompareColors& colors, int index)
{
    // A negative index returns an invalid QColor, which callers treat as "paint nothing".
    if (index < 0)
        return {};
    return FolderColor(colors.GetColor(index));
}

QString FolderColourLegend(const CFolderCompareColors& colors)
{
    // A legend row is either a background swatch or, when m_bText is set, the palette colour used
    // as text colour on a sample word.
    struct ENTRY
    {
        int m_nIndex; // palette entry; -1 the error colour, -2 the window colour
        bool m_bText;
        const char* m_text;
    };
    static constexpr ENTRY kEntries[] = {
        {-2, false, QT_TRANSLATE_NOOP("FolderCompare", "Identical")},
        {3, false, QT_TRANSLATE_NOOP("FolderCompare", "Different")},
        {7, false, QT_TRANSLATE_NOOP("FolderCompare", "Only on this side")},
        {8, false, QT_TRANSLATE_NOOP("FolderCompare", "Missing on this side")},
        {1, false, QT_TRANSLATE_NOOP("FolderCompare", "Not compared yet")},
        {2, false, QT_TRANSLATE_NOOP("FolderCompare", "The same file or folder on both sides")},
        {10, false, QT_TRANSLATE_NOOP("FolderCompare", "No longer on disk")},
        {-1, false, QT_TRANSLATE_NOOP("FolderCompare", "Could not be compared: the row's tooltip says why")},
        {6, true, QT_TRANSLATE_NOOP("FolderCompare", "Text: the newer, larger or higher value")},
        {4, true, QT_TRANSLATE_NOOP("FolderCompare", "Text: the value that differs")},
    };
    QString html = QStringLiteral("<b>%1</b><table cellspacing=\"3\">").arg(QCoreApplication::translate("FolderCompare", "Colours"));
    for (const ENTRY& entry : kEntries)
    {
        // The two negative markers are resolved here because FolderPaletteColor would return no
        // colour for them: -1 takes the fixed error background and -2 takes palette entry 0.
        const QColor colour = entry.m_nIndex == -1   ? FolderColor(CFolderCompareColors::kErrorBackground)
                              : entry.m_nIndex == -2 ? FolderColor(colors.GetColor(0))
                                                     : FolderPaletteColor(colors, entry.m_nIndex);
        const QString swatch = entry.m_bText
                                   ? QStringLiteral("<td style=\"color:%1\"><b>Abc</b></td>").arg(colour.name())
                                   : QStringLiteral("<td style=\"background-color:%1; border: 1px solid gray\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>").arg(colour.name());
        html += QStringLiteral("<tr>%1<td>%2</td></tr>").arg(swatch, QCoreApplication::translate("FolderCompare", entry.m_text));
    }
    return html + QStringLiteral("</table>");
}

QString FolderDisplayName(const QString& name)
{
    QString shown = name;
    // Only C0 controls and DEL are replaced. A newline (0x0A) becomes U+240A, so a name always
    // stays on one line of the list.
    for (QChar& c : shown)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode()); // the Control Pictures block
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    return shown;
}

CFolderCompareModel::CFolderCompareModel(CFolderCompareDoc& document, const CFolderCompareColors& colors,
                                         int side, QObject* parent)
    : QAbstractTableModel(parent), m_doc(document), m_colors(colors), m_nSide(side),
      m_nColumns(document.GetType() == COMPARE_TYPE_PROJECT ? kMaxColumns : FOLDER_COLUMN_COUNT)
{
}
int CFolderCompareModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children, so any valid parent has no rows.
    return parent.isValid() ? 0 : m_doc.GetRows().GetRowCount();
}

int CFolderCompareModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_nColumns;
}

// Returns a reference into the unordered_map. Inserting other rows does not invalidate it, because
// references to unordered_map elements survive rehashing, so data() may call Cached several times
// for one answer.
const CFolderCompareModel::ROW_CACHE& CFolderCompareModel::Cached(int row) const
{
    auto found = m_cache.find(row);
    if (found != m_cache.end())
        return found->second;
    ROW_CACHE entry;
    // A row with no item still gets a cached default entry: empty texts, no colours, not present,
    // no error.
    if (CFolderCompareItem* item = m_doc.GetRows().GetRowItem(row); item != nullptr)
    {
        // Both text functions fill the folder columns. For a project row the Path text is added
        // separately below, so only the first FOLDER_COLUMN_COUNT entries are copied here.
        const auto texts = m_nColumns > FOLDER_COLUMN_COUNT ? ProjectRowTexts(*item, m_nSide) : FolderRowTexts(*item, m_nSide);
        for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
            entry.m_texts[static_cast<std::size_t>(column)] = QString::fromStdString(texts[static_cast<std::size_t>(column)]);
        const CFolderCompareParams* params = m_doc.GetFolderParams();
        // Without folder parameters the methods are 0, and the cell colours are worked out as if
        // no comparison method were chosen.
        const std::uint32_t methods = params != nullptr ? params->m_dwMethods : 0;
        for (int column = 0; column < FOLDER_COLUMN_COUNT; ++column)
            entry.m_cellColours[static_cast<std::size_t>(column)] = FolderCellColourIndex(*item, m_nSide, column, methods);
        if (m_nColumns > FOLDER_COLUMN_COUNT)
        {
            entry.m_texts[PROJECT_COLUMN_PATH] = ui::PathText(ProjectPathText(*item, m_nSide));
            // The Path cell never gets a text colour of its own.
            entry.m_cellColours[PROJECT_COLUMN_PATH] = -1;
        }
        entry.m_nRowColour = FolderRowColourIndex(*item, m_nSide);
        entry.m_bFolder = item->IsFolder();
        entry.m_bPresent = item->HasSide(m_nSide);
        // Control characters are replaced only in the Name column, after the raw texts have been
        // copied.
        entry.m_texts[FOLDER_COLUMN_NAME] = FolderDisplayName(entry.m_texts[FOLDER_COLUMN_NAME]);
        entry.m_bError = item->IsError();
        if (entry.m_bError)
            entry.m_errorText = QString::fromStdString(item->GetErrorText());
    }
    return m_cache.emplace(row, std::move(entry)).first->second;
}

QVariant CFolderCompareModel::data(const QModelIndex& index, int role) const
{
    // Rows past the document's current count get no data, even when a view asks for them before a
    // reset reaches it.
    if (!index.isValid() || index.row() >= m_doc.GetRows().GetRowCount())
        return {};
    const int column = index.column();
    switch (role)
    {
    case Qt::DisplayRole:
        return Cached(index.row()).m_texts[static_cast<std::size_t>(column)];
    case Qt::ToolTipRole:
        // Why an item could not be compared is the first thing to tell about it.
        if (Cached(index.row()).m_bError)
            return Cached(index.row()).m_errorText;
        // Without an error, the tooltip repeats the cell's own text, which shows names cut off by
        // a narrow column.
        return Cached(index.row()).m_texts[static_cast<std::size_t>(column)];
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsFolderColumnRightAligned(column) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::BackgroundRole:
        // The error background overrides the row's palette colour. A row colour of -1 returns no
        // brush, which leaves the view's default background.
        if (Cached(index.row()).m_bError)
            return QBrush(FolderColor(CFolderCompareColors::kErrorBackground));
        if (const int colour = Cached(index.row()).m_nRowColour; colour >= 0)
            return QBrush(FolderPaletteColor(m_colors, colour));
        return {};
    case Qt::ForegroundRole:
        // The error text colour applies only on a side where the object exists. The empty side of
        // an error row keeps its cell colours.
        if (Cached(index.row()).m_bError && Cached(index.row()).m_bPresent)
            return QBrush(FolderColor(CFolderCompareColors::kErrorText));
        if (const int colour = Cached(index.row()).m_cellColours[static_cast<std::size_t>(column)]; colour >= 0)
            return QBrush(FolderPaletteColor(m_colors, colour));
        return {};
    case Qt::DecorationRole:
        // On a present side, the warning icon takes the place of the file or folder icon. An
        // absent side shows no icon.
        if (column == FOLDER_COLUMN_NAME && Cached(index.row()).m_bError && Cached(index.row()).m_bPresent)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        if (column == FOLDER_COLUMN_NAME && Cached(index.row()).m_bPresent)
            return ShellIcon(Cached(index.row()).m_bFolder);
        return {};
    case LevelRole:
        // Level and expansion come from the document's rows on every call, not from the cache, so
        // RefreshRows is enough when only these change.
        return m_doc.GetRows().GetRow(index.row()).m_nLevel;
    case HasChildrenRole:
        // A side without its object shows an empty row, expand button included.
        return m_doc.GetRows().GetRow(index.row()).m_bHasChildren && Cached(index.row()).m_bPresent;
    case ExpandedRole:
        return m_doc.GetRows().GetRow(index.row()).m_bExpanded;
    case FolderRole:
        return Cached(index.row()).m_bFolder;
    case PresentRole:
        return Cached(index.row()).m_bPresent;
    default:
        return {};
    }
}

QVariant CFolderCompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_nColumns)
        return {};
    // The Path title is handled before the table lookup, so kFolderColumnTitles is only indexed
    // for the folder columns.
    if (role == Qt::DisplayRole && section == PROJECT_COLUMN_PATH)
        return QCoreApplication::translate("FolderCompare", "Path");
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("FolderCompare", kFolderColumnTitles[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (IsFolderColumnRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

void CFolderCompareModel::SetSide(int side)
{
    m_nSide = side;
    // Switching sides changes every text and colour, so the whole model is reset, not just
    // refreshed.
    ResetRows();
}

void CFolderCompareModel::ResetRows()
{
    // The cache is cleared between begin and end, so no view can read old entries while the row
    // count changes.
    beginResetModel();
    m_cache.clear();
    endResetModel();
}

void CFolderCompareModel::RefreshRows()
{
    m_cache.clear();
    // With no rows, index(-1, …) would be invalid, so no signal is sent. Otherwise the whole table
    // is reported changed while selection and scrolling stay as they are.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, m_nColumns - 1));
}
