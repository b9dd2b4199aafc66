/*
 * The items of a project comparison tree. An item's sides are either project files, held as
 * folders of their listed files, or listed files. Pairing folds case and lets differently named
 * project files pair through the project comparer's matching. Compare runs the folder comparison,
 * then compares the project files themselves with the file methods. UpdateStatus gives a project
 * pair a file-like status once its children agree, and handles listed files that are not on disk.
 * Copying writes project files, nested ones first in mode 2; CopyFileOntoPath goes through a
 * staging folder when the names differ in case.
 */
#include "projectcompare/ProjectCompareItem.h"

#include "definitions/FolderCompareParams.h"
#include "filesystem/Wildcard.h"
#include "foldercompare/ItemMessageTarget.h"
#include "platform/FileIo.h"
#include "platform/FileSystemEntry.h"
#include "platform/PathKind.h"
#include "platform/ShellFileOperation.h"
#include "projectcompare/ProjectComparer.h"
#include "projectcompare/ProjectFactory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{

bool MatchProjects(const std::string& a, const std::string& b)
{
    // The factory's settings are used when it is a CProjectComparer. Otherwise a default-built
    // comparer is used, made once on first use.
    if (const auto* comparer = dynamic_cast<const CProjectComparer*>(&GetProjectFactory()); comparer != nullptr)
        return comparer->MatchProjectFiles(a, b);
    static const CProjectComparer kDefaults;
    return kDefaults.MatchProjectFiles(a, b);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Whether the ";"-separated list of a project type (".dsp;.mak") names `extension` (lower case).
bool ListsExtension(std::string_view list, std::string_view extension)
{
    // Only the list entries are folded, so the extension must already be lower case: ".DSP" in the
    // list matches ".dsp".
    return ForEachPattern(list, [extension](std::string_view entry) { return FoldCase(entry) == extension; });
}

bool SameContentsArrived(const std::string& source, const std::string& destination)
{
    const platform::PathStatus from = platform::StatPath(source);
    const platform::PathStatus to = platform::StatPath(destination);
    // Arrival means the destination is a regular file with the source's size and last-write time,
    // equal to the nanosecond.
    return to.IsFile() && to.m_nSize == from.m_nSize && to.m_tLastWrite.tv_sec == from.m_tLastWrite.tv_sec &&
           to.m_tLastWrite.tv_nsec == from.m_tLastWrite.tv_nsec;
}

} // namespace

bool CProjectCompareItem::IsFolderItem() const
{
    // The left side decides when present. A folder side here is a project file read as a folder.
    const CFolderItem* side = m_sides[kLeft] != nullptr ? m_sides[kLeft] : m_sides[kRight];
    return side != nullptr && side->IsFolder();
}

int CProjectCompareItem::AddChild(CFolderCompareItem* item)
{
    // The child's objects are children of this item's project folders already (the readers put
    // them there): only the item joins this one.
    return CFolderCompareItem::AddChild(item);
}

CFolderCompareItem* CProjectCompareItem::CreateChild(CFolderItem* left, CFolderItem* right)
{
    auto* item = new CProjectCompareItem(left, right);
    AddChild(item);
    // A new project pair is undetermined until scanned, and so is this item, since it now has a
    // child still to compare.
    if ((left != nullptr && left->IsFolder()) || (right != nullptr && right->IsFolder()))
    {
        item->SetFlags(ITEM_FLAG_MAYHAVECHILDREN, true);
        item->m_dwState = ITEM_STATE_UNDETERMINED;
        m_dwState = ITEM_STATE_UNDETERMINED;
    }
    return item;
}

int CProjectCompareItem::CompareNames(const CFolderItem& a, const CFolderItem& b) const
{
    // A project and a listed file keep their differing order, so they never pair.
    const int order = CompareFolderItems(a, b);
    if (order == 0 || a.IsFolder() != b.IsFolder())
        return order;
    // Project files written on Windows name one file in any case: Util.cpp is util.cpp.
    if (FoldCase(a.GetNameView()) == FoldCase(b.GetNameView()))
        return 0;
    // Project files with different names still pair when MatchProjects accepts them, as in the
    // Tool.dsp and Tool.vcproj case described below.
    if (a.IsFolder() && MatchProjects(a.GetPath(), b.GetPath()))
        return 0;
    return order;
}

