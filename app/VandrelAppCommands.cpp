// The application's commands: opening comparisons and files, saving and closing everything, the
// start page, options and help.
#include "app/AppCommands.h"
#include "comparedoc/CompareDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "app/VandrelApp.h"
#include "app/framework/MainFrame.h"
#include "app/framework/UserInterface.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/ComparisonFile.h"

// Registers the application's command table. CCmdTarget::Find takes the first matching entry, so
// an id registered twice only ever reaches its first handler.
void CVandrelApp::RegisterCommands()
{
    // Each comparison command passes its ComparisonDialog as an int, which RunComparisonDialog
    // casts back before running that dialog.
    OnCommand(ID_NEW_COMPARISON, [this] { RunComparisonDialog(static_cast<int>(ComparisonDialog::NewComparisonWizard)); });
    OnCommand(ID_COMPARE_FOLDERS, [this] { RunComparisonDialog(static_cast<int>(ComparisonDialog::FolderSheet)); });
    OnCommand(ID_COMPARE_PROJECTS, [this] { RunComparisonDialog(static_cast<int>(ComparisonDialog::ProjectSheet)); });
    OnCommand(ID_COMPARE_TEXT, [this] { RunComparisonDialog(static_cast<int>(ComparisonDialog::TextSheet)); });
    OnCommand(ID_COMPARE_BINARY, [this] { RunComparisonDialog(static_cast<int>(ComparisonDialog::BinarySheet)); });
    OnCommand(ID_OPEN_COMPARISON, [this] { OnOpenComparisonFiles(); });
    OnCommand(ID_NEW_TEXT_FILE, [this] { OpenTextFile({}, false); });
    OnCommand(ID_NEW_BINARY_FILE, [this] { OpenBinaryFile({}, false); });
    OnCommand(ID_FILE_OPEN, [this] { OnOpenFiles(); });
    // A recent-list slot is enabled only when its offset from the range's first id indexes an
    // existing entry. With three entries, ID_RECENT_COMPARISON_FIRST + 3 is disabled, and OnCmdMsg
    // then refuses to run it even from a shortcut.
    OnCommandRange(
        ID_RECENT_COMPARISON_FIRST, ID_RECENT_COMPARISON_LAST, [this](unsigned id) { OnRecentComparisonFile(id); },
        [this](unsigned id, CCmdUI& ui) {
            const std::size_t index = id - ID_RECENT_COMPARISON_FIRST;
            ui.Enable(m_pRecentComparisonFiles != nullptr && index < m_pRecentComparisonFiles->Entries().size());
        });
    OnCommandRange(
        ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, [this](unsigned id) { OnRecentFile(id); },
        [this](unsigned id, CCmdUI& ui) {
            const std::size_t index = id - ID_RECENT_FILE_FIRST;
            ui.Enable(m_pRecentFiles != nullptr && index < m_pRecentFiles->Entries().size());
        });
    // Enabled when any of the four comparison templates that exists holds at least one document; a
    // type without a template is skipped.
    auto anyComparisonOpen = [this](CCmdUI& ui) {
        bool any = false;
        for (int type : {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT, COMPARE_TYPE_TEXT, COMPARE_TYPE_BINARY})
            if (CCompareDocTemplate* docTemplate = GetCompareTemplate(type); docTemplate != nullptr)
                any = any || !docTemplate->GetDocuments().empty();
        ui.Enable(any);
    };
    OnCommand(ID_SAVE_ALL_COMPARISONS, [this] { OnSaveAllComparisons(); }, anyComparisonOpen);
    OnCommand(ID_SAVE_ALL_DOCUMENTS, [this] { OnSaveAllDocuments(); },
              [this](CCmdUI& ui) { ui.Enable(!ModifiedDocuments().empty()); });
    OnCommand(ID_CLOSE_ALL_DOCUMENTS, [this] { CloseAllDocuments(); },
              [this](CCmdUI& ui) { ui.Enable(!GetAllDocuments().empty()); });
    OnCommand(ID_CLOSE_ALL_BUT_THIS, [this] { CloseAllDocuments(GetActiveDocument()); },
              [this](CCmdUI& ui) { ui.Enable(GetActiveDocument() != nullptr && GetAllDocuments().size() > 1); });
    OnCommand(ID_OPEN_START_PAGE, [this] { OpenStartPage(); });
    OnCommand(ID_OPTIONS, [this] {
        // Only an accepted dialog has effects: the options are written at once, FileWatch is
        // reapplied, views are asked to redraw and the lists refresh. A cancelled dialog changes
        // nothing.
        if (m_dialogs.ShowOptionsDialog())
        {
            SaveOptions();
            ApplyFileWatchOption();
            RequestViewRefresh();
            RefreshLists();
        }
    });
    OnCommand(ID_CHOOSE_LANGUAGE, [this] {
        std::vector<LANGUAGE_ENTRY> languages;
        m_language.EnumLanguages(languages, true);
        const std::uint16_t chosen = m_dialogs.ChooseLanguage(languages, m_language.GetLanguageId());
        // Zero from the dialog means nothing was chosen. The options are saved and the message
        // shown only when CMultiLanguage accepts the new id.
        if (chosen != 0 && m_language.ChooseLanguage(chosen))
        {
            SaveOptions();
            UI().MessageBox(std::string(CMultiLanguage::kChangeMessage), MB_OK | MB_ICONINFORMATION);
        }
    });
    OnCommand(ID_HELP_CONTENTS, [this] { ShowHelp({}); });
    OnCommand(ID_HELP_KEYBOARD, [this] { ShowHelp(CMultiLanguage::kTopicKeyboardShortcuts); });
    OnCommand(ID_HELP_COMMAND_LINE, [this] { ShowHelp(CMultiLanguage::kTopicCommandLine); });
    OnCommand(ID_CHECK_UPDATES, [this] { OpenAddress(kDownloadPage); });
    OnCommand(ID_HOME_PAGE, [this] { OpenAddress(kHomePage); });
    OnCommand(ID_SEND_QUESTION, [this] {
        // Builds a mailto address whose subject has its space encoded as %20.
        OpenAddress("mailto:" + std::string(kSupportAddress) + "?subject=About%20" + std::string(kProductName));
    });
    OnCommand(ID_APP_ABOUT, [this] { m_dialogs.ShowAboutBox(); });
    OnCommand(ID_PAGE_SETUP, [this] { m_dialogs.ShowPageSetup(); });
}

