#pragma once

#include <array>

class CFileInfo;
class CFolder;
class CFolderItem;

// Descriptors of the folders whose files a comparison is reading, held while it works through one
// level: the files are then opened relative to their folder (openat) instead of by a full path, which
// saves building the path and the kernel's walk down it for every file. The folders are opened on
// first use; the descriptors close with the scope. Scopes nest (the inner one wins) and belong to the
// thread that made them.
class CFolderDescriptorScope
{
public:
    CFolderDescriptorScope(const CFolder* left, const CFolder* right);
    // A scope for another thread over the folders of `*owner`, sharing the descriptors `owner` opened
    // in OpenAll (called first, on `owner`'s thread); they stay `owner`'s, which must outlive this one.
    // A thread with another descriptor table opens the folders itself instead.
    explicit CFolderDescriptorScope(const CFolderDescriptorScope* owner);
    ~CFolderDescriptorScope();
    CFolderDescriptorScope(const CFolderDescriptorScope&) = delete;
    CFolderDescriptorScope& operator=(const CFolderDescriptorScope&) = delete;

    // The descriptor of `folder` when it is one of this scope's folders and can be opened, else -1.
    int DescriptorOf(const CFolder* folder);
    // Opens both folders now rather than on first use.
    void OpenAll();
    // Takes `fd`, an open descriptor of `folder`, as the scope's own (closed with it) when `folder`
    // is one of its folders not opened yet; else closes it.
    void Adopt(const CFolder* folder, int fd);
    static CFolderDescriptorScope* Current();

private:
    struct ENTRY
    {
        const CFolder* m_pFolder = nullptr;
        int m_fd = -1;
        bool m_bOpened = false; // tried already (m_fd stays -1 when that failed)
        bool m_bOwned = true;   // closed with this scope
    };
    std::array<ENTRY, 2> m_entries;
    CFolderDescriptorScope* m_pOuter = nullptr;
    int m_nTable; // the descriptor table the descriptors are in (platform::DescriptorTableId)
};

// The folder descriptor and name to open the item's file by, when a scope on this thread holds its
// folder and its stored name is one path element; false where it must go by its full path.
bool FolderRelativeName(const CFolderItem& item, int& folder, const char*& name);

// Reads the description of a file listed without one (IsDescriptionPending), by its name relative
// to its folder's descriptor where a scope on this thread holds that folder. A file gone since the
// listing is kept with the error ENOENT. Nothing for an object already described.
void DescribeListedFile(CFolderItem& item);

// For a file listed without a description that is about to be read: opens it with `flags` (as
// OpenFileOf, not following a link) and describes it from the descriptor, so that one lookup of its
// name serves both. The descriptor, or -1 where the file did not open so; it is described either way.
int OpenListedFile(CFolderItem& item, int flags);

// open(2) of the object's file with `flags`: relative to its folder's descriptor when a scope on this
// thread holds that folder, else by its full path. The descriptor, or -1 with errno set.
int OpenFileOf(const CFileInfo& info, int flags);
