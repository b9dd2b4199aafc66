#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class IUserInterface;

// Offsets and lengths of binary content: 64-bit, so that files past 2 and 4 GiB work.
using HexOffset = std::int64_t;

// Edit operations of the edit log.
inline constexpr char EDIT_INSERT = 'I';
inline constexpr char EDIT_REPLACE = 'R';
inline constexpr char EDIT_BACKBLANK = '<';
inline constexpr char EDIT_DELETE = 'D';
inline constexpr char EDIT_BACKSPACE = 'B';

// Kinds of piece of the content.
inline constexpr char PIECE_FILE = 'f';
inline constexpr char PIECE_MEMORY = 'm';

// Update hints the buffer gives its views.
struct CHexHintBase
{
    enum class Kind
    {
        Edit,
        Undo,
        Remove,
    };
    explicit CHexHintBase(Kind kind) : m_kind(kind) {}
    virtual ~CHexHintBase() = default;
    Kind m_kind;
};

class IHexEditView;

// After an edit, an undo or a redo: what changed where.
struct CHexHint : CHexHintBase
{
    CHexHint(char op, HexOffset length, HexOffset offset, IHexEditView* view, int record, bool undo)
        : CHexHintBase(Kind::Edit), m_op(op), m_nLength(length), m_nOffset(offset), m_pView(view),
          m_nRecord(record), m_bUndo(undo)
    {
    }
    char m_op;
    HexOffset m_nLength;
    HexOffset m_nOffset;
    IHexEditView* m_pView;
    int m_nRecord; // index of the new record, -1 when merged into the last one; for an undo, the caller's value
    bool m_bUndo;
};

// Before an undo is applied.
struct CUndoHint : CHexHintBase
{
    CUndoHint(IHexEditView* view, int value) : CHexHintBase(Kind::Undo), m_pView(view), m_nValue(value) {}
    IHexEditView* m_pView;
    int m_nValue;
};

// After a successful save, just before the edit log is cleared.
struct CRemoveHint : CHexHintBase
{
    explicit CRemoveHint(int lastRecord) : CHexHintBase(Kind::Remove), m_nLastRecord(lastRecord) {}
    int m_nLastRecord;
};

// A view of a buffer: told of every change.
class IHexEditView
{
public:
    virtual ~IHexEditView() = default;
    virtual void OnHexUpdate(IHexEditView* sender, long code, const CHexHintBase* hint) = 0;
};

// The content of one binary file while it is viewed and edited: the file stays open and is never
// read whole; the content is a chain of pieces pointing into the file or into the bytes of edit
// records. The edit log is the truth: after every edit and undo the chain is rebuilt by replaying
// it over the file.
class CHexEditContext
{
public:
    struct EditRecord
    {
        char m_op = 0;
        HexOffset m_nLength = 0;
        HexOffset m_nOffset = 0;
        std::vector<std::uint8_t> m_data; // only for 'I', 'R' and '<'
    };
    struct Piece
    {
        char m_kind = PIECE_FILE;
        HexOffset m_nLength = 0;
        HexOffset m_nSource = 0;             // file offset of the first byte ('f')
        const std::uint8_t* m_pData = nullptr; // first byte inside a record's data ('m')
    };
    // What the buffer knew of its file when it opened or last saved it: another program that
    // rewrites the file meanwhile invalidates every file piece.
    struct FileIdentity
    {
        dev_t m_device = 0;
        ino_t m_inode = 0;
        HexOffset m_nSize = 0;
        std::timespec m_tModified{};
    };

    CHexEditContext();
    virtual ~CHexEditContext();
    CHexEditContext(const CHexEditContext&) = delete;
    CHexEditContext& operator=(const CHexEditContext&) = delete;

