/*
 * Builds the confirmation dialog of a file operation and writes the user's choices back into it.
 * The form is picked by the operation's dynamic type (rename, new folder, set time, set
 * attributes, copy to folder, compare contents) or, failing those, by its kind (delete, copy,
 * move). Each branch adds its widgets to the action group of one shared CConfirmDialog and
 * installs an accept callback. That callback copies the widget state into the operation only when
 * OK is pressed, and it can refuse with a warning that keeps the dialog open. All widgets are
 * parented to the dialog or its groups, so they are destroyed with the dialog when
 * ConfirmFileOperation returns.
 */
#include "ui/fileops/FileOperationDialogs.h"

#include "fileops/FileOperation.h"
#include "fileops/ItemOperations.h"
#include "fileops/SyncPlan.h"
#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareDoc.h"
#include "platform/FileSystemEntry.h"
#include "platform/ShellFileOperation.h"
#include "ui/QtText.h"
#include "ui/foldercompare/ProjectSidePaths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// All strings here use the "FileOperations" translation context, the same context the progress and
// command code use for their messages.
QString Tr(const char* text)
{
    return QCoreApplication::translate("FileOperations", text);
}

// Gives the root item's path on a side, or an empty string when there is no root or the root lacks
// that side. The two paths become the column headings of the selection list.
std::string RootPath(const CFolderCompareDoc& document, int side)
{
    const CFolderCompareItem* root = document.GetRootItem();
    return root != nullptr && root->GetSide(side) != nullptr ? root->GetSide(side)->GetPath() : std::string();
}

// The "Selection" group: the items with their names on each side, and the counts per side.
QGroupBox* SelectionGroup(const CFileOperation& operation, const CFolderCompareDoc& document, QWidget* parent)
{
    auto* group = new QGroupBox(Tr("Selection"), parent);
    auto* layout = new QGridLayout(group);
    auto* list = new QTreeWidget(group);
    list->setObjectName("selectionList");
    list->setRootIsDecorated(false);
    list->setHeaderLabels({ui::PathText(RootPath(document, 0)), ui::PathText(RootPath(document, 1))});
    // A project's files are wherever it lists them: each side's own path says which file it is.
    const bool project = IsProjectComparison(document);
    // Adds one row per selected item, with a column for each side. A side the item lacks leaves
    // its cell empty, and outside a project both cells show the same path relative to the root.
    for (const CFolderCompareItem* item : operation.m_items)
    {
        auto* row = new QTreeWidgetItem(list);
        for (int side = 0; side < 2; ++side)
            if (item->HasSide(side))
                row->setText(side, ui::PathText(project ? item->GetSide(side)->GetPath() : ItemRelativePath(*item)));
    }
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    list->setMinimumHeight(120);
    layout->addWidget(list, 0, 0, 1, 2);
    // Row 1 of the grid puts the per-side count from CountSelection under each column.
    for (int side = 0; side < 2; ++side)
        layout->addWidget(new QLabel(ui::FromUtf8(CountSelection(operation.m_items, side)), group), 1, side);
    return group;
}

// The copy form offers its empty-folder option only when this finds at least one folder among the
// selected items.
bool HasFolders(const CFileOperation& operation)
{
    for (const CFolderCompareItem* item : operation.m_items)
        if (item->IsFolderItem())
            return true;
    return false;
}

// Two radio buttons "&Left Side" / "&Right Side" with `side` checked.
QButtonGroup* SideRadios(QWidget* parent, QLayout* layout, int side, const char* left = "&Left Side",
                         const char* right = "&Right Side")
{
    auto* group = new QButtonGroup(parent);
    for (int index = 0; index < 2; ++index)
    {
        auto* button = new QRadioButton(Tr(index == 0 ? left : right), parent);
        button->setObjectName(index == 0 ? "leftRadio" : "rightRadio");
        group->addButton(button, index);
        layout->addWidget(button);
    }
    // Any value but 0 checks the second button, so with side 1 the button with id 1 starts
    // checked. The checked id is later read back with checkedId().
    group->button(side == 0 ? 0 : 1)->setChecked(true);
    return group;
}

struct SIDE_BOXES
{
    QCheckBox* left;
    QCheckBox* right;
    // Combines the two boxes into a side mask. A result of 0 means neither side is chosen, and
    // every callback that uses these boxes refuses that.
    int Mask() const { return (left->isChecked() ? SIDE_MASK_LEFT : 0) | (right->isChecked() ? SIDE_MASK_RIGHT : 0); }
};

