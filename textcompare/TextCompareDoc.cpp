/*
 * Holds a two-file text comparison: it loads both files into side buffers, has the comparison
 * context compare and align them, and keeps the views, navigation, undo and saving in step with
 * the result. Loading goes LoadFiles, DiscardContents, per-side load, Rescan, RunComparison and
 * the context's Compare, with the view positions saved before the comparison and restored after
 * it. Edits reach the document through the side objects' undo hooks, which record the side of each
 * undo group and may start a recompare, either at the group's flush or through the recompare timer
 * and the idle handler. The current difference index, the cross-side undo list and the
 * pending-recompare flags are shared by these paths.
 */
#include "textcompare/TextCompareDoc.h"

#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/MainFrame.h"
#include "app/framework/MessageQueue.h"
#include "app/framework/UserInterface.h"
#include "definitions/TextCompareParams.h"
#include "platform/PathKind.h"
#include "platform/Regex.h"
#include "textcompare/ComparisonText.h"
#include "textcompare/TextComparer.h"
#include "textfiles/TextStats.h"

#include <algorithm>
#include <any>
#include <cstdio>

namespace
{

// Rows kept above a selected difference, and below it, when the views scroll to it.
constexpr int kRowsAboveDifference = 5;
constexpr int kRowsBelowDifference = 3;

// The line-end style given to a side when neither side has any line end of its own to copy.
constexpr int kEolLf = 3;

// A buffer of two or more lines must hold a line end between them. With one line, only its
// eolLength tells, so an empty or single unterminated line gives false.
bool HasLineEnd(const CGhostTextEditContext& side)
{
    return side.GetLineCount() > 1 || (side.GetLineCount() == 1 && side.LineAt(0).eolLength != 0);
}

IUserInterface& UI()
{
    return CFrameworkApp::App().UI();
}

// Replaces only the first occurrence of key; when key is absent the text comes back unchanged.
std::string Replace(std::string text, std::string_view key, std::string_view value)
{
    if (const std::size_t at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), value);
    return text;
}

} // namespace

// --- the side objects -------------------------------------------------------------------------------------

void CTextCompareDoc::CTextCompareObjectEx::AddUndoRecord(bool isInsert, CTextPosition start,
                                                          CTextPosition end, std::string_view text,
                                                          int action,
                                                          std::span<const std::uint32_t> savedRevisions)
{
    // Captured before the base call adds the record, so the group start reported is the one in
    // force when this record arrived.
    const bool startsGroup = m_bStartGroup;
    CTextCompareObject::AddUndoRecord(isInsert, start, end, text, action, savedRevisions);
    // Each new undo group puts this side into the document's cross-side undo list, which Undo and
    // Redo use to pick the buffer.
    if (startsGroup)
        m_document.OnUndoGroupStarted(m_nSide);
    // Every record is reported, so the document can mark the side as changed since the last
    // comparison and plan a recompare.
    m_document.OnSideEdited(m_nSide, action);
}

void CTextCompareDoc::CTextCompareObjectEx::FlushUndoGroup(ISyntaxTextView* view)
{
    CTextCompareObject::FlushUndoGroup(view);
    // A recompare deferred by OnSideEdited runs only here, once the group is complete.
    m_document.OnUndoGroupFlushed();
}

void CTextCompareDoc::CTextCompareObjectEx::SetModified(bool modified)
{
    // Compared before the base call, because afterwards IsModified already equals the new value
    // and the change would be lost.
    const bool changed = modified != IsModified();
    CTextCompareObject::SetModified(modified);
    if (changed)
    {
        // The document is modified when either side is, so the flag is recomputed from both sides,
        // not copied from this one.
        m_document.SetModifiedFlag(m_document.IsModified());
        m_document.UpdateTitle();
    }
}

// --- the document -----------------------------------------------------------------------------------------