std::uint32_t CProjectCompareItem::Compare(const CFolderCompareParams& params, const CancelFlag* cancel,
                                           const BINARY_READ_AHEAD* readAhead)
{
    // The base comparison runs first. The project files are compared only for a project pair with
    // both sides available, not excluded, not at the same path and without a side error.
    const std::uint32_t bits = CFolderCompareItem::Compare(params, cancel, readAhead);
    if (!IsFolderItem() || IsExcluded() || IsSamePath() || !AreBothSidesAvailable() || HasSideError())
        return bits;
    // The project files themselves, with the methods of files.
    CFolderItem& left = *m_sides[kLeft];
    CFolderItem& right = *m_sides[kRight];
    const std::uint32_t methods = params.m_dwMethods;
    const CFolderCompareMethods& settings = GetMethods();
    std::uint32_t diffBits = 0;
    std::uint32_t content = CONTENT_NONE;
    bool contentError = false;
    if ((methods & METHOD_LMTIME) != 0)
        settings.CompareTime(left, right, false, diffBits);
    if ((methods & METHOD_ATTRIBUTES) != 0)
        settings.CompareAttributes(left, right, false, diffBits);
    if ((methods & METHOD_TYPE) != 0)
        CFolderCompareMethods::CompareFileType(left, right, diffBits);
    if ((methods & METHOD_SIZE) != 0)
        CFolderCompareMethods::CompareSize(left, right, diffBits);
    if ((methods & METHOD_VERSION) != 0)
        CFolderCompareMethods::CompareVersion(left, right, diffBits);
    // A negative result from any content method marks the content as an error, whatever the others
    // gave.
    if ((methods & METHOD_CRC32) != 0)
        contentError |= CFolderCompareMethods::CompareCRC(left, right, diffBits, content) < 0;
    if ((methods & METHOD_BINARY) != 0)
        contentError |= CFolderCompareMethods::CompareBinary(left, right, content) < 0;
    if ((methods & METHOD_TEXT) != 0)
        contentError |= settings.CompareText(left, right, content) < 0;
    // These bits replace the base comparison's bits.
    m_dwDiffBits = diffBits;
    m_dwContentResult = static_cast<std::uint8_t>(contentError ? CONTENT_ERROR : content);
    UpdateStatus();
    return m_dwDiffBits;
}

void CProjectCompareItem::UpdateStatus()
{
    CFolderCompareItem::UpdateStatus();
    if (!HasBothSides() || m_dwStatus == ITEM_STATUS_SAMEPATH || m_dwStatus == ITEM_STATUS_PENDING)
        return;
    if (!IsFolderItem())
    {
        // A project lists files that need not be on disk: a file on one side only differs, and with
        // no file on either side there is nothing to compare.
        const bool left = SideExists(kLeft);
        const bool right = SideExists(kRight);
        // A listed file absent on both sides is an error.
        if (!left && !right)
            m_dwStatus = ITEM_STATUS_ERROR;
        else if (left != right)
        {
            m_dwState = ITEM_STATE_DIFFERENT;
            m_dwStatus = ITEM_STATUS_DIFFERENT;
        }
        return;
    }
    // An error the base status gave is kept.
    if (m_dwStatus == ITEM_STATUS_SAMEPATH || m_dwStatus == ITEM_STATUS_ERROR || m_dwStatus == ITEM_STATUS_PENDING)
        return;
    // A difference among the children decides before the project files do.
    if (m_dwState == ITEM_STATE_DIFFERENT)
    {
        m_dwStatus = ITEM_STATUS_DIFFERENT;
        return;
    }
    // Every pair below is equal: the project files decide, as files do.
    if (m_dwContentResult == CONTENT_ERROR)
        m_dwStatus = ITEM_STATUS_ERROR;
    else if (m_dwContentResult != CONTENT_NONE)
        m_dwStatus = m_dwContentResult == CONTENT_SAME ? ITEM_STATUS_IDENTICAL : ITEM_STATUS_DIFFERENT;
    else
        m_dwStatus = m_dwDiffBits == 0 ? ITEM_STATUS_IDENTICAL : ITEM_STATUS_DIFFERENT;
}

