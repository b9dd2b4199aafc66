#pragma once

#include "filesystem/ComboFilters.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;

// "More Filters": every field of the file and folder filters, on a Files and a Folders tab.
class CFilterSheet : public QDialog
{
    Q_OBJECT

public:
    explicit CFilterSheet(const CComboFilters& filters, QWidget* parent = nullptr);

    // The filters as the controls say; fields the user left alone keep their exact values.
    CComboFilters Filters() const;

    QLineEdit* NameEdit(bool folders, bool exclude) const { return m_pName[folders ? 1 : 0][exclude ? 1 : 0]; }
    QCheckBox* DateBox(bool to) const { return m_pUseDate[to ? 1 : 0]; }
    QDateEdit* DateEdit(bool to) const { return m_pDate[to ? 1 : 0]; }
    QLineEdit* SizeEdit(bool maximum) const { return m_pSize[maximum ? 1 : 0]; }
    QCheckBox* AttributeBox(bool folders, std::uint32_t attribute) const;
    QCheckBox* TypeBox(std::uint32_t type) const;

private:
    QWidget* BuildFiles();
    QWidget* BuildFolders();

    CComboFilters m_initial;
    QLineEdit* m_pName[2][2] = {};
    QCheckBox* m_pMatchCase[2] = {};
    QCheckBox* m_pUseDate[2] = {};
    QDateEdit* m_pDate[2] = {};
    QLineEdit* m_pSize[2] = {};
    QCheckBox* m_pAttributes[2][4] = {};
    QCheckBox* m_pTypes[3] = {};
};
