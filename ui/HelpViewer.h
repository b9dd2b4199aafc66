#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <string>
#include <string_view>

class QAction;
class QTextBrowser;

// The help window: the HTML pages shipped with the program in a browser with Back, Forward and
// Home (the table of contents). One window serves every help command; showing another topic
// reuses it.
class CHelpViewer : public QMainWindow
{
    Q_OBJECT

public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // Whether the help file (a folder's "index.html") exists. The caller shows "Help file is
    // missing!" when it does not, and does not open the viewer.
    static bool HelpFileExists(const std::string& helpFile);

    // Opens the help file at a topic ("::/command_line.html"; "" for the contents). False, and
    // nothing shown, when the help file or the topic's page does not exist.
    bool ShowHelp(const std::string& helpFile, std::string_view topic = {});

    QTextBrowser* Browser() const { return m_pBrowser; }
    QAction* BackAction() const { return m_pBack; }
    QAction* ForwardAction() const { return m_pForward; }
    QAction* HomeAction() const { return m_pHome; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    QTextBrowser* m_pBrowser = nullptr;
    QAction* m_pBack = nullptr;
    QAction* m_pForward = nullptr;
    QAction* m_pHome = nullptr;
    QUrl m_homeUrl;
};