CTextCompareDoc::CTextCompareDoc(ICompareDocHost& host, const CGeneralOptions& options,
                                 CTextComparer& comparer, CSyntaxEditContextEx::ParserChooser parsers)
    : CCompareDoc(COMPARE_TYPE_TEXT, host, options), m_comparer(comparer),
      m_parsers(std::move(parsers)), m_pSides{std::make_unique<CTextCompareObjectEx>(*this, kLeft),
                                              std::make_unique<CTextCompareObjectEx>(*this, kRight)},
      m_context(*m_pSides[0], *m_pSides[1])
{
    m_nMergeMode = comparer.m_bQuickMergeMode ? 1 : 0;
    // Only filter values 0 to 2 are known here; anything else from the settings is clamped into
    // that range.
    m_nDisplayFilter = std::clamp(comparer.m_nDisplayFilters, 0, 2);
    m_nDetailLevel = comparer.m_nDetailLevel;
    m_bHighlightLineDifferences = comparer.m_bHighlightLineDifferences;
    for (std::size_t s = 0; s < 2; ++s)
    {
        // Each side starts as a one-line empty buffer, so a document with nothing loaded still has
        // a row to show.
        m_pSides[s]->InitNew(1);
        if (m_parsers && comparer.m_bHighlightSyntax)
            m_pSides[s]->SetParserChooser(m_parsers);
        m_pShown[s] = m_pSides[s].get();
        // The headless state stands in for a view until SetSideView attaches one; GetSideView
        // falls back to it.
        m_pHeadless[s] = std::make_unique<CTextCompareSideState>(m_pShown[s]);
        // The filter buffers hold what the views show when a display filter other than all lines
        // is active.
        m_pFilterBuffers[s] = std::make_unique<CGhostTextEditContext>();
        m_pFilterBuffers[s]->InitNew(1);
    }
}

CTextCompareDoc::~CTextCompareDoc() = default;

CTextCompareParams& CTextCompareDoc::TextParams() const
{
    return static_cast<CTextCompareParams&>(*m_pParams);
}

bool CTextCompareDoc::GetHighlightTrivialDifferences() const
{
    return m_comparer.m_bHighlightTrivialDifferences;
}

void CTextCompareDoc::ShowMessage(const std::string& text, unsigned type)
{
    UI().MessageBox(text, type);
}

bool CTextCompareDoc::OpenComparison(const CCompareParams& params)
{
    if (!CCompareDoc::OpenComparison(params))
        return false;
    const CTextCompareParams& definition = TextParams();
    std::array<std::string, 2> paths;
    for (std::size_t s = 0; s < 2; ++s)
    {
        // A side that is not there is shown empty, against the other.
        const std::string& path = definition.m_objects[s].m_strPath;
        // A missing or empty path becomes an empty string, which LoadFiles treats as an empty side
        // rather than an error.
        paths[s] = !path.empty() && platform::StatPath(path).Exists() ? path : std::string();
    }
    if (!LoadFiles(paths[0], paths[1], definition.m_objects[0].IsReadOnly(),
                   definition.m_objects[1].IsReadOnly()))
        return false;
    for (int side : {kLeft, kRight})
        StartWatching(side);
    // Jumping needs the sections of the comparison that LoadFiles has just run.
    if (m_comparer.m_bJumpToFirstDifference && GetSections().GetCount() > 0)
        SelectDifference(0);
    UpdateTitle();
    return true;
}

void CTextCompareDoc::DiscardContents()
{
    // Views are told before the buffers are freed, while what they show still exists.
    for (ITextCompareSideView* view : m_pViews)
        if (view != nullptr)
            view->OnReloading();
    m_context.Reset();
    m_nCurDiff = -1;
    for (auto& side : m_pSides)
        side->FreeAll();
    // The cross-side undo list names sides whose histories FreeAll has just cleared, so it is
    // emptied with them.
    m_undoSides.clear();
    m_nUndoSidePos = 0;
    m_bChangedSinceCompare = {false, false};
}

