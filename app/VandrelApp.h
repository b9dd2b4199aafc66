#pragma once

#include "app/ApplicationDialogs.h"
#include "app/MultiLanguage.h"
#include "app/RecentComparisonList.h"
#include "app/RecentFileList.h"
#include "app/framework/CommonDocTemplate.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/GeneralOptions.h"
#include "binarycompare/BinaryComparer.h"
#include "binarycompare/HexEditOptions.h"
#include "comparedoc/CompareDocHost.h"
#include "editing/SyntaxEditOptions.h"
#include "editing/syntax/SyntaxParserFactory.h"
#include "foldercompare/FileComparer.h"
#include "foldercompare/FolderComparer.h"
#include "platform/Profile.h"
#include "projectcompare/ProjectComparer.h"
#include "textcompare/TextComparer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCommandOptions;
class CCommonDoc;
class CCompareDoc;
class CCompareDocTemplate;
class CCompareParams;
class CStartPageDoc;
class CTextEditDoc;

// Resource ids of the document templates, in the order they are registered.
inline constexpr unsigned IDR_STARTPAGE = 110;
inline constexpr unsigned IDR_FOLDERCOMPARE = 121;
inline constexpr unsigned IDR_PROJECTCOMPARE = 120;
inline constexpr unsigned IDR_BINARYCOMPARE = 123;
inline constexpr unsigned IDR_BINARYEDIT = 131;
inline constexpr unsigned IDR_TEXTEDIT = 130;
inline constexpr unsigned IDR_TEXTCOMPARE = 122;
// The main window's menu resource.
inline constexpr unsigned IDR_MAINFRAME = 100;

// The application: starts the program, keeps the application-wide option holders and the three
// recent lists, and routes every request that opens something to the right document template.
class CVandrelApp : public CFrameworkApp, public ICompareDocHost
{
public:
    static constexpr std::string_view kProductName = "Quorvane";
    static constexpr std::string_view kRecentComparisonsFile = "MRU.cmp";
    static constexpr std::string_view kHomePage = "https://quorvane.example.org/";
    static constexpr std::string_view kDownloadPage = "https://quorvane.example.org/download";
    static constexpr std::string_view kSupportAddress = "support@quorvane.example.org";

    // The option holders are created here and handed to the documents the templates create.
    // `ui`, `dialogs`, `registry` and `languageLoader` must outlive it.
    CVandrelApp(IUserInterface& ui, IApplicationDialogs& dialogs, platform::Registry& registry,
                ILanguageLoader& languageLoader);
    ~CVandrelApp() override;

    static CVandrelApp& Get();

    // The document of a template whose documents are built outside the application (tests, or a
    // comparison type that comes with its own folder). Set before InitInstance.
    void SetDocumentFactory(unsigned resourceId, CCommonDocTemplate::DocumentFactory factory);

    // Start-up with the program's arguments (argv[0] the program); false ends the program.
    bool InitInstance(const std::vector<std::string>& argv);
    // Start-up for a run without windows: the options, the defaults holders and the templates, no
    // recent comparisons, start page or command line. False when an option holder fails.
    bool InitHeadless();
    // Closes what is open and writes the recent lists and the options.
    int ExitInstance();

    CCompareDoc* OpenComparison(const CCompareParams& params, const std::string& comparisonFile = {});
    CCompareDoc* OpenComparisonByType(int type, const std::string& left, const std::string& right) override;
    CCompareDoc* OpenComparisonFile(const std::string& path);
    // `type` 0 decides by content, 1 text, 2 binary.
    CCommonDoc* OpenFileForEdit(const std::string& path, int type, bool readOnly) override;
    bool OpenWithExternalTool(const std::string& left, const std::string& right) override;
    // Saving the left side of a text comparison writes `path` from now on (a merge tool's result).
    void ApplySaveTarget(CCompareDoc* document, const std::string& path);
    CCommonDoc* OpenTextFile(const std::string& path, bool readOnly);
    CCommonDoc* OpenBinaryFile(const std::string& path, bool readOnly);
    // Dropped files and files named on their own: comparison files open their comparisons,
    // anything else (or a comparison file that opens nothing) opens for editing.
    CCommonDoc* OpenDocumentFile(const std::string& path);
    void AddRecentComparison(const CCompareParams& params) override;
    void AddRecentComparisonFile(const std::string& path) override;
    std::string GetInstallDir();
    bool ProcessCommandLine(const CCommandOptions& command);
    void OpenStartPage();
    // Writes the option holders to the settings store now: after the options dialog and after
    // changes the window makes, so that a crash does not lose them.
    void SaveOptions();
    // Applies "FileWatch" to every open text and binary comparison.
    void ApplyFileWatchOption();
    // Runs the help command: contents (empty topic) or a topic such as "::/command_line.html".
    bool ShowHelp(std::string_view topic);

