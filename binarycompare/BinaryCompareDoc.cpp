/*
 * Runs one binary comparison document: two side buffers, the comparison context that reads them,
 * and the commands, saving, reloading and pane swapping around them. Each side is a
 * CBinaryCompareObjectEx that stops the worker before an edit, undo or redo, and afterwards
 * refreshes the views and may recompare. The document keeps m_undoOrder and m_redoOrder, lists of
 * side indices in the order of their edit records, so a single Undo or Redo replays the latest
 * edit on whichever side made it. Any step that changes what the sides hold calls StopAndWait
 * first, because the worker reads both sides.
 */
#include "binarycompare/BinaryCompareDoc.h"

#include "app/framework/CmdUI.h"
#include "app/framework/CommonFrame.h"
#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "binarycompare/BinaryComparer.h"
#include "binarycompare/HexEditOptions.h"
#include "definitions/BinaryCompareParams.h"
#include "definitions/CompareParamsFactory.h"
#include "platform/PathKind.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

// ---- the side buffers ----

CBinaryCompareDoc::CBinaryCompareObjectEx::CBinaryCompareObjectEx(CBinaryCompareDoc& document, int side)
    : CBinaryCompareObject(&document.m_context), m_document(document), m_nSide(side)
{
}

void CBinaryCompareDoc::CBinaryCompareObjectEx::SetModified(bool modified)
{
    // The document-wide modified flag and the title follow every change of one side's flag.
    CBinaryCompareObject::SetModified(modified);
    m_document.SideModifiedChanged();
}

void CBinaryCompareDoc::CBinaryCompareObjectEx::Edit(char op, HexOffset offset, HexOffset length,
                                                     const std::uint8_t* bytes, int mergeCounter, IHexEditView* view)
{
    // The worker may hold the lock the edit takes: it is stopped first, and the edit restarts it.
    m_document.StopAndWait();
    CBinaryCompareObject::Edit(op, offset, length, bytes, mergeCounter, view);
    // Refreshes the views and may recompare, after the buffer has changed.
    m_document.AfterEdit();
}

int CBinaryCompareDoc::CBinaryCompareObjectEx::Undo(IHexEditView* view, int value)
{
    // Undo and Redo follow the same pattern as Edit: stop the worker, change the buffer, then
    // refresh.
    m_document.StopAndWait();
    const int result = CBinaryCompareObject::Undo(view, value);
    m_document.AfterEdit();
    return result;
}

bool CBinaryCompareDoc::CBinaryCompareObjectEx::Redo(IHexEditView* view)
{
    m_document.StopAndWait();
    const bool result = CBinaryCompareObject::Redo(view);
    m_document.AfterEdit();
    return result;
}

int CBinaryCompareDoc::CBinaryCompareObjectEx::PushEditRecord(char op, HexOffset offset, HexOffset length,
                                                              const std::uint8_t* bytes)
{
    const int index = CBinaryCompareObject::PushEditRecord(op, offset, length, bytes);
    // A negative index means no record was pushed; m_bRecordDocUndo is 0 while a save or reset
    // empties the log, so those records never reach the document's order.
    if (m_bRecordDocUndo == 1 && index >= 0)
        m_document.AppendUndoSide(m_nSide);
    return index;
}

int CBinaryCompareDoc::CBinaryCompareObjectEx::PopEditRecord()
{
    // While Undo replays, RemoveLastUndoSide also moves the side onto the redo order.
    if (m_bRecordDocUndo == 1)
        m_document.RemoveLastUndoSide();
    return CBinaryCompareObject::PopEditRecord();
}

// ---- the document ----

CBinaryCompareDoc::CBinaryCompareDoc(ICompareDocHost& host, const CGeneralOptions& options, CBinaryComparer& comparer,
                                     const CHexEditOptions& hexOptions)
    : CCompareDoc(COMPARE_TYPE_BINARY, host, options), m_comparer(comparer), m_hexOptions(hexOptions),
      m_bAutoRecompare(comparer.m_bAutoRecompare)
{
    SetIconId(kIconId);
    for (int side : {kLeft, kRight})
    {
        auto& object = m_sides[static_cast<std::size_t>(side)];
        // Each buffer keeps a reference to this document and its side index for the calls back
        // into it.
        object = std::make_unique<CBinaryCompareObjectEx>(*this, side);
        object->SetUserInterface(&CFrameworkApp::App().UI());
    }
    // The context gets both sides before any comparison can run.
    m_context.SetSides(m_sides[0].get(), m_sides[1].get());
    RegisterCommands();
}

