#include "filesystem/FolderDescriptors.h"

#include "filesystem/Folder.h"
#include "platform/FileIo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

CFolderItem* ChildNamed(const CFolder& folder, const std::string& name)
{
    if (folder.GetChildren() != nullptr)
        for (CFolderItem* child : *folder.GetChildren())
            if (child->GetName() == name)
                return child;
    return nullptr;
}

// The whole contents of the object's file opened through OpenFileOf, or "<errno>" when it cannot be opened.
std::string ReadThrough(const CFileInfo& info)
{
    const int fd = OpenFileOf(info, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<" + std::to_string(errno) + ">";
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// A root holding the folders a, b and c, each with a file "x" naming its folder.
struct THREE_FOLDERS
{
    TempDir dir;
    std::unique_ptr<CFolder> root;
    CFolder* folders[3]{};

    THREE_FOLDERS()
    {
        for (const char* name : {"a", "b", "c"})
        {
            ::mkdir((dir / name).c_str(), 0755);
            WriteFile(dir / (std::string(name) + "/x"), name);
        }
        root.reset(OpenRootFolder(dir.Path()));
        root->Scan(false);
        for (int i = 0; i < 3; ++i)
        {
            folders[i] = ChildNamed(*root, std::string(1, static_cast<char>('a' + i)))->AsFolder();
            folders[i]->Scan(false);
        }
    }
    const CFolderItem& FileIn(int folder) const { return *ChildNamed(*folders[folder], "x"); }
};

} // namespace

TEST(FolderDescriptors, EachFileOpensInItsOwnFolder)
{
    THREE_FOLDERS tree;
    CFolderDescriptorScope scope(tree.folders[0], tree.folders[1]);
    // Same names in different folders: each must come from its own parent's descriptor, and a folder
    // that is not in the scope is still reached by its path.
    EXPECT_EQ(ReadThrough(tree.FileIn(0)), "a");
    EXPECT_EQ(ReadThrough(tree.FileIn(1)), "b");
    EXPECT_EQ(ReadThrough(tree.FileIn(2)), "c");
}

TEST(FolderDescriptors, InsideAScopeFilesOpenThroughTheFolderOutsideByPath)
{
    THREE_FOLDERS tree;
    {
        CFolderDescriptorScope scope(tree.folders[0], nullptr);
        ASSERT_EQ(ReadThrough(tree.FileIn(0)), "a");
        // The folder moves away once its descriptor is held: the scope still reaches the file, which
        // shows that it is opened relative to the descriptor and not by the stored path.
        ASSERT_EQ(std::rename((tree.dir / "a").c_str(), (tree.dir / "moved").c_str()), 0);
        EXPECT_EQ(ReadThrough(tree.FileIn(0)), "a");
    }
    EXPECT_EQ(ReadThrough(tree.FileIn(0)), "<" + std::to_string(ENOENT) + ">");
}

TEST(FolderDescriptors, ScopesNestAndRestoreTheOuterOne)
{
    THREE_FOLDERS tree;
    EXPECT_EQ(CFolderDescriptorScope::Current(), nullptr);
    CFolderDescriptorScope outer(tree.folders[0], nullptr);
    {
        CFolderDescriptorScope inner(tree.folders[1], nullptr);
        EXPECT_EQ(CFolderDescriptorScope::Current(), &inner);
        EXPECT_LT(inner.DescriptorOf(tree.folders[0]), 0);
        EXPECT_GE(inner.DescriptorOf(tree.folders[1]), 0);
    }
    EXPECT_EQ(CFolderDescriptorScope::Current(), &outer);
    EXPECT_GE(outer.DescriptorOf(tree.folders[0]), 0);
    EXPECT_LT(outer.DescriptorOf(nullptr), 0);
}

TEST(FolderDescriptors, AThreadWithItsOwnDescriptorTableOpensTheOwnersFoldersItself)
{
    THREE_FOLDERS tree;
    CFolderDescriptorScope owner(tree.folders[0], tree.folders[1]);
    owner.OpenAll();
    struct stat expected{};
    ASSERT_EQ(::fstat(owner.DescriptorOf(tree.folders[1]), &expected), 0);
    std::string read;
    bool own = false;
    struct stat seen{};
    int fd = -1;
    std::thread(
        [&]
        {
            own = platform::UseOwnDescriptorTable();
            {
                CFolderDescriptorScope shared(&owner);
                fd = shared.DescriptorOf(tree.folders[1]);
                if (fd >= 0)
                    ::fstat(fd, &seen);
                read = ReadThrough(tree.FileIn(1));
            }
            // The scope's own descriptors close with it, in this thread's table.
            if (fd >= 0 && ::fcntl(fd, F_GETFD) != -1)
                read += " (left open)";
        })
        .join();
    if (!own)
        GTEST_SKIP() << "this system gives no thread a table of its own";
    ASSERT_GE(fd, 0);
    EXPECT_EQ(seen.st_ino, expected.st_ino) << "the same folder, opened in the thread's own table";
    EXPECT_EQ(read, "b");
    EXPECT_GE(::fcntl(owner.DescriptorOf(tree.folders[1]), F_GETFD), 0) << "the owner's stays open";
}
