#pragma once

#include "fileops/SyncPlan.h"

#include <QAbstractListModel>

#include <functional>
#include <vector>

// One list of a synchronisation plan, shown as checkable rows headed by that side's root path.
// The rows are the plan's own entries, so a plan of 100,000 files costs no widget per row, and
// checking a row checks its entry.
class CSyncPlanModel : public QAbstractListModel
{
public:
    explicit CSyncPlanModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // Shows `entries` (null for none); they must stay where they are while shown.
    void SetEntries(std::vector<SYNC_ENTRY>* entries, const QString& header);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Called after a row was checked or unchecked.
    std::function<void()> m_onChecked;

private:
    std::vector<SYNC_ENTRY>* m_pEntries = nullptr;
    QString m_header;
};