CBinaryCompareDoc::~CBinaryCompareDoc()
{
    EndThread();
}

void CBinaryCompareDoc::RegisterCommands()
{
    OnCommand(ID_BINARY_SAVE_BOTH,
              [this] {
                  // Save Both stops at the first side that fails, so the other side is not saved
                  // after a failure.
                  for (int side : {kLeft, kRight})
                      if (IsSideModified(side) && !SaveSide(side))
                          return;
              },
              [this](CCmdUI& ui) { ui.Enable(IsModified()); });
    for (int side : {kLeft, kRight})
    {
        OnCommand(side == kLeft ? ID_BINARY_SAVE_LEFT : ID_BINARY_SAVE_RIGHT, [this, side] { SaveSide(side); },
                  [this, side](CCmdUI& ui) { ui.Enable(IsSideModified(side)); });
        // Save As passes an empty path, so SaveSideAs starts its dialog from the side's path.
        OnCommand(side == kLeft ? ID_BINARY_SAVE_LEFT_AS : ID_BINARY_SAVE_RIGHT_AS,
                  [this, side] { SaveSideAs(side, {}, true); });
        OnCommand(side == kLeft ? ID_BINARY_READONLY_LEFT : ID_BINARY_READONLY_RIGHT,
                  [this, side] { SetSideReadOnly(side, !IsReadOnly(side)); },
                  [this, side](CCmdUI& ui) { ui.SetCheck(IsReadOnly(side) ? 1 : 0); });
    }
    OnCommand(ID_BINARY_SWAP_PANES, [this] { SwapPanes(); });
    // The checkbox and the value both come from m_bAutoRecompare; toggling on also recompares at
    // once.
    OnCommand(ID_BINARY_AUTO_RECOMPARE, [this] { SetAutoRecompare(!m_bAutoRecompare); },
              [this](CCmdUI& ui) { ui.SetCheck(m_bAutoRecompare ? 1 : 0); });
    OnCommand(ID_BINARY_RECOMPARE, [this] { Recompare(); });
    OnCommand(ID_BINARY_RELOAD, [this] { Reload(); });
    OnCommand(ID_BINARY_PROPERTIES, [this] { EditProperties(); });
    OnCommand(ID_EDIT_UNDO, [this] { Undo(); }, [this](CCmdUI& ui) { ui.Enable(CanUndo()); });
    OnCommand(ID_EDIT_REDO, [this] { Redo(); }, [this](CCmdUI& ui) { ui.Enable(CanRedo()); });
}

bool CBinaryCompareDoc::OpenSides()
{
    for (int side : {kLeft, kRight})
    {
        CBinaryCompareObjectEx& object = GetSide(side);
        const COMPARE_OBJECT& definition = m_pParams->m_objects[static_cast<std::size_t>(side)];
        // A side asked for read-only needs no word that it opens read-only.
        object.SetQuietOpen((definition.m_dwFlags & OBJECT_READONLY) != 0);
        object.SetBackupFile(m_hexOptions.m_bBackupFile);
        // An empty or missing path leaves the side closed rather than failing; the comparison then
        // reports the pair as different.
        if (!definition.m_strPath.empty() && platform::StatPath(definition.m_strPath).Exists())
        {
            // A failed open returns at once, so the left side may already be open when the right
            // fails.
            if (!object.Open(definition.m_strPath))
                return false;
        }
        else
            object.Close();
    }
    return true;
}

