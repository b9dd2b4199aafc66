#pragma once

#include "foldercompare/FolderCompareItem.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CItemMessageTarget;
class CProcessCallback;

// Commands of the comparison views that act on the selected items.
inline constexpr unsigned ID_FO_COPY_FOCUSED_SOURCE = 43100; // the focused pane is the source
inline constexpr unsigned ID_FO_COPY_OTHER_SOURCE = 43101;   // the other pane is the source
inline constexpr unsigned ID_FO_COPY_TO_LEFT = 43102;
inline constexpr unsigned ID_FO_COPY_TO_RIGHT = 43103;
inline constexpr unsigned ID_FO_COPY_TO_RIGHT_ADVANCE = 44154;
inline constexpr unsigned ID_FO_COPY_TO_LEFT_ADVANCE = 44155;
inline constexpr unsigned ID_FO_MOVE_TO_LEFT = 43121;
inline constexpr unsigned ID_FO_MOVE_TO_RIGHT = 43122;
inline constexpr unsigned ID_FO_DELETE = 42000;
inline constexpr unsigned ID_FO_DELETE_BOTH = 43132;
inline constexpr unsigned ID_FO_COPY_TO_FOLDER = 43172;
inline constexpr unsigned ID_FO_SET_TIME = 43150;
inline constexpr unsigned ID_FO_SET_ATTRIBUTES = 43151;
inline constexpr unsigned ID_FO_RENAME = 43140;
inline constexpr unsigned ID_FO_NEW_FOLDER = 43152;
inline constexpr unsigned ID_FO_COMPARE_CONTENTS = 40220;

// Kinds of the plain operation.
inline constexpr std::uint32_t FILEOP_MOVE = 1;
inline constexpr std::uint32_t FILEOP_COPY = 2;
inline constexpr std::uint32_t FILEOP_DELETE = 3;

// Why a name typed for a new or renamed object cannot be used, or "" when it can: it must be one
// element of its folder (not empty, ".", "..", and without "/" or a NUL byte).
std::string CheckNewName(const std::string& name);

// One file operation over the selected items of a comparison: what it is, on which sides, and how
// it runs on each item. Built by a command, confirmed by the user, then executed item by item.
class CFileOperation
{
public:
    CFileOperation(std::uint32_t kind, int sides, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags,
                   CItemMessageTarget* window);
    virtual ~CFileOperation() = default;

    // "Copy" or, while running, "Copying".
    virtual std::string GetTitle(bool running) const;
    // "Copying from Left to Right" and the like, shown beside each item as it runs.
    virtual std::string GetDescription() const;
    // Runs the operation on one item: 0 done, -1 failed (the item is left as it was).
    virtual int Execute(CFolderCompareItem& item, const CancelFlag* cancel);

    std::uint32_t m_nKind;
    // The source or target side (0 left, 1 right) of copy, move, rename, copy to folder and set
    // date/time; a side mask (1 left, 2 right, 3 both) of delete, new folder and set attributes.
    int m_nSides;
    std::vector<CFolderCompareItem*> m_items;
    std::uint32_t m_dwShellFlags;
    CItemMessageTarget* m_pWindow;
    bool m_bEmptyFolderOnly = false;
};

class CCopyToFolder : public CFileOperation
{
public:
    CCopyToFolder(int source, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags,
                  CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    std::string m_strDestination;
};

class CNewFolder : public CFileOperation
{
public:
    CNewFolder(int mask, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags, CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    std::string m_strName;
};

class CSetTime : public CFileOperation
{
public:
    CSetTime(int target, std::vector<CFolderCompareItem*> items, CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    bool m_bCopyFromOther = true;
    std::time_t m_time = 0;
};

class CSetAttributes : public CFileOperation
{
public:
    CSetAttributes(int mask, std::vector<CFolderCompareItem*> items, CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    std::uint32_t m_dwToSet = 0;
    std::uint32_t m_dwControlled = 0;
};

class CRename : public CFileOperation
{
public:
    CRename(int mask, std::vector<CFolderCompareItem*> items, std::uint32_t shellFlags, CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    std::string m_strNewName;
};

class CCompareContents : public CFileOperation
{
public:
    CCompareContents(std::vector<CFolderCompareItem*> items, CItemMessageTarget* window);
    std::string GetTitle(bool running) const override;
    std::string GetDescription() const override;
    int Execute(CFolderCompareItem& item, const CancelFlag* cancel) override;

    std::uint32_t m_dwMethod;
};

// The run behind the progress dialog (which shows the operation's description): for each item in
// order its name is shown,
// the operation executed and the bar advanced; a cancel request stops before the next item.
// Returns the number of items that failed.
int RunFileOperation(CFileOperation& operation, CProcessCallback& progress, const CancelFlag* cancel);

// The selected items with their files and folders counted per side: "%d File(s), %d Folder(s)".
std::string CountSelection(const std::vector<CFolderCompareItem*>& items, int side);
