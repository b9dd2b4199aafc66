// The compact storage of tree objects: stored paths, the object pool, and the values kept apart by
// object (checksum, operation state).
#include "filesystem/Folder.h"
#include "filesystem/ObjectPool.h"
#include "filesystem/StoredPath.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <optional>
#include <thread>
#include <vector>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{

// Lengths around the end of the in-place storage, and one far beyond it.
const std::size_t kLengths[] = {0, 1, 14, 15, 16, 17, 300};

std::string TextOf(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

} // namespace

TEST(StoredPath, HoldsEveryLengthTerminated)
{
    for (const std::size_t length : kLengths)
    {
        const std::string text = TextOf(length);
        const CStoredPath path(text);
        EXPECT_EQ(path.View(), text) << length;
        EXPECT_EQ(path.size(), length);
        EXPECT_EQ(path.empty(), length == 0);
        EXPECT_EQ(std::strlen(path.c_str()), length) << "not terminated at " << length;
    }
}

TEST(StoredPath, CopiesMovesAndReassignsAcrossTheInPlaceLimit)
{
    for (const std::size_t from : kLengths)
        for (const std::size_t to : kLengths)
        {
            CStoredPath path(TextOf(from));
            CStoredPath copy(path);
            path = TextOf(to);
            EXPECT_EQ(path.View(), TextOf(to)) << from << " -> " << to;
            EXPECT_EQ(copy.View(), TextOf(from)) << "the copy changed with the original";
            CStoredPath moved(std::move(path));
            EXPECT_EQ(moved.View(), TextOf(to));
            EXPECT_TRUE(path.empty()); // NOLINT(bugprone-use-after-move): a moved-from path is empty
            copy = std::move(moved);
            EXPECT_EQ(copy.View(), TextOf(to));
            copy = copy; // NOLINT: assigning itself keeps the text
            EXPECT_EQ(copy.View(), TextOf(to));
        }
}

TEST(StoredPath, AssignsAPartOfItsOwnText)
{
    for (const std::size_t length : kLengths)
    {
        if (length < 2)
            continue;
        CStoredPath path(TextOf(length));
        path = path.View().substr(1);
        EXPECT_EQ(path.View(), TextOf(length).substr(1)) << length;
    }
}

TEST(ObjectPool, ObjectsKeepTheirBytesWhileOthersComeAndGo)
{
    // Enough objects of one size for several blocks, freed in a scattered order and replaced.
    constexpr std::size_t kSize = 88;
    constexpr int kCount = 2000;
    std::vector<unsigned char*> objects;
    for (int i = 0; i < kCount; ++i)
    {
        auto* object = static_cast<unsigned char*>(objectpool::Allocate(kSize));
        std::memset(object, i & 0xFF, kSize);
        objects.push_back(object);
    }
    for (int i = 0; i < kCount; i += 3)
    {
        objectpool::Free(objects[static_cast<std::size_t>(i)], kSize);
        objects[static_cast<std::size_t>(i)] = static_cast<unsigned char*>(objectpool::Allocate(kSize));
        std::memset(objects[static_cast<std::size_t>(i)], i & 0xFF, kSize);
    }
    for (int i = 0; i < kCount; ++i)
        for (std::size_t b = 0; b < kSize; ++b)
            ASSERT_EQ(objects[static_cast<std::size_t>(i)][b], i & 0xFF) << "object " << i << " byte " << b;
    for (unsigned char* object : objects)
        objectpool::Free(object, kSize);
    // The size's blocks are gone now; the pool starts afresh.
    void* again = objectpool::Allocate(kSize);
    std::memset(again, 0, kSize);
    objectpool::Free(again, kSize);
    // Sizes the pool does not keep go to the general allocator.
    void* large = objectpool::Allocate(4096);
    std::memset(large, 1, 4096);
    objectpool::Free(large, 4096);
}