    virtual bool Save(const std::string& path);
    virtual void SetModified(bool modified);
    virtual void UpdateAllViews(IHexEditView* sender, long code, const CHexHintBase* hint);
    virtual void Close();
    virtual void Edit(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes, int mergeCounter,
                      IHexEditView* view);
    virtual int Undo(IHexEditView* view, int value);
    // Applies the record the last undo took back; false when there is none.
    virtual bool Redo(IHexEditView* view);
    virtual bool Open(const std::string& path);
    virtual bool IsModified() const { return m_bModified; }
    virtual int PushEditRecord(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes);
    virtual int PopEditRecord();

    // Copies up to `count` bytes of content from `offset`; file pieces are read through `fd` (the
    // buffer's own file when -1), never moving any file position. Returns the bytes copied.
    HexOffset ReadBytes(std::uint8_t* destination, HexOffset count, HexOffset offset, int fd = -1) const;
    void RebuildPieces();
    // Only bytes inside the file's extent were overwritten, so a save may patch them in place.
    bool CanSaveInPlace() const;
    // Writes content [start, end) to `path` (created and truncated, or appended to).
    bool WriteRange(const std::string& path, HexOffset start, HexOffset end, bool append);
    int AddView(IHexEditView* view);
    void RemoveView(IHexEditView* view);

    // The content becomes the whole open file (after Open): one file piece, no edits.
    void ResetToFile();

    HexOffset GetSize() const { return m_nSize; }
    bool IsOpen() const { return m_fd >= 0; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    const std::string& GetPath() const { return m_strPath; }
    int GetFileDescriptor() const { return m_fd; }
    const std::vector<EditRecord>& GetEditLog() const { return m_editLog; }
    const std::vector<Piece>& GetPieces() const { return m_pieces; }
    bool CanUndo() const { return !m_editLog.empty(); }
    bool CanRedo() const { return !m_redoLog.empty(); }
    void ClearRedo() { m_redoLog.clear(); }
    IHexEditView* GetLastView() const { return m_pLastView; }
    void SetLastView(IHexEditView* view) { m_pLastView = view; }

    // Whether to keep the previous file as "<name>.bak" when saving (the "BackupFile" setting).
    void SetBackupFile(bool backup) { m_bBackupFile = backup; }
    // Where messages go; with none they are only kept for LastMessage.
    void SetUserInterface(IUserInterface* ui) { m_pUI = ui; }
    // Whether Open tells the user that a file opens read-only (a comparison run from a script does not).
    void SetQuietOpen(bool quiet) { m_bQuietOpen = quiet; }
    // The last message the buffer showed (also when nobody was there to show it to).
    const std::string& LastMessage() const { return m_strLastMessage; }
    // The file on disk is no longer the one the file pieces point into.
    bool FileChangedOnDisk() const;

    int m_bRecordDocUndo = 1;

protected:
    void ShowMessage(std::string message);

private:
    std::size_t FindPiece(HexOffset offset, HexOffset& pieceStart) const;
    void SplitAt(HexOffset offset);
    void ReplayDelete(HexOffset offset, HexOffset length);
    void ReplayInsert(HexOffset offset, HexOffset length, const std::uint8_t* data);
    bool SaveInPlace();
    bool SaveThroughTemporary(const std::string& path);
    bool WriteContentTo(int fd, HexOffset start, HexOffset end);
    bool CheckFileUnchanged(const std::string& path);
    bool OpenFile(const std::string& path, bool quiet);
    void RememberIdentity();
    void AfterSave();

    bool m_bModified = false;
    int m_fd = -1;
    std::string m_strPath;
    FileIdentity m_identity;
    bool m_bReadOnly = false;
    HexOffset m_nSize = 0;
    IHexEditView* m_pLastView = nullptr;
    std::vector<EditRecord> m_editLog;
    std::vector<EditRecord> m_redoLog; // undone records, the next to redo last
    std::vector<Piece> m_pieces;
    std::vector<IHexEditView*> m_views;
    bool m_bBackupFile = false;
    bool m_bQuietOpen = false;
    IUserInterface* m_pUI = nullptr;
    std::string m_strLastMessage;
};
