/*
 * Builds the bar above one pane of a folder or project comparison and moves that side's root on
 * request. The constructor lays out an editable history box, three tool buttons and two hidden
 * marks, and wires Go to the Go button, to Return and to picking a history entry.
 * UpdateFromDocument rebuilds everything shown from the document, and each refused change calls it
 * so the box shows the document's path again. Go, Browse and UpOneLevel all end in ChangeSide,
 * which does nothing while a comparison runs. In a project comparison, Go and Browse check the
 * path through GoToProject instead of requiring a folder.
 */
#include "ui/foldercompare/PathBar.h"

#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderComparer.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "platform/PathKind.h"
#include "ui/QtText.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <filesystem>

namespace
{
// Looks up `text` in the FolderCompare context, the same context the QT_TRANSLATE_NOOP marks below
// register the tooltips under.
QString Tr(const char* text)
{
    return QCoreApplication::translate("FolderCompare", text);
}
} // namespace

std::string NotAFolderText(const std::string& path, const std::string& reason)
{
    return "Cannot compare " + path + ": " + reason + ".\nThe folder shown stays as it was.";
}

CPathBar::CPathBar(CFolderCompareDoc& document, const CFolderComparer& comparer, int side, QWidget* parent)
    : QWidget(parent), m_doc(document), m_comparer(comparer), m_nSide(side)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->setSpacing(3);

    m_pPath = new QComboBox(this);
    m_pPath->setEditable(true);
    // Typed paths are not appended to the list, so it holds only the history that
    // UpdateFromDocument fills in.
    m_pPath->setInsertPolicy(QComboBox::NoInsert);
    m_pPath->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pPath->setMinimumContentsLength(10);
    m_pPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_pPath, 1);

    auto makeButton = [this, layout](QStyle::StandardPixmap icon, const char* tip, const char* name) {
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(Tr(tip));
        button->setAutoRaise(true);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
        return button;
    };
    m_pGo = makeButton(QStyle::SP_ArrowForward, QT_TRANSLATE_NOOP("FolderCompare", "Go"), "go");
    m_pBrowse = makeButton(QStyle::SP_DirOpenIcon, QT_TRANSLATE_NOOP("FolderCompare", "Browse"), "browse");
    m_pUp = makeButton(QStyle::SP_FileDialogToParent, QT_TRANSLATE_NOOP("FolderCompare", "Up One Level"), "upOneLevel");

    m_pReadOnly = new QLabel(QCoreApplication::translate("FolderCompare", "Read-only"), this);
    m_pReadOnly->setObjectName("readOnly");
    m_pReadOnly->setToolTip(QCoreApplication::translate("FolderCompare", "This side is read-only"));
    m_pReadOnly->setStyleSheet("QLabel { color: palette(dark); padding: 0 4px; }");
    m_pReadOnly->hide();
    layout->addWidget(m_pReadOnly);

    m_pQuickMerge = new QLabel(QCoreApplication::translate("FolderCompare", "Quick merge"), this);
    m_pQuickMerge->setObjectName("quickMerge");
    m_pQuickMerge->setToolTip(QCoreApplication::translate(
        "FolderCompare", "Quick Merge Mode is on: Left and Right copy the focused item, Up and Down go to the differences"));
    m_pQuickMerge->setStyleSheet("QLabel { color: palette(highlighted-text); background: palette(highlight); padding: 0 4px; }");
    m_pQuickMerge->hide();
    layout->addWidget(m_pQuickMerge);

    connect(m_pGo, &QToolButton::clicked, this, [this] { Go(); });
    connect(m_pBrowse, &QToolButton::clicked, this, [this] { Browse(); });
    connect(m_pUp, &QToolButton::clicked, this, [this] { UpOneLevel(); });
    connect(m_pPath->lineEdit(), &QLineEdit::returnPressed, this, [this] { Go(); });
    // activated fires on a user's pick from the list, so choosing a history entry goes there at
    // once.
    connect(m_pPath, &QComboBox::activated, this, [this](int) { Go(); });
}

void CPathBar::SetSide(int side)
{
    m_nSide = side;
    UpdateFromDocument();
}

