/*
 * The "More Filters" dialog copies a CComboFilters into the controls of two tabs and rebuilds a
 * CComboFilters from them. The constructor keeps the given filters in m_initial, and BuildFiles
 * and BuildFolders create the controls and seed them from it. Filters() starts from the same copy,
 * so any field without a control passes through unchanged. The attribute and type check boxes are
 * tied to flag bits only by their position in kAttributes and kTypes. That position is the index
 * into m_pAttributes and m_pTypes, both when the boxes are built and when the masks are rebuilt.
 */
#include "ui/sheets/FilterSheet.h"

#include "filesystem/FilterText.h"
#include "platform/FileSystemEntry.h"
#include "ui/QtText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace
{
using ui::FromUtf8;

// Pairs a flag bit with its untranslated label; the label is passed through tr() when the box is
// created.
struct BIT_BOX
{
    std::uint32_t bit;
    const char* text;
};

// The order of entries fixes the column of each box in m_pAttributes, for both the file row and
// the folder row.
constexpr BIT_BOX kAttributes[] = {
    {platform::FILE_ATTRIBUTE_READONLY, QT_TRANSLATE_NOOP("CFilterSheet", "&Read-only")},
    {platform::FILE_ATTRIBUTE_ARCHIVE, QT_TRANSLATE_NOOP("CFilterSheet", "&Archive")},
    {platform::FILE_ATTRIBUTE_SYSTEM, QT_TRANSLATE_NOOP("CFilterSheet", "S&ystem")},
    {platform::FILE_ATTRIBUTE_HIDDEN, QT_TRANSLATE_NOOP("CFilterSheet", "&Hidden")},
};
// m_pAttributes has four columns per row, so a fifth entry here would make every loop below index
// past the array.
static_assert(std::size(kAttributes) == 4);

// The order fixes the index in m_pTypes (three slots); the bits are OR-ed into the file filters'
// m_dwExcludeTypes.
constexpr BIT_BOX kTypes[] = {
    {FILTER_TYPE_TEXT, QT_TRANSLATE_NOOP("CFilterSheet", "T&ext files")},
    {FILTER_TYPE_BINARY, QT_TRANSLATE_NOOP("CFilterSheet", "&Binary files")},
    {FILTER_TYPE_DIRECTORY, QT_TRANSLATE_NOOP("CFilterSheet", "&Directories")},
};

// Formats a stored bound with FormatDateBound. The result is read back with Qt::ISODate to seed
// the date edits, and Filters() compares against it to tell whether the user changed the day.
QString DateText(std::int64_t seconds)
{
    return FromUtf8(FormatDateBound(seconds));
}

} // namespace

