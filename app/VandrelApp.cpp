/*
 * The application object: it loads the options and recent lists from the profile, builds one
 * document template per kind of document, opens comparisons, editors and the start page, and
 * writes everything back at exit. Start-up runs in a set order: language, LoadOptions,
 * CreateDocTemplates, the main frame, the recent-comparisons list, then the command line. Exit
 * reverses it, closing documents first so that their comparisons reach the recent list before it
 * is written. Comparisons go through OpenComparison and editors through OpenEditor; each brings an
 * equal open document forward instead of opening a second one.
 */
#include "app/VandrelApp.h"

#include "app/AppCommands.h"
#include "app/CommandLine.h"
#include "comparedoc/CompareDoc.h"
#include "comparedoc/CompareDocTemplate.h"
#include "app/InstallDir.h"
#include "app/StartPageDoc.h"
#include "app/TextEditDoc.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/MainFrame.h"
#include "app/framework/UserInterface.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "binarycompare/BinaryEditDoc.h"
#include "definitions/CompareParamsFactory.h"
#include "definitions/ComparisonFile.h"
#include "filesystem/FileHelpers.h"
#include "foldercompare/FolderCompareDoc.h"
#include "textcompare/TextCompareDoc.h"
#include "platform/PathKind.h"
#include "platform/ProgramPath.h"
#include "projectcompare/ProjectCompareDoc.h"
#include "projectcompare/ProjectFactory.h"
#include "watch/FileWatcher.h"

#include <cassert>
#include <ctime>

namespace
{

// The one live instance. The constructor sets it and the destructor clears it; Get asserts that it
// is set.
CVandrelApp* g_pVandrelApp = nullptr;

// A regular file: what the comparison-file, recent-list and help readers accept.
bool IsExistingFile(const std::string& path)
{
    return platform::StatPath(path).IsFile();
}

// Unlike IsExistingFile, this is also true for a folder.
bool IsExistingPath(const std::string& path)
{
    return platform::StatPath(path).Exists();
}

// Copies just the five save flags that the recent-comparisons list's Enter takes.
RECENT_COMPARISON_OPTIONS RecentOptionsOf(const CGeneralOptions& options)
{
    RECENT_COMPARISON_OPTIONS recent;
    recent.m_bSaveFolderComparisons = options.m_bSaveFolderComparisons;
    recent.m_bSaveProjectComparisons = options.m_bSaveProjectComparisons;
    recent.m_bSaveTextComparisons = options.m_bSaveTextComparisons;
    recent.m_bSaveBinaryComparisons = options.m_bSaveBinaryComparisons;
    recent.m_bNoDuplicatePairs = options.m_bNoDuplicatePairs;
    return recent;
}

} // namespace

// m_language is built from m_profile, so it needs m_profile constructed first; members are built
// in their declaration order, not the order of this list.
CVandrelApp::CVandrelApp(IUserInterface& ui, IApplicationDialogs& dialogs, platform::Registry& registry,
                         ILanguageLoader& languageLoader)
    : CFrameworkApp(ui), m_dialogs(dialogs), m_registry(registry), m_profile(registry),
      m_language(languageLoader, m_profile, ResolveInstallDir(m_profile))
{
    // The assert only fires in debug builds; in a release build a second object would take over
    // the pointer.
    assert(g_pVandrelApp == nullptr && "one application object at a time");
    g_pVandrelApp = this;
    // The project comparer serves as the factory while the application lives; the destructor
    // unregisters it before the members go.
    SetApplicationProjectFactory(&m_projectComparer);
    RegisterCommands();
}

CVandrelApp::~CVandrelApp()
{
    // Documents reach the holders while they go.
    for (const auto& docTemplate : GetDocTemplates())
        for (CCommonDoc* document : docTemplate->GetDocuments())
            docTemplate->CloseDocument(*document);
    SetApplicationProjectFactory(nullptr);
    g_pVandrelApp = nullptr;
}

// There is no lazy creation: calling this before the constructor or after the destructor trips the
// assert.
CVandrelApp& CVandrelApp::Get()
{
    assert(g_pVandrelApp != nullptr && "no application object");
    return *g_pVandrelApp;
}

