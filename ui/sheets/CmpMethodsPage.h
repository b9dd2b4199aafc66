/*
 * Declares the methods page of folder and project comparisons with accessors for its widgets. The
 * constructor creates these widgets with the page or its group box as Qt parent.
 */
#pragma once

#include "ui/sheets/CommonPageEx.h"

class QCheckBox;
class QRadioButton;

// How two files of a folder or project comparison are judged equal, and whether all subfolders
// are scanned at once.
class CCmpMethodsPage : public CCommonPageEx
{
    Q_OBJECT

public:
    CCmpMethodsPage(int type, const QString& shortTitle, QWidget* parent = nullptr);

    void ReadFrom(const CCompareParams& params) override;
    void WriteTo(CCompareParams& params) override;

    QCheckBox* TimeBox() const { return m_pTime; }
    QCheckBox* SizeBox() const { return m_pSize; }
    QCheckBox* AttributesBox() const { return m_pAttributes; }
    QCheckBox* VersionBox() const { return m_pVersion; }
    QCheckBox* ContentsBox() const { return m_pContents; }
    QRadioButton* CrcChoice() const { return m_pCrc; }
    QRadioButton* BinaryChoice() const { return m_pBinary; }
    QRadioButton* TextChoice() const { return m_pText; }
    QCheckBox* AutoScanBox() const { return m_pAutoScan; }

private:
    QCheckBox* m_pTime = nullptr;
    QCheckBox* m_pSize = nullptr;
    QCheckBox* m_pAttributes = nullptr;
    QCheckBox* m_pVersion = nullptr;
    QCheckBox* m_pContents = nullptr;
    // The three content methods share one button group and are enabled only while the Contents box
    // is checked.
    QRadioButton* m_pCrc = nullptr;
    QRadioButton* m_pBinary = nullptr;
    QRadioButton* m_pText = nullptr;
    QCheckBox* m_pAutoScan = nullptr;
};
