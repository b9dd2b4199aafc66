/*
 * Presents a vector of SYNC_ENTRY owned elsewhere as a flat, one-column list of checkable rows,
 * headed by a path string. The model keeps only a pointer, so each read and each check toggle go
 * straight to the entries. m_onChecked lets the owner refresh whatever it derives from the checks.
 */
#include "ui/fileops/SyncPlanModel.h"

#include "ui/QtText.h"

#include <QFileIconProvider>

void CSyncPlanModel::SetEntries(std::vector<SYNC_ENTRY>* entries, const QString& header)
{
    // A reset rather than row inserts or removals, because the whole vector is swapped: views must
    // drop every index into the old one before the pointer changes.
    beginResetModel();
    m_pEntries = entries;
    m_header = header;
    endResetModel();
    // The header is announced separately so that a view repaints the new root path.
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int CSyncPlanModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children, so any valid parent yields 0. A null vector shows as empty.
    return parent.isValid() || m_pEntries == nullptr ? 0 : static_cast<int>(m_pEntries->size());
}

QVariant CSyncPlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_pEntries == nullptr || index.row() >= rowCount())
        return {};
    const SYNC_ENTRY& entry = (*m_pEntries)[static_cast<std::size_t>(index.row())];
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ui::PathText(entry.m_strPath);
    case Qt::CheckStateRole:
        return entry.m_bChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
        // One generic file icon, made on first use and shared by every row, so no per-path icon
        // lookup happens.
        static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::File);
        return icon;
    }
    default:
        return {};
    }
}

bool CSyncPlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || m_pEntries == nullptr || index.row() >= rowCount())
        return false;
    SYNC_ENTRY& entry = (*m_pEntries)[static_cast<std::size_t>(index.row())];
    // Anything but Checked, PartiallyChecked included, unchecks the entry.
    entry.m_bChecked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Runs after dataChanged, so the callback sees the entry already updated.
    if (m_onChecked)
        m_onChecked();
    return true;
}

Qt::ItemFlags CSyncPlanModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QVariant CSyncPlanModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_header;
    return {};
}
