#pragma once

#include "foldercompare/FolderCompareCells.h"

#include <QAbstractTableModel>
#include <QColor>

#include <array>
#include <cstdint>
#include <unordered_map>

class CFolderCompareColors;
class CFolderCompareDoc;

// The palette colour of a folder comparison entry (stored as 0x00BBGGRR); no colour for index -1.
QColor FolderPaletteColor(const CFolderCompareColors& colors, int index);
// A colour stored as 0x00BBGGRR.
QColor FolderColor(std::uint32_t bgr);
// What the colours of the rows, the texts and the map mean, as a tooltip table in `colors`.
QString FolderColourLegend(const CFolderCompareColors& colors);
// A name as one line: control characters (a newline in a file name) show as their pictures.
QString FolderDisplayName(const QString& name);

// One side of the document's rows as a flat table: the tree is drawn by the pane itself from the
// level and expansion of each row. The texts and colours of a row are made when a row is first
// asked for, so a long list costs only what is shown.
class CFolderCompareModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role
    {
        LevelRole = Qt::UserRole + 1,
        HasChildrenRole,
        ExpandedRole,
        FolderRole,
        PresentRole
    };

    // `colors` is the palette the rows are painted in; it must outlive the model.
    CFolderCompareModel(CFolderCompareDoc& document, const CFolderCompareColors& colors, int side,
                        QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The folder columns, and for a project comparison its Path column after them.
    static constexpr int kMaxColumns = FOLDER_COLUMN_COUNT + 1;

    int GetSide() const { return m_nSide; }
    void SetSide(int side);
    // The rows changed: everything is asked again.
    void ResetRows();
    // The same rows show new values.
    void RefreshRows();
    // How many rows have had their texts made so far.
    std::size_t CachedRowCount() const { return m_cache.size(); }

private:
    struct ROW_CACHE
    {
        std::array<QString, kMaxColumns> m_texts;
        std::array<int, kMaxColumns> m_cellColours{};
        int m_nRowColour = -1;
        bool m_bFolder = false;
        bool m_bPresent = false;
        bool m_bError = false;
        QString m_errorText;
    };
    const ROW_CACHE& Cached(int row) const;

    CFolderCompareDoc& m_doc;
    const CFolderCompareColors& m_colors;
    int m_nSide;
    int m_nColumns;
    mutable std::unordered_map<int, ROW_CACHE> m_cache;
};
