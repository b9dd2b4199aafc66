/*
 * Shows a checkable list of filter entries and keeps an edit line in step with the checked ones,
 * joined by semicolons. One constructor lists preset filters by name and filter. The other scans
 * the given roots on a worker thread for folder names or file extensions, and fills the list when
 * a timer sees the scan finish. The worker is stopped and joined on reject and on destruction, and
 * the edit's text is the dialog's result.
 */
#include "ui/sheets/FilterPickDialog.h"

#include "ui/QtText.h"

#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <set>

namespace
{
using ui::FromUtf8;

// Distinct without regard to case, the first spelling kept.
struct CaseLess
{
    // Compares as Qt case-insensitive strings, so a set using it keeps the spelling inserted
    // first: *.TXT then *.txt leaves *.TXT.
    bool operator()(const std::string& a, const std::string& b) const
    {
        return QString::compare(FromUtf8(a), FromUtf8(b), Qt::CaseInsensitive) < 0;
    }
};

// Runs on the worker thread and writes only found; the stop flag is checked before each entry is
// processed.
void Scan(bool folders, const std::vector<std::string>& roots, const std::atomic<bool>& stop,
          std::vector<std::string>& found)
{
    namespace fs = std::filesystem;
    std::set<std::string, CaseLess> names;
    for (const std::string& root : roots)
    {
        std::error_code error;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
        // An error opening a root or advancing ends that root's walk, and the scan moves on to the
        // next root.
        for (; !error && it != fs::recursive_directory_iterator() && !stop.load(); it.increment(error))
        {
            std::error_code kindError;
            // A failed status query counts as not a folder, and symbolic links to folders are
            // treated as files.
            const bool isFolder = it->is_directory(kindError) && !it->is_symlink(kindError);
            const fs::path& path = it->path();
            if (folders && isFolder)
                names.insert(path.filename().string());
            else if (!folders && !isFolder && path.has_extension())
                names.insert("*" + path.extension().string());
        }
    }
    // The names come out in case-insensitive sorted order.
    found.assign(names.begin(), names.end());
}

} // namespace

CFilterPickDialog::CFilterPickDialog(const std::vector<PRESET_FILE_FILTER>& presets, const QString& current,
                                     QWidget* parent)
    : QDialog(parent)
{
    Build(tr("&Select from preset filters:"), {tr("Name"), tr("Filter")}, current);
    setWindowTitle(tr("Select Filter"));
    // Blocked so the setCheckState calls below do not run UpdateEdit and replace the current text.
    const QSignalBlocker quiet(m_pList); // filling is not the user checking entries
    for (const PRESET_FILE_FILTER& preset : presets)
    {
        auto* item = new QTreeWidgetItem(m_pList, {FromUtf8(preset.m_strName), FromUtf8(preset.m_strFilter)});
        // UserRole holds the text that UpdateEdit joins; for presets this is the filter, not the
        // name.
        item->setData(0, Qt::UserRole, FromUtf8(preset.m_strFilter));
        item->setCheckState(0, Qt::Unchecked);
    }
    m_pList->resizeColumnToContents(0);
}

CFilterPickDialog::CFilterPickDialog(bool folders, const std::vector<std::string>& roots, const QString& current,
                                     QWidget* parent)
    : QDialog(parent)
{
    Build(folders ? tr("&Pick from folders in use:") : tr("&Pick from file types in use:"), {tr("Name")}, current);
    // Cleared before the thread starts, since the timer treats a set flag as a finished scan.
    m_bDone = false;
    m_worker = std::thread(
        [this, folders, roots]
        {
            // roots is captured by value, so the caller's vector may go away while the scan runs.
            Scan(folders, roots, m_bStop, m_found);
            m_bDone = true;
        });
    m_pPoll = new QTimer(this);
    m_bFolders = folders;
    // Polls every 30 ms on the dialog's thread, and touches m_found only after the worker has set
    // m_bDone.
    connect(m_pPoll, &QTimer::timeout, this, [this]
            {
                if (!m_bDone)
                    return;
                m_pPoll->stop();
                TakeFound();
            });
    m_pPoll->start(30);
}

// Joins the worker so it never runs on a destroyed dialog; a std::thread still joinable at
// destruction would end the program.
CFilterPickDialog::~CFilterPickDialog()
{
    StopWorker();
}

void CFilterPickDialog::Build(const QString& label, const QStringList& columns, const QString& current)
{
    setWindowTitle(tr("Pick Filter"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("Entries"));
    m_pList->setHeaderLabels(columns);
    m_pList->setRootIsDecorated(false);
    // A single-column list shows no header.
    m_pList->setHeaderHidden(columns.size() < 2);
    caption->setBuddy(m_pList);
    m_pEdit = new QLineEdit(current, this);
    m_pEdit->setObjectName(QStringLiteral("Result"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Reject goes through this class so the worker stops; OK uses the base accept.
    connect(buttons, &QDialogButtonBox::rejected, this, &CFilterPickDialog::reject);
    connect(m_pList, &QTreeWidget::itemChanged, this, &CFilterPickDialog::UpdateEdit);
    layout->addWidget(caption);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pEdit);
    layout->addWidget(buttons);
    resize(480, 360);
}

void CFilterPickDialog::TakeFound()
{
    // The worker has already set m_bDone, so this join only reaps the finished thread.
    if (m_worker.joinable())
        m_worker.join();
    const QSignalBlocker quiet(m_pList);
    const QIcon icon = QFileIconProvider().icon(m_bFolders ? QFileIconProvider::Folder : QFileIconProvider::File);
    for (const std::string& name : m_found)
    {
        auto* item = new QTreeWidgetItem(m_pList, {FromUtf8(name)});
        item->setIcon(0, icon);
        item->setData(0, Qt::UserRole, FromUtf8(name));
        item->setCheckState(0, Qt::Unchecked);
    }
}

void CFilterPickDialog::UpdateEdit()
{
    QStringList checked;
    // Rebuilds the whole text from the checked entries in list order, e.g. *.cpp and *.h give
    // *.cpp;*.h; unchecking all entries empties the edit.
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = m_pList->topLevelItem(i); item->checkState(0) == Qt::Checked)
            checked << item->data(0, Qt::UserRole).toString();
    m_pEdit->setText(checked.join(QLatin1Char(';')));
}

// The edit can be typed into, so the result may differ from the checked entries.
QString CFilterPickDialog::Filter() const
{
    return m_pEdit->text();
}

void CFilterPickDialog::StopWorker()
{
    // A second call finds the thread no longer joinable and only sets the flag.
    m_bStop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CFilterPickDialog::reject()
{
    // Closing while the worker runs stops it first, so it never writes into a closed dialog.
    StopWorker();
    QDialog::reject();
}
