#include "foldercompare/FolderPairing.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/ComboFilters.h"
#include "filesystem/FolderDescriptors.h"
#include "foldercompare/ReadPool.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace
{

// Reads the contents of a level's file pairs that the binary method will read (both sides there,
// equal sizes, not empty) on the read pool's threads, before the children are compared in order.
// Empty when nothing is worth reading ahead.
std::vector<BINARY_READ_AHEAD> ReadContentsAhead(const CFolderCompareItemPtrArray& children,
                                                 const CFolder* leftFolder, const CFolder* rightFolder,
                                                 const CFolderCompareParams& params, const CancelFlag* cancel)
{
    if ((params.m_dwMethods & METHOD_BINARY) == 0)
        return {};
    std::vector<std::size_t> candidates;
    for (std::size_t index = 0; index < children.size(); ++index)
    {
        const CFolderCompareItem* child = children[index];
        if (child->IsExcluded() || child->IsFolderItem() || !child->HasBothSides() ||
            !child->AreBothSidesAvailable() || child->HasSideError())
            continue;
        const std::uint64_t size = child->GetSide(0)->GetSize();
        if (size != 0 && size == child->GetSide(1)->GetSize())
            candidates.push_back(index);
    }
    if (candidates.size() < 2)
        return {};
    std::vector<BINARY_READ_AHEAD> results(children.size());
    readpool::RunShared(candidates.size(), [&](const readpool::NextIndex& next) {
        // Each thread opens the files relative to the two folders through descriptors of its own.
        CFolderDescriptorScope folders(leftFolder, rightFolder);
        for (std::size_t k = 0; next(k);)
        {
            if (IsCancelled(cancel))
                return;
            const CFolderCompareItem* child = children[candidates[k]];
            BINARY_READ_AHEAD& result = results[candidates[k]];
            result.m_nResult =
                CFolderCompareMethods::CompareBinary(*child->GetSide(0), *child->GetSide(1), result.m_dwContent);
            result.m_bDone = true;
        }
    });
    return results;
}

std::string FormatProgressText(const char* format, const std::string& name)
{
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

CFolderPairing::CFolderPairing(const CFolderCompareParams& params, CProcessCallback* progress,
                               const CancelFlag* cancel)
    : m_params(params), m_pProgress(progress), m_pCancel(cancel)
{
}

int CFolderPairing::CompareChildren(CFolderCompareItem& item, int mode, bool rescan, bool rebuild) const
{
    if (BuildLevel(item, rescan, rebuild) < 0)
        return -1;
    if (mode == COMPARE_MODE_SUBTREE && item.GetChildren() != nullptr)
    {
        // Depth first with an explicit stack, so that depth costs no call stack. Each level is
        // aggregated once, after everything below it is done; the ancestors follow at the end.
        struct Frame
        {
            CFolderCompareItem* item;
            std::size_t next;
        };
        std::vector<Frame> stack{{&item, 0}};
        while (!stack.empty())
        {
            Frame& frame = stack.back();
            const CFolderCompareItemPtrArray* children = frame.item->GetChildren();
            if (children != nullptr && frame.next < children->size() && !IsCancelled(m_pCancel))
            {
                CFolderCompareItem* child = (*children)[frame.next++];
                if (BuildLevel(*child, rescan, rebuild) == 0 && child->GetChildren() != nullptr)
                    stack.push_back({child, 0});
                else
                    child->AggregateChildren();
                continue;
            }
            if (frame.item != &item)
                frame.item->AggregateChildren();
            stack.pop_back();
        }
    }
    item.UpdateState();
    return 0;
}

int CFolderPairing::BuildLevel(CFolderCompareItem& item, bool rescan, bool rebuild) const
{
    if (rebuild)
        item.SetFlags(ITEM_FLAG_CHILDRENBUILT, false);
    if ((item.GetFlags() & ITEM_FLAG_CHILDRENBUILT) != 0)
        return 0;
    if (item.GetChildState() == 0)
        return 0;
    if (rescan && !ScanSides(item))
        return -1;
    if (!PairChildren(item))
        return -1;
    ApplyFiltersToChildren(item);
    CompareChildItems(item);
    return 0;
}

bool CFolderPairing::ScanSides(CFolderCompareItem& item)
{
    if (!item.IsFolderItem())
        return false;
    item.RemoveAllChildren();
    for (int index = CFolderCompareItem::kLeft; index <= CFolderCompareItem::kRight; ++index)
    {
        CFolderItem* side = item.GetSide(index);
        if (side != nullptr && side->Exists())
            side->AsFolder()->Scan(false);
    }
    return true;
}

bool CFolderPairing::PairChildren(CFolderCompareItem& item)
{
    if (!item.IsFolderItem())
        return false;
    item.RemoveAllChildren();
    // A side that could not be listed holds something unknown: pairing it would show everything on
    // the other side as one-sided. The item reports the error and holds nothing.
    if (item.HasBothSides() && item.HasSideError())
        return true;
    static const CFolderItems kNone;
    std::array<const CFolderItems*, 2> lists{&kNone, &kNone};
    for (int index = CFolderCompareItem::kLeft; index <= CFolderCompareItem::kRight; ++index)
    {
        CFolder* folder = item.GetSide(index) != nullptr ? item.GetSide(index)->AsFolder() : nullptr;
        if (folder != nullptr && folder->SortChildren())
            lists[index] = folder->GetChildren();
    }
    const std::vector<ENTRY_PAIR> pairs = PairEntries(*lists[0], *lists[1], item);
    item.ReserveChildren(pairs.size());
    for (const ENTRY_PAIR& pair : pairs)
        item.CreateChild(pair[0], pair[1]);
    return true;
}

std::vector<CFolderPairing::ENTRY_PAIR> CFolderPairing::PairEntries(const CFolderItems& left,
                                                                    const CFolderItems& right,
                                                                    const CFolderCompareItem& item)
{
    std::vector<ENTRY_PAIR> pairs;
    pairs.reserve(std::max(left.size(), right.size()));
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size())
    {
        const int order = item.CompareNames(*left[i], *right[j]);
        if (order == 0)
            pairs.push_back({left[i++], right[j++]});
        else if (order < 0)
            pairs.push_back({left[i++], nullptr});
        else
            pairs.push_back({nullptr, right[j++]});
    }
    for (; i < left.size(); ++i)
        pairs.push_back({left[i], nullptr});
    for (; j < right.size(); ++j)
        pairs.push_back({nullptr, right[j]});
    return pairs;
}

void CFolderPairing::ApplyFiltersToChildren(CFolderCompareItem& item) const
{
    if (item.GetChildren() == nullptr)
        return;
    for (CFolderCompareItem* child : *item.GetChildren())
    {
        if (IsCancelled(m_pCancel))
            break;
        child->SetFlags(ITEM_FLAG_EXCLUDED,
                        child->GetChildState() == 0 && IsExcludedByFilters(*child, m_params.m_filters));
    }
}

bool CFolderPairing::IsExcludedByFilters(CFolderCompareItem& child, const CComboFilters& filters)
{
    const bool byType = filters.m_fileFilters.m_dwExcludeTypes != 0 && !child.IsFolderItem();
    if (byType)
        child.DetectFileType();
    bool any = false;
    bool all = true;
    for (int index = CFolderCompareItem::kLeft; index <= CFolderCompareItem::kRight; ++index)
    {
        CFolderItem* side = child.GetSide(index);
        if (side == nullptr)
            continue;
        any = true;
        // Every side is judged, so that each tree object carries its own mark. A file whose type
        // cannot be told (unreadable, not a regular file) has the unknown type, which shares every
        // bit of a type mask: any type filter excludes it.
        const bool excluded = side->ApplyFilter(filters);
        if (!excluded)
            all = false;
    }
    return any && all;
}

void CFolderPairing::CompareChildItems(CFolderCompareItem& item) const
{
    const CFolderCompareItemPtrArray* children = item.GetChildren();
    if (children != nullptr && !children->empty())
    {
        // The children's files are read relative to this pair's folders.
        CFolderItem* left = item.GetSide(CFolderCompareItem::kLeft);
        CFolderItem* right = item.GetSide(CFolderCompareItem::kRight);
        const CFolder* leftFolder = left != nullptr ? left->AsFolder() : nullptr;
        const CFolder* rightFolder = right != nullptr ? right->AsFolder() : nullptr;
        CFolderDescriptorScope folders(leftFolder, rightFolder);
        const std::vector<BINARY_READ_AHEAD> readAhead =
            ReadContentsAhead(*children, leftFolder, rightFolder, m_params, m_pCancel);
        const auto count = static_cast<std::int32_t>(children->size());
        if (m_pProgress != nullptr)
        {
            m_pProgress->BeginProgress();
            m_pProgress->SetProgress(CProcessCallback::kSetRange, count - 1);
            const char* format =
                m_params.m_nType == COMPARE_TYPE_PROJECT ? "Comparing projects: %s" : "Comparing folders: %s";
            m_pProgress->SetProgressText(FormatProgressText(format, item.GetName()));
        }
        for (std::int32_t index = 0; index < count; ++index)
        {
            if (IsCancelled(m_pCancel))
                break;
            const auto at = static_cast<std::size_t>(index);
            CFolderCompareItem* child = (*children)[at];
            const BINARY_READ_AHEAD* ahead =
                !readAhead.empty() && readAhead[at].m_bDone ? &readAhead[at] : nullptr;
            if (!child->IsExcluded())
                child->Compare(m_params, m_pCancel, ahead);
            if (m_pProgress != nullptr)
                m_pProgress->SetProgress(CProcessCallback::kSetPosition, index);
        }
        if (m_pProgress != nullptr)
            m_pProgress->EndProgress();
    }
    item.SetFlags(ITEM_FLAG_CHILDRENBUILT, true);
}
