#pragma once

#include "definitions/BinaryCompareParams.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The properties of a binary comparison: the two paths and their read-only flags, edited on a copy
// of the definition that the caller applies when the dialog is accepted.
class CBinaryComparePropertiesDialog : public QDialog
{
public:
    CBinaryComparePropertiesDialog(CBinaryCompareParams& params, QWidget* parent = nullptr);

    static bool Ask(CBinaryCompareParams& params, QWidget* parent);

    QLineEdit* PathEdit(int side) const { return m_pPaths[side == 0 ? 0 : 1]; }
    QCheckBox* ReadOnlyBox(int side) const { return m_pReadOnly[side == 0 ? 0 : 1]; }
    // Writes the fields into the definition and closes; refuses a folder given as a side.
    void AcceptChanges();

private:
    CBinaryCompareParams& m_params;
    QLineEdit* m_pPaths[2] = {nullptr, nullptr};
    QCheckBox* m_pReadOnly[2] = {nullptr, nullptr};
};
