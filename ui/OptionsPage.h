#pragma once

#include <QString>
#include <QWidget>

// One page of the options dialog. The owner of a group of options writes a page for it: the
// page shows the values of its option holder when the dialog opens and writes them back only
// when the user confirms the dialog.
class COptionsPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The name in the dialog's page list.
    virtual QString PageTitle() const = 0;
    // Fills the controls from the option holder.
    virtual void ReadOptions() = 0;
    // Stores the controls' values in the option holder (OK).
    virtual void WriteOptions() = 0;
};
