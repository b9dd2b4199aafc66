#pragma once

#include <string>

namespace shellext
{

// The first file and the first folder the user picked for a later comparison. A file manager
// starts a new process for each menu, so they are kept in a small file of their own in the user's
// data folder ("ShellFirstItems"), not in memory.
struct RememberedItems
{
    std::string m_strFile;
    std::string m_strFolder;

    static std::string DefaultPath();
    // A missing or unreadable file gives no items.
    static RememberedItems Load(const std::string& path = DefaultPath());
    // Written whole to a temporary file and renamed, so a reader never sees half of it.
    bool Save(const std::string& path = DefaultPath()) const;
};

} // namespace shellext
