#pragma once

#include "filesystem/FilterRecords.h"

#include <QDialog>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class QLineEdit;
class QTimer;
class QTreeWidget;

// "Pick Filter": the user checks preset filters, or file types or folder names found under the two
// comparison roots; the checked entries joined with ";" are the result.
class CFilterPickDialog : public QDialog
{
    Q_OBJECT

public:
    // Preset mode: one of the four preset lists.
    CFilterPickDialog(const std::vector<PRESET_FILE_FILTER>& presets, const QString& current, QWidget* parent = nullptr);
    // Pick mode: a worker lists every extension ("*.c") or folder name under both roots.
    CFilterPickDialog(bool folders, const std::vector<std::string>& roots, const QString& current,
                      QWidget* parent = nullptr);
    ~CFilterPickDialog() override;

    QString Filter() const;
    QTreeWidget* List() const { return m_pList; }
    // Whether the worker of pick mode has finished.
    bool IsScanDone() const { return m_bDone.load(); }

    void reject() override;

private:
    void Build(const QString& label, const QStringList& columns, const QString& current);
    void UpdateEdit();
    void TakeFound();
    void StopWorker();

    QTreeWidget* m_pList = nullptr;
    QLineEdit* m_pEdit = nullptr;
    QTimer* m_pPoll = nullptr;
    std::thread m_worker;
    bool m_bFolders = false;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bDone{true};
    std::vector<std::string> m_found; // written by the worker, read once it is done
};
