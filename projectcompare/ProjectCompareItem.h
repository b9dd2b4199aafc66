#pragma once

#include "foldercompare/FolderCompareItem.h"

#include <cstdint>

class CItemMessageTarget;

// One pair of a project comparison: two project files (which hold the files they list and the
// projects they contain) or two listed files. Files pair by name without regard to case, wherever
// their folders are, and two projects of different IDEs pair when the matching groups say so.
class CProjectCompareItem : public CFolderCompareItem
{
public:
    using CFolderCompareItem::CFolderCompareItem;

    // A pair of project files: the left side is a project (or the right one, without a left side).
    bool IsFolderItem() const override;
    int AddChild(CFolderCompareItem* item) override;
    CFolderCompareItem* CreateChild(CFolderItem* left, CFolderItem* right) override;
    int CompareNames(const CFolderItem& a, const CFolderItem& b) const override;
    // A pair of project files is compared as two files too: it is identical only when the project
    // files are and every pair below it is equal.
    std::uint32_t Compare(const CFolderCompareParams& params, const CancelFlag* cancel,
                          const BINARY_READ_AHEAD* readAhead = nullptr) override;
    void UpdateStatus() override;

    // Copies side `index` over the other side's file, in place: the other side keeps its path (and
    // so the case of its name). Mode 2 copies the pairs below first. Only a pair qualifies; an
    // orphan has no project on the other side to join. 0 on success, -1 on failure.
    int CopyToOtherSide(int index, std::uint32_t shellFlags, int mode, CItemMessageTarget* window);
    // The file operations' copy of a project item is this one.
    int CopyToOtherSideItself(int source, std::uint32_t shellFlags, int mode, CItemMessageTarget* window) override
    {
        return CopyToOtherSide(source, shellFlags, mode, window);
    }
};

// Whether an item of a project comparison stands for a project file: a nested project, or a listed
// file whose extension is one of a project type's (enabled or not). Such files are never written
// over by a copy or a synchronisation: they define what the comparison lists.
bool IsProjectFileItem(const CFolderCompareItem& item);

// Whether the copy buttons and commands of a project view offer to copy `item` from side `source`:
// only a pair of listed files (not project files, which are never written over from a view), whose
// source file exists and whose names are one name (a file is copied onto its namesake only).
bool IsProjectCopyOffered(const CFolderCompareItem& item, int source);

// Copies the file `source` onto the path `destination` (which may differ from it in the case of its
// name), replacing the file there under the rules of the shell file operation. 0 on success.
int CopyFileOntoPath(const std::string& source, const std::string& destination, std::uint32_t shellFlags,
                     platform::FileOperationObserver* observer);