void CVandrelApp::RunComparisonDialog(int dialog)
{
    std::unique_ptr<CCompareParams> params = m_dialogs.RunComparisonDialog(static_cast<ComparisonDialog>(dialog), nullptr);
    // A null result means the dialog was cancelled, so nothing opens.
    if (params != nullptr)
        OpenComparison(*params);
}

void CVandrelApp::OnOpenComparisonFiles()
{
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "cmp";
    request.m_strFilter = CCompareDoc::kComparisonFileFilter;
    request.m_bMultiple = true;
    std::vector<std::string> paths;
    // Several files can be picked. The wait cursor lasts for the whole loop, and a file that fails
    // to open does not stop the others.
    if (!UI().GetOpenFileNames(request, paths))
        return;
    CWaitCursor wait(UI());
    for (const std::string& path : paths)
        OpenComparisonFile(path);
}

void CVandrelApp::OnOpenFiles()
{
    OPEN_FOR_EDIT_CHOICE choice;
    if (!m_dialogs.ChooseFilesForEdit(choice))
        return;
    // Every chosen path opens with the same type and read-only choice from the dialog.
    for (const std::string& path : choice.m_paths)
        OpenFileForEdit(path, choice.m_nType, choice.m_bReadOnly);
}

void CVandrelApp::OnRecentComparisonFile(unsigned id)
{
    const std::size_t index = id - ID_RECENT_COMPARISON_FIRST;
    // The id is turned back into a list index and checked again, since the list may have shrunk
    // since the menu was built.
    if (m_pRecentComparisonFiles == nullptr || index >= m_pRecentComparisonFiles->Entries().size())
        return;
    // The path is copied into a local, so it stays valid whatever opening does to the list.
    const std::string path = m_pRecentComparisonFiles->Entries()[index].m_strPath;
    if (OpenComparisonFile(path) == nullptr)
    {
        // An entry that no longer opens is dropped from the list and the menus refresh.
        m_pRecentComparisonFiles->Remove(index);
        RefreshLists();
    }
}

