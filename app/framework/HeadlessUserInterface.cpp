/*
 * Answers the user-interface calls of a windowless run. Messages are recorded and echoed to a
 * stream, and questions get an affirmative answer. File dialogs, links and help report failure.
 * Progress work runs on a separate thread that is joined before returning.
 */
#include "app/framework/HeadlessUserInterface.h"

#include <ostream>
#include <system_error>
#include <thread>

CHeadlessUserInterface::CHeadlessUserInterface(std::ostream& messages, std::string prefix)
    : m_stream(messages), m_strPrefix(std::move(prefix))
{
}

int CHeadlessUserInterface::MessageBox(std::string_view text, unsigned type)
{
    m_messages.emplace_back(text);
    m_stream << m_strPrefix << text << '\n';
    // Only the button bits are looked at: yes/no questions get IDYES, and everything else gets
    // IDOK.
    switch (type & MB_BUTTONS_MASK)
    {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

bool CHeadlessUserInterface::GetOpenFileNames(const FILE_DIALOG_REQUEST&, std::vector<std::string>&)
{
    return false;
}

bool CHeadlessUserInterface::GetSaveFileName(const FILE_DIALOG_REQUEST&, std::string&)
{
    return false;
}

int CHeadlessUserInterface::RunProcessDialog(const ProcessWorker& worker, std::string_view, std::string_view, unsigned)
{
    // The same thread split as with a window, so that workers see what they see in the program.
    try
    {
        std::thread thread([&] { worker(*this); });
        thread.join();
    }
    catch (const std::system_error&)
    {
        // Raised when the thread cannot be started; the worker has not run, and the dialog reports
        // a cancel.
        return IDCANCEL;
    }
    return IDOK;
}

void CHeadlessUserInterface::SetClipboardText(std::string_view) {}

bool CHeadlessUserInterface::OpenUrl(std::string_view)
{
    return false;
}

bool CHeadlessUserInterface::ShowHelpPage(const std::string&)
{
    return false;
}
