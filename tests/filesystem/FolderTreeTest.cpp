/*
 * Tests of the folder tree: joining paths, scanning one directory level, following symbolic links,
 * ordering names, filtering children, probing folders on disk, and cloning objects. The helpers
 * open a root with OpenRootFolder and read back the tree's children by name or as a list of names,
 * with a trailing "/" for folders. Objects made with new are handed to a parent through AddChild
 * and freed with it. Each test builds its files in its own TempDir, so the tests share no state.
 */
#include "filesystem/Folder.h"

#include "filesystem/ComboFilters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// Puts the root in a unique_ptr so the whole tree is freed at the end of the test. The EXPECT_NE
// only records a failure; a null pointer is still returned to the caller.
std::unique_ptr<CFolder> Root(const std::string& path)
{
    std::unique_ptr<CFolder> root(OpenRootFolder(path));
    EXPECT_NE(root, nullptr) << path;
    return root;
}

// Names of the children in their current order, folders marked with a trailing "/".
std::vector<std::string> ChildNames(const CFolder& folder)
{
    // An unscanned folder, or one with nothing to keep, has a null children array. The check turns
    // that into an empty list instead of dereferencing it.
    std::vector<std::string> names;
    if (folder.GetChildren() != nullptr)
        for (const CFolderItem* child : *folder.GetChildren())
            names.push_back(child->GetName() + (child->IsFolder() ? "/" : ""));
    return names;
}

// Takes the vector by value, so the caller's copy is untouched. A plain byte sort makes the
// comparison independent of both the scan order and the tree order.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Exact byte comparison of names, returning the first match, or null when there is no children
// array or no match. Callers that chain AsFolder rely on the name being there.
CFolderItem* ChildNamed(const CFolder& folder, const std::string& name)
{
    if (folder.GetChildren() != nullptr)
        for (CFolderItem* child : *folder.GetChildren())
            if (child->GetName() == name)
                return child;
    return nullptr;
}

// A folder object that never touched the disk, with the directory attribute set.
CFolder* MemoryFolder(const std::string& name)
{
    // Nothing is read from disk, and the true argument gives a relative name, so the path comes
    // from the parent it is added to.
    auto* folder = new CFolder(name, true);
    // Set by hand because no disk entry supplies it. The ordering tests rely on it to place this
    // object among folders.
    folder->m_dwAttributes = platform::FILE_ATTRIBUTE_DIRECTORY;
    return folder;
}

// The root takes its path as given (false), and each child takes a relative name. A separator is
// added only when the parent path does not already end in '/'; for example, "/" plus "etc" gives
// "/etc", not "//etc".
TEST(FolderTreeTest, PathsJoinParentAndNameWithOneSeparator)
{
    struct CASE
    {
        const char* rootPath;
        const char* child;
        const char* expected;
    };
    const CASE cases[] = {
        {"/", "etc", "/etc"},
        {"/home/a/", "b", "/home/a/b"},
        {"/home/a", "b", "/home/a/b"},
        // A backslash is an ordinary name character here, so it still needs the separator.
        {"/home/a\\", "b", "/home/a\\/b"},
    };
    for (const CASE& c : cases)
    {
        // The root's GetPath returns the text it was given, trailing slash included.
        CFolder root(c.rootPath, false);
        // Ownership passes to root through AddChild. The child is freed when root leaves scope at
        // the end of each iteration.
        auto* child = new CFolderItem(c.child, true);
        root.AddChild(child);
        EXPECT_EQ(child->GetPath(), c.expected) << c.rootPath;
        EXPECT_EQ(child->GetName(), c.child);
        EXPECT_EQ(child->GetParent(), &root);
        EXPECT_EQ(root.GetPath(), c.rootPath);
    }
}

TEST(FolderTreeTest, DeepPathsAreBuiltFromEveryAncestor)
{
    CFolder root("/r", false);
    CFolder* folder = &root;
    std::string expected = "/r";
    // Three hundred levels, each new folder becoming the parent of the next, so GetPath must walk
    // the whole chain of ancestors.
    for (int level = 0; level < 300; ++level)
    {
        CFolder* sub = MemoryFolder("d" + std::to_string(level));
        folder->AddChild(sub);
        folder = sub;
        expected += "/d" + std::to_string(level);
    }
    EXPECT_EQ(folder->GetPath(), expected);
    // Destroying the root destroys the whole chain (checked by the sanitizer build for leaks).
}

