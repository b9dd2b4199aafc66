#pragma once

#include "foldercompare/FileComparer.h"

#include <QDialog>

class QLineEdit;

// The "External Tool" dialog: a tool's name, the file types it compares, its program and the
// arguments it gets ("%1" the left file, "%2" the right one).
class CExternalToolDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CExternalToolDialog(const CExternalTool& tool, QWidget* parent = nullptr);

    // The values as the user left them; only usable when all four are filled in.
    CExternalTool Tool() const;

    QLineEdit* NameEdit() const { return m_pName; }
    QLineEdit* ExtensionsEdit() const { return m_pExtensions; }
    QLineEdit* CommandEdit() const { return m_pCommand; }
    QLineEdit* ArgumentsEdit() const { return m_pArguments; }

private:
    void Browse();

    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pExtensions = nullptr;
    QLineEdit* m_pCommand = nullptr;
    QLineEdit* m_pArguments = nullptr;
};