// m_initial is copied in the initializer list before BuildFiles and BuildFolders read it.
CFilterSheet::CFilterSheet(const CComboFilters& filters, QWidget* parent) : QDialog(parent), m_initial(filters)
{
    setWindowTitle(tr("More Filters"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(BuildFiles(), tr("Files"));
    tabs->addTab(BuildFolders(), tr("Folders"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QWidget* CFilterSheet::BuildFiles()
{
    const CFileFilters& files = m_initial.m_fileFilters;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_pName[0][0] = new QLineEdit(FromUtf8(files.m_strInclude), page);
    m_pName[0][1] = new QLineEdit(FromUtf8(files.m_strExclude), page);
    m_pMatchCase[0] = new QCheckBox(tr("&Match case"), page);
    m_pMatchCase[0]->setChecked(files.m_bMatchCase != 0);
    form->addRow(tr("&Include:"), m_pName[0][0]);
    form->addRow(tr("E&xclude:"), m_pName[0][1]);
    form->addRow(QString(), m_pMatchCase[0]);

    const QString dateLabels[2] = {tr("Modified &from:"), tr("Modified &to:")};
    const std::int64_t bounds[2] = {files.m_tFrom, files.m_tTo};
    // A stored bound of 0 means no bound: the box stays unchecked and the edit is disabled but
    // shows today's date. For example, m_tFrom 0 with m_tTo set gives an unchecked "from" row and
    // a checked, enabled "to" row.
    for (int i = 0; i < 2; ++i)
    {
        m_pUseDate[i] = new QCheckBox(dateLabels[i], page);
        m_pUseDate[i]->setChecked(bounds[i] != 0);
        m_pDate[i] = new QDateEdit(page);
        m_pDate[i]->setCalendarPopup(true);
        m_pDate[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        m_pDate[i]->setDate(bounds[i] != 0 ? QDate::fromString(DateText(bounds[i]), Qt::ISODate)
                                           : QDate::currentDate());
        m_pDate[i]->setEnabled(bounds[i] != 0);
        // Keeps each date edit enabled exactly while its box is checked.
        connect(m_pUseDate[i], &QCheckBox::toggled, m_pDate[i], &QWidget::setEnabled);
        form->addRow(m_pUseDate[i], m_pDate[i]);
    }
    const QString sizeLabels[2] = {tr("Size at &least (bytes):"), tr("Size at mo&st (bytes):")};
    const std::uint64_t sizes[2] = {files.m_nMinSize, files.m_nMaxSize};
    for (int i = 0; i < 2; ++i)
    {
        m_pSize[i] = new QLineEdit(FromUtf8(FormatSizeBound(sizes[i])), page);
        // At most 19 digits, or empty, are accepted. The largest 19-digit value,
        // 9999999999999999999, is below the uint64 maximum 18446744073709551615, so accepted text
        // cannot overflow the size field.
        m_pSize[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,19}")), m_pSize[i]));
        m_pSize[i]->setPlaceholderText(tr("no bound"));
        form->addRow(sizeLabels[i], m_pSize[i]);
    }
    auto* attributes = new QHBoxLayout;
    for (std::size_t i = 0; i < std::size(kAttributes); ++i)
    {
        m_pAttributes[0][i] = new QCheckBox(tr(kAttributes[i].text), page);
        // A box starts checked when its bit is set in the stored exclude mask.
        m_pAttributes[0][i]->setChecked((files.m_dwExcludeAttributes & kAttributes[i].bit) != 0);
        attributes->addWidget(m_pAttributes[0][i]);
    }
    form->addRow(tr("Exclude attributes:"), attributes);
    auto* types = new QHBoxLayout;
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
    {
        m_pTypes[i] = new QCheckBox(tr(kTypes[i].text), page);
        m_pTypes[i]->setChecked((files.m_dwExcludeTypes & kTypes[i].bit) != 0);
        types->addWidget(m_pTypes[i]);
    }
    form->addRow(tr("Exclude types:"), types);
    return page;
}

QWidget* CFilterSheet::BuildFolders()
{
    const CFolderFilters& folders = m_initial.m_folderFilters;
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_pName[1][0] = new QLineEdit(FromUtf8(folders.m_strInclude), page);
    m_pName[1][1] = new QLineEdit(FromUtf8(folders.m_strExclude), page);
    m_pMatchCase[1] = new QCheckBox(tr("&Match case"), page);
    m_pMatchCase[1]->setChecked(folders.m_bMatchCase != 0);
    form->addRow(tr("&Include:"), m_pName[1][0]);
    form->addRow(tr("E&xclude:"), m_pName[1][1]);
    form->addRow(QString(), m_pMatchCase[1]);
    auto* attributes = new QHBoxLayout;
    for (std::size_t i = 0; i < std::size(kAttributes); ++i)
    {
        m_pAttributes[1][i] = new QCheckBox(tr(kAttributes[i].text), page);
        m_pAttributes[1][i]->setChecked((folders.m_dwExcludeAttributes & kAttributes[i].bit) != 0);
        attributes->addWidget(m_pAttributes[1][i]);
    }
    form->addRow(tr("Exclude attributes:"), attributes);
    return page;
}

// Finds the box by a linear search of kAttributes for an exact bit. It returns null for a bit not
// in the table, and the folders flag selects row 1.
QCheckBox* CFilterSheet::AttributeBox(bool folders, std::uint32_t attribute) const
{
    for (std::size_t i = 0; i < std::size(kAttributes); ++i)
        if (kAttributes[i].bit == attribute)
            return m_pAttributes[folders ? 1 : 0][i];
    return nullptr;
}

QCheckBox* CFilterSheet::TypeBox(std::uint32_t type) const
{
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        if (kTypes[i].bit == type)
            return m_pTypes[i];
    return nullptr;
}

// Works on a copy of m_initial, so fields with no control, and date bounds whose day was left
// alone, keep their stored values.
CComboFilters CFilterSheet::Filters() const
{
    CComboFilters filters = m_initial;
    CFileFilters& files = filters.m_fileFilters;
    files.m_strInclude = m_pName[0][0]->text().toStdString();
    files.m_strExclude = m_pName[0][1]->text().toStdString();
    files.m_bMatchCase = m_pMatchCase[0]->isChecked() ? 1 : 0;
    std::int64_t* bounds[2] = {&files.m_tFrom, &files.m_tTo};
    for (int i = 0; i < 2; ++i)
    {
        // An unchecked box clears the bound to 0. A checked box whose ISO day equals DateText of
        // the stored value keeps that value as it is. Any other day is parsed anew with
        // ParseDateBound.
        if (!m_pUseDate[i]->isChecked())
            *bounds[i] = 0;
        else if (const QString date = m_pDate[i]->date().toString(Qt::ISODate); date != DateText(*bounds[i]))
            *bounds[i] = ParseDateBound(date.toStdString()); // a stored time of day stays while the day does
    }
    files.m_nMinSize = ParseSizeBound(m_pSize[0]->text().toStdString());
    files.m_nMaxSize = ParseSizeBound(m_pSize[1]->text().toStdString());
    // Row 0 of the attribute boxes goes to the file filters and row 1 to the folder filters. Each
    // mask is rebuilt from zero, so a stored bit not listed in kAttributes is cleared.
    for (int which = 0; which < 2; ++which)
    {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < std::size(kAttributes); ++i)
            if (m_pAttributes[which][i]->isChecked())
                mask |= kAttributes[i].bit;
        (which == 0 ? files.m_dwExcludeAttributes : filters.m_folderFilters.m_dwExcludeAttributes) = mask;
    }
    // Rebuilt from zero as well, so only bits in kTypes can survive.
    files.m_dwExcludeTypes = 0;
    for (std::size_t i = 0; i < std::size(kTypes); ++i)
        if (m_pTypes[i]->isChecked())
            files.m_dwExcludeTypes |= kTypes[i].bit;
    // The folder tab carries no dates, sizes or types, so those folder fields keep the values
    // copied from m_initial.
    CFolderFilters& folders = filters.m_folderFilters;
    folders.m_strInclude = m_pName[1][0]->text().toStdString();
    folders.m_strExclude = m_pName[1][1]->text().toStdString();
    folders.m_bMatchCase = m_pMatchCase[1]->isChecked() ? 1 : 0;
    return filters;
}
