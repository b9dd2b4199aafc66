#pragma once

#include <QDialog>

#include <vector>

class COptionsPage;
class QListWidget;
class QStackedWidget;

// The program options: a list of pages on the left, the chosen page on the right, OK and
// Cancel. OK writes every page back into its option holder; Cancel leaves every holder as it was.
class COptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit COptionsDialog(QWidget* parent = nullptr);

    // Takes the page, reads its options and lists it after the pages added before.
    void AddPage(COptionsPage* page);
    void SelectPage(int index);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    COptionsPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    QListWidget* PageList() const { return m_pList; }

public slots:
    void accept() override;

private:
    QListWidget* m_pList = nullptr;
    QStackedWidget* m_pStack = nullptr;
    std::vector<COptionsPage*> m_pages;
};