TEST(FolderTreeTest, ScanReadsOneLevelAndFilesOnlySkipsFolders)
{
    TempDir dir;
    WriteFile(dir / "a.txt", "a");
    WriteFile(dir / "b.bin", std::string(3, '\0'));
    ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
    WriteFile(dir / "sub/inner.txt", "x");

    auto root = Root(dir.Path());
    // OpenRootFolder loads only the root's own entry; children appear only after Scan.
    EXPECT_EQ(root->GetChildren(), nullptr); // opening reads no children
    // Scan(false) lists files and folders alike.
    ASSERT_TRUE(root->Scan(false));
    EXPECT_EQ(Sorted(ChildNames(*root)), (std::vector<std::string>{"a.txt", "b.bin", "sub/"}));
    CFolder* sub = ChildNamed(*root, "sub")->AsFolder();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetChildren(), nullptr) << "a scan never recurses";
    EXPECT_EQ(sub->GetPath(), dir / "sub");
    // The file holds three NUL bytes, so the size of 3 comes from the disk entry and not from the
    // text's length.
    EXPECT_EQ(ChildNamed(*root, "b.bin")->GetSize(), 3u);

    // Scan(true) keeps only files. The earlier children are replaced, so "sub/" is gone from the
    // list.
    ASSERT_TRUE(root->Scan(true));
    EXPECT_EQ(Sorted(ChildNames(*root)), (std::vector<std::string>{"a.txt", "b.bin"}));

    // A folder listed with nothing to keep has no children array; one of many entries keeps them all.
    ASSERT_EQ(mkdir((dir / "sub/nothing").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "sub/nothing/folder").c_str(), 0755), 0);
    auto nothing = Root(dir / "sub/nothing");
    // The only entry is a folder, which a files-only scan drops, so nothing is kept and no array
    // is made.
    ASSERT_TRUE(nothing->Scan(true));
    EXPECT_EQ(nothing->GetChildren(), nullptr);
    ASSERT_TRUE(nothing->Scan(false));
    ASSERT_TRUE(ChildNamed(*nothing, "folder") != nullptr);
    CFolder* empty = ChildNamed(*nothing, "folder")->AsFolder();
    // A folder with no entries at all also ends with a null array.
    ASSERT_TRUE(empty->Scan(false));
    EXPECT_EQ(empty->GetChildren(), nullptr);
    // The same object, scanned again after forty files appear, grows from no array to forty
    // children.
    for (int i = 0; i < 40; ++i)
        WriteFile(dir / ("sub/nothing/folder/f" + std::to_string(i)), "x");
    ASSERT_TRUE(empty->Scan(false));
    EXPECT_EQ(empty->GetChildCount(true), 40);
}

TEST(FolderTreeTest, ScanRefusesWhatIsNotAFolderAndChangesNothing)
{
    TempDir dir;
    WriteFile(dir / "file", "x");
    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    CFolderItem* file = ChildNamed(*root, "file");
    ASSERT_NE(file, nullptr);
    // AsFolder is null for a file entry; it is not just a cast of the pointer.
    EXPECT_EQ(file->AsFolder(), nullptr);
    EXPECT_FALSE(file->IsFolder());

    // A folder object that describes a file (not a directory) cannot be scanned.
    CFolder notAFolder(dir / "file", false);
    ASSERT_TRUE(notAFolder.LoadFromPath(dir / "file"));
    // A child added by hand, so the test can show that a refused scan leaves the existing children
    // alone.
    notAFolder.AddChild(new CFolderItem("kept", true));
    EXPECT_FALSE(notAFolder.Scan(false));
    EXPECT_EQ(ChildNames(notAFolder), std::vector<std::string>{"kept"});

    // Even with the directory attribute set, the name ".." is refused.
    CFolder dots("..", true);
    dots.m_dwAttributes = platform::FILE_ATTRIBUTE_DIRECTORY;
    EXPECT_FALSE(dots.Scan(false));
}