int CProjectCompareItem::CopyToOtherSide(int index, std::uint32_t shellFlags, int mode, CItemMessageTarget* window)
{
    const int other = OtherSide(index);
    // Directories are refused, but project files, which are folder-like without the directory
    // attribute, are copied.
    if (!HasBothSides() || !IsSideAvailable(index) || m_sides[index]->HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    int result = 0;
    // In mode 2, nested project pairs are copied before this file, each without a window. Any
    // failure among them makes the result -1, even when this copy succeeds.
    if (mode == 2 && GetChildren() != nullptr)
        for (CFolderCompareItem* child : *GetChildren())
            if (auto* project = dynamic_cast<CProjectCompareItem*>(child);
                project != nullptr && project->HasBothSides() && project->IsSideAvailable(index))
                result |= project->CopyToOtherSide(index, shellFlags, 2, nullptr);
    CFolderItem& from = *m_sides[index];
    CFolderItem& to = *m_sides[other];
    // Names that pair by a matching group (Tool.dsp and Tool.vcproj) are different formats: one is
    // never written over the other.
    if (FoldCase(from.GetNameView()) != FoldCase(to.GetNameView()))
        return -1;
    platform::FileOperationObserver* observer = window != nullptr ? window->GetFileOperationObserver() : nullptr;
    if (CopyFileOntoPath(from.GetPath(), to.GetPath(), shellFlags, observer) != 0)
        return -1;
    // The target takes the source's information, so the pair reads as equal without a new scan.
    to.CopyInfoFrom(from);
    m_dwDiffBits = 0;
    // A project pair's state comes from its children; a listed file becomes equal.
    if (IsFolderItem())
        AggregateChildren();
    else
    {
        m_dwState = ITEM_STATE_EQUAL;
        if (m_dwContentResult != CONTENT_NONE)
            m_dwContentResult = CONTENT_SAME;
        UpdateStatus();
    }
    if (GetParent() != nullptr)
        GetParent()->UpdateState();
    if (window != nullptr)
        window->SendItemMessage(ITEMMSG_REFRESH, IsFolderItem() ? 2 : 0, this);
    return result == 0 ? 0 : -1;
}

bool IsProjectFileItem(const CFolderCompareItem& item)
{
    // Project pairs always count as project files.
    if (item.IsFolderItem())
        return true;
    for (const int side : {CFolderCompareItem::kLeft, CFolderCompareItem::kRight})
    {
        const CFolderItem* object = item.GetSide(side);
        if (object == nullptr)
            continue;
        // A side counts when its extension appears in any definition's list; a side without an
        // extension is skipped.
        const std::string extension = LowerExtension(object->GetNameView());
        if (extension.empty())
            continue;
        for (const auto& definition : GetProjectFactory().Definitions())
            if (ListsExtension(definition->extensions, extension))
                return true;
    }
    return false;
}

bool IsProjectCopyOffered(const CFolderCompareItem& item, int source)
{
    // Copy is offered only for listed files present on both sides, with names equal when case is
    // folded, and never from a directory.
    if (!item.HasBothSides() || IsProjectFileItem(item) || !item.IsSideAvailable(source))
        return false;
    const CFolderItem& from = *item.GetSide(source);
    const CFolderItem& to = *item.GetSide(CFolderCompareItem::OtherSide(source));
    return !from.HasAttribute(platform::FILE_ATTRIBUTE_DIRECTORY) &&
           FoldCase(from.GetNameView()) == FoldCase(to.GetNameView());
}

int CopyFileOntoPath(const std::string& source, const std::string& destination, std::uint32_t shellFlags,
                     platform::FileOperationObserver* observer)
{
    const std::string folder = FolderOf(destination);
    // Equal names go through the shell copy into the destination folder. The result is still
    // checked, because a declined replacement reports success.
    if (platform::NameOfPath(source) == platform::NameOfPath(destination))
    {
        const platform::FileOperationResult copied =
            platform::ShellFileOperation(platform::FileOperationKind::Copy, source, folder, shellFlags, observer);
        // A replacement the user declined succeeds without copying anything.
        return copied.Succeeded() && SameContentsArrived(source, destination) ? 0 : -1;
    }
    // The names differ in case: the copy is made under a folder of its own beside the destination,
    // then renamed over it, so that no second file differing only in case appears.
    if (platform::StatPath(destination).Exists() && (shellFlags & platform::FOF_NOCONFIRMATION) == 0)
    {
        if (observer == nullptr)
            return -1;
        const platform::OverwriteAnswer answer = observer->ConfirmOverwrite(source, destination);
        if (answer != platform::OverwriteAnswer::Yes && answer != platform::OverwriteAnswer::YesToAll)
            return -1;
    }
    // Folder "/p" gives "/p/" followed by the prefix and XXXXXX; the root gives "/" and the
    // prefix, not "//". mkdtemp replaces the XXXXXX.
    std::string staging = (folder == "/" ? std::string() : folder) + "/" + platform::kCopyTempPrefix + "XXXXXX";
    if (mkdtemp(staging.data()) == nullptr)
        return -1;
    const platform::FileOperationResult copied = platform::ShellFileOperation(
        platform::FileOperationKind::Copy, source, staging, shellFlags | platform::FOF_NOCONFIRMATION, nullptr);
    const std::string copy = staging + "/" + platform::NameOfPath(source);
    // The staging folder is in the destination's folder, so rename stays on one filesystem and
    // replaces the destination.
    const bool moved = copied.Succeeded() && std::rename(copy.c_str(), destination.c_str()) == 0;
    if (!moved)
        std::remove(copy.c_str());
    rmdir(staging.c_str());
    return moved ? 0 : -1;
}
