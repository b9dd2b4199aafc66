#include "platform/RenameOrdering.h"

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/vfs.h>

using namespace platform;

namespace {

// A machine's mounts as /proc/self/mountinfo lists them: ext4 at the root, xfs /home with an ext4
// mounted inside it, a mount point with a blank, and one mount point mounted twice.
constexpr const char* kMountInfo =
    "22 28 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n"
    "28 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "30 28 8:3 / /home rw,relatime shared:30 - xfs /dev/sda3 rw,attr2,inode64,logbufs=8,logbsize=32k,noquota\n"
    "31 28 0:35 /@data /data rw,relatime shared:31 - btrfs /dev/sdb1 rw,ssd,space_cache=v2,subvolid=256,subvol=/@data\n"
    "32 24 0:28 / /dev/shm rw,nosuid,nodev shared:4 - tmpfs tmpfs rw,size=4096k,inode64\n"
    "33 28 0:40 / /var/lib/containers/merged rw,relatime - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
    "34 28 8:17 / /mnt/backup\\040disk rw,relatime shared:34 - ext4 /dev/sdc1 rw\n"
    "35 28 8:18 / /mnt/backup rw,relatime shared:35 - ext4 /dev/sdc2 rw,data=writeback\n"
    "36 28 8:33 / /srv/fast rw,relatime shared:36 - ext4 /dev/sdd1 rw,noauto_da_alloc\n"
    "37 30 8:49 / /home/u/journal rw,relatime shared:37 - ext4 /dev/sde1 rw,data=journal\n"
    "38 28 8:65 / /opt rw,relatime shared:38 - ext4 /dev/sdf1 rw\n"
    "39 38 8:66 / /opt rw,relatime shared:39 - xfs /dev/sdf2 rw\n";

// The complete option lists ext4 reports for itself, one option a line.
constexpr const char* kOrdered = "rw\nbsddf\nnogrpid\nblock_validity\nnodioread_nolock\ndelalloc\nbarrier\n"
                                 "auto_da_alloc\nuser_xattr\nacl\nerrors=remount-ro\ndata=ordered\n";
constexpr const char* kOrderedNoLock = "rw\nbsddf\nblock_validity\ndioread_nolock\ndelalloc\nbarrier\n"
                                       "auto_da_alloc\ndata=ordered\n";
// Without a journal ext4 keeps no data mode, and says none.
constexpr const char* kNoJournal = "rw\nbsddf\nblock_validity\ndioread_nolock\ndelalloc\nbarrier\nauto_da_alloc\n"
                                   "commit=5\n";
constexpr const char* kWriteback = "rw\ndelalloc\nauto_da_alloc\ndata=writeback\n";
constexpr const char* kNoAutoDaAlloc = "rw\nnodioread_nolock\ndelalloc\nnoauto_da_alloc\ndata=ordered\n";
constexpr const char* kJournal = "rw\nnodelalloc\nauto_da_alloc\ndata=journal\n";

TEST(RenameOrderingTest, FindsTheMountHoldingAPath)
{
    const struct
    {
        const char* m_pszPath;
        const char* m_pszMountPoint;
    } cases[] = {
        {"/", "/"},
        {"/etc/fstab", "/"},
        {"/home", "/home"},
        {"/home/u/notes.txt", "/home"},
        {"/homework/notes.txt", "/"},               // a longer name is not below /home
        {"/home/u/journal/a", "/home/u/journal"},   // nested inside /home
        {"/home/u/journalist", "/home"},
        {"/mnt/backup disk/a", "/mnt/backup disk"}, // "\040" is a blank
        {"/mnt/backup/a", "/mnt/backup"},
        {"/opt/a", "/opt"},
        {"/dev/shm/x", "/dev/shm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pszPath);
        const std::optional<MountEntry> mount = FindMount(kMountInfo, c.m_pszPath);
        ASSERT_TRUE(mount.has_value());
        EXPECT_EQ(mount->m_strMountPoint, c.m_pszMountPoint);
    }
    // The later of two mounts on /opt is the one on top.
    EXPECT_EQ(FindMount(kMountInfo, "/opt/a")->m_strType, "xfs");
    EXPECT_FALSE(FindMount("", "/etc").has_value());
    EXPECT_FALSE(FindMount("garbage without fields\n", "/etc").has_value());
}

TEST(RenameOrderingTest, OnlyAJournalledExt4WithOrderedDataSkipsTheFlush)
{
    const struct
    {
        const char* m_pszName;
        const char* m_pszPath;
        unsigned m_nMajor, m_nMinor; // the device of the file
        const char* m_pszExt4Options; // nullptr: could not be read
        bool m_bOrdered;
    } cases[] = {
        {"ext4, data=ordered, nodioread_nolock", "/etc/fstab", 8, 2, kOrdered, true},
        {"ext4 defaults (dioread_nolock)", "/etc/fstab", 8, 2, kOrderedNoLock, false},
        {"ext4 without a journal", "/etc/fstab", 8, 2, kNoJournal, false},
        {"ext4 whose options cannot be read", "/etc/fstab", 8, 2, nullptr, false},
        {"file on another device than the mount", "/etc/fstab", 8, 5, kOrdered, false},
        {"data=writeback", "/mnt/backup/a", 8, 18, kWriteback, false},
        {"data=writeback on the mount, whatever the list says", "/mnt/backup/a", 8, 18, kOrdered, false},
        {"noauto_da_alloc", "/srv/fast/a", 8, 33, kNoAutoDaAlloc, false},
        {"data=journal nested in xfs", "/home/u/journal/a", 8, 49, kJournal, true},
        {"xfs", "/home/u/a", 8, 3, kOrdered, false},
        {"btrfs", "/data/a", 0, 35, kOrdered, false},
        {"tmpfs", "/dev/shm/a", 0, 28, kOrdered, false},
        {"overlay", "/var/lib/containers/merged/a", 0, 40, kOrdered, false},
        {"escaped blank in the mount point", "/mnt/backup disk/a", 8, 17, kOrdered, true},
        {"xfs mounted over ext4", "/opt/a", 8, 66, kOrdered, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pszName);
        const std::optional<MountEntry> mount = FindMount(kMountInfo, c.m_pszPath);
        ASSERT_TRUE(mount.has_value());
        const std::optional<std::string> options =
            c.m_pszExt4Options != nullptr ? std::optional<std::string>(c.m_pszExt4Options) : std::nullopt;
        EXPECT_EQ(RenameOrdersData(*mount, c.m_nMajor, c.m_nMinor, options), c.m_bOrdered);
    }
}

TEST(RenameOrderingTest, FoldersOfThisSystemThatNeedTheFlush)
{
    // Memory-backed and pseudo file systems keep nothing across a crash the rename could order, and a
    // folder that is not there is no reason to skip anything.
    for (const char* folder : {"/proc", "/nonexistent-folder"})
    {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(RenameOrdersData(folder));
    }
    struct statfs fs{};
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC)
    {
        EXPECT_FALSE(RenameOrdersData("/dev/shm"));
    }
}

} // namespace