    // The pair history of the defaults holder of a comparison type.
    void AddRecentPair(int type, const std::string& left, const std::string& right) override;

    // Where the recent comparisons are kept (the user's data folder: the installation folder is
    // read-only here).
    std::string GetRecentComparisonsPath() const;

    platform::Profile& GetProfile() override { return m_profile; }
    IApplicationDialogs& Dialogs() { return m_dialogs; }
    ICompareDialogs& CompareDialogs() override { return m_dialogs; }
    // The application-wide option holders, handed to documents and views at the edges.
    CGeneralOptions& GetGeneralOptions() { return m_generalOptions; }
    CFolderComparer& GetFolderComparer() { return m_folderComparer; }
    CFileComparer& GetFileComparer() { return m_fileComparer; }
    CTextComparer& GetTextComparer() { return m_textComparer; }
    CProjectComparer& GetProjectComparer() { return m_projectComparer; }
    CBinaryComparer& GetBinaryComparer() { return m_binaryComparer; }
    CHexEditOptions& GetHexEditOptions() { return m_hexEditOptions; }
    CSyntaxEditOptions& GetSyntaxEditOptions() { return m_syntaxEditOptions; }
    CMultiLanguage& GetLanguage() { return m_language; }
    CSyntaxParserFactory& GetSyntaxParsers() { return m_syntaxParsers; }
    CRecentFileListEx* GetRecentComparisonFiles() const { return m_pRecentComparisonFiles.get(); }
    CRecentTypedFileList* GetRecentFiles() const { return m_pRecentFiles.get(); }
    CRecentComparisonList* GetRecentComparisons() const { return m_pRecentComparisons.get(); }
    CStartPageDoc* GetStartPage() const { return m_pStartPage; }
    int GetPreviewPages() const { return m_nPreviewPages; }

    // The template that opens comparisons of a type id; null for other ids.
    CCompareDocTemplate* GetCompareTemplate(int type) const;
    CCommonDocTemplate* GetTemplate(unsigned resourceId) const { return FindDocTemplate(resourceId); }

private:
    friend class CStartPageDoc;

    void RegisterCommands();
    bool LoadOptions();
    void CreateDocTemplates();
    void ShowMainWindow();
    // The newest folder and file comparisons of the recent list, as the options ask to reopen.
    std::vector<std::unique_ptr<CCompareParams>> LastComparisons() const;
    void RunComparisonDialog(int dialog);
    void OnOpenComparisonFiles();
    void OnOpenFiles();
    void OnRecentComparisonFile(unsigned id);
    void OnRecentFile(unsigned id);
    void OnSaveAllComparisons();
    void OnSaveAllDocuments();
    // The open documents with unsaved changes, the start page aside.
    std::vector<CCommonDoc*> ModifiedDocuments() const;
    void RefreshLists();
    // A web or mail address in the user's program for it; a message when none starts.
    void OpenAddress(std::string_view address);
    CCommonDoc* FindEditorDocument(unsigned resourceId, const std::string& path) const;
    CCommonDoc* OpenEditor(unsigned resourceId, const std::string& path, bool readOnly);

    IApplicationDialogs& m_dialogs;
    platform::Registry& m_registry;
    platform::Profile m_profile;
    CMultiLanguage m_language;
    CGeneralOptions m_generalOptions;
    CSyntaxEditOptions m_syntaxEditOptions;
    CSyntaxParserFactory m_syntaxParsers;
    CFolderComparer m_folderComparer;
    CFileComparer m_fileComparer;
    CTextComparer m_textComparer;
    CProjectComparer m_projectComparer;
    CBinaryComparer m_binaryComparer;
    CHexEditOptions m_hexEditOptions;

    std::unique_ptr<CRecentTypedFileList> m_pRecentFiles;
    std::unique_ptr<CRecentFileListEx> m_pRecentComparisonFiles;
    std::unique_ptr<CRecentComparisonList> m_pRecentComparisons;
    std::map<unsigned, CCommonDocTemplate::DocumentFactory> m_documentFactories;
    CStartPageDoc* m_pStartPage = nullptr;
    int m_nPreviewPages = 1;
    bool m_bStarted = false;
};