// The general options load first because the file-watch switch and the recent-list sizes come from
// them. The parsers must exist before the folder comparer takes their text-type extensions. The
// first failing load returns false, and the holders after it stay unloaded.
bool CVandrelApp::LoadOptions()
{
    if (!m_generalOptions.LoadFromRegistry(m_profile))
        return false;
    CFileWatcher::Process().SetFileWatchEnabled(m_generalOptions.m_bFileWatch); // for the editors' files
    if (!m_syntaxEditOptions.LoadFromRegistry(m_profile))
        return false;
    m_syntaxParsers.CreateParsers();
    m_folderComparer.LoadSettings(m_profile, m_syntaxParsers.GetTextTypeExtensions());
    m_fileComparer.LoadExternalTools(m_profile);
    m_textComparer.LoadFromRegistry(m_profile);
    m_projectComparer.LoadOptions(m_profile);
    m_binaryComparer.LoadOptions(m_profile);
    m_hexEditOptions.LoadOptions(m_profile);

    // Both lists are sized by m_nMaxFiles. The recent-comparisons list is not made here but in
    // InitInstance, so a headless start has none.
    m_pRecentFiles = std::make_unique<CRecentTypedFileList>(m_generalOptions.m_nMaxFiles);
    m_pRecentFiles->ReadList(m_profile);
    m_pRecentComparisonFiles = std::make_unique<CRecentFileListEx>(m_generalOptions.m_nMaxFiles);
    m_pRecentComparisonFiles->ReadList(m_profile);
    // Defaults to 1 when the profile has no value.
    m_nPreviewPages = m_profile.GetProfileInt("Settings", "PreviewPages", 1);
    return true;
}

// A start without language, window display or command line. m_pRecentComparisons stays null, so
// LastComparisons returns nothing and AddRecentComparison does nothing, and m_bStarted stays
// false.
bool CVandrelApp::InitHeadless()
{
    if (!LoadOptions())
        return false;
    CreateDocTemplates();
    SetMainFrame(UI().CreateMainFrame());
    return GetMainFrame() != nullptr;
}

bool CVandrelApp::InitInstance(const std::vector<std::string>& argv)
{
    // The settings live under the application key of the profile; the language comes first so
    // that everything after speaks it.
    m_language.InitLanguage();
    if (!LoadOptions())
        return false;
    CreateDocTemplates();

    // The templates exist before the frame, so anything the frame builds can already find them.
    IMainFrame* mainFrame = UI().CreateMainFrame();
    if (mainFrame == nullptr)
        return false;
    SetMainFrame(mainFrame);
    mainFrame->SetTitle(kProductName);

    m_pRecentComparisons = std::make_unique<CRecentComparisonList>(m_generalOptions.m_nMaxComparisons);
    std::string whyNot;
    // A list that cannot be read does not stop the start: the user gets a warning and the list
    // starts empty.
    if (!m_pRecentComparisons->ReadList(GetRecentComparisonsPath(), &whyNot))
        UI().MessageBox("The list of recent comparisons could not be read (" + whyNot + "). It starts empty; the old file was kept as " +
                            GetRecentComparisonsPath() + CRecentComparisonList::kDamagedSuffix + ".",
                        MB_OK | MB_ICONWARNING);
    // Problems the registry gathered while loading are shown one message each.
    for (const std::string& problem : m_registry.TakeProblems())
        UI().MessageBox(problem, MB_OK | MB_ICONWARNING);

    if (m_generalOptions.m_bShowStartPage)
        OpenStartPage();

    // The comparisons to reopen are those of the last run, taken before the command line's own
    // comparison enters the list.
    std::vector<std::unique_ptr<CCompareParams>> reopen = LastComparisons();

    // One path with CMD_OPEN goes to OpenComparisonFile directly. A comparison file that fails to
    // open only shows its message. Only ProcessCommandLine returning false, which happens when
    // help cannot be shown, ends the start.
    CCommandLine commandLine;
    commandLine.ParseCommandLine(argv);
    // A lone comparison file opens its comparisons: there is no separate request from the shell.
    if (commandLine.m_nCommand == CMD_OPEN && commandLine.m_nPaths == 1)
        OpenComparisonFile(commandLine.m_strPaths[0]);
    else if (!ProcessCommandLine(commandLine))
        return false;

    // What the command line opened keeps the focus over the comparisons reopened from last time.
    CCommonDoc* requested = GetActiveDocument();
    // The start page is not a request of its own, so it does not take the focus back from a
    // reopened comparison.
    if (requested == m_pStartPage)
        requested = nullptr;
    // The window shows first, then last run's comparisons open. The requested document is brought
    // forward again only if one of them took the focus.
    ShowMainWindow();
    for (const auto& params : reopen)
        OpenComparison(*params);
    if (requested != nullptr && requested != GetActiveDocument())
        if (CCommonFrame* frame = requested->GetFrame(); frame != nullptr)
            frame->ActivateFrame();
    // ExitInstance saves the window placement only when this is set, so a failed or headless start
    // keeps the stored placement.
    m_bStarted = true;
    return true;
}