TEST(ObjectPool, ObjectsMadeOnSeveralThreadsAreFreedOnAnother)
{
    // The comparison's threads make tree objects at the same time, and objects are freed on other
    // threads than the ones that made them: every object keeps its bytes and every block goes back.
    constexpr std::size_t kSize = 56;
    constexpr int kThreads = 5;
    constexpr int kEach = 1500;
    std::vector<std::vector<unsigned char*>> made(kThreads);
    for (std::vector<unsigned char*>& objects : made)
        objects.reserve(kEach);
    const std::size_t before = mallinfo2().uordblks;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            // Some threads take their objects a batch at a time and keep what they free for a while.
            std::optional<objectpool::CBatchScope> batch;
            if (t % 2 == 1)
                batch.emplace();
            for (int i = 0; i < kEach; ++i)
            {
                auto* object = static_cast<unsigned char*>(objectpool::Allocate(kSize));
                std::memset(object, (t << 5) | (i & 0x1F), kSize); // the thread in the top three bits
                made[static_cast<std::size_t>(t)].push_back(object);
                // Some given back on the thread that made them, some kept for the main thread.
                if (i % 4 == 3)
                {
                    objectpool::Free(made[static_cast<std::size_t>(t)].back(), kSize);
                    made[static_cast<std::size_t>(t)].pop_back();
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (unsigned char* object : made[static_cast<std::size_t>(t)])
            for (std::size_t b = 0; b < kSize; ++b)
                ASSERT_EQ(object[b] >> 5, t) << "thread " << t;
    // Freed here, from the middle of other threads' blocks, while one thread makes new objects.
    std::thread maker([] {
        const objectpool::CBatchScope batch;
        std::vector<void*> mine;
        for (int i = 0; i < kEach; ++i)
            mine.push_back(objectpool::Allocate(kSize));
        for (void* object : mine)
            objectpool::Free(object, kSize);
    });
    for (std::vector<unsigned char*>& objects : made)
        for (unsigned char* object : objects)
            objectpool::Free(object, kSize);
    maker.join();
    // Every block went back: 7,500 objects of 56 bytes held about 400 KiB of blocks.
    EXPECT_LT(mallinfo2().uordblks, before + 64 * 1024);
    void* again = objectpool::Allocate(kSize);
    std::memset(again, 0, kSize);
    objectpool::Free(again, kSize);
}

// A freed tree object's place is given to the next object of its size: nothing kept apart for the old
// one may show through the new one.
TEST(CompactStorage, ANewObjectInAFreedPlaceInheritsNothing)
{
    TempDir dir;
    WriteFile(dir / "file", "123456789");
    // Keeps the size's blocks alive, so the freed place goes to the pool's free list and is handed
    // out again whatever the system allocator does with released blocks.
    const std::unique_ptr<CFolderItem> keeper(new CFolderItem(dir / "file", false));
    auto* first = new CFolderItem(dir / "file", false);
    ASSERT_TRUE(first->LoadFromPath(dir / "file"));
    ASSERT_EQ(first->ComputeCRC(), 0xCBF43926u);
    ASSERT_NE(first->CreateSubfolder("x"), 0); // a file has no subfolders
    ASSERT_FALSE(first->GetLastError().empty());
    const void* place = first;
    delete first;

    auto* second = new CFolderItem(dir / "file", false);
    // The pool hands out the place just freed; the check below is about exactly that case.
    EXPECT_EQ(static_cast<const void*>(second), place);
    EXPECT_EQ(second->GetCRCString(true), "");
    EXPECT_EQ(second->GetCRC(), FILE_CRC_UNKNOWN);
    EXPECT_TRUE(second->GetLastError().empty());
    delete second;
}

TEST(CompactStorage, ChecksumAndOperationStateFollowCopiesAndResets)
{
    TempDir dir;
    WriteFile(dir / "file", "123456789");
    CFileObject original;
    ASSERT_TRUE(original.LoadFromPath(dir / "file"));
    original.ComputeCRC();
    ASSERT_NE(original.CreateSubfolder("x"), 0);

    CFileObject copy(original);
    EXPECT_EQ(copy.GetCRCString(true), "CBF43926");
    EXPECT_EQ(copy.GetLastError(), original.GetLastError());

    original.Reset();
    EXPECT_EQ(original.GetCRCString(true), "");
    EXPECT_EQ(copy.GetCRCString(true), "CBF43926") << "resetting the original cleared the copy";

    CFileObject assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetCRC(), 0xCBF43926u);
    assigned = CFileObject();
    EXPECT_EQ(assigned.GetCRC(), FILE_CRC_UNKNOWN);
    EXPECT_TRUE(assigned.GetLastError().empty());
}

TEST(CompactStorage, PackedFieldsKeepTheirValues)
{
    CFolderItem item("name", true);
    item.m_dwAttributes = platform::FILE_ATTRIBUTE_READONLY | platform::FILE_ATTRIBUTE_ARCHIVE;
    item.m_dwStatus = FILE_STATUS_EXCLUDED | FILE_STATUS_MISSING;
    item.SetError(ELOOP);
    EXPECT_EQ(item.m_dwAttributes, platform::FILE_ATTRIBUTE_READONLY | platform::FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(item.m_dwStatus, FILE_STATUS_EXCLUDED | FILE_STATUS_MISSING);
    EXPECT_EQ(item.GetError(), ELOOP);
    EXPECT_TRUE(item.IsRelative());
    EXPECT_EQ(item.GetName(), "name");
}