// Creates the two side boxes, left first, checked from the bits of `mask`, and adds them to
// `layout` in that order.
SIDE_BOXES SideChecks(QWidget* parent, QLayout* layout, int mask, const QString& left, const QString& right)
{
    SIDE_BOXES boxes{new QCheckBox(left, parent), new QCheckBox(right, parent)};
    boxes.left->setObjectName("leftSide");
    boxes.right->setObjectName("rightSide");
    boxes.left->setChecked((mask & SIDE_MASK_LEFT) != 0);
    boxes.right->setChecked((mask & SIDE_MASK_RIGHT) != 0);
    layout->addWidget(boxes.left);
    layout->addWidget(boxes.right);
    return boxes;
}

// The dialog frame shared by all: caption, selection group, an action group, OK and Cancel. `accept`
// checks the choices and stores them; a false answer keeps the dialog open.
class CConfirmDialog : public QDialog
{
public:
    CConfirmDialog(const QString& caption, QWidget* parent) : QDialog(parent)
    {
        setObjectName("fileOperationDialog");
        setWindowTitle(caption);
        m_pLayout = new QVBoxLayout(this);
    }
    QVBoxLayout* m_pLayout;
    std::function<bool()> m_accept;

    // The buttons are added last, so they sit below whatever the caller laid out before calling
    // Run. The result is true only when the dialog ended accepted.
    bool Run()
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        m_pLayout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            // An empty callback counts as approval. A false answer from the callback skips
            // accept(), so the dialog stays open.
            if (!m_accept || m_accept())
                accept();
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        return exec() == QDialog::Accepted;
    }
};

// Returns false so that an accept callback can `return Refuse(...)`, which shows the reason and
// keeps the dialog open in one step.
bool Refuse(QWidget* parent, const std::string& why)
{
    QMessageBox::warning(parent, Tr("File Operations"), ui::FromUtf8(why));
    return false;
}

} // namespace

