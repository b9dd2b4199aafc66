/*
 * Holds the content of one open file as a chain of pieces that is rebuilt from the edit log. Edit,
 * Undo and Redo change the log and the redo log, then call RebuildPieces. RebuildPieces starts
 * from one file piece covering the remembered file size and replays every record as a delete, an
 * insert or both. m_nSize is always the sum of the piece lengths. ReadBytes walks the chain,
 * copying memory pieces and reading file pieces with pread. Every registered view is told of each
 * change through UpdateAllViews, with a hint built after the chain is rebuilt.
 */
#include "binarycompare/HexEditContext.h"

#include "app/framework/UserInterface.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <unistd.h>

CHexEditContext::CHexEditContext()
{
    m_editLog.reserve(128);
}

CHexEditContext::~CHexEditContext()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CHexEditContext::SetModified(bool modified)
{
    m_bModified = modified;
}

void CHexEditContext::UpdateAllViews(IHexEditView* sender, long code, const CHexHintBase* hint)
{
    // A copy: a view may detach itself while it is told.
    const std::vector<IHexEditView*> views = m_views;
    for (IHexEditView* view : views)
        view->OnHexUpdate(sender, code, hint);
}

int CHexEditContext::AddView(IHexEditView* view)
{
    m_views.push_back(view);
    // Returns the new view's index. A view added twice gets two entries, and each is told of every
    // update.
    return static_cast<int>(m_views.size()) - 1;
}

void CHexEditContext::RemoveView(IHexEditView* view)
{
    // Erase-remove drops every entry equal to the view, so a view added twice is removed
    // completely.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // Clearing the pointer stops GetLastView from handing out a view that has detached.
    if (m_pLastView == view)
        m_pLastView = nullptr;
}

void CHexEditContext::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // With the identity zeroed, a later RebuildPieces creates no file piece, so the content is
    // empty.
    m_strPath.clear();
    m_identity = {};
    m_editLog.clear();
    m_redoLog.clear();
    m_pieces.clear();
    m_bReadOnly = false;
    m_nSize = 0;
    m_pLastView = nullptr;
    SetModified(false);
}

void CHexEditContext::ShowMessage(std::string message)
{
    // The text is kept even when no user interface is set, so callers can still fetch it through
    // LastMessage.
    m_strLastMessage = std::move(message);
    if (m_pUI != nullptr)
        m_pUI->MessageBox(m_strLastMessage, MB_OK | MB_ICONWARNING);
}

void CHexEditContext::ResetToFile()
{
    m_editLog.clear();
    m_redoLog.clear();
    m_pLastView = nullptr;
    // With the log empty, the rebuild leaves one file piece of the remembered size, or no piece at
    // all for an empty file.
    RebuildPieces();
}

// ---- the piece chain ----

std::size_t CHexEditContext::FindPiece(HexOffset offset, HexOffset& pieceStart) const
{
    // A linear scan from the front. For pieces of lengths 10 and 5, offset 12 gives index 1 with
    // start 10. Offset 15 or more gives index 2 (the piece count) with start 15.
    HexOffset start = 0;
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
    {
        if (start + m_pieces[i].m_nLength > offset)
        {
            pieceStart = start;
            return i;
        }
        start += m_pieces[i].m_nLength;
    }
    pieceStart = start;
    return m_pieces.size();
}

void CHexEditContext::SplitAt(HexOffset offset)
{
    HexOffset start = 0;
    const std::size_t i = FindPiece(offset, start);
    // Nothing is split when the offset is at or past the end, or already on a piece boundary.
    if (i == m_pieces.size() || start == offset)
        return;
    // The tail copy moves its source forward by the head length. For example, a file piece of
    // length 10 at source 0 split at 4 becomes length 4 at source 0 plus length 6 at source 4.
    Piece second = m_pieces[i];
    const HexOffset head = offset - start;
    second.m_nLength -= head;
    if (second.m_kind == PIECE_FILE)
        second.m_nSource += head;
    else
        second.m_pData += head;
    m_pieces[i].m_nLength = head;
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, second);
}

void CHexEditContext::ReplayDelete(HexOffset offset, HexOffset length)
{
    if (length <= 0)
        return;
    // Splitting at both ends makes the range a run of whole pieces that can be erased as a block.
    SplitAt(offset);
    SplitAt(offset + length);
    HexOffset start = 0;
    const std::size_t first = FindPiece(offset, start);
    std::size_t last = first;
    HexOffset removed = 0;
    // Gathers whole pieces until the length is covered. For pieces [4][6], deleting 3 at offset 4
    // splits to [4][3][3] and erases the middle piece. A range past the end stops at the last
    // piece.
    while (last < m_pieces.size() && removed + m_pieces[last].m_nLength <= length)
        removed += m_pieces[last++].m_nLength;
    m_pieces.erase(m_pieces.begin() + static_cast<std::ptrdiff_t>(first),
                   m_pieces.begin() + static_cast<std::ptrdiff_t>(last));
}

