/*
 * Edits how a folder or project comparison judges files: four attribute checks, a contents check
 * with three mutually exclusive content methods, and the subfolder scan flag. ReadFrom and WriteTo
 * go through METHODS_PAGE_FIELDS to read and fill folder comparison parameters, and they return at
 * once for parameters of any other kind.
 */
#include "ui/sheets/CmpMethodsPage.h"

#include "definitions/ComparisonPageFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CCmpMethodsPage::CCmpMethodsPage(int type, const QString& shortTitle, QWidget* parent)
    : CCommonPageEx(type, shortTitle, parent)
{
    setTitle(tr("Comparison Methods"));
    setSubTitle(type == COMPARE_TYPE_PROJECT ? tr("Select the comparison methods for comparing projects")
                                             : tr("Select the comparison methods for comparing folders"));
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(tr("Compare files by"), this);
    auto* methods = new QVBoxLayout(box);
    // Adds each check box to the group in call order and gives it an object name to be found by.
    auto check = [box, methods](const QString& text, const char* name)
    {
        auto* check = new QCheckBox(text, box);
        check->setObjectName(QLatin1String(name));
        methods->addWidget(check);
        return check;
    };
    m_pTime = check(tr("Last-&modified time"), "Time");
    m_pSize = check(tr("&Size"), "Size");
    m_pAttributes = check(tr("&Attributes"), "Attributes");
    m_pVersion = check(tr("&Version"), "Version");
    m_pContents = check(tr("&Contents"), "Contents");
    auto* contents = new QVBoxLayout;
    contents->setContentsMargins(24, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    // Captures by reference, which holds because it is only called inside the constructor while
    // group, contents and box are alive.
    auto choice = [&](const QString& text, const char* name)
    {
        auto* radio = new QRadioButton(text, box);
        radio->setObjectName(QLatin1String(name));
        group->addButton(radio);
        contents->addWidget(radio);
        // The radios start disabled and then follow the Contents box through its toggled signal,
        // so they can be used only while contents are compared.
        radio->setEnabled(false);
        connect(m_pContents, &QCheckBox::toggled, radio, &QWidget::setEnabled);
        return radio;
    };
    m_pCrc = choice(tr("Compare C&RC"), "Crc");
    m_pBinary = choice(tr("Compare as &binary (byte-by-byte)"), "Binary");
    m_pText = choice(tr("Compare as &text"), "Text");
    // Binary is the initial content method until ReadFrom sets one.
    m_pBinary->setChecked(true);
    methods->addLayout(contents);
    layout->addWidget(box);
    m_pAutoScan = new QCheckBox(tr("A&utomatically scan all subfolders"), this);
    m_pAutoScan->setObjectName(QStringLiteral("AutoScan"));
    layout->addWidget(m_pAutoScan);
    layout->addStretch(1);
}

void CCmpMethodsPage::ReadFrom(const CCompareParams& params)
{
    const auto* folder = dynamic_cast<const CFolderCompareParams*>(&params);
    if (folder == nullptr)
        return;
    const METHODS_PAGE_FIELDS fields = METHODS_PAGE_FIELDS::Read(*folder);
    m_pTime->setChecked(fields.m_bTime);
    m_pSize->setChecked(fields.m_bSize);
    m_pAttributes->setChecked(fields.m_bAttributes);
    m_pVersion->setChecked(fields.m_bVersion);
    // Setting the Contents box emits toggled when its state changes, and that also enables or
    // disables the radios.
    m_pContents->setChecked(fields.m_bContents);
    m_pCrc->setChecked(fields.m_contentMethod == ContentMethod::Crc);
    m_pBinary->setChecked(fields.m_contentMethod == ContentMethod::Binary);
    m_pText->setChecked(fields.m_contentMethod == ContentMethod::Text);
    m_pAutoScan->setChecked(fields.m_bAutoScanSubfolders);
}

void CCmpMethodsPage::WriteTo(CCompareParams& params)
{
    auto* folder = dynamic_cast<CFolderCompareParams*>(&params);
    if (folder == nullptr)
        return;
    METHODS_PAGE_FIELDS fields;
    fields.m_bTime = m_pTime->isChecked();
    fields.m_bSize = m_pSize->isChecked();
    fields.m_bAttributes = m_pAttributes->isChecked();
    fields.m_bVersion = m_pVersion->isChecked();
    fields.m_bContents = m_pContents->isChecked();
    // Crc and Text are tested explicitly; anything else, including no radio checked, is written as
    // Binary.
    fields.m_contentMethod = m_pCrc->isChecked()    ? ContentMethod::Crc
                             : m_pText->isChecked() ? ContentMethod::Text
                                                    : ContentMethod::Binary;
    fields.m_bAutoScanSubfolders = m_pAutoScan->isChecked();
    fields.Write(*folder);
}