TEST(FolderTreeTest, AFolderThatVanishedScansToNothingWithItsError)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "gone").c_str(), 0755), 0);
    WriteFile(dir / "gone/f", "x");
    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    CFolder* gone = ChildNamed(*root, "gone")->AsFolder();
    ASSERT_NE(gone, nullptr);
    ASSERT_EQ(unlink((dir / "gone/f").c_str()), 0);
    ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);

    // A listing that fails still counts as a scan (true): the children end up empty, and the
    // failure's errno is kept for GetScanError.
    EXPECT_TRUE(gone->Scan(false));
    EXPECT_EQ(gone->GetChildren(), nullptr);
    EXPECT_EQ(gone->GetScanError(), ENOENT);
}

TEST(FolderTreeTest, AnUnreadableFolderScansToNothingWithItsError)
{
    TempDir dir;
    // The temporary directory is opened for others, so that only the mode 0 on "locked" stops the
    // listing.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0755), 0);
    WriteFile(dir / "locked/f", "x");
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0), 0);
    // Each failed step returns its own code, so the test's single EXPECT_EQ on the lambda's result
    // shows where the check stopped.
    const auto scan = [&]
    {
        auto root = Root(dir.Path());
        if (!root->Scan(false))
            return 1;
        CFolder* locked = ChildNamed(*root, "locked")->AsFolder();
        if (locked == nullptr || !locked->Scan(false))
            return 2;
        if (locked->GetChildren() != nullptr || locked->GetScanError() != EACCES)
            return 3;
        // What it holds is unknown, so it may have children: the comparison scans it and shows the error.
        CComboFilters filters;
        // The folder could not be read, so the probe answers that it may hold kept entries rather
        // than that it is empty.
        return locked->ContainsUnfilteredEntry(filters) ? 0 : 4;
    };
    EXPECT_EQ(testsupport::RunAsUser(scan), 0);
}

TEST(FolderTreeTest, LinksAreFollowedOnceAndNeverIntoALoop)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "tree").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "tree/sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "elsewhere").c_str(), 0755), 0);
    WriteFile(dir / "elsewhere/e.txt", "e");
    // Four links: one back to an ancestor, one to itself, one leaving the tree, and one pointing
    // at nothing.
    ASSERT_EQ(symlink("..", (dir / "tree/sub/up").c_str()), 0);         // back to tree: a loop
    ASSERT_EQ(symlink(".", (dir / "tree/self").c_str()), 0);            // itself: a loop
    ASSERT_EQ(symlink("../elsewhere", (dir / "tree/away").c_str()), 0); // outside: followed
    ASSERT_EQ(symlink("missing", (dir / "tree/dangling").c_str()), 0);  // nothing behind it

    auto root = Root(dir / "tree");
    ASSERT_TRUE(root->Scan(false));
    // Links to folders are listed as folders; the dangling link is listed as a plain entry.
    EXPECT_EQ(Sorted(ChildNames(*root)), (std::vector<std::string>{"away/", "dangling", "self/", "sub/"}));

    CFolder* self = ChildNamed(*root, "self")->AsFolder();
    // A link that resolves to its own folder is marked ELOOP, and scanning it is refused.
    EXPECT_EQ(self->GetError(), ELOOP);
    EXPECT_FALSE(self->Scan(false));

    CFolder* away = ChildNamed(*root, "away")->AsFolder();
    // A link that leads out of the tree carries no error and is scanned like any folder.
    EXPECT_EQ(away->GetError(), 0);
    ASSERT_TRUE(away->Scan(false));
    EXPECT_EQ(ChildNames(*away), std::vector<std::string>{"e.txt"});

    CFolderItem* dangling = ChildNamed(*root, "dangling");
    // The missing target's errno is kept on the entry.
    EXPECT_EQ(dangling->GetError(), ENOENT);
    EXPECT_FALSE(dangling->IsFolder());

    CFolder* sub = ChildNamed(*root, "sub")->AsFolder();
    ASSERT_TRUE(sub->Scan(false));
    // The loop back to "tree" is still made a folder object, but it carries ELOOP.
    CFolder* up = ChildNamed(*sub, "up")->AsFolder();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->GetError(), ELOOP);
    // Reloading the entry keeps it recognised as a loop.
    ASSERT_TRUE(up->Refresh());
    EXPECT_EQ(up->GetError(), ELOOP);
}