// Order matters here: closing documents fills the recent list, then the lists, window placement
// and option holders are written, the registry is flushed, and the frame is released. Always
// returns 0.
int CVandrelApp::ExitInstance()
{
    // Closing enters the comparisons into the recent list before it is written.
    for (const auto& docTemplate : GetDocTemplates())
        for (CCommonDoc* document : docTemplate->GetDocuments())
            docTemplate->CloseDocument(*document);

    if (m_pRecentComparisons != nullptr)
    {
        std::string whyNot;
        if (!m_pRecentComparisons->WriteList(GetRecentComparisonsPath(), &whyNot))
            UI().MessageBox("The list of recent comparisons could not be saved: " + whyNot, MB_OK | MB_ICONWARNING);
        m_pRecentComparisons.reset();
    }
    if (m_pRecentComparisonFiles != nullptr)
    {
        m_pRecentComparisonFiles->WriteList(m_profile);
        m_pRecentComparisonFiles.reset();
    }
    // Reads the placement back into the general options so that SaveToRegistry below stores it.
    if (IMainFrame* frame = GetMainFrame(); frame != nullptr && m_bStarted)
    {
        const WINDOW_PLACEMENT placement = frame->GetPlacement();
        m_generalOptions.m_nWindowPosX = placement.m_nPosX;
        m_generalOptions.m_nWindowPosY = placement.m_nPosY;
        m_generalOptions.m_nWindowSizeCX = placement.m_nSizeCX;
        m_generalOptions.m_nWindowSizeCY = placement.m_nSizeCY;
        m_generalOptions.m_bWindowMaximized = placement.m_bMaximized;
        m_generalOptions.m_bWindowFullScreen = placement.m_bFullScreen;
    }
    m_generalOptions.SaveToRegistry(m_profile);
    m_syntaxEditOptions.SaveToRegistry(m_profile);
    if (m_pRecentFiles != nullptr)
    {
        m_pRecentFiles->WriteList(m_profile);
        m_pRecentFiles.reset();
    }
    m_folderComparer.SaveRecentLists(m_profile);
    m_textComparer.SaveAll(m_profile);
    m_projectComparer.SaveOptions(m_profile);
    m_binaryComparer.SaveOptions(m_profile);
    m_hexEditOptions.SaveOptions(m_profile);
    m_fileComparer.SaveExternalTools(m_profile);
    // Unlike SaveOptions, problems from this flush are not shown.
    m_registry.Flush();
    SetMainFrame(nullptr);
    return 0;
}

// Replaces the factory kept for that resource id. It reaches a template only when
// CreateDocTemplates runs, so it must be set before that; an id with no template is ignored there.
void CVandrelApp::SetDocumentFactory(unsigned resourceId, CCommonDocTemplate::DocumentFactory factory)
{
    m_documentFactories[resourceId] = std::move(factory);
}

