/*
 * Edits the two file paths and their read-only flags of a binary comparison's parameters in a
 * modal dialog. Each side gets a group with a path field, a browse button and a read-only box,
 * filled from the parameters. On OK, AcceptChanges checks every path first and writes back only
 * when none of them is a folder; Ask runs the dialog and reports whether it was accepted.
 */
#include "ui/binarycompare/BinaryComparePropertiesDialog.h"

#include "platform/PathKind.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CBinaryComparePropertiesDialog::CBinaryComparePropertiesDialog(CBinaryCompareParams& params, QWidget* parent)
    : QDialog(parent), m_params(params)
{
    setWindowTitle(tr("Binary Comparison Properties"));
    setObjectName(QStringLiteral("BinaryComparePropertiesDialog"));
    setMinimumWidth(520);
    auto* layout = new QVBoxLayout(this);
    const char* names[2] = {QT_TR_NOOP("Left File"), QT_TR_NOOP("Right File")};
    for (int side : {0, 1})
    {
        const COMPARE_OBJECT& object = params.m_objects[static_cast<std::size_t>(side)];
        auto* group = new QGroupBox(tr(names[side]), this);
        auto* grid = new QGridLayout(group);
        m_pPaths[side] = new QLineEdit(ui::PathText(object.m_strPath), group);
        m_pPaths[side]->setObjectName(side == 0 ? QStringLiteral("LeftPath") : QStringLiteral("RightPath"));
        auto* browse = new QPushButton(tr("&Browse..."), group);
        // The file chooser opens at the field's current text; cancelling returns an empty name and
        // leaves the field unchanged.
        connect(browse, &QPushButton::clicked, this, [this, side] {
            const QString name = QFileDialog::getOpenFileName(this, tr("Select File"), m_pPaths[side]->text());
            if (!name.isEmpty())
                m_pPaths[side]->setText(name);
        });
        m_pReadOnly[side] = new QCheckBox(tr("&Read only"), group);
        m_pReadOnly[side]->setObjectName(side == 0 ? QStringLiteral("LeftReadOnly") : QStringLiteral("RightReadOnly"));
        // The box reflects only the OBJECT_READONLY bit of the side's flags.
        m_pReadOnly[side]->setChecked((object.m_dwFlags & OBJECT_READONLY) != 0);
        grid->addWidget(m_pPaths[side], 0, 0);
        grid->addWidget(browse, 0, 1);
        grid->addWidget(m_pReadOnly[side], 1, 0);
        layout->addWidget(group);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CBinaryComparePropertiesDialog::AcceptChanges);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CBinaryComparePropertiesDialog::AcceptChanges()
{
    // Every path is checked before any is written, so a refused folder leaves both sides of the
    // parameters untouched and the dialog open.
    for (int side : {0, 1})
    {
        const std::string path = ui::PathBytes(m_pPaths[side]->text().trimmed());
        // An empty path is accepted; only a path that names an existing folder is refused.
        if (!path.empty() && platform::StatPath(path).IsFolder())
        {
            QMessageBox::warning(this, windowTitle(), tr("%1\nis a folder, not a file.").arg(ui::PathText(path)));
            m_pPaths[side]->setFocus();
            return;
        }
    }
    for (int side : {0, 1})
    {
        COMPARE_OBJECT& object = m_params.m_objects[static_cast<std::size_t>(side)];
        object.m_strPath = ui::PathBytes(m_pPaths[side]->text().trimmed());
        // Only the read-only bit is set or cleared; the side's other flag bits are kept.
        object.m_dwFlags = m_pReadOnly[side]->isChecked() ? (object.m_dwFlags | OBJECT_READONLY)
                                                          : (object.m_dwFlags & ~OBJECT_READONLY);
    }
    accept();
}

bool CBinaryComparePropertiesDialog::Ask(CBinaryCompareParams& params, QWidget* parent)
{
    CBinaryComparePropertiesDialog dialog(params, parent);
    // The parameters are changed in place only on OK, so a false result means they are as they
    // were.
    return dialog.exec() == QDialog::Accepted;
}