TEST(FolderTreeTest, NamesThatAreNotUtf8RoundTrip)
{
    TempDir dir;
    // The bytes 0xE9 and 0xFF are not valid UTF-8. The name must pass through scanning, path
    // building and Refresh unchanged.
    const std::string name = "caf\xe9\xff.txt";
    WriteFile(dir / name, "x");
    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    ASSERT_EQ(ChildNames(*root), std::vector<std::string>{name});
    EXPECT_EQ(root->GetChild(0)->GetPath(), dir / name);
    // Refresh reloads the entry from disk through the stored bytes, so a changed name would fail
    // here.
    EXPECT_TRUE(root->GetChild(0)->Refresh());
    EXPECT_TRUE(root->GetChild(0)->Exists());
}

TEST(FolderTreeTest, OrderPutsFoldersFirstThenNamesWithoutCaseThenBytes)
{
    struct CASE
    {
        const char* a;
        bool aFolder;
        const char* b;
        bool bFolder;
        // The expected sign of CompareFolderItems(a, b). Worked cases: "Makefile" and "makefile"
        // fold to the same text, then 'M' (0x4D) before 'm' (0x6D) gives -1. "\xc3\xa9" is U+00E9,
        // above 'f' (0x66), so it gives 1.
        int expected;
    };
    const CASE cases[] = {
        {"src", false, "Src", true, 1}, // a folder sorts before a file of the same name
        {"zz", true, "aa", false, -1},  // whatever the names
        {"apple", false, "Banana", false, -1},
        {"Makefile", false, "makefile", false, -1}, // differ only in case: two objects, never 0
        {"same", false, "same", false, 0},
        {"\xc3\x89t\xc3\xa9", false, "\xc3\xa9t\xc3\xa9z", false, -1}, // "Été" folds like "été"
        {"\xc3\xa9", false, "f", false, 1},                            // by code point after folding
        {"a\xff", false, "a\xfe", false, 1},                           // invalid bytes compare as bytes
        {"ab", false, "abc", false, -1},
        // Past a shared start of eight bytes or more, case still folds and bytes decide last.
        {"configuration_a", false, "configuration_B", false, -1},
        {"LONGPREFIX_x", false, "longprefix_Y", false, -1},
        {"aaaaaaab_a", false, "aaaaaaaa_b", false, 1},
        {"is_nothrow_Move", false, "IS_NOTHROW_move", false, 1},
        {"prefix__\xc3\x89t\xc3\xa9", false, "prefix__\xc3\xa9t\xc3\xa9z", false, -1},
        {"same_long_name.hpp", false, "same_long_name.hpp", false, 0},
        {"same_long_name.hpp", false, "same_long_name.hpp.orig", false, -1},
    };
    for (const CASE& c : cases)
    {
        // Both objects are freed by unique_ptr at the end of each case.
        std::unique_ptr<CFolderItem> a(c.aFolder ? MemoryFolder(c.a) : new CFolderItem(c.a, true));
        std::unique_ptr<CFolderItem> b(c.bFolder ? MemoryFolder(c.b) : new CFolderItem(c.b, true));
        EXPECT_EQ(CompareFolderItems(*a, *b), c.expected) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign. For example, "is_nothrow_Move" against
        // "IS_NOTHROW_move" folds to equal, and the first differing byte, 'i' (0x69) against 'I'
        // (0x49), gives 1 one way and -1 the other.
        EXPECT_EQ(CompareFolderItems(*b, *a), -c.expected) << c.b << " / " << c.a;
    }
}

TEST(FolderTreeTest, NameOrderIsATotalOrderOverMixedNames)
{
    // 27 names mixing case, accented letters in both encodings, invalid bytes and shared long
    // prefixes. The loops below check 27 × 27 pairs and 27 × 27 × 27 triples.
    const std::vector<std::string> names = {"a",        "A",        "b", "B", "ab",       "aB",   "Ab",
                                            "\xc3\xa9", "\xc3\x89", "e", "E", "\xff",     "\xfe", "a\xff",
                                            "_",        "0",        "Z", "z", "\xc3\x9f", "ss",
                                            "is_nothrow_a", "is_nothrow_B", "IS_NOTHROW_a", "is_nothrow_",
                                            "is_nothrow_\xc3\xa9", "is_nothrow_\xc3\x89x", "is_nothrow_ab"};
    for (const std::string& a : names)
        for (const std::string& b : names)
        {
            const int ab = CompareFolderItemNames(a, b);
            EXPECT_EQ(ab, -CompareFolderItemNames(b, a)) << a << " / " << b;
            // Zero only for identical bytes, so names that differ only in case still get distinct
            // places.
            EXPECT_EQ(ab == 0, a == b) << a << " / " << b;
            for (const std::string& c : names)
            {
                // Transitivity: whenever a < b and b < c, a < c must hold too.
                if (ab < 0 && CompareFolderItemNames(b, c) < 0)
                {
                    EXPECT_LT(CompareFolderItemNames(a, c), 0) << a << " < " << b << " < " << c;
                }
            }
        }
}

