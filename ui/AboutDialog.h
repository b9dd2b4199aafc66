#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's icon, name and version, one line about what it does, OK.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget* parent = nullptr);

    // The version the build was made from ("0.1.0").
    static QString Version();

    QLabel* VersionLabel() const { return m_pVersion; }

private:
    QLabel* m_pVersion = nullptr;
};
