/*
 * Answers each interface call from test-filled queues and records what was asked. Every dialog
 * method first appends its input to a record, then pops the front of its matching deque, so a test
 * queues answers in the order the core asks. An empty queue gives a fixed fallback: IDYES or IDOK
 * for message boxes, a cancel for file, edit and comparison dialogs. Progress calls become plain
 * strings in m_progress, so a test can compare the whole sequence at once.
 */
#include "support/ScriptedUserInterface.h"

#include <thread>

namespace testsupport {

int ScriptedUserInterface::MessageBox(std::string_view text, unsigned type)
{
    // The text is recorded even when a queued answer is returned, so every message shown can be
    // checked.
    m_messages.emplace_back(text);
    if (!m_answers.empty())
    {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // With nothing queued, a Yes/No or Yes/No/Cancel box answers IDYES and any other button set
    // answers IDOK; for example, MB_YESNOCANCEL gives IDYES.
    const unsigned buttons = type & MB_BUTTONS_MASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

bool ScriptedUserInterface::GetOpenFileNames(const FILE_DIALOG_REQUEST& request, std::vector<std::string>& paths)
{
    m_fileRequests.push_back(request);
    if (m_fileAnswers.empty())
        return false;
    // A queued empty vector acts as a cancel: it is consumed, but the call returns false.
    paths = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return !paths.empty();
}

bool ScriptedUserInterface::GetSaveFileName(const FILE_DIALOG_REQUEST& request, std::string& path)
{
    std::vector<std::string> paths;
    // Shares the open-dialog queue and request record, so a save dialog consumes the next queued
    // path list and keeps only its first path.
    if (!GetOpenFileNames(request, paths))
        return false;
    path = paths.front();
    return true;
}

bool ScriptedUserInterface::ChooseFilesForEdit(OPEN_FOR_EDIT_CHOICE& choice)
{
    if (m_editChoices.empty())
        return false;
    choice = std::move(m_editChoices.front());
    m_editChoices.pop_front();
    return true;
}

std::unique_ptr<CCompareParams> ScriptedUserInterface::RunComparisonDialog(ComparisonDialog dialog,
                                                                           const CCompareParams* initial)
{
    m_dialogs.push_back(dialog);
    // Records -1 and an empty path when no definition was given, which keeps m_dialogInitials
    // aligned one-to-one with m_dialogs.
    if (initial != nullptr)
        m_dialogInitials.emplace_back(initial->m_nType, initial->m_objects[0].m_strPath);
    else
        m_dialogInitials.emplace_back(-1, "");
    if (m_dialogAnswers.empty())
        return nullptr;
    std::unique_ptr<CCompareParams> answer = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
    return answer;
}

int ScriptedUserInterface::RunProcessDialog(const ProcessWorker& worker, std::string_view, std::string_view,
                                            unsigned)
{
    // Runs the worker off the calling thread, as the program does, but joins it before returning,
    // so its effects are visible when the call returns; the result is always IDOK.
    std::thread thread([&] { worker(*this); });
    thread.join();
    return IDOK;
}

bool ScriptedUserInterface::OpenUrl(std::string_view url)
{
    m_urls.emplace_back(url);
    return true;
}

bool ScriptedUserInterface::ShowHelpPage(const std::string& page)
{
    m_helpPages.push_back(page);
    return m_bHelpViewerWorks;
}

void ScriptedUserInterface::ShowPlaced(const WINDOW_PLACEMENT& placement)
{
    m_placement = placement;
    m_bShown = true;
}

int ScriptedUserInterface::BeginProgress()
{
    m_progress.emplace_back("begin");
    return 0;
}

int ScriptedUserInterface::EndProgress()
{
    m_progress.emplace_back("end");
    return 0;
}

int ScriptedUserInterface::SetProgressText(std::string_view text)
{
    m_progress.push_back("text:" + std::string(text));
    return 0;
}

int ScriptedUserInterface::SetProgress(int kind, std::int32_t value)
{
    // Kinds other than kSetRange and kSetPosition are not recorded; a range of 100 becomes
    // "range:100".
    if (kind == kSetRange)
        m_progress.push_back("range:" + std::to_string(value));
    else if (kind == kSetPosition)
        m_progress.push_back("pos:" + std::to_string(value));
    return 0;
}

} // namespace testsupport