TEST(FolderTreeTest, SortChildrenUsesTheTreeOrder)
{
    CFolder root("/r", false);
    // With no children there is nothing to sort, and false is returned.
    EXPECT_FALSE(root.SortChildren());
    root.AddChild(new CFolderItem("beta", true));
    root.AddChild(new CFolderItem("Alpha", true));
    root.AddChild(MemoryFolder("zeta"));
    root.AddChild(new CFolderItem("alpha", true));
    ASSERT_TRUE(root.SortChildren());
    // The folder "zeta" comes first despite its letter. "Alpha" and "alpha" fold equal, and 'A'
    // (0x41) puts "Alpha" first.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"zeta/", "Alpha", "alpha", "beta"}));
}

TEST(FolderTreeTest, SortChildrenAgreesWithTheNameOrderOnMixedNames)
{
    // Names that share their first eight bytes, differ there only in case, hold non-ASCII bytes
    // early or late, or are shorter than eight bytes: the sort's shortcut must not reorder them.
    const std::vector<std::string> names = {
        "is_nothrow_move", "IS_NOTHROW_copy", "is_nothrowX",  "is_noth",     "Is_Noth",      "a",
        "A",               "ab\x01",          "ab",           "\xc3\xa9t\xc3\xa9", "\xc3\x89T",  "e",
        "zzzzzzzz",        "ZZZZZZZZa",       "zzzzzzz\xc3\xa9", "abcdefgh",  "abcdefgH_",    "\xff",
        "\xc3\xa0",        "\xc3\x89", // a grave and E acute: their bytes order them the other way round
        // The characters next to the letters in ASCII, which folding must leave alone, first and
        // eighth in the name.
        "@x", "[x", "_x", "`x", "{x", "~x", "\x7f", "Ax", "Zx", "ax", "zx", "abcdefg@", "abcdefg[",
        "abcdefg_", "abcdefg`", "abcdefg{", "abcdefgA", "abcdefgZ", "abcdefgz", "abcdefg\x7f"};
    CFolder root("/r", false);
    for (const std::string& name : names)
        root.AddChild(new CFolderItem(name, true));
    root.AddChild(MemoryFolder("Zfolder"));
    root.AddChild(MemoryFolder("afolder"));
    // The sort may take a shortcut on the first eight bytes; the check below compares every
    // adjacent pair with the full comparison instead.
    ASSERT_TRUE(root.SortChildren());
    const int count = root.GetChildCount(true);
    ASSERT_EQ(count, static_cast<int>(names.size()) + 2);
    // Strictly increasing, because every name is distinct and the order gives zero only for
    // identical names.
    for (int i = 1; i < count; ++i)
        EXPECT_LT(CompareFolderItems(*root.GetChild(i - 1), *root.GetChild(i)), 0)
            << root.GetChild(i - 1)->GetName() << " / " << root.GetChild(i)->GetName();
}

TEST(FolderTreeTest, ChildrenArrayComesAndGoesWithTheChildren)
{
    CFolder root("/r", false);
    auto* only = new CFolderItem("only", true);
    // The first child gets index 0.
    EXPECT_EQ(root.AddChild(only), 0);
    EXPECT_EQ(root.FindChild(only), 0);
    // 2 is what HasChildren reports while a child that is not excluded is present; 0 means none is
    // left, as the exclusion test below shows.
    EXPECT_EQ(root.HasChildren(), 2);

    CFolderItem stranger("stranger", true);
    // An object that is not among the children is neither detached nor deleted, and FindChild
    // gives -1.
    EXPECT_FALSE(root.DetachChild(&stranger));
    EXPECT_FALSE(root.DeleteChild(&stranger));
    EXPECT_EQ(root.FindChild(&stranger), -1);

    EXPECT_TRUE(root.DeleteChild(only));
    // Deleting the last child frees the array itself, not just its contents.
    EXPECT_EQ(root.GetChildren(), nullptr);
    EXPECT_EQ(root.HasChildren(), 0);
    EXPECT_EQ(root.GetChildCount(true), 0);

    auto* detached = new CFolderItem("detached", true);
    root.AddChild(detached);
    EXPECT_TRUE(root.DetachChild(detached));
    // A detached child has no parent and belongs to the caller, hence the delete below.
    EXPECT_EQ(detached->GetParent(), nullptr);
    EXPECT_EQ(root.GetChildren(), nullptr);
    delete detached;

    auto* removed = new CFolderItem("removed", true);
    root.AddChild(removed);
    // Remove unlinks the object from its parent, and the emptied array goes with it.
    removed->Remove();
    EXPECT_EQ(root.GetChildren(), nullptr);
}