void CPathBar::UpdateFromDocument()
{
    const CFolderCompareParams* params = m_doc.GetFolderParams();
    const QString path = params != nullptr ? ui::PathText(params->m_objects[static_cast<std::size_t>(m_nSide)].m_strPath) : QString();
    // Blocks the box's signals while it is cleared and refilled, so rebuilding the list does not
    // reach the connections made in the constructor.
    const QSignalBlocker blocker(m_pPath);
    m_pPath->clear();
    // A folder that is gone is no help: the history offers only what can be compared.
    if (IsProjectComparison(m_doc))
        for (const std::string& recent : RecentProjectFiles(m_nSide))
            m_pPath->addItem(ui::PathText(recent));
    else
        for (const std::string& recent : m_comparer.RecentFolders(m_nSide).Items())
            if (platform::StatPath(recent).IsFolder())
                m_pPath->addItem(ui::PathText(recent));
    m_pPath->setEditText(path);
    m_pPath->setToolTip(path);
    // The mark appears only while the document has a root item, and then only for a side it
    // reports as read-only.
    const bool readOnly = m_doc.GetRootItem() != nullptr && m_doc.IsSideReadOnly(m_nSide);
    m_pReadOnly->setVisible(readOnly);
    m_pQuickMerge->setVisible(m_doc.IsQuickMergeMode());
    // Up needs a part below the root: "/" or "C:\" has none and disables the button, while "/home"
    // enables it.
    m_pUp->setEnabled(!path.isEmpty() && std::filesystem::path(ui::PathBytes(path)).has_relative_path());
    // The folder above a project file is no project.
    m_pUp->setVisible(!IsProjectComparison(m_doc));
}

QString CPathBar::GetPathText() const
{
    return m_pPath->currentText();
}

void CPathBar::SetPathText(const QString& text)
{
    m_pPath->setEditText(text);
}

bool CPathBar::IsReadOnlyShown() const
{
    return !m_pReadOnly->isHidden();
}

bool CPathBar::IsQuickMergeShown() const
{
    return !m_pQuickMerge->isHidden();
}

bool CPathBar::ChangeSide(const std::string& path)
{
    if (m_doc.IsRunning())
        return false;
    // Side 0 passes the path as the first argument and any other side as the second; the null
    // argument leaves the other side unchanged.
    return m_nSide == 0 ? m_doc.ChangeFolders(&path, nullptr) : m_doc.ChangeFolders(nullptr, &path);
}

bool CPathBar::Go()
{
    const std::string path = ui::PathBytes(GetPathText().trimmed());
    if (path.empty())
        return false;
    if (IsProjectComparison(m_doc))
        return GoToProject(path);
    // While a comparison runs, the check and its message are skipped; ChangeSide then refuses and
    // the box is reset below.
    if (const platform::PathStatus at = platform::StatPath(path); !at.IsFolder() && !m_doc.IsRunning())
    {
        // A path that exists but is a file gets "not a folder"; a missing path gets the status's
        // own reason.
        const std::string reason = at.Exists() ? "not a folder" : at.Reason();
        CFrameworkApp::App().UI().MessageBox(NotAFolderText(path, reason), MB_OK | MB_ICONWARNING);
        // Puts the document's path back in the box in place of the refused text.
        UpdateFromDocument();
        return false;
    }
    const bool changed = ChangeSide(path);
    if (!changed)
        UpdateFromDocument();
    return changed;
}

bool CPathBar::GoToProject(const std::string& path)
{
    // As in Go, a running comparison skips the message and ChangeSide refuses instead.
    if (const std::string reason = WhyNotAProject(path); !reason.empty() && !m_doc.IsRunning())
    {
        CFrameworkApp::App().UI().MessageBox(NotAProjectText(path, reason), MB_OK | MB_ICONWARNING);
        UpdateFromDocument();
        return false;
    }
    const bool changed = ChangeSide(path);
    if (!changed)
        UpdateFromDocument();
    return changed;
}

void CPathBar::Browse()
{
    const QString start = GetPathText();
    if (IsProjectComparison(m_doc))
    {
        // The chooser offers every file too: what is chosen is checked as a typed path is.
        if (const std::string chosen = ChooseProjectFile(ui::PathBytes(start)); !chosen.empty())
            GoToProject(chosen);
        return;
    }
    // An empty result means the dialog was cancelled.
    const QString chosen = QFileDialog::getExistingDirectory(this, QCoreApplication::translate("FolderCompare", "Select Folder"), start);
    if (chosen.isEmpty())
        return;
    const CFolderCompareParams* params = m_doc.GetFolderParams();
    const std::string current = params != nullptr ? params->m_objects[static_cast<std::size_t>(m_nSide)].m_strPath : std::string();
    // Paths compare exactly here, so a change of case only is a change.
    if (ui::PathBytes(chosen) != current)
        ChangeSide(ui::PathBytes(chosen));
}

bool CPathBar::UpOneLevel()
{
    const CFolderCompareParams* params = m_doc.GetFolderParams();
    if (params == nullptr)
        return false;
    std::filesystem::path path(params->m_objects[static_cast<std::size_t>(m_nSide)].m_strPath);
    // Example: "/a/b/" has an empty filename, so it becomes "/a/b", whose parent "/a" becomes the
    // new root.
    while (path.has_relative_path() && !path.has_filename())
        path = path.parent_path(); // a trailing separator names the same folder
    // A bare root such as "/" has no parent to go to.
    if (!path.has_relative_path())
        return false;
    return ChangeSide(path.parent_path().string());
}