bool ConfirmFileOperation(CFileOperation& operation, const CFolderCompareDoc& document, QWidget* parent)
{
    // The dialog lives on the stack. Callbacks capture it and `operation` by reference, which is
    // valid because they run only inside Run(), before this function returns.
    CConfirmDialog dialog(ui::FromUtf8(operation.GetTitle(false)), parent);
    auto* action = new QGroupBox(Tr("Action"), &dialog);
    auto* actionLayout = new QVBoxLayout(action);
    // A new-folder operation's single item is the folder to create in, not a selection, so it gets
    // no selection list.
    const bool listsSelection = dynamic_cast<CNewFolder*>(&operation) == nullptr;
    if (listsSelection)
        dialog.m_pLayout->addWidget(SelectionGroup(operation, document, &dialog));
    dialog.m_pLayout->addWidget(action);

    if (auto* rename = dynamic_cast<CRename*>(&operation))
    {
        auto* label = new QLabel(Tr("&New Name:"), action);
        actionLayout->addWidget(label);
        auto* name = new QLineEdit(action);
        label->setBuddy(name);
        name->setObjectName("newName");
        // Only the first item's name fills the field. An empty item list leaves the field blank.
        const CFolderCompareItem* item = operation.m_items.empty() ? nullptr : operation.m_items.front();
        if (item != nullptr)
            name->setText(ui::PathText(item->GetName()));
        actionLayout->addWidget(name);
        const SIDE_BOXES sides = SideChecks(action, actionLayout, operation.m_nSides, Tr("&Left Side:"), Tr("&Right Side"));
        // The new name is written into the operation before CheckNewName sees it. A refused name
        // returns before the side mask is read.
        dialog.m_accept = [&, name, sides] {
            rename->m_strNewName = ui::PathBytes(name->text());
            if (const std::string why = CheckNewName(rename->m_strNewName); !why.empty())
                return Refuse(&dialog, why);
            if ((rename->m_nSides = sides.Mask()) == 0)
                return Refuse(&dialog, "Please choose a side.");
            return true;
        };
        return dialog.Run();
    }
    if (auto* folder = dynamic_cast<CNewFolder*>(&operation))
    {
        auto* label = new QLabel(Tr("&Create Folder:"), action);
        actionLayout->addWidget(label);
        auto* name = new QLineEdit(action);
        label->setBuddy(name);
        name->setObjectName("folderName");
        actionLayout->addWidget(name);
        const CFolderCompareItem* item = operation.m_items.empty() ? nullptr : operation.m_items.front();
        // Each side's box shows the target folder's path on that side, or nothing after the label
        // when the folder lacks that side.
        auto pathOf = [item](int side) {
            return item != nullptr && item->HasSide(side) ? ui::PathText(item->GetSide(side)->GetPath()) : QString();
        };
        const SIDE_BOXES sides = SideChecks(action, actionLayout, operation.m_nSides,
                                            Tr("&Left Side") + "  " + pathOf(0), Tr("&Right Side") + "  " + pathOf(1));
        dialog.m_accept = [&, name, sides] {
            folder->m_strName = ui::PathBytes(name->text());
            if (const std::string why = CheckNewName(folder->m_strName); !why.empty())
                return Refuse(&dialog, why);
            if ((folder->m_nSides = sides.Mask()) == 0)
                return Refuse(&dialog, "Please choose a side.");
            return true;
        };
        return dialog.Run();
    }
    // Set Date/Time starts with "copy from other side" chosen and the date field at the current
    // local time. The date is stored whichever radio is checked.
    if (auto* time = dynamic_cast<CSetTime*>(&operation))
    {
        actionLayout->addWidget(new QLabel(Tr("Set Selected Files/Folders Date/Time"), action));
        auto* copy = new QRadioButton(Tr("&Copy from other side"), action);
        auto* set = new QRadioButton(Tr("&Set to:"), action);
        copy->setObjectName("copyFromOther");
        set->setObjectName("setTo");
        copy->setChecked(true);
        auto* when = new QDateTimeEdit(QDateTime::currentDateTime(), action);
        when->setObjectName("dateTime");
        when->setCalendarPopup(true);
        actionLayout->addWidget(copy);
        actionLayout->addWidget(set);
        actionLayout->addWidget(when);
        QButtonGroup* side = SideRadios(action, actionLayout, operation.m_nSides);
        dialog.m_accept = [time, copy, when, side] {
            time->m_bCopyFromOther = copy->isChecked();
            // Stored as whole seconds since the epoch, converted from the edit's date-time.
            time->m_time = static_cast<std::time_t>(when->dateTime().toSecsSinceEpoch());
            // This form stores a side index (0 or 1), not a mask, in m_nSides.
            time->m_nSides = side->checkedId();
            return true;
        };
        return dialog.Run();
    }
    if (auto* attributes = dynamic_cast<CSetAttributes*>(&operation))
    {
        actionLayout->addWidget(new QLabel(Tr("Set Selected Files/Folders Attributes"), action));
        auto* readOnly = new QCheckBox(Tr("Read-&Only"), action);
        readOnly->setObjectName("readOnly");
        // Read-only is tristate, and the partial state, which is the default, means leave the
        // attribute alone.
        readOnly->setTristate(true);
        readOnly->setCheckState(Qt::PartiallyChecked);
        // Hidden means a leading dot here and archive is not kept: neither can be set.
        auto* hidden = new QCheckBox(Tr("&Hidden"), action);
        auto* archive = new QCheckBox(Tr("&Archive"), action);
        hidden->setEnabled(false);
        archive->setEnabled(false);
        actionLayout->addWidget(readOnly);
        actionLayout->addWidget(hidden);
        actionLayout->addWidget(archive);
        const SIDE_BOXES sides = SideChecks(action, actionLayout, operation.m_nSides, Tr("&Left Side"), Tr("&Right Side"));
        dialog.m_accept = [&, attributes, readOnly, sides] {
            // m_dwControlled names the attributes to change and m_dwToSet their new values.
            // Partial gives 0 and 0, checked gives read-only in both, and unchecked controls
            // read-only while setting it to 0, which clears it.
            attributes->m_dwControlled =
                readOnly->checkState() == Qt::PartiallyChecked ? 0 : platform::FILE_ATTRIBUTE_READONLY;
            attributes->m_dwToSet = readOnly->checkState() == Qt::Checked ? platform::FILE_ATTRIBUTE_READONLY : 0;
            if ((attributes->m_nSides = sides.Mask()) == 0)
                return Refuse(&dialog, "Please choose a side.");
            return true;
        };
        return dialog.Run();
    }
    if (auto* toFolder = dynamic_cast<CCopyToFolder*>(&operation))
    {
        auto* label = new QLabel(Tr("&Copy selected files to folder:"), action);
        actionLayout->addWidget(label);
        auto* row = new QHBoxLayout;
        // The destination is an editable combo, so a typed path is accepted as well as one picked
        // with Browse.
        auto* destination = new QComboBox(action);
        label->setBuddy(destination);
        destination->setObjectName("destination");
        destination->setEditable(true);
        destination->setMinimumWidth(300);
        auto* browse = new QPushButton(Tr("&Browse..."), action);
        row->addWidget(destination, 1);
        row->addWidget(browse);
        actionLayout->addLayout(row);
        // The picker opens at the combo's current text. It replaces that text only when a folder
        // was chosen, because cancelling returns an empty string.
        QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, destination] {
            const QString chosen =
                QFileDialog::getExistingDirectory(&dialog, Tr("Select Folder"), destination->currentText());
            if (!chosen.isEmpty())
                destination->setCurrentText(chosen);
        });
        auto* quiet = new QCheckBox(Tr("&No confirmation"), action);
        actionLayout->addWidget(quiet);
        QButtonGroup* side = SideRadios(action, actionLayout, operation.m_nSides);
        dialog.m_accept = [&, toFolder, destination, quiet, side] {
            // Whitespace is trimmed before the empty test, so a field of blanks is refused like an
            // empty one.
            toFolder->m_strDestination = ui::PathBytes(destination->currentText().trimmed());
            if (toFolder->m_strDestination.empty())
                return Refuse(&dialog, "Please enter the destination folder.");
            toFolder->m_nSides = side->checkedId();
            // Only FOF_NOCONFIRMATION is set or cleared here. The operation's other flags are
            // kept.
            if (quiet->isChecked())
                toFolder->m_dwShellFlags |= platform::FOF_NOCONFIRMATION;
            else
                toFolder->m_dwShellFlags &= ~platform::FOF_NOCONFIRMATION;
            return true;
        };
        return dialog.Run();
    }
    if (auto* contents = dynamic_cast<CCompareContents*>(&operation))
    {
        actionLayout->addWidget(new QLabel(Tr("Compare contents of selected files, folders"), action));
        auto* group = new QButtonGroup(action);
        // Button ids index this table: id 0 is CRC, 1 binary, 2 text. The table is copied into the
        // callback by value.
        const std::pair<const char*, std::uint32_t> methods[] = {
            {"&CRC comparison", METHOD_CRC32}, {"&Binary comparison", METHOD_BINARY}, {"&Text comparison", METHOD_TEXT}};
        for (int i = 0; i < 3; ++i)
        {
            auto* button = new QRadioButton(Tr(methods[i].first), action);
            group->addButton(button, i);
            actionLayout->addWidget(button);
        }
        // Binary comparison is the default choice.
        group->button(1)->setChecked(true);
        dialog.m_accept = [contents, group, methods] {
            contents->m_dwMethod = methods[group->checkedId()].second;
            return true;
        };
        return dialog.Run();
    }
    // Copy, move and delete.
    auto* quietOrTrash = new QCheckBox(action);
    if (operation.m_nKind == FILEOP_DELETE)
    {
        actionLayout->addWidget(new QLabel(Tr("Delete selected files, folders"), action));
        const SIDE_BOXES sides = SideChecks(action, actionLayout, operation.m_nSides, Tr("&Left Side"), Tr("&Right Side"));
        quietOrTrash->setText(Tr("&Use recycle bin if possible."));
        quietOrTrash->setObjectName("useTrash");
        // Starts from the operation's own FOF_ALLOWUNDO bit. The callback sets or clears only that
        // bit, and only after a side is chosen.
        quietOrTrash->setChecked((operation.m_dwShellFlags & platform::FOF_ALLOWUNDO) != 0);
        actionLayout->addWidget(quietOrTrash);
        dialog.m_accept = [&, sides, quietOrTrash] {
            if ((operation.m_nSides = sides.Mask()) == 0)
                return Refuse(&dialog, "Please choose a side.");
            if (quietOrTrash->isChecked())
                operation.m_dwShellFlags |= platform::FOF_ALLOWUNDO;
            else
                operation.m_dwShellFlags &= ~platform::FOF_ALLOWUNDO;
            return true;
        };
        return dialog.Run();
    }
    // Any kind other than FILEOP_COPY reaching here gets the Move wording.
    const bool copy = operation.m_nKind == FILEOP_COPY;
    actionLayout->addWidget(new QLabel(Tr(copy ? "Copy selected files, folders" : "Move selected files, folders"), action));
    // Id 0 is the "to Right" button and id 1 the "to Left" one. The checked id is stored directly
    // in m_nSides.
    QButtonGroup* direction = SideRadios(action, actionLayout, operation.m_nSides,
                                         copy ? "Copy to &Right" : "Move to &Right", copy ? "Copy to &Left" : "Move to &Left");
    quietOrTrash->setText(Tr("&No confirmation"));
    quietOrTrash->setObjectName("noConfirmation");
    // Without it, every replacement is asked about.
    quietOrTrash->setChecked(false);
    actionLayout->addWidget(quietOrTrash);
    // Stays null when the option is not offered, and the callback then stores false.
    QCheckBox* emptyOnly = nullptr;
    if (copy && HasFolders(operation))
    {
        emptyOnly = new QCheckBox(Tr("&Create empty folder only if the item is a folder."), action);
        emptyOnly->setObjectName("emptyFolderOnly");
        actionLayout->addWidget(emptyOnly);
    }
    // This callback never refuses, so OK always closes the dialog and stores the direction and
    // flags.
    dialog.m_accept = [&operation, direction, quietOrTrash, emptyOnly] {
        operation.m_nSides = direction->checkedId();
        if (quietOrTrash->isChecked())
            operation.m_dwShellFlags |= platform::FOF_NOCONFIRMATION;
        else
            operation.m_dwShellFlags &= ~platform::FOF_NOCONFIRMATION;
        operation.m_bEmptyFolderOnly = emptyOnly != nullptr && emptyOnly->isChecked();
        return true;
    };
    return dialog.Run();
}