TEST(FolderTreeTest, ExcludedChildrenCountOnlyAmongAll)
{
    TempDir dir;
    WriteFile(dir / "keep.c", "x");
    WriteFile(dir / "drop.o", "x");
    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    CComboFilters filters;
    filters.m_fileFilters.m_strExclude = "*.o";
    // ApplyFilter marks each child from the filters; "*.o" excludes only drop.o.
    for (CFolderItem* child : *root->GetChildren())
        child->ApplyFilter(filters);
    EXPECT_TRUE(ChildNamed(*root, "drop.o")->IsExcluded());
    EXPECT_FALSE(ChildNamed(*root, "keep.c")->IsExcluded());
    // GetChildCount(true) counts every child, and GetChildCount(false) skips the excluded ones.
    EXPECT_EQ(root->GetChildCount(true), 2);
    EXPECT_EQ(root->GetChildCount(false), 1);
    EXPECT_EQ(root->HasChildren(), 2);

    ChildNamed(*root, "keep.c")->Remove();
    EXPECT_EQ(root->GetChildCount(true), 1);
    EXPECT_EQ(root->GetChildCount(false), 0);
    // Only the excluded drop.o remains, so HasChildren falls to 0 even though one child is still
    // there.
    EXPECT_EQ(root->HasChildren(), 0);

    // The mark is recomputed from the filters each time.
    filters.m_fileFilters.m_strExclude.clear();
    // ApplyFilter returns whether the child is excluded. With the pattern cleared, drop.o is kept
    // again, and HasChildren returns to 2.
    EXPECT_FALSE(ChildNamed(*root, "drop.o")->ApplyFilter(filters));
    EXPECT_EQ(root->HasChildren(), 2);
}

TEST(FolderTreeTest, ContainsUnfilteredEntryLooksAtTheDiskThroughTheFilters)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "empty").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "objects").c_str(), 0755), 0);
    WriteFile(dir / "objects/a.o", "x");
    ASSERT_EQ(mkdir((dir / "objects/CVS").c_str(), 0755), 0);
    CComboFilters filters;
    filters.m_fileFilters.m_strExclude = "*.o";
    filters.m_folderFilters.m_strExclude = "CVS";

    auto empty = Root(dir / "empty");
    EXPECT_FALSE(empty->ContainsUnfilteredEntry(filters));
    auto objects = Root(dir / "objects");
    // a.o is excluded by "*.o" and the folder CVS by its name, so nothing counts.
    EXPECT_FALSE(objects->ContainsUnfilteredEntry(filters));
    WriteFile(dir / "objects/a.c", "x");
    // The file added after the root was opened is found, because the probe reads the directory and
    // not the tree.
    EXPECT_TRUE(objects->ContainsUnfilteredEntry(filters));
    // The tree is not consulted: nothing was scanned.
    EXPECT_EQ(objects->GetChildren(), nullptr);

    CFolder missing(dir / "missing", false);
    // A path that does not exist fails to load, and the probe then finds nothing.
    EXPECT_FALSE(missing.LoadFromPath(dir / "missing"));
    EXPECT_FALSE(missing.ContainsUnfilteredEntry(filters));
}