void CHexEditContext::ReplayInsert(HexOffset offset, HexOffset length, const std::uint8_t* data)
{
    if (length <= 0)
        return;
    SplitAt(offset);
    HexOffset start = 0;
    const std::size_t at = FindPiece(offset, start);
    // Inserts before the piece that starts at the offset. At the end, FindPiece returns the piece
    // count, so the piece is appended. The memory piece points into the record's bytes.
    m_pieces.insert(m_pieces.begin() + static_cast<std::ptrdiff_t>(at), Piece{PIECE_MEMORY, length, 0, data});
}

void CHexEditContext::RebuildPieces()
{
    m_pieces.clear();
    // Uses the size remembered at open or save, not the file's current size.
    if (m_fd >= 0 && m_identity.m_nSize > 0)
        m_pieces.push_back(Piece{PIECE_FILE, m_identity.m_nSize, 0, nullptr});
    for (const EditRecord& record : m_editLog)
    {
        switch (record.m_op)
        {
        case EDIT_DELETE:
        case EDIT_BACKSPACE:
            ReplayDelete(record.m_nOffset, record.m_nLength);
            break;
        case EDIT_INSERT:
            ReplayInsert(record.m_nOffset, record.m_nLength, record.m_data.data());
            break;
        // Replace and backblank delete and then insert the same length. For 10 bytes of content, a
        // replace of 4 bytes at offset 8 deletes 2 and inserts 4, which gives 12.
        default:
            ReplayDelete(record.m_nOffset, record.m_nLength);
            ReplayInsert(record.m_nOffset, record.m_nLength, record.m_data.data());
            break;
        }
    }
    // The content's length follows from the replay: an undone overwrite past the end shrinks it
    // back, which no length arithmetic on the record alone can tell.
    HexOffset total = 0;
    for (const Piece& piece : m_pieces)
        total += piece.m_nLength;
    m_nSize = total;
}

// ---- the edit log ----

int CHexEditContext::PushEditRecord(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes)
{
    EditRecord record;
    record.m_op = op;
    record.m_nOffset = offset;
    record.m_nLength = length;
    // Only these operations carry bytes. Delete and backspace records keep none, because the file
    // pieces still hold the removed bytes.
    if (op == EDIT_INSERT || op == EDIT_REPLACE || op == EDIT_BACKBLANK)
        record.m_data.assign(bytes, bytes + length);
    m_editLog.push_back(std::move(record));
    return static_cast<int>(m_editLog.size()) - 1;
}

int CHexEditContext::PopEditRecord()
{
    // The assert works only in debug builds. The return value is always 1.
    assert(!m_editLog.empty() && "a record to pop");
    m_editLog.pop_back();
    return 1;
}

void CHexEditContext::Edit(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes, int mergeCounter,
                           IHexEditView* view)
{
    const bool carriesBytes = op == EDIT_INSERT || op == EDIT_REPLACE || op == EDIT_BACKBLANK;
    assert(length >= 0 && (bytes != nullptr || !carriesBytes || length == 0) && "an edit with its bytes");
    // Clamps the offset into the content, and trims removals to the bytes that exist. With a size
    // of 10, a delete of 5 at offset 8 becomes a delete of 2.
    offset = std::clamp<HexOffset>(offset, 0, m_nSize);
    if (op == EDIT_DELETE || op == EDIT_BACKSPACE || op == EDIT_BACKBLANK)
        length = std::min(length, m_nSize - offset);
    // Any new edit discards the undone records.
    m_redoLog.clear();

    int recordIndex = -1;
    char hintOp = op;
    HexOffset hintLength = length;
    HexOffset hintOffset = offset;
    // A typing run grows its last record (same operation only, so that a record is never mixed).
    const bool merge = !m_editLog.empty() && m_editLog.back().m_op == op &&
                       ((mergeCounter % 2 == 1 && length == 1) ||
                        (mergeCounter > 0 && m_editLog.back().m_nLength + length < 5));
    // Merging happens only with the same operation as the last record. It also needs either an odd
    // counter with a single byte, or a positive counter with a combined length under 5. For
    // example, with a last length of 3, an added 1 and a counter of 2, 4 < 5 merges.
    if (merge)
    {
        EditRecord& last = m_editLog.back();
        HexOffset effective = length;
        switch (op)
        {
        case EDIT_DELETE:
            // A forward delete keeps its start, and only its length grows.
            break;
        case EDIT_BACKSPACE:
            // Backspace removes the byte before, so the record's start moves back to the new
            // offset.
            last.m_nOffset = offset;
            break;
        case EDIT_BACKBLANK:
            // The newly blanked bytes come before the recorded ones, so they are prepended and the
            // start moves back.
            last.m_data.insert(last.m_data.begin(), bytes, bytes + length);
            last.m_nOffset = offset;
            break;
        default:
            if (offset == last.m_nOffset + last.m_nLength)
                last.m_data.insert(last.m_data.end(), bytes, bytes + length);
            else
            {
                // The second hex digit of a byte replaces the byte the first one made.
                if (!last.m_data.empty() && length > 0)
                {
                    last.m_data.back() = bytes[0];
                    last.m_data.insert(last.m_data.end(), bytes + 1, bytes + length);
                }
                // For example, an insert of 1 byte at offset 5, followed by the second digit at
                // offset 5 again, rewrites that byte. The record stays at length 1.
                effective = length - 1;
            }
            break;
        }
        last.m_nLength += effective;
        if (op == EDIT_INSERT && effective == 0)
        {
            // A second digit changes one byte without shifting anything, so views are told of a
            // one-byte replace.
            hintOp = EDIT_REPLACE;
            hintLength = 1;
        }
    }
    else
        recordIndex = PushEditRecord(op, offset, length, bytes);

    m_pLastView = view;
    // The rebuild is needed because growing a record's bytes may reallocate them and leave memory
    // pieces pointing at freed storage.
    RebuildPieces();
    SetModified(true);
    // recordIndex stays -1 when the edit was merged into the last record.
    const CHexHint hint(hintOp, hintLength, hintOffset, view, recordIndex, false);
    UpdateAllViews(nullptr, 0, &hint);
}