bool CBinaryCompareDoc::OpenComparison(const CCompareParams& params)
{
    // The worker is stopped before the base replaces the parameters that the sides are opened
    // from.
    StopAndWait();
    if (!CCompareDoc::OpenComparison(params))
        return false;
    if (!OpenSides())
        return false;
    for (int side : {kLeft, kRight})
    {
        const COMPARE_OBJECT& definition = m_pParams->m_objects[static_cast<std::size_t>(side)];
        SetSidePath(side, definition.m_strPath, true);
        // A side is read-only if it was asked for, or if the buffer itself opened read-only.
        SetSideReadOnly(side, (definition.m_dwFlags & OBJECT_READONLY) != 0 || GetSide(side).IsReadOnly());
    }
    // Both orders refer to edits of the former contents, so they are emptied.
    m_undoOrder.clear();
    m_redoOrder.clear();
    Recompare();
    // Another program may rewrite a file while it is shown: the window hears of it.
    if (CFrameworkApp::App().UI().RunsWorkInBackground())
        for (int side : {kLeft, kRight})
            StartWatching(side);
    return true;
}

void CBinaryCompareDoc::CloseComparison()
{
    StopAndWait();
    for (auto& side : m_sides)
    {
        // The private handle the worker reads through is closed as well.
        side->Close();
        side->ClosePrivate();
    }
    m_undoOrder.clear();
    m_redoOrder.clear();
}

void CBinaryCompareDoc::Recompare()
{
    StopAndWait();
    // The status is set to comparing before starting, so views show it while the worker runs.
    m_context.SetStatus(STATUS_COMPARING);
    UpdateResult(false, STATUS_COMPARING);
    const CCommonFrame* frame = GetFrame();
    // With a background worker started, FinishComparison runs later, when WM_BINARY_COMPARE_DONE
    // is posted; otherwise the comparison runs here with no stop flag.
    if (CFrameworkApp::App().UI().RunsWorkInBackground() && frame != nullptr && Start(frame->GetWindowId()))
        return;
    m_context.Compare(nullptr);
    FinishComparison();
}

void CBinaryCompareDoc::FinishComparison()
{
    UpdateResult(true, static_cast<int>(m_context.GetStatus()));
    UpdateAllViews(nullptr, kHintBinaryCompared);
}

void CBinaryCompareDoc::OnPostedMessage(const CPostedMessage& message)
{
    if (message.m_nMessage == WM_BINARY_COMPARE_DONE)
    {
        FinishComparison();
        return;
    }
    if (message.m_nMessage == WM_FILE_CHANGED)
    {
        OnSideFileChanged();
        return;
    }
    CCompareDoc::OnPostedMessage(message);
}

bool CBinaryCompareDoc::Reload()
{
    // Watching stops before closing, so closing and reopening are not reported as outside changes.
    StopWatching(kLeft);
    StopWatching(kRight);
    CloseComparison();
    const std::unique_ptr<CCompareParams> params = CreateCompareParams(COMPARE_TYPE_BINARY);
    // The current parameters are copied, and the reopen works from that copy.
    params->CopyFrom(*m_pParams);
    if (!OpenComparison(*params))
        return false;
    UpdateAllViews(nullptr, kHintBinarySides);
    StartWatching(kLeft);
    StartWatching(kRight);
    return true;
}

bool CBinaryCompareDoc::SaveSide(int side)
{
    const std::string path = GetSidePath(side);
    // With no path, or an existing file that access() says is not writable, the save turns into
    // Save As.
    if (path.empty() || (platform::StatPath(path).Exists() && ::access(path.c_str(), W_OK) != 0))
        return SaveSideAs(side, {}, true);
    return SaveSideTo(side, path);
}

bool CBinaryCompareDoc::SaveSideAs(int side, std::string path, bool remember)
{
    if (path.empty())
        path = GetSidePath(side);
    // For a side with no path, the dialog starts from the other side's path.
    if (path.empty())
        path = GetSidePath(1 - side);
    IUserInterface& ui = CFrameworkApp::App().UI();
    FILE_DIALOG_REQUEST request;
    // remember false makes this Save Copy As: the file is written, but the side keeps its former
    // path.
    request.m_strTitle = remember ? "Save As" : "Save Copy As";
    request.m_strFilter = "All Files (*.*)|*.*||";
    request.m_strInitialPath = path;
    std::string name;
    if (!ui.GetSaveFileName(request, name))
        return false;
    CWaitCursor wait(ui);
    if (!SaveSideTo(side, name))
        return false;
    if (remember)
        SetSidePath(side, name, true);
    return true;
}

