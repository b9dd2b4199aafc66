#pragma once

#include "app/MultiLanguage.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QTreeWidget;

// "Select Language": one row per language with its translator and comments; the row of the
// language in force is selected, a double click chooses a row.
class CLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    CLanguageDialog(const std::vector<LANGUAGE_ENTRY>& languages, std::uint16_t current, QWidget* parent = nullptr);

    // The language of the selected row; 0 when none is selected.
    std::uint16_t SelectedLanguage() const;
    QTreeWidget* List() const { return m_pList; }

private:
    QTreeWidget* m_pList = nullptr;
};