int CHexEditContext::Undo(IHexEditView* view, int value)
{
    // With an empty log, it returns 1 without telling any view.
    if (m_editLog.empty())
        return 1;
    const CUndoHint before(view, value);
    // Views get this hint while the record is still in the log and the content is unchanged.
    UpdateAllViews(nullptr, 0, &before);
    EditRecord record = m_editLog.back();
    // The hint tells the inverse of the record. Insert becomes delete, delete and backspace become
    // insert, and replace and backblank stay a replace.
    const char inverse = record.m_op == EDIT_INSERT                                         ? EDIT_DELETE
                         : record.m_op == EDIT_DELETE || record.m_op == EDIT_BACKSPACE ? EDIT_INSERT
                                                                                          : EDIT_REPLACE;
    PopEditRecord();
    m_redoLog.push_back(record);
    // An empty log means the content is the file again, so the buffer is unmodified.
    if (m_editLog.empty())
        SetModified(false);
    RebuildPieces();
    const CHexHint hint(inverse, record.m_nLength, record.m_nOffset, view, value, true);
    UpdateAllViews(nullptr, 0, &hint);
    return 1;
}

bool CHexEditContext::Redo(IHexEditView* view)
{
    if (m_redoLog.empty())
        return false;
    EditRecord record = std::move(m_redoLog.back());
    m_redoLog.pop_back();
    // The redone record becomes a new record of its own and is never merged. Its bytes are copied
    // again from the redo entry.
    const int index = PushEditRecord(record.m_op, record.m_nOffset, record.m_nLength, record.m_data.data());
    m_pLastView = view;
    RebuildPieces();
    SetModified(true);
    const CHexHint hint(record.m_op, record.m_nLength, record.m_nOffset, view, index, false);
    UpdateAllViews(nullptr, 0, &hint);
    return true;
}

// ---- reading ----

HexOffset CHexEditContext::ReadBytes(std::uint8_t* destination, HexOffset count, HexOffset offset, int fd) const
{
    // An offset outside the content returns 0 before any piece is looked at.
    if (count <= 0 || offset < 0 || offset >= m_nSize)
        return 0;
    if (fd < 0)
        fd = m_fd;
    HexOffset start = 0;
    std::size_t i = FindPiece(offset, start);
    HexOffset copied = 0;
    // Only the first piece is entered part-way. For [f 4][m 2][f 6 at source 4], reading 4 bytes
    // at offset 3 takes 1 byte from the file at 3, then 2 bytes of memory, then 1 byte from the
    // file at 4.
    HexOffset within = offset - start;
    for (; i < m_pieces.size() && copied < count; ++i, within = 0)
    {
        const Piece& piece = m_pieces[i];
        const HexOffset take = std::min(piece.m_nLength - within, count - copied);
        if (piece.m_kind == PIECE_MEMORY)
            std::memcpy(destination + copied, piece.m_pData + within, static_cast<std::size_t>(take));
        else
        {
            HexOffset got = 0;
            while (got < take)
            {
                const ssize_t n = ::pread(fd, destination + copied + got, static_cast<std::size_t>(take - got),
                                          static_cast<off_t>(piece.m_nSource + within + got));
                // A read interrupted by a signal is retried at the same position.
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return copied + got; // a file that shrank under us: stop, never loop
                got += n;
            }
        }
        copied += take;
    }
    return copied;
}

bool CHexEditContext::CanSaveInPlace() const
{
    if (m_fd < 0)
        return false;
    HexOffset at = 0;
    for (const Piece& piece : m_pieces)
    {
        // Every file piece must still sit at its own source offset. An insert or delete before a
        // file piece shifts it, and that rules out patching in place.
        if (piece.m_kind == PIECE_FILE && piece.m_nSource != at)
            return false;
        at += piece.m_nLength;
    }
    // The content must also end exactly at the file's size, so a replace that grew the content
    // past the end is refused.
    return at == m_identity.m_nSize;
}