bool CBinaryCompareDoc::SaveSideTo(int side, const std::string& path)
{
    StopAndWait();
    // Watching stops during the write, so the side's own save is not taken for another program's
    // change.
    StopWatching(side);
    CBinaryCompareObjectEx& object = GetSide(side);
    // A save empties the side's edit log without popping: its entries leave the orders here.
    object.m_bRecordDocUndo = 0;
    const bool saved = object.Save(path);
    object.m_bRecordDocUndo = 1;
    if (saved)
    {
        // The saved side's entries leave both orders; when neither side is still modified, the
        // undo order is emptied.
        std::erase(m_undoOrder, side);
        std::erase(m_redoOrder, side);
        object.SetModified(false);
        if (!IsModified())
            m_undoOrder.clear();
    }
    // Watching restarts whether or not the save succeeded.
    StartWatching(side);
    UpdateAllViews(nullptr, kHintBinaryContent);
    return saved;
}

void CBinaryCompareDoc::SetSidePath(int side, const std::string& path, bool remember)
{
    // Only the parameters and the title change; the buffer is not reopened here.
    m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath = path;
    (void)remember; // the pair history is kept by the base when the comparison opens
    UpdateTitle();
}

void CBinaryCompareDoc::SetSideReadOnly(int side, bool readOnly)
{
    // The base's flag and the buffer's flag are set together so they stay in step.
    CCompareDoc::SetSideReadOnly(side, readOnly);
    GetSide(side).SetReadOnly(readOnly);
    UpdateAllViews(nullptr, kHintBinarySides);
}

bool CBinaryCompareDoc::IsReadOnly(int side) const
{
    return GetSide(side).IsReadOnly();
}

bool CBinaryCompareDoc::ReplaceSideFile(int side, const std::string& path)
{
    const platform::PathStatus status = platform::StatPath(path);
    // A missing path or a folder is rejected before anything is stopped or reset.
    if (!status.Exists() || status.IsFolder())
        return false;
    StopAndWait();
    // Both sides are put back to their files with recording off, so every edit is dropped and both
    // orders are emptied together.
    for (auto& object : m_sides)
    {
        object->m_bRecordDocUndo = 0;
        object->ResetToFile();
        object->m_bRecordDocUndo = 1;
    }
    m_undoOrder.clear();
    m_redoOrder.clear();
    CBinaryCompareObjectEx& object = GetSide(side);
    // The old private handle is closed before the side opens the new file.
    object.ClosePrivate();
    if (!object.Open(path))
        return false;
    SetSidePath(side, path, true);
    UpdateAllViews(nullptr, kHintBinarySides);
    Recompare();
    return true;
}

bool CBinaryCompareDoc::IsSideModified(int side) const
{
    return GetSide(side).IsModified();
}

void CBinaryCompareDoc::SideModifiedChanged()
{
    // The document is modified while either side is.
    SetModifiedFlag(GetSide(kLeft).IsModified() || GetSide(kRight).IsModified());
    UpdateTitle();
}

void CBinaryCompareDoc::SetView(int side, IHexEditView* view)
{
    m_views[static_cast<std::size_t>(side)] = view;
}

void CBinaryCompareDoc::AppendUndoSide(int side)
{
    m_undoOrder.push_back(side);
    // The redo that replays an edit pushes a record too; m_bReplaying keeps that push from
    // clearing the redo order.
    if (!m_bReplaying)
    {
        // A new edit ends what could be redone, on both sides.
        m_redoOrder.clear();
        for (auto& object : m_sides)
            object->ClearRedo();
    }
}

void CBinaryCompareDoc::RemoveLastUndoSide()
{
    if (m_undoOrder.empty())
        return;
    // Example: undo order [0, 1, 0]; undoing side 0 leaves [0, 1], with redo [0].
    if (m_bReplaying)
        m_redoOrder.push_back(m_undoOrder.back());
    m_undoOrder.pop_back();
}