// A comparison that lists a folder anyway answers the children probe from that listing: the answer
// and the children must be those of the probe and of a plain scan, whether the folder is opened by
// its path or relative to its parent.
TEST(FolderTreeTest, ScanAndProbeListsLikeScanAndAnswersLikeTheProbe)
{
    TempDir dir;
    for (const char* folder : {"empty", "objects", "objects/CVS", "mixed", "onlycvs", "onlycvs/CVS", "plain"})
        ASSERT_EQ(mkdir((dir / folder).c_str(), 0755), 0) << folder;
    WriteFile(dir / "objects/a.o", "x");
    WriteFile(dir / "mixed/a.o", "x");
    WriteFile(dir / "mixed/b.c", "x");
    WriteFile(dir / "onlycvs/CVS/Entries", "x");
    // Seven hundred long names force the listing through several reads, so the probe must carry
    // its answer across all of them.
    for (int i = 0; i < 700; ++i) // more names than one listing call returns
        WriteFile(dir / ("plain/a-long-file-name-to-fill-the-listing-buffer-" + std::to_string(i) + ".o"), "x");
    CComboFilters filters;
    filters.m_fileFilters.m_strExclude = "*.o";
    filters.m_folderFilters.m_strExclude = "CVS";

    // Each folder is listed once by its path and once relative to a descriptor of its parent.
    for (const bool relative : {false, true})
    {
        auto probed = Root(dir.Path());
        auto scanned = Root(dir.Path());
        ASSERT_TRUE(probed->Scan(false));
        ASSERT_TRUE(scanned->Scan(false));
        // O_PATH gives a descriptor good only for resolving names relative to it, which is all
        // ScanAndProbe needs; -1 makes it use the stored path.
        const int parent = relative ? ::open(dir.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
        for (const char* name : {"empty", "objects", "mixed", "onlycvs", "plain"})
        {
            CFolder* folder = ChildNamed(*probed, name)->AsFolder();
            CFolder* plain = ChildNamed(*scanned, name)->AsFolder();
            // The stand-alone probe gives the answer that ScanAndProbe must match.
            const bool expected = folder->ContainsUnfilteredEntry(filters);
            // Starts from the opposite value, so a match proves ScanAndProbe wrote the flag.
            bool unfiltered = !expected;
            ASSERT_TRUE(folder->ScanAndProbe(filters, unfiltered, parent)) << name;
            ASSERT_TRUE(plain->Scan(false)) << name;
            EXPECT_EQ(unfiltered, expected) << name << (relative ? " (relative)" : "");
            EXPECT_EQ(Sorted(ChildNames(*folder)), Sorted(ChildNames(*plain))) << name;
            EXPECT_EQ(folder->GetScanError(), 0) << name;
        }
        // All 700 entries arrive, not just those of the first listing call.
        EXPECT_EQ(ChildNames(*ChildNamed(*probed, "plain")->AsFolder()).size(), 700u);
        if (parent >= 0)
            ::close(parent);
    }
    // Only "mixed" keeps an entry; the others hold nothing the filters keep.
    auto root = Root(dir.Path());
    // A fresh root, so the folders below start unscanned.
    ASSERT_TRUE(root->Scan(false));
    bool unfiltered = false;
    // b.c survives the filters, so the flag is set.
    ASSERT_TRUE(ChildNamed(*root, "mixed")->AsFolder()->ScanAndProbe(filters, unfiltered));
    EXPECT_TRUE(unfiltered);
    // The flag still holds true from the call above; false here shows that it is overwritten, not
    // just raised.
    ASSERT_TRUE(ChildNamed(*root, "onlycvs")->AsFolder()->ScanAndProbe(filters, unfiltered));
    EXPECT_FALSE(unfiltered);
}

TEST(FolderTreeTest, ScanAndProbeOfAFolderThatCannotBeListedMayHaveChildren)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "locked").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir / "gone").c_str(), 0755), 0);
    WriteFile(dir / "locked/f.o", "x");
    // Mode 0 after the file is written, so the folder holds an entry that cannot be listed.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0), 0);
    const auto scan = [&]
    {
        CComboFilters filters;
        filters.m_fileFilters.m_strExclude = "*.o";
        auto root = Root(dir.Path());
        if (!root->Scan(false))
            return 1;
        CFolder* locked = ChildNamed(*root, "locked")->AsFolder();
        bool unfiltered = false;
        // The only file would be excluded by "*.o", but since it cannot be seen, the flag must
        // still come back true.
        if (locked == nullptr || !locked->ScanAndProbe(filters, unfiltered))
            return 2;
        // Its only file would be excluded, but that is not known: it may hold anything.
        if (!unfiltered || locked->GetChildren() != nullptr || locked->GetScanError() != EACCES)
            return 3;
        // Every check passed.
        return 0;
    };
    EXPECT_EQ(testsupport::RunAsUser(scan), 0);

    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    CFolder* gone = ChildNamed(*root, "gone")->AsFolder();
    // Removed after the scan, so the object exists but its directory does not.
    ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);
    bool unfiltered = false;
    // A failed listing is still a successful call: the flag says the folder may have children, and
    // ENOENT is kept.
    EXPECT_TRUE(gone->ScanAndProbe(CComboFilters(), unfiltered));
    EXPECT_TRUE(unfiltered);
    EXPECT_EQ(gone->GetScanError(), ENOENT);
}