void CVandrelApp::OnRecentFile(unsigned id)
{
    const std::size_t index = id - ID_RECENT_FILE_FIRST;
    if (m_pRecentFiles == nullptr || index >= m_pRecentFiles->Entries().size())
        return;
    const CRecentFileList::Entry entry = m_pRecentFiles->Entries()[index];
    // A recent file reopens with its stored type and never read-only.
    if (OpenFileForEdit(entry.m_strPath, entry.m_nType, false) == nullptr)
    {
        // The list may have changed while opening: remove the entry by its path.
        const auto& entries = m_pRecentFiles->Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].m_strPath == entry.m_strPath)
            {
                m_pRecentFiles->Remove(i);
                break;
            }
        RefreshLists();
    }
}

void CVandrelApp::OnSaveAllComparisons()
{
    FILE_DIALOG_REQUEST request;
    request.m_strDefaultExt = "cmp";
    request.m_strFilter = CCompareDoc::kComparisonFileFilter;
    std::string path;
    // The file name is asked for first, and cancelling it saves nothing.
    if (!UI().GetSaveFileName(request, path))
        return;
    CComparisonFile::List list;
    // Collects the parameters of every open comparison, by type. Documents without parameters are
    // skipped.
    for (int type : {COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT, COMPARE_TYPE_BINARY, COMPARE_TYPE_TEXT})
        for (CCompareDoc* document : GetCompareTemplate(type)->GetCompareDocuments())
            if (const CCompareParams* params = document->GetParams(); params != nullptr)
            {
                // Each entry is a fresh parameter object of the document's own type filled by
                // CopyFrom, with m_tLastCompared set explicitly so the saved list keeps when each
                // comparison last ran.
                list.push_back(CreateCompareParams(params->m_nType));
                list.back()->CopyFrom(*params);
                list.back()->m_tLastCompared = params->m_tLastCompared;
            }
    std::string whyNot;
    if (!CComparisonFile().SaveComparisons(path, list, -1, &whyNot))
    {
        // On failure the user sees the reason that SaveComparisons reported, and the file is not
        // added to the recent list.
        UI().MessageBox("Cannot save the comparisons to " + path + ": " + whyNot, MB_OK | MB_ICONERROR);
        return;
    }
    AddRecentComparisonFile(path);
}

std::vector<CCommonDoc*> CVandrelApp::ModifiedDocuments() const
{
    std::vector<CCommonDoc*> modified;
    for (const auto& docTemplate : GetDocTemplates())
    {
        // The start page is recognised by its template's resource id and never counts as modified.
        if (docTemplate->GetResourceId() == IDR_STARTPAGE)
            continue;
        for (CCommonDoc* document : docTemplate->GetDocuments())
            if (document->IsModified())
                modified.push_back(document);
    }
    return modified;
}

void CVandrelApp::OnSaveAllDocuments()
{
    // DoFileSave asks for a path for documents without one. A refused or failed save does not stop
    // the remaining documents.
    for (CCommonDoc* document : ModifiedDocuments())
        document->DoFileSave();
}

void CVandrelApp::OpenAddress(std::string_view address)
{
    // Without a browser or mail program nothing would happen at all: say so.
    if (!UI().OpenUrl(address))
        UI().MessageBox("No program could be started to open " + std::string(address) + ".", MB_OK | MB_ICONWARNING);
}