void CBinaryCompareDoc::AfterEdit()
{
    UpdateAllViews(nullptr, kHintBinaryContent);
    if (m_bAutoRecompare)
        Recompare();
}

bool CBinaryCompareDoc::Undo()
{
    if (m_undoOrder.empty())
        return false;
    // m_undoOrder is not popped here; only RemoveLastUndoSide pops it, and m_bReplaying makes that
    // pop feed the redo order.
    const int side = m_undoOrder.back();
    m_bReplaying = true;
    GetSide(side).Undo(m_views[static_cast<std::size_t>(side)], 0);
    m_bReplaying = false;
    return true;
}

bool CBinaryCompareDoc::CanRedo() const
{
    return !m_redoOrder.empty();
}

bool CBinaryCompareDoc::Redo()
{
    if (m_redoOrder.empty())
        return false;
    const int side = m_redoOrder.back();
    // The redo order is popped here, and the side's redo pushes its side back onto the undo order
    // through AppendUndoSide.
    m_redoOrder.pop_back();
    m_bReplaying = true;
    const bool redone = GetSide(side).Redo(m_views[static_cast<std::size_t>(side)]);
    m_bReplaying = false;
    return redone;
}

bool CBinaryCompareDoc::CopyToSide(int target, HexOffset start, HexOffset end)
{
    // Copies [start, end) from the other side into `target`.
    CBinaryCompareObjectEx& source = GetSide(1 - target);
    CBinaryCompareObjectEx& destination = GetSide(target);
    if (destination.IsReadOnly() || end <= start)
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
    const HexOffset got = source.ReadBytes(bytes.data(), end - start, start);
    // Fewer bytes than asked are copied when the source is shorter; none means nothing is done.
    if (got <= 0)
        return false;
    IHexEditView* view = m_views[static_cast<std::size_t>(target)];
    // Inside the destination the bytes overwrite; past its end they are appended at the end.
    // Example: destination size 10 and range [12, 20) insert 8 bytes at 10.
    if (start < destination.GetSize())
        destination.Edit(EDIT_REPLACE, start, got, bytes.data(), 0, view);
    else
        destination.Edit(EDIT_INSERT, destination.GetSize(), got, bytes.data(), 0, view);
    return true;
}

void CBinaryCompareDoc::SwapPanes()
{
    StopAndWait();
    // Parameters, buffers, side indices, both orders, the context and the views are all swapped,
    // so each entry still names the buffer that made it.
    std::swap(m_pParams->m_objects[0], m_pParams->m_objects[1]);
    std::swap(m_sides[0], m_sides[1]);
    m_sides[0]->SetSideIndex(kLeft);
    m_sides[1]->SetSideIndex(kRight);
    for (int& side : m_undoOrder)
        side = 1 - side;
    for (int& side : m_redoOrder)
        side = 1 - side;
    m_context.SetSides(m_sides[0].get(), m_sides[1].get());
    std::swap(m_views[0], m_views[1]);
    for (int side : {kLeft, kRight})
        SetSidePath(side, m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath, false);
    UpdateAllViews(nullptr, kHintBinarySides);
    Recompare();
}

void CBinaryCompareDoc::SetAutoRecompare(bool on)
{
    m_bAutoRecompare = on;
    // Also stored in the comparer, where the constructor takes its starting value.
    m_comparer.m_bAutoRecompare = on;
    if (on)
        Recompare();
}

bool CBinaryCompareDoc::ScanRanges(const BinaryDiffRangeSink& sink, BinaryStopFlag* stop)
{
    StopAndWait();
    // The walk starts after the prefix the last comparison found equal, if no edit came since.
    return m_context.ScanRanges(sink, stop, m_context.KnownEqualPrefix());
}