// The factories capture this and give documents references to the application's option holders, so
// the documents must be gone before the application is; the destructor closes them.
void CVandrelApp::CreateDocTemplates()
{
    auto startPage = std::make_unique<CCommonDocTemplate>(
        IDR_STARTPAGE, "\n\nComparison\nComparison Files (*.cmp)\n.cmp\nComparison.File\nComparison File",
        [] { return std::make_unique<CStartPageDoc>(); });
    AddDocTemplate(std::move(startPage));
    AddDocTemplate(std::make_unique<CCompareDocTemplate>(IDR_FOLDERCOMPARE, COMPARE_TYPE_FOLDER,
                                                         "\nComparison\nFolder Comparison", "Folder comparisons",
                                                         [this] {
                                                             return std::make_unique<CFolderCompareDocEx>(
                                                                 *this, m_generalOptions, m_folderComparer,
                                                                 m_textComparer);
                                                         }));
    AddDocTemplate(std::make_unique<CCompareDocTemplate>(IDR_PROJECTCOMPARE, COMPARE_TYPE_PROJECT,
                                                         "\nComparison\nProject Comparison", "Project comparisons",
                                                         [this] {
                                                             return std::make_unique<CProjectCompareDoc>(
                                                                 *this, m_generalOptions, m_folderComparer,
                                                                 m_textComparer, m_projectComparer);
                                                         }));
    AddDocTemplate(std::make_unique<CCompareDocTemplate>(IDR_BINARYCOMPARE, COMPARE_TYPE_BINARY,
                                                         "\nComparison\nBinary Comparison", "Binary comparisons",
                                                         [this] {
                                                             return std::make_unique<CBinaryCompareDoc>(
                                                                 *this, m_generalOptions, m_binaryComparer,
                                                                 m_hexEditOptions);
                                                         }));
    AddDocTemplate(std::make_unique<CCommonDocTemplate>(
        IDR_BINARYEDIT, "\nBinary\nBinary File", [this] { return std::make_unique<CBinaryEditDoc>(&m_hexEditOptions); }));
    AddDocTemplate(std::make_unique<CCommonDocTemplate>(
        IDR_TEXTEDIT, "\nText\nText File\nText Files (*.txt)\n.txt",
        [this] { return std::make_unique<CTextEditDoc>(&m_syntaxParsers); }));
    AddDocTemplate(std::make_unique<CCompareDocTemplate>(
        IDR_TEXTCOMPARE, COMPARE_TYPE_TEXT, "\nComparison\nText Comparison", "Text comparisons", [this] {
            // The text comparison gets a lookup by file extension into the syntax parsers rather
            // than the parser set itself.
            return std::make_unique<CTextCompareDocEx>(*this, m_generalOptions, m_textComparer,
                                                       [this](std::string_view extension) -> const ISyntaxLineParser* {
                                                           return m_syntaxParsers.FindParserForExtension(extension);
                                                       });
        }));
    // Runs after all built-in templates exist, so a factory set through SetDocumentFactory
    // overrides the built-in one for that id.
    for (auto& [resourceId, factory] : m_documentFactories)
        if (CCommonDocTemplate* docTemplate = FindDocTemplate(resourceId); docTemplate != nullptr)
            docTemplate->SetDocumentFactory(factory);
}

// Does nothing without a main frame.
void CVandrelApp::ShowMainWindow()
{
    IMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    WINDOW_PLACEMENT placement;
    placement.m_nPosX = m_generalOptions.m_nWindowPosX;
    placement.m_nPosY = m_generalOptions.m_nWindowPosY;
    placement.m_nSizeCX = m_generalOptions.m_nWindowSizeCX;
    placement.m_nSizeCY = m_generalOptions.m_nWindowSizeCY;
    // Only all four at -1 means the window was never placed.
    placement.m_bMaximized = m_generalOptions.m_bWindowMaximized ||
                             (placement.m_nPosX == -1 && placement.m_nPosY == -1 && placement.m_nSizeCX == -1 &&
                              placement.m_nSizeCY == -1);
    placement.m_bFullScreen = m_generalOptions.m_bWindowFullScreen;
    frame->ShowPlaced(placement);
    // Full screen is passed in the placement and also switched on explicitly afterwards.
    if (m_generalOptions.m_bWindowFullScreen)
        frame->SetFullScreen(true);
}

// Returns at most two copies: the first folder-or-project entry and the first text-or-binary
// entry, each in list order and each only when its option is on. Each copy is fresh params of the
// entry's own type, so reopening leaves the list untouched.
std::vector<std::unique_ptr<CCompareParams>> CVandrelApp::LastComparisons() const
{
    std::vector<std::unique_ptr<CCompareParams>> last;
    if (m_pRecentComparisons == nullptr)
        return last;
    auto takeFirst = [this, &last](int typeA, int typeB) {
        for (const auto& entry : m_pRecentComparisons->Entries())
            if (entry->m_nType == typeA || entry->m_nType == typeB)
            {
                last.push_back(CreateCompareParams(entry->m_nType));
                last.back()->CopyFrom(*entry);
                // Leaving the lambda after the first match limits each call to one entry.
                return;
            }
    };
    if (m_generalOptions.m_bLoadLastFolderComparison)
        takeFirst(COMPARE_TYPE_FOLDER, COMPARE_TYPE_PROJECT);
    if (m_generalOptions.m_bLoadLastFileComparison)
        takeFirst(COMPARE_TYPE_TEXT, COMPARE_TYPE_BINARY);
    return last;
}

