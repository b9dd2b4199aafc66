#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks what a hex view searches for: hex digits, "=text" or "~text", and for text whether it is
// looked for as UTF-16 (two bytes a character) instead of the bytes of the view's character set.
class CHexFindDialog : public QDialog
{
    Q_OBJECT
public:
    CHexFindDialog(const QString& text, bool unicode, bool forward, QWidget* parent = nullptr);

    QString Text() const;
    bool IsUnicode() const;
    bool IsForward() const;

    QLineEdit* TextEdit() const { return m_pText; }
    QCheckBox* UnicodeBox() const { return m_pUnicode; }
    QCheckBox* BackwardBox() const { return m_pBackward; }

private:
    QLineEdit* m_pText;
    QCheckBox* m_pUnicode;
    QCheckBox* m_pBackward;
};