TEST(FolderTreeTest, CloneAndCopyInfoKeepTheirOwnPlace)
{
    TempDir dir;
    WriteFile(dir / "f.txt", "hello");
    ASSERT_EQ(mkdir((dir / "d").c_str(), 0755), 0);
    auto root = Root(dir.Path());
    ASSERT_TRUE(root->Scan(false));
    CFolderItem* file = ChildNamed(*root, "f.txt");
    CFolderItem* folder = ChildNamed(*root, "d");

    // A clone is detached from the tree: it has no parent and a relative name, yet keeps the size
    // and time of the original.
    std::unique_ptr<CFolderItem> fileCopy(file->Clone());
    EXPECT_EQ(fileCopy->AsFolder(), nullptr);
    EXPECT_EQ(fileCopy->GetParent(), nullptr);
    EXPECT_TRUE(fileCopy->IsRelative());
    EXPECT_EQ(fileCopy->GetName(), "f.txt");
    EXPECT_EQ(fileCopy->GetSize(), 5u);
    EXPECT_EQ(fileCopy->GetLastWriteFileTime(), file->GetLastWriteFileTime());

    std::unique_ptr<CFolderItem> folderCopy(folder->Clone());
    ASSERT_NE(folderCopy->AsFolder(), nullptr);
    EXPECT_TRUE(folderCopy->IsFolder());
    // Cloning a folder copies no children.
    EXPECT_EQ(folderCopy->AsFolder()->GetChildren(), nullptr);

    // A root's clone is named by its last element only.
    std::unique_ptr<CFolderItem> rootCopy(root->Clone());
    // The root's absolute path shrinks to its last element, since a clone has no parent to supply
    // the rest.
    EXPECT_EQ(rootCopy->GetPath(), platform::NameOfPath(dir.Path()));

    CFolderItem other("other.txt", true);
    // Copies the disk information, here the size of 5, while the object keeps its own name.
    other.CopyInfoFrom(*file);
    EXPECT_EQ(other.GetName(), "other.txt");
    EXPECT_EQ(other.GetSize(), 5u);
}

TEST(FolderTreeTest, OpenRootFolderOnlyForExistingDirectories)
{
    TempDir dir;
    WriteFile(dir / "file", "x");
    // A file, a missing path and an empty path all yield no root.
    EXPECT_EQ(OpenRootFolder(dir / "file"), nullptr);
    EXPECT_EQ(OpenRootFolder(dir / "missing"), nullptr);
    EXPECT_EQ(OpenRootFolder(""), nullptr);
    auto root = Root(dir.Path());
    EXPECT_FALSE(root->IsRelative());
    EXPECT_TRUE(root->IsFolder());
    EXPECT_EQ(root->GetPath(), dir.Path());
    EXPECT_EQ(root->GetChildren(), nullptr);
    // Opening loads the entry from disk, so a real inode is present.
    EXPECT_NE(root->GetInode(), 0u);

    // The filesystem root itself, whose path is only "/", must still open.
    std::unique_ptr<CFolder> fsRoot(OpenRootFolder("/"));
    ASSERT_NE(fsRoot, nullptr);
    EXPECT_NE(fsRoot->GetInode(), 0u);
}

TEST(FolderTreeTest, SameFolderIsRecognisedThroughALink)
{
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "real").c_str(), 0755), 0);
    ASSERT_EQ(symlink("real", (dir / "link").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "Real").c_str(), 0755), 0);
    auto real = Root(dir / "real");
    auto link = Root(dir / "link");
    auto upper = Root(dir / "Real");
    // The link and its target compare as the same folder, so identity does not come from the path
    // text.
    EXPECT_TRUE(real->IsSameFolder(*link));
    // "Real" is a separate directory whose name differs only in case, so sameness does not come
    // from the names either.
    EXPECT_FALSE(real->IsSameFolder(*upper));
}

} // namespace