bool CTextCompareDoc::LoadFiles(const std::string& leftPath, const std::string& rightPath, bool leftReadOnly,
                                bool rightReadOnly, int leftCodePage, int rightCodePage)
{
    DiscardContents();
    const std::array<const std::string*, 2> paths{&leftPath, &rightPath};
    const std::array<int, 2> codePages{leftCodePage, rightCodePage};
    std::array<int, 2> results{CSyntaxEditContextEx::kLoaded, CSyntaxEditContextEx::kLoaded};
    for (std::size_t s = 0; s < 2; ++s)
    {
        CTextCompareObjectEx& side = *m_pSides[s];
        const std::string& path = *paths[s];
        // A side with no file is not an error: it is emptied and compared as empty against the
        // other.
        if (path.empty() || !platform::StatPath(path).Exists())
        {
            side.InitNew(1);
            continue;
        }
        bool lossy = false;
        std::string error;
        results[s] = side.LoadFromFile(path, 0, codePages[s], lossy, error);
        // A failing side is emptied and the method returns before any comparison, leaving the
        // sections from DiscardContents empty.
        if (results[s] == CSyntaxEditContextEx::kLoadFailed)
        {
            ShowMessage(error.empty()
                            ? "File not found: " + path
                            : Replace(Replace("Cannot open file\n%1\n\n%2", "%1", path), "%2", error),
                        MB_OK | MB_ICONERROR);
            side.InitNew(1);
            return false;
        }
        if (results[s] == CSyntaxEditContextEx::kLoadedMixedEols)
            m_comparer.m_bKeepOwnLineEnds = true; // for the rest of the run, in every comparison
    }
    // Checked after both sides are loaded, so the message appears once even when both files are
    // binary.
    if (results[0] == CSyntaxEditContextEx::kLoadedBinary ||
        results[1] == CSyntaxEditContextEx::kLoadedBinary)
    {
        ShowMessage("Binary files cannot be compared as text.", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A side without any line end (empty, new or one line) takes the other side's style, so that a
    // line merged or typed into it ends as the other file's lines do; with neither, LF.
    for (std::size_t s = 0; s < 2; ++s)
        if (!HasLineEnd(*m_pSides[s]))
            m_pSides[s]->SetEolStyle(HasLineEnd(*m_pSides[1 - s]) ? m_pSides[1 - s]->GetEolStyle() : kEolLf);
    for (std::size_t s = 0; s < 2; ++s)
    {
        // The comparer flag may have been set by the mixed line-end case above, so it is applied
        // only after both sides are loaded.
        m_pSides[s]->SetKeepOwnLineEnds(m_comparer.m_bKeepOwnLineEnds);
        m_pSides[s]->SetReadOnly(s == 0 ? leftReadOnly : rightReadOnly);
    }
    // Forced, so the comparison runs even while a merge is in progress.
    return Rescan(true);
}

bool CTextCompareDoc::RunComparison()
{
    // Taken at the start, so OnIdleRecompare counts its one-second spacing from when this
    // comparison began.
    m_tLastCompare = std::time(nullptr);
    const CTextCompareParams& definition = TextParams();
    platform::CRegex filter;
    const platform::CRegex* filterUsed = nullptr;
    // The filter is used only when the rule bit is set, the pattern is not empty and it compiles;
    // otherwise lines are compared without it. The regex is local, and the context's Compare uses
    // the pointer only inside this call.
    if ((definition.m_dwRules & RULE_IGNORELINESMATCHINGFILTER) && !definition.m_strLineFilter.empty() &&
        CompileLineFilter(definition.m_strLineFilter, filter))
        filterUsed = &filter;
    // Both sides are compared with the left buffer's tab size.
    const bool compared = m_context.Compare(definition.m_dwRules, filterUsed, m_pSides[0]->GetTabSize());
    // The sides now match what was compared, so the edit flags start again.
    m_bChangedSinceCompare = {false, false};
    return compared;
}

bool CTextCompareDoc::Rescan(bool force)
{
    // Without force, a merge in progress suppresses the rescan; LoadFiles forces it.
    if (m_bMerging && !force)
        return false;
    CWaitCursor wait(UI());
    m_nCurDiff = -1;
    // Comparing removes and rebuilds the ghost rows, which shifts rows, so each view saves its
    // place before and restores it after.
    for (int side : {kLeft, kRight})
        GetSideView(side).SavePosition();
    const bool compared = RunComparison();
    for (int side : {kLeft, kRight})
        GetSideView(side).RestorePosition();
    // With a display filter, the filtered buffers must be rebuilt from the new sections or they
    // would show the old result.
    if (m_nDisplayFilter != TEXT_FILTER_ALL)
        RefreshFilterBuffers();
    for (int side : {kLeft, kRight})
        GetSideView(side).Redraw();
    UpdateAllViews(nullptr);
    // The result is reported even for binary sides, where the context has set an error status and
    // cleared the sections.
    UpdateResult(false, m_context.GetResult());
    if (!compared)
    {
        ShowMessage("Binary files cannot be compared as text.", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

bool CTextCompareDoc::Reload()
{
    for (int side : {kLeft, kRight})
        GetSideView(side).SavePosition();
    const CTextCompareParams& definition = TextParams();
    std::array<std::string, 2> paths;
    for (std::size_t s = 0; s < 2; ++s)
    {
        // Same rule as in OpenComparison: a path that no longer exists loads as an empty side.
        const std::string& path = definition.m_objects[s].m_strPath;
        paths[s] = !path.empty() && platform::StatPath(path).Exists() ? path : std::string();
    }
    const bool loaded = LoadFiles(paths[0], paths[1], definition.m_objects[0].IsReadOnly(),
                                  definition.m_objects[1].IsReadOnly());
    for (int side : {kLeft, kRight})
        GetSideView(side).RestorePosition();
    // Reloading takes what is on disk now, so the changed-on-disk flags no longer apply.
    m_bChangedOnDisk = {false, false};
    SetModifiedFlag(IsModified());
    UpdateTitle();
    return loaded;
}

bool CTextCompareDoc::ChangeFile(int side, const std::string& path)
{
    const platform::PathStatus status = platform::StatPath(path);
    // A missing path or a folder is refused before anything is changed.
    if (!status.Exists() || status.IsFolder())
        return false;
    // Watching stops while the stored path changes and resumes after the reload, with the new path
    // already set.
    StopWatching(side);
    m_pParams->m_objects[Index(side)].m_strPath = path;
    const bool loaded = Reload();
    StartWatching(side);
    return loaded;
}

bool CTextCompareDoc::EditProperties()
{
    if (m_pParams == nullptr)
        return false;
    const std::unique_ptr<CCompareParams> edited =
        Host().CompareDialogs().RunComparisonDialog(ComparisonDialog::ComparisonProperties, m_pParams.get());
    const auto* text = dynamic_cast<const CTextCompareParams*>(edited.get());
    if (text == nullptr)
        return false;
    // Copied by value, because CopyFrom below overwrites the parameters this would otherwise refer
    // to.
    const CTextCompareParams old = TextParams();
    for (int side : {kLeft, kRight})
        if (text->m_objects[Index(side)].IsReadOnly() != old.m_objects[Index(side)].IsReadOnly())
            SetSideReadOnly(side, text->m_objects[Index(side)].IsReadOnly());
    TextParams().CopyFrom(*text);
    // A path change needs a full reload; only a rule or line-filter change needs just a rescan;
    // anything else needs neither.
    if (!IsSamePath(old.m_objects[0].m_strPath, text->m_objects[0].m_strPath) ||
        !IsSamePath(old.m_objects[1].m_strPath, text->m_objects[1].m_strPath))
    {
        for (int side : {kLeft, kRight})
            StopWatching(side);
        const bool loaded = Reload();
        for (int side : {kLeft, kRight})
            StartWatching(side);
        return loaded;
    }
    if (old.m_dwRules != text->m_dwRules || old.m_strLineFilter != text->m_strLineFilter)
        return Rescan(false);
    return true;
}

void CTextCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    CCompareDoc::SetSideReadOnly(side, readOnly);
    // The buffer's own flag is what IsSideReadOnly reads and what blocks edits, undo and redo on
    // the side.
    m_pSides[Index(side)]->SetReadOnly(readOnly);
}

bool CTextCompareDoc::IsSideReadOnly(int side) const
{
    return m_pSides[Index(side)]->IsReadOnly();
}

void CTextCompareDoc::SetSidePath(int side, const std::string& path, bool addToRecent)
{
    if (m_pParams == nullptr)
        return;
    // The path is switched with watching stopped and restarted afterwards.
    StopWatching(side);
    m_pParams->m_objects[Index(side)].m_strPath = path;
    if (addToRecent)
        m_comparer.AddRecentFile(side, path);
    UpdateTitle();
    StartWatching(side);
}

void CTextCompareDoc::OnSideChangedOnDisk(int side)
{
    const std::size_t index = Index(side);
    // Set even when the user declines the reload, so the document still knows the side differs
    // from disk.
    m_bChangedOnDisk[index] = true;
    std::string question = GetSidePath(side) + " is changed, reload it?";
    // Reloading throws away what was not saved: say so rather than lose it without a word.
    if (IsModified())
        question += "\n\nThe changes not saved in this comparison will be lost.";
    if (UI().MessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
        Reload();
}

void CTextCompareDoc::OnPostedMessage(const CPostedMessage& message)
{
    if (message.m_nMessage != WM_FILE_CHANGED)
        return;
    // any_cast on a pointer gives null when the payload is not a string, so such messages match no
    // side.
    const std::string* path = std::any_cast<std::string>(&message.m_payload);
    for (int side : {kLeft, kRight})
        if (path != nullptr && *path == GetSidePath(side))
        {
            OnSideChangedOnDisk(side);
            return;
        }
}

// --- state ------------------------------------------------------------------------------------------------

CGhostTextEditContext& CTextCompareDoc::GetDisplayBuffer(int side)
{
    // While a display filter is active the views show the filter buffers, not the side buffers.
    if (m_nDisplayFilter != TEXT_FILTER_ALL)
        return *m_pFilterBuffers[Index(side)];
    return *m_pSides[Index(side)];
}

bool CTextCompareDoc::IsModified() const
{
    return m_pSides[0]->IsModified() || m_pSides[1]->IsModified();
}

bool CTextCompareDoc::IsSideModified(int side) const
{
    return m_pSides[Index(side)]->IsModified();
}

void CTextCompareDoc::SetQuickMergeMode(bool on)
{
    m_nMergeMode = on ? 1 : 0;
    m_comparer.m_bQuickMergeMode = on;
}

std::string CTextCompareDoc::GetDiffStatusText() const
{
    char text[64];
    // The index is shown one-based: current index 2 of 7 sections gives "Diff: 3/7"; with none
    // selected, "Diff: 7".
    if (m_nCurDiff >= 0)
        std::snprintf(text, sizeof text, "Diff: %d/%d", m_nCurDiff + 1, GetSections().GetCount());
    else
        std::snprintf(text, sizeof text, "Diff: %d", GetSections().GetCount());
    return text;
}

// --- views ------------------------------------------------------------------------------------------------

void CTextCompareDoc::SetSideView(int side, ITextCompareSideView* view)
{
    m_pViews[Index(side)] = view;
}

ITextCompareSideView& CTextCompareDoc::GetSideView(int side)
{
    ITextCompareSideView* view = m_pViews[Index(side)];
    // Without an attached view, the headless state answers, so callers can always use a view
    // reference.
    return view != nullptr ? *view : *m_pHeadless[Index(side)];
}

void CTextCompareDoc::OnSideEdited(int side, int action)
{
    // Edits made during a merge do not start a recompare of their own.
    if (m_bMerging)
        return;
    m_bChangedSinceCompare[Index(side)] = true;
    if (!m_comparer.m_bAutoRecompare || IsSideReadOnly(side))
        return;
    // Pastes through indents, replaces and deletes wait for the view's recompare timer; other
    // actions, or a view that cannot start the timer, recompare when the undo group is flushed.
    const bool delayed =
        (action >= UNDO_PASTE && action <= UNDO_INDENT) || action == UNDO_REPLACE || action == UNDO_DELETE;
    if (delayed && GetSideView(side).StartRecompareTimer())
        return;
    // The edit is finished only once its undo group is: recompare then.
    m_bRescanAtFlush = true;
}

void CTextCompareDoc::OnUndoGroupFlushed()
{
    if (!m_bRescanAtFlush || m_bMerging)
        return;
    // Cleared before Rescan, so a flush reached during the rescan does not start another.
    m_bRescanAtFlush = false;
    Rescan(false);
}

void CTextCompareDoc::OnRecompareTimer(int)
{
    // The timer only raises a flag; OnIdleRecompare does the work when the application is idle.
    m_bRecompareWaiting = true;
}

bool CTextCompareDoc::OnIdleRecompare()
{
    if (!m_bRecompareWaiting || m_bMerging)
        return false;
    // At most one comparison a second, counted from the start of the last one.
    if (std::time(nullptr) - m_tLastCompare < 1)
        return false;
    m_bRecompareWaiting = false;
    return Rescan(false);
}

// --- navigation -------------------------------------------------------------------------------------------

bool CTextCompareDoc::CanNavigate() const
{
    // Section rows are apparent rows of the full side buffers, so navigation is off while a filter
    // shows other buffers.
    return m_nDisplayFilter == TEXT_FILTER_ALL && GetSections().GetCount() > 0;
}

int CTextCompareDoc::FindDifferenceAt(int row) const
{
    return GetSections().FindByApparentLine(row);
}

bool CTextCompareDoc::SelectDifference(int index)
{
    CTextSection section;
    if (!GetSections().GetAt(index, section))
        return false;
    m_nCurDiff = index;
    // Both views use the left side's apparent rows; the ghost rows keep both sides row for row.
    const int first = section.nLeftApparentFirst;
    const int last = section.nLeftApparentLast;
    for (int side : {kLeft, kRight})
    {
        ITextCompareSideView& view = GetSideView(side);
        const int top = view.GetTopRow();
        const int height = view.GetVisibleRows();
        // With top row 10 and 30 visible rows, a difference is left in place only if it lies in
        // rows 15 to 36; one starting at row 12 scrolls the view to top row 7.
        if (first < top + kRowsAboveDifference || last > top + height - 1 - kRowsBelowDifference ||
            last - first + 1 > height)
            view.SetTopRow(std::max(0, first - kRowsAboveDifference));
        const CGhostTextEditContext& buffer = *m_pSides[Index(side)];
        const int rows = buffer.GetLineCount();
        view.SetCaret({0, first});
        // The selection ends at the start of the row after the difference, or at the end of the
        // last row when the difference reaches the end of the buffer.
        const CTextPosition end = last + 1 < rows ? CTextPosition{0, last + 1}
                                                  : CTextPosition{buffer.GetLineLength(rows - 1), rows - 1};
        view.SetSelection({0, first}, end);
        view.Redraw();
    }
    UpdateAllViews(nullptr);
    return true;
}

bool CTextCompareDoc::FirstDifference()
{
    return CanNavigate() && SelectDifference(0);
}

bool CTextCompareDoc::LastDifference()
{
    return CanNavigate() && SelectDifference(GetSections().GetCount() - 1);
}

bool CTextCompareDoc::NextDifference()
{
    if (!CanNavigate())
        return false;
    if (m_nCurDiff >= 0)
        return m_nCurDiff + 1 < GetSections().GetCount() && SelectDifference(m_nCurDiff + 1);
    ITextCompareSideView& view = GetSideView(m_nActiveSide);
    // With no difference selected, the search starts from the caret row if the caret is visible,
    // else from the top row.
    const int row = view.IsCaretVisible() ? view.GetCaret().line : view.GetTopRow();
    const int index = GetSections().FindNext(row);
    return index >= 0 && SelectDifference(index);
}

bool CTextCompareDoc::PreviousDifference()
{
    if (!CanNavigate())
        return false;
    if (m_nCurDiff >= 0)
        return m_nCurDiff > 0 && SelectDifference(m_nCurDiff - 1);
    ITextCompareSideView& view = GetSideView(m_nActiveSide);
    const int row = view.IsCaretVisible() ? view.GetCaret().line : view.GetTopRow();
    const int index = GetSections().FindPrevious(row);
    return index >= 0 && SelectDifference(index);
}

// --- undo across the sides --------------------------------------------------------------------------------

void CTextCompareDoc::OnUndoGroupStarted(int side)
{
    // Entries above the current position are redo entries; a new group drops them. For [L, R, L]
    // at position 2 after one undo, a group on R gives [L, R, R] at position 3.
    m_undoSides.resize(static_cast<std::size_t>(m_nUndoSidePos));
    m_undoSides.push_back(side);
    m_nUndoSidePos = static_cast<int>(m_undoSides.size());
}

bool CTextCompareDoc::CanUndo() const
{
    if (m_nUndoSidePos <= 0 || m_nDisplayFilter != TEXT_FILTER_ALL)
        return false;
    // The entry just below the position names the side whose group is undone next.
    const int side = m_undoSides[static_cast<std::size_t>(m_nUndoSidePos - 1)];
    return !IsSideReadOnly(side) && m_pSides[Index(side)]->CanUndo();
}

bool CTextCompareDoc::CanRedo() const
{
    if (m_nUndoSidePos >= static_cast<int>(m_undoSides.size()) || m_nDisplayFilter != TEXT_FILTER_ALL)
        return false;
    const int side = m_undoSides[static_cast<std::size_t>(m_nUndoSidePos)];
    return !IsSideReadOnly(side) && m_pSides[Index(side)]->CanRedo();
}

void CTextCompareDoc::ReselectMergedDifference()
{
    int index = m_nCurDiff;
    // After a rescan the old index may name another section, so without one the difference under
    // the caret is searched.
    if (index < 0)
        index = FindDifferenceAt(GetSideView(m_nActiveSide).GetCaret().line);
    if (index >= 0)
        SelectDifference(index);
}

bool CTextCompareDoc::Undo()
{
    if (!CanUndo())
        return false;
    const int side = m_undoSides[static_cast<std::size_t>(m_nUndoSidePos - 1)];
    CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
    ITextCompareSideView& view = GetSideView(side);
    CTextPosition caret;
    // A failed undo on one side drops every entry naming that side and clamps the position to the
    // shortened list.
    if (!buffer.Undo(view.AsTextView(), caret))
    {
        // The side's history is gone: so are the entries that named it.
        std::erase(m_undoSides, side);
        m_nUndoSidePos = std::min(m_nUndoSidePos, static_cast<int>(m_undoSides.size()));
        Rescan(false);
        return false;
    }
    view.SetCaret(caret);
    --m_nUndoSidePos;
    // After the undo the buffer's position points at the record just undone, which tells whether a
    // merge was taken back.
    const bool wasMerge = buffer.GetUndoPosition() < buffer.GetUndoRecordCount() &&
                          buffer.GetUndoRecord(buffer.GetUndoPosition()).action == UNDO_MERGE;
    Rescan(false);
    if (wasMerge)
        ReselectMergedDifference();
    return true;
}

bool CTextCompareDoc::Redo()
{
    if (!CanRedo())
        return false;
    const int side = m_undoSides[static_cast<std::size_t>(m_nUndoSidePos)];
    CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
    ITextCompareSideView& view = GetSideView(side);
    // Read before Redo, since the redo advances the position past the record.
    const bool isMerge = buffer.GetUndoRecord(buffer.GetUndoPosition()).action == UNDO_MERGE;
    CTextPosition caret;
    if (!buffer.Redo(view.AsTextView(), caret))
    {
        std::erase(m_undoSides, side);
        m_nUndoSidePos = std::min(m_nUndoSidePos, static_cast<int>(m_undoSides.size()));
        Rescan(false);
        return false;
    }
    view.SetCaret(caret);
    ++m_nUndoSidePos;
    Rescan(false);
    if (isMerge)
        ReselectMergedDifference();
    return true;
}

// --- saving -----------------------------------------------------------------------------------------------

bool CTextCompareDoc::SaveSide(int side, const std::string& givenPath)
{
    std::string path = givenPath.empty() ? GetSidePath(side) : givenPath;
    // Computed from the given path before any dialog, so a side first saved through the dialog
    // also counts as renamed below.
    const bool newPath = path != GetSidePath(side) || !platform::StatPath(path).Exists();
    if (path.empty())
    {
        FILE_DIALOG_REQUEST request;
        request.m_strTitle = side == kLeft ? "Save Left File As" : "Save Right File As";
        request.m_strFilter = "All Files (*.*)|*.*||";
        if (!UI().GetSaveFileName(request, path) || path.empty())
            return false;
    }
    CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
    std::string error;
    int result = 0;
    {
        CWaitCursor wait(UI());
        // Our own write must not come back as a change made by somebody else.
        StopWatching(side);
        // Watching is stopped around the write, so the write itself does not come back as a change
        // on disk.
        result = buffer.SaveToFile(path, false, error);
        StartWatching(side);
    }
    if (result != 0)
    {
        // SaveToFile writes through a temporary file: the file on disk is as it was.
        ShowMessage("Cannot save " + path + ":\n" + error, MB_OK | MB_ICONERROR);
        return false;
    }
    // A new path is stored, added to the recent files and shown; a save to the known path only
    // updates the flags and title.
    const bool renamed = newPath || path != GetSidePath(side);
    if (renamed)
        SetSidePath(side, path, true);
    SetModifiedFlag(IsModified());
    UpdateTitle();
    if (renamed)
        UpdateAllViews(nullptr); // the path bars show the new path
    return true;
}

bool CTextCompareDoc::SaveSideAs(int side)
{
    // When a save-as question is installed it gathers the path, encoding and line-end style, and
    // the overload below applies them; otherwise only a path is asked for.
    if (m_saveAsQuestion)
    {
        const CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
        SAVE_AS_CHOICE choice;
        choice.m_strPath = GetSidePath(side);
        choice.m_nUnicodeKind = buffer.GetUnicodeKind();
        choice.m_nCodePage = buffer.GetCodePage();
        choice.m_nEolStyle = buffer.GetEolStyle();
        if (!m_saveAsQuestion(side, choice) || choice.m_strPath.empty())
            return false;
        return SaveSideAs(side, choice.m_strPath, choice.m_nUnicodeKind, choice.m_nCodePage, choice.m_nEolStyle);
    }
    FILE_DIALOG_REQUEST request;
    request.m_strTitle = side == kLeft ? "Save Left File As" : "Save Right File As";
    request.m_strFilter = "All Files (*.*)|*.*||";
    request.m_strInitialPath = GetSidePath(side);
    std::string path;
    if (!UI().GetSaveFileName(request, path) || path.empty())
        return false;
    return SaveSide(side, path);
}

bool CTextCompareDoc::SaveSideAs(int side, const std::string& path, int unicodeKind, int codePage,
                                 int eolStyle)
{
    if (path.empty())
        return false;
    CTextCompareObjectEx& buffer = *m_pSides[Index(side)];
    // Only known Unicode kinds are applied; a code page is taken only with UNICODE_NONE and a
    // positive value, so other input keeps the buffer's encoding.
    if (unicodeKind >= UNICODE_UCS2_LE && unicodeKind <= UNICODE_UTF8)
        buffer.SetUnicodeKind(unicodeKind);
    else if (unicodeKind == UNICODE_NONE && codePage > 0)
    {
        buffer.SetUnicodeKind(UNICODE_NONE);
        buffer.SetCodePage(codePage);
    }
    // A line-end style from 1 to 3 is set on the buffer and applied before it is written; other
    // values keep the current style.
    if (eolStyle >= 1 && eolStyle <= 3)
    {
        buffer.SetEolStyle(eolStyle);
        buffer.ApplyEolStyle();
    }
    return SaveSide(side, path);
}

bool CTextCompareDoc::SaveModified()
{
    if (!IsModified())
        return true;
    SAVE_FILES_CHOICE choice;
    for (int side : {kLeft, kRight})
    {
        choice.m_bModified[Index(side)] = IsSideModified(side);
        // Each modified side defaults to being saved; the question may clear that.
        choice.m_bSave[Index(side)] = IsSideModified(side);
        choice.m_strPaths[Index(side)] = GetSidePath(side);
    }
    if (m_saveFilesQuestion)
    {
        if (m_saveFilesQuestion(choice) == IDCANCEL)
            return false;
    }
    else
    {
        // Without the toolkit's dialog: one question per modified side.
        for (int side : {kLeft, kRight})
        {
            if (!choice.m_bModified[Index(side)])
                continue;
            const std::string name = GetSidePath(side).empty() ? "Untitled" : GetSidePath(side);
            const int answer =
                UI().MessageBox("Save changes to file(s)\n" + name, MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return false;
            choice.m_bSave[Index(side)] = answer == IDYES;
        }
    }
    // Sides are saved left then right, and the first failure stops the close.
    for (int side : {kLeft, kRight})
        if (choice.m_bModified[Index(side)] && choice.m_bSave[Index(side)] && !SaveSide(side))
            return false; // not saved: keep the comparison open rather than lose the changes
    return true;
}

void CTextCompareDoc::OnCloseDocument()
{
    CCompareDoc::OnCloseDocument();
    // Cleared after the base close, so any later call through GetSideView reaches the headless
    // states.
    for (ITextCompareSideView*& view : m_pViews)
        view = nullptr;
}
