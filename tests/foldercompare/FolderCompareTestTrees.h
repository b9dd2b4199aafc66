#pragma once

// Two trees on disk and the items over them, for the tests of the comparison items, of their
// pairing and of the file operations on them.
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareItem.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace itemtest
{

using testsupport::TempDir;
using testsupport::WriteFile;

// Two folders "L" and "R" in a fresh temporary folder.
class TwoTrees
{
public:
    TwoTrees()
    {
        EXPECT_EQ(mkdir(Left().c_str(), 0755), 0);
        EXPECT_EQ(mkdir(Right().c_str(), 0755), 0);
    }
    explicit TwoTrees(std::unique_ptr<TempDir> dir) : m_pDir(std::move(dir))
    {
        EXPECT_EQ(mkdir(Left().c_str(), 0755), 0);
        EXPECT_EQ(mkdir(Right().c_str(), 0755), 0);
    }

    std::string Left(const std::string& rel = "") const { return Join("L", rel); }
    std::string Right(const std::string& rel = "") const { return Join("R", rel); }
    std::string Path(const std::string& rel) const { return *m_pDir / rel; }

    void File(const std::string& rel, std::string_view bytes) const { WriteFile(Path(rel), bytes); }
    void Folder(const std::string& rel) const { EXPECT_EQ(mkdir(Path(rel).c_str(), 0755), 0) << rel; }
    void Both(const std::string& rel, std::string_view bytes) const
    {
        File("L/" + rel, bytes);
        File("R/" + rel, bytes);
        SetTime(rel, kTime, kTime);
    }
    void SetTime(const std::string& rel, std::time_t left, std::time_t right) const
    {
        SetTimeOf(Left(rel), left);
        SetTimeOf(Right(rel), right);
    }
    static void SetTimeOf(const std::string& path, std::time_t time)
    {
        struct timespec times[2] = {{time, 0}, {time, 0}};
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    }

    static constexpr std::time_t kTime = 1700000000;

private:
    std::string Join(const char* side, const std::string& rel) const
    {
        return rel.empty() ? *m_pDir / side : *m_pDir / (std::string(side) + "/" + rel);
    }

    std::unique_ptr<TempDir> m_pDir = std::make_unique<TempDir>();
};

// The root item of two folders, as the document opens it: it owns both roots and may have children.
inline std::unique_ptr<CFolderCompareItem> OpenRoot(const std::string& left, const std::string& right)
{
    auto root = std::make_unique<CFolderCompareItem>(OpenRootFolder(left), OpenRootFolder(right));
    root->SetOwnsSides(true);
    root->SetFlags(ITEM_FLAG_MAYHAVECHILDREN, true);
    return root;
}

inline CFolderCompareParams Params(std::uint32_t methods)
{
    CFolderCompareParams params;
    params.m_dwMethods = methods;
    return params;
}

// The item below `item` at a "/"-separated relative path (by the name of either side).
inline CFolderCompareItem* Find(CFolderCompareItem* item, const std::string& rel)
{
    std::size_t start = 0;
    while (item != nullptr && start <= rel.size())
    {
        const std::size_t slash = rel.find('/', start);
        const std::string name =
            rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        CFolderCompareItem* next = nullptr;
        for (int i = 0; i < item->GetChildCount(); ++i)
            if (item->GetChild(i)->GetName() == name)
                next = item->GetChild(i);
        item = next;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return item;
}

// One row per child: name, "/" for folders, and which sides it has ("L", "R" or "LR").
inline std::vector<std::string> Rows(const CFolderCompareItem& item)
{
    std::vector<std::string> rows;
    for (int i = 0; i < item.GetChildCount(); ++i)
    {
        const CFolderCompareItem* child = item.GetChild(i);
        std::string row = child->GetName() + (child->IsFolderItem() ? "/ " : " ");
        row += child->HasSide(CFolderCompareItem::kLeft) ? "L" : "";
        row += child->HasSide(CFolderCompareItem::kRight) ? "R" : "";
        rows.push_back(row);
    }
    return rows;
}

inline int CompareLevel(CFolderCompareItem& item, const CFolderCompareParams& params,
                        int mode = COMPARE_MODE_LEVEL)
{
    return item.CompareChildren(params, mode, true, true, nullptr, nullptr);
}

} // namespace itemtest