// Only the four comparison kinds map to a template; any other type gives null. The casts rely on
// CreateDocTemplates registering CCompareDocTemplate under these ids.
CCompareDocTemplate* CVandrelApp::GetCompareTemplate(int type) const
{
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        return static_cast<CCompareDocTemplate*>(FindDocTemplate(IDR_FOLDERCOMPARE));
    case COMPARE_TYPE_PROJECT:
        return static_cast<CCompareDocTemplate*>(FindDocTemplate(IDR_PROJECTCOMPARE));
    case COMPARE_TYPE_TEXT:
        return static_cast<CCompareDocTemplate*>(FindDocTemplate(IDR_TEXTCOMPARE));
    case COMPARE_TYPE_BINARY:
        return static_cast<CCompareDocTemplate*>(FindDocTemplate(IDR_BINARYCOMPARE));
    default:
        return nullptr;
    }
}

// An equal open document is brought forward and returned without comparing again and without
// touching the recent list. Otherwise a document and frame are created, bound to the comparison
// file or given a default title, compared, entered as recent and shown.
CCompareDoc* CVandrelApp::OpenComparison(const CCompareParams& params, const std::string& comparisonFile)
{
    CCompareDocTemplate* docTemplate = GetCompareTemplate(params.m_nType);
    if (docTemplate == nullptr)
        return nullptr;
    if (CCompareDoc* open = docTemplate->FindEqualDocument(params); open != nullptr)
    {
        if (CCommonFrame* frame = open->GetFrame(); frame != nullptr)
            frame->ActivateFrame();
        return open;
    }
    // A project comparison becomes a text comparison of the same two paths when either side exists
    // and IsProjectFile gives 0 for it. For example, an existing plain file on the left sends both
    // paths to OpenComparisonByType. A side that is missing does not trigger the switch. The
    // comparison file is not passed on.
    if (params.m_nType == COMPARE_TYPE_PROJECT)
    {
        const std::string& left = params.m_objects[0].m_strPath;
        const std::string& right = params.m_objects[1].m_strPath;
        if ((IsExistingPath(left) && IsProjectFile(left) == 0) || (IsExistingPath(right) && IsProjectFile(right) == 0))
            return OpenComparisonByType(COMPARE_TYPE_TEXT, left, right);
    }
    if (!docTemplate->CanCreateDocuments())
    {
        UI().MessageBox(docTemplate->GetTypeName() + " are not available in this version of Quorvane.",
                        MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    // A failure here shows one error. A document that was made but got no frame is closed, so
    // nothing half-built stays in the template.
    auto* document = static_cast<CCompareDoc*>(docTemplate->CreateNewDocument());
    if (document == nullptr || docTemplate->CreateNewFrame(*document) == nullptr)
    {
        UI().MessageBox(CCommonDocTemplate::kCreateFailedMessage, MB_OK | MB_ICONERROR);
        if (document != nullptr)
            docTemplate->CloseDocument(*document);
        return nullptr;
    }
    // With a comparison file, the document loads it and takes its path as its own; otherwise it
    // gets the template's default title and starts as a new document.
    if (!comparisonFile.empty())
    {
        document->OnOpenDocument(comparisonFile);
        document->SetPathName(comparisonFile);
    }
    else
    {
        docTemplate->SetDefaultTitle(*document);
        document->OnNewDocument();
    }
    bool opened;
    {
        // The wait cursor lasts only for the comparison itself and is gone before any close.
        CWaitCursor wait(UI());
        opened = document->OpenComparison(params);
    }
    // A failed comparison is closed here with no message of its own.
    if (!opened)
    {
        docTemplate->CloseDocument(*document);
        return nullptr;
    }
    // The entry carries when it was compared, and the start page lists it while it is open.
    if (CCompareParams* own = document->GetParams(); own != nullptr)
    {
        // Seconds from std::time; this overwrites any time the params arrived with.
        own->m_tLastCompared = static_cast<std::int64_t>(std::time(nullptr));
        AddRecentComparison(*own);
    }
    // Shown only after the comparison succeeded and was entered as recent.
    docTemplate->InitialUpdateFrame(*document, true);
    document->OnFirstShown();
    return document;
}

// Checks the type first, so no params are made for a type without a template. Only the two sides'
// paths are set; everything else keeps the defaults of CreateCompareParams.
CCompareDoc* CVandrelApp::OpenComparisonByType(int type, const std::string& left, const std::string& right)
{
    if (GetCompareTemplate(type) == nullptr)
        return nullptr;
    std::unique_ptr<CCompareParams> params = CreateCompareParams(type);
    params->m_objects[0].m_strPath = left;
    params->m_objects[1].m_strPath = right;
    return OpenComparison(*params);
}

// Each comparison in the file opens in turn. The result is whatever the last one returned, and the
// file enters the recent list only when that is not null.
CCompareDoc* CVandrelApp::OpenComparisonFile(const std::string& path)
{
    CComparisonFile::List list;
    std::string whyNot;
    if (!CComparisonFile().LoadComparisons(path, list, &whyNot))
    {
        UI().MessageBox("Cannot open the comparison file " + path + ": " + whyNot, MB_OK | MB_ICONERROR);
        return nullptr;
    }
    if (list.empty())
    {
        UI().MessageBox("The comparison file " + path + " holds no comparison.", MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    // Only a file of one comparison becomes that document's file.
    const std::string boundFile = list.size() == 1 ? path : std::string();
    CCompareDoc* last = nullptr;
    for (const auto& params : list)
        last = OpenComparison(*params, boundFile);
    if (last != nullptr)
        AddRecentComparisonFile(path);
    return last;
}

// An empty path never matches, so each untitled editor is a separate document. Paths are matched
// with IsSamePath, not compared as raw strings.
CCommonDoc* CVandrelApp::FindEditorDocument(unsigned resourceId, const std::string& path) const
{
    CCommonDocTemplate* docTemplate = FindDocTemplate(resourceId);
    if (docTemplate == nullptr || path.empty())
        return nullptr;
    for (CCommonDoc* document : docTemplate->GetDocuments())
        if (IsSamePath(document->GetPathName(), path))
            return document;
    return nullptr;
}

// An editor already open on the path is brought forward and returned, and its read-only state is
// left as it is.
CCommonDoc* CVandrelApp::OpenEditor(unsigned resourceId, const std::string& path, bool readOnly)
{
    if (CCommonDoc* open = FindEditorDocument(resourceId, path); open != nullptr)
    {
        if (CCommonFrame* frame = open->GetFrame(); frame != nullptr)
            frame->ActivateFrame();
        return open;
    }
    CCommonDocTemplate* docTemplate = FindDocTemplate(resourceId);
    if (docTemplate == nullptr)
        return nullptr;
    // The binary editor shows a file that is there; for any other path say what is wrong with it.
    if (const platform::PathStatus at = platform::StatPath(path);
        resourceId == IDR_BINARYEDIT && docTemplate->CanCreateDocuments() && !path.empty() && !at.Exists())
    {
        UI().MessageBox("Cannot open " + path + ": " + at.Reason(), MB_OK | MB_ICONERROR);
        return nullptr;
    }
    // When the editor cannot be created, a path that is not there is still reported with its own
    // reason before the general notice.
    if (!docTemplate->CanCreateDocuments())
    {
        // A file that cannot be reached is not a binary file: say what is wrong with it.
        if (const platform::PathStatus at = platform::StatPath(path); !path.empty() && !at.Exists())
        {
            UI().MessageBox("Cannot open " + path + ": " + at.Reason(), MB_OK | MB_ICONERROR);
            return nullptr;
        }
        UI().MessageBox(resourceId == IDR_BINARYEDIT ? "Binary files cannot be edited in this version of Quorvane."
                                                     : "Text files cannot be edited in this version of Quorvane.",
                        MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    CCommonDoc* document = docTemplate->OpenDocumentFile(path);
    if (document == nullptr)
        return nullptr;
    // Read-only is set after loading, on whichever of the two editor kinds was made.
    if (readOnly)
        if (auto* textDoc = dynamic_cast<CTextEditDoc*>(document); textDoc != nullptr)
            textDoc->SetReadOnly(true);
    if (readOnly)
        if (auto* binaryDoc = dynamic_cast<CBinaryEditDoc*>(document); binaryDoc != nullptr)
            binaryDoc->SetReadOnly(true);
    if (!path.empty() && m_pRecentFiles != nullptr)
    {
        // The kind code is 1 for text and 2 otherwise, the same codes OpenFileForEdit uses.
        m_pRecentFiles->Add(path, resourceId == IDR_TEXTEDIT ? 1 : 2);
        RefreshLists();
    }
    return document;
}

// A type of 0 means detect. Detection giving -1 is treated as a missing file; 1 opens the text
// editor and any other value the binary one. For example, type 0 with DetectFileType giving 2
// opens IDR_BINARYEDIT.
CCommonDoc* CVandrelApp::OpenFileForEdit(const std::string& path, int type, bool readOnly)
{
    const int editorType = type != 0 ? type : DetectFileType(path);
    if (editorType == -1)
    {
        // Neither editor can show a file that is not there; say so instead of an empty editor.
        UI().MessageBox("Cannot open " + path + ": No such file or directory", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    return OpenEditor(editorType == 1 ? IDR_TEXTEDIT : IDR_BINARYEDIT, path, readOnly);
}

// A file detected as binary goes to the binary editor even on a text request. An empty path skips
// detection and opens a new text editor.
CCommonDoc* CVandrelApp::OpenTextFile(const std::string& path, bool readOnly)
{
    if (!path.empty() && DetectFileType(path) == 2)
        return OpenBinaryFile(path, readOnly);
    return OpenEditor(IDR_TEXTEDIT, path, readOnly);
}

CCommonDoc* CVandrelApp::OpenBinaryFile(const std::string& path, bool readOnly)
{
    return OpenEditor(IDR_BINARYEDIT, path, readOnly);
}

// A comparison file that fails to open falls through, after its error message, to being opened in
// an editor.
CCommonDoc* CVandrelApp::OpenDocumentFile(const std::string& path)
{
    if (IsComparisonFile(path))
        if (CCommonDoc* document = OpenComparisonFile(path); document != nullptr)
            return document;
    return OpenFileForEdit(path, 0, false);
}

// Takes the params' own time unless it is 0, in which case it uses the current time. The start
// page refreshes only when Enter returns true.
void CVandrelApp::AddRecentComparison(const CCompareParams& params)
{
    if (m_pRecentComparisons == nullptr)
        return;
    const std::int64_t compared =
        params.m_tLastCompared != 0 ? params.m_tLastCompared : static_cast<std::int64_t>(std::time(nullptr));
    if (m_pRecentComparisons->Enter(params, RecentOptionsOf(m_generalOptions), compared))
        if (m_pStartPage != nullptr)
            m_pStartPage->Refresh();
}

// Only a regular file that exists enters the list; the frame's lists refresh after each addition.
void CVandrelApp::AddRecentComparisonFile(const std::string& path)
{
    if (path.empty() || m_pRecentComparisonFiles == nullptr || !IsExistingFile(path))
        return;
    m_pRecentComparisonFiles->Add(path);
    RefreshLists();
}

std::string CVandrelApp::GetInstallDir()
{
    return ResolveInstallDir(m_profile);
}

// The file name is joined to the user data folder with "/".
std::string CVandrelApp::GetRecentComparisonsPath() const
{
    return platform::UserDataFolder() + "/" + std::string(kRecentComparisonsFile);
}

// An empty topic shows the help file itself. Both the help file and the page must exist as regular
// files; otherwise one error message and false.
bool CVandrelApp::ShowHelp(std::string_view topic)
{
    const std::string helpFile = m_language.GetHelpFile();
    const std::string page = topic.empty() ? helpFile : CMultiLanguage::GetHelpTopic(helpFile, topic);
    if (helpFile.empty() || !IsExistingFile(helpFile) || page.empty() || !IsExistingFile(page))
    {
        UI().MessageBox(CMultiLanguage::kHelpMissingMessage, MB_OK | MB_ICONERROR);
        return false;
    }
    return UI().ShowHelpPage(page);
}

// Returns false only when help cannot be shown; compare and edit return true even when nothing
// opened.
bool CVandrelApp::ProcessCommandLine(const CCommandOptions& command)
{
    switch (command.m_nCommand)
    {
    case CMD_HELP:
        return ShowHelp(CMultiLanguage::kTopicCommandLine);
    case CMD_COMPARE:
    {
        // ApplySaveTarget gets the document, or null when the params could not be made or the
        // comparison did not open.
        std::unique_ptr<CCompareParams> params = CreateDefinitionFromCommandLine(command);
        CCompareDoc* document = params != nullptr ? OpenComparison(*params) : nullptr;
        if (!command.m_strSaveTarget.empty())
            ApplySaveTarget(document, command.m_strSaveTarget);
        return true;
    }
    case CMD_EDIT:
    {
        // Maps the command-line type to the editor codes: 1 text, 2 binary, 0 detect. Only the
        // first path and its read-only flag are used; without a path, an empty editor of the
        // hinted kind opens.
        const int hint = command.m_nType == CMDTYPE_TEXT ? 1 : command.m_nType == CMDTYPE_BINARY ? 2 : 0;
        if (command.m_nPaths > 0)
            OpenFileForEdit(command.m_strPaths[0], hint, command.m_bReadOnly[0]);
        else if (hint == 2)
            OpenBinaryFile({}, false);
        else
            OpenTextFile({}, false);
        return true;
    }
    default:
        return true;
    }
}

// There is at most one start page; a second call only brings it forward. It opens the
// recent-comparisons file when that exists, and otherwise an empty path.
void CVandrelApp::OpenStartPage()
{
    if (m_pStartPage != nullptr)
    {
        if (CCommonFrame* frame = m_pStartPage->GetFrame(); frame != nullptr)
            frame->ActivateFrame();
        return;
    }
    CCommonDocTemplate* docTemplate = FindDocTemplate(IDR_STARTPAGE);
    const std::string path = GetRecentComparisonsPath();
    CCommonDoc* document = docTemplate->OpenDocumentFile(IsExistingFile(path) ? path : std::string());
    m_pStartPage = static_cast<CStartPageDoc*>(document);
    if (m_pStartPage != nullptr)
        m_pStartPage->SetTitle("Start Page");
}

// Writes only the general, syntax-edit and external-tool settings. Registry problems are shown
// only when the flush fails.
void CVandrelApp::SaveOptions()
{
    m_generalOptions.SaveToRegistry(m_profile);
    m_syntaxEditOptions.SaveToRegistry(m_profile);
    m_fileComparer.SaveExternalTools(m_profile);
    if (!m_registry.Flush())
        for (const std::string& problem : m_registry.TakeProblems())
            UI().MessageBox(problem, MB_OK | MB_ICONWARNING);
}

// The editors' files follow the process-wide watcher. The text and binary comparisons start or
// stop watching on both sides; folder and project comparisons are not touched.
void CVandrelApp::ApplyFileWatchOption()
{
    CFileWatcher::Process().SetFileWatchEnabled(m_generalOptions.m_bFileWatch); // the editors' files
    for (int type : {COMPARE_TYPE_TEXT, COMPARE_TYPE_BINARY})
        for (CCompareDoc* document : GetCompareTemplate(type)->GetCompareDocuments())
            for (int side : {0, 1})
            {
                if (m_generalOptions.m_bFileWatch)
                    document->StartWatching(side);
                else
                    document->StopWatching(side);
            }
}

// Binary comparisons and unknown types are ignored here.
void CVandrelApp::AddRecentPair(int type, const std::string& left, const std::string& right)
{
    switch (type)
    {
    case COMPARE_TYPE_FOLDER:
        m_folderComparer.AddRecentPair(left, right);
        break;
    case COMPARE_TYPE_PROJECT:
        m_projectComparer.AddRecentPair(left, right);
        break;
    case COMPARE_TYPE_TEXT:
        m_textComparer.AddRecentPair(left, right);
        break;
    default:
        // The binary comparison's defaults holder keeps its own pairs once it exists.
        break;
    }
}

// Does nothing without a main frame.
void CVandrelApp::RefreshLists()
{
    if (IMainFrame* frame = GetMainFrame(); frame != nullptr)
        frame->RefreshLists();
}