bool CBinaryCompareDoc::SaveModified()
{
    if (!IsModified())
        return true;
    SAVE_FILES_CHOICE choice;
    for (int side : {kLeft, kRight})
    {
        const auto index = static_cast<std::size_t>(side);
        choice.m_bModified[index] = IsSideModified(side);
        choice.m_bSave[index] = IsSideModified(side);
        choice.m_strPaths[index] = GetSidePath(side);
    }
    // A question callback, when set, replaces the message boxes and fills in m_bSave itself.
    if (m_saveFilesQuestion)
    {
        if (m_saveFilesQuestion(choice) == IDCANCEL)
            return false;
    }
    else
    {
        for (int side : {kLeft, kRight})
        {
            const auto index = static_cast<std::size_t>(side);
            if (!choice.m_bModified[index])
                continue;
            const std::string name = choice.m_strPaths[index].empty() ? "Untitled" : choice.m_strPaths[index];
            // One question per modified side; Cancel on either side keeps the window open.
            const int answer = CFrameworkApp::App().UI().MessageBox("Save changes to file(s)\n" + name,
                                                                    MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL)
                return false;
            choice.m_bSave[index] = answer == IDYES;
        }
    }
    for (int side : {kLeft, kRight})
    {
        const auto index = static_cast<std::size_t>(side);
        // A side that could not be saved keeps the window open rather than lose its changes.
        if (choice.m_bModified[index] && choice.m_bSave[index] && !SaveSide(side))
            return false;
    }
    return true;
}

bool CBinaryCompareDoc::EditProperties()
{
    if (!m_propertiesQuestion || m_pParams == nullptr)
        return false;
    // The dialog edits a copy, so a cancel leaves the parameters untouched.
    CBinaryCompareParams copy;
    copy.CopyFrom(*m_pParams);
    if (!m_propertiesQuestion(copy))
        return false;
    return ApplyProperties(copy);
}

bool CBinaryCompareDoc::ApplyProperties(const CCompareParams& params)
{
    if (m_pParams == nullptr)
        return false;
    // Paths are told apart by case: on this system two spellings are two files.
    bool pathsChanged = false;
    for (int side : {kLeft, kRight})
        pathsChanged = pathsChanged || params.m_objects[static_cast<std::size_t>(side)].m_strPath !=
                                           m_pParams->m_objects[static_cast<std::size_t>(side)].m_strPath;
    // Reopening drops the edits: they are saved or given up first, as on closing.
    if (pathsChanged && !SaveModified())
        return false;
    // The former parameters are kept to restore the old pair if the new files fail to open.
    CBinaryCompareParams previous;
    previous.CopyFrom(*m_pParams);
    for (int side : {kLeft, kRight})
    {
        const bool readOnly = (params.m_objects[static_cast<std::size_t>(side)].m_dwFlags & OBJECT_READONLY) != 0;
        // Read-only is applied only to sides whose flag changed.
        if (readOnly != ((previous.m_objects[static_cast<std::size_t>(side)].m_dwFlags & OBJECT_READONLY) != 0))
            SetSideReadOnly(side, readOnly);
    }
    m_pParams->CopyFrom(params);
    if (!pathsChanged)
        return true;
    if (Reload())
        return true;
    // The new files could not be opened: show the former pair again rather than an empty window.
    m_pParams->CopyFrom(previous);
    Reload();
    return false;
}

void CBinaryCompareDoc::OnCloseDocument()
{
    // The worker is ended before the base closes the document.
    EndThread();
    CCompareDoc::OnCloseDocument();
}

void CBinaryCompareDoc::OnSideFileChanged()
{
    bool changed = false;
    bool edited = false;
    std::string paths;
    for (int side : {kLeft, kRight})
        if (GetSide(side).FileChangedOnDisk())
        {
            changed = true;
            edited = edited || IsSideModified(side);
            paths += (paths.empty() ? "" : "\n") + GetSide(side).GetPath();
        }
    if (!changed)
        return;
    // Unedited sides are shown as they are now; edits are never thrown away unasked.
    if (!edited)
    {
        Reload();
        return;
    }
    if (CFrameworkApp::App().UI().MessageBox(paths + "\nwas changed by another program. Reload it and lose your "
                                             "changes?\n(No keeps your changes; they cannot be saved over the "
                                             "changed file.)",
                                             MB_YESNO | MB_ICONWARNING) == IDYES)
        Reload();
}
