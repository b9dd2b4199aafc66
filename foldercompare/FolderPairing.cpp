#include "foldercompare/FolderPairing.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/ComboFilters.h"
#include "filesystem/FolderDescriptors.h"
#include "filesystem/ObjectPool.h"
#include "foldercompare/ReadPool.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{

// One piece of a level's work done ahead: the binary method on a file pair (m_nSide < 0) or the
// listing of one folder of a folder pair (m_nSide 0 left, 1 right).
struct WORK_AHEAD
{
    std::uint32_t m_nChild;
    std::int32_t m_nSide;
};

// Set while the calling thread builds levels in BuildLevelsShared.
thread_local bool t_bBuildingLevels = false;

// File pairs a thread takes before it reads them: enough to spread a system call over many files,
// few enough that the threads still share a level's work evenly.
constexpr std::size_t kPairsReadTogether = 32;

bool IsBinaryCandidate(const CFolderCompareItem& child, const CFolderCompareParams& params)
{
    if ((params.m_dwMethods & METHOD_BINARY) == 0 || child.IsFolderItem() || !child.HasBothSides() ||
        !child.AreBothSidesAvailable() || child.HasSideError())
        return false;
    // Files listed without a description are described as they are opened to be read.
    if (child.GetSide(0)->IsDescriptionPending() || child.GetSide(1)->IsDescriptionPending())
        return true;
    const std::uint64_t size = child.GetSide(0)->GetSize();
    return size != 0 && size == child.GetSide(1)->GetSize();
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
    // A run through a whole subtree of folders on disk that lists every level anyway builds the levels
    // on the read pool's threads, and lists each level's folders while the level above is compared,
    // answering the children probe from that listing.
    m_bScanAhead = mode == COMPARE_MODE_SUBTREE && rescan && m_params.m_nType != COMPARE_TYPE_PROJECT;
    // The binary method opens the files of every pair it reads: a description taken from the open
    // file saves looking its name up twice. The filters must then judge files by name alone.
    m_bFilesUndescribed = rescan && m_params.m_nType != COMPARE_TYPE_PROJECT &&
                          (m_params.m_dwMethods & METHOD_BINARY) != 0 &&
                          m_params.m_filters.m_fileFilters.JudgesByNameOnly();
    ReleaseScannedAhead();
    m_nPairsSeen.store(0, std::memory_order_relaxed);
    m_nPairsOfUnequalSize.store(0, std::memory_order_relaxed);
    // Such a run holds up to kMostHeldDescriptors folders open besides the levels' own: the table is
    // grown for them before the pool's threads share it (growing it later stalls every thread).
    if (m_bScanAhead)
        platform::ReserveDescriptors(static_cast<int>(2 * kMostHeldDescriptors));
    if (BuildLevel(item, rescan, rebuild, m_pProgress) < 0)
        return -1;
    if (mode == COMPARE_MODE_SUBTREE && item.GetChildren() != nullptr)
    {
        if (m_bScanAhead)
            BuildLevelsShared(item, rescan, rebuild);
        else
            BuildLevelsInOrder(item, rescan, rebuild);
    }
    // What a cancelled run listed ahead and never reached.
    ReleaseScannedAhead();
    item.UpdateState();
    return 0;
}

void CFolderPairing::BuildLevelsInOrder(CFolderCompareItem& item, bool rescan, bool rebuild) const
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
            if (BuildLevel(*child, rescan, rebuild, m_pProgress) == 0 && child->GetChildren() != nullptr)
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

// The levels a shared run has yet to build, and the pieces of levels being built that the threads
// without a level take part in. Under m_lock.
struct CFolderPairing::LEVEL_SHARING
{
    struct OFFER
    {
        const std::function<void(const readpool::NextIndex&)>* const m_pBody;
        const std::size_t m_nCount;
        std::atomic<std::size_t> m_next{0};
        unsigned m_nHelpers = 0;
        std::exception_ptr m_error;

        OFFER(const std::function<void(const readpool::NextIndex&)>* body, std::size_t count)
            : m_pBody(body), m_nCount(count)
        {
        }
        bool Next(std::size_t& index)
        {
            index = m_next.fetch_add(1, std::memory_order_relaxed);
            return index < m_nCount;
        }
        bool HasPieces() const { return m_next.load(std::memory_order_relaxed) < m_nCount; }
        // Runs the body over the pieces not taken yet. What it throws is returned, and the pieces not
        // taken then are dropped, as the pool does.
        std::exception_ptr Work()
        {
            try
            {
                (*m_pBody)([this](std::size_t& index) { return Next(index); });
                return nullptr;
            }
            catch (...)
            {
                m_next.store(m_nCount, std::memory_order_relaxed);
                return std::current_exception();
            }
        }
    };

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<CFolderCompareItem*> m_pending; // the next level to build last
    std::vector<OFFER*> m_offers;
    unsigned m_nBusy = 0;
    unsigned m_nIdle = 0;

    OFFER* OpenOffer() const
    {
        for (OFFER* offer : m_offers)
            if (offer->HasPieces())
                return offer;
        return nullptr;
    }
};

void CFolderPairing::RunPieces(std::size_t count, std::size_t weight,
                               const std::function<void(const readpool::NextIndex&)>& body) const
{
    LEVEL_SHARING* sharing = m_pSharing;
    if (weight < kPiecesWorthThreads && !readpool::HasThreads())
    {
        std::size_t next = 0;
        body(
            [&next, count](std::size_t& index)
            {
                index = next++;
                return index < count;
            });
        return;
    }
    // Fewer pieces than this are not worth waking another thread for.
    constexpr std::size_t kPiecesWorthOffering = 2 * kPairsReadTogether;
    if (sharing == nullptr || m_bBuildingAlone || count < kPiecesWorthOffering)
    {
        readpool::RunShared(count, body);
        return;
    }
    LEVEL_SHARING::OFFER offer(&body, count);
    {
        const std::lock_guard lock(sharing->m_lock);
        sharing->m_offers.push_back(&offer);
        if (sharing->m_nIdle > 0)
            sharing->m_wake.notify_all();
    }
    std::exception_ptr error = offer.Work();
    std::unique_lock lock(sharing->m_lock);
    std::erase(sharing->m_offers, &offer);
    sharing->m_wake.wait(lock, [&offer] { return offer.m_nHelpers == 0; });
    if (!error)
        error = offer.m_error;
    lock.unlock();
    if (error)
        std::rethrow_exception(error);
}

void CFolderPairing::BuildLevelsShared(CFolderCompareItem& item, bool rescan, bool rebuild) const
{
    // The levels below `item` are independent of each other: each thread takes the next level to
    // build, builds it whole (listing, pairing, reading, comparing) and offers the levels it found
    // below. A thread hands work over only when another one has run out, not per file nor per level:
    // a thread without a level takes part in the pieces of a large level another thread is building.
    LEVEL_SHARING shared;
    const auto offer = [](const CFolderCompareItem& level, std::vector<CFolderCompareItem*>& pending)
    {
        const CFolderCompareItemPtrArray* children = level.GetChildren();
        if (children == nullptr)
            return;
        for (auto it = children->rbegin(); it != children->rend(); ++it)
            if ((*it)->IsFolderItem() && (*it)->GetChildState() != 0)
                pending.push_back(*it);
    };
    offer(item, shared.m_pending);
    m_pSharing = &shared;
    const struct SHARING_SCOPE
    {
        LEVEL_SHARING*& m_pSharing;
        ~SHARING_SCOPE() { m_pSharing = nullptr; }
    } sharingScope{m_pSharing};
    const std::thread::id caller = std::this_thread::get_id();
    // The entries of the levels built so far on this thread alone, the first one's included.
    std::size_t entriesAlone = static_cast<std::size_t>(item.GetChildCount());
    const auto buildLevels = [&](const readpool::NextIndex&)
    {
        // Progress belongs to the thread that runs the comparison.
        CProcessCallback* progress = std::this_thread::get_id() == caller ? m_pProgress : nullptr;
        // The objects of all the levels this thread builds come a batch at a time, and what is
        // left of its batches goes back once, at the end, not at every folder.
        objectpool::CBatchScope batch;
        // What this thread keeps for the levels below in a table of its own is its own to close.
        const struct BUILDING_SCOPE
        {
            const CFolderPairing& m_pairing;
            explicit BUILDING_SCOPE(const CFolderPairing& pairing) : m_pairing(pairing) { t_bBuildingLevels = true; }
            ~BUILDING_SCOPE()
            {
                t_bBuildingLevels = false;
                if (platform::DescriptorTableId() != 0)
                    m_pairing.CloseOwnKeptDescriptors();
            }
        } building(*this);
        std::vector<CFolderCompareItem*> found;
        std::unique_lock lock(shared.m_lock);
        for (;;)
        {
            while (shared.m_pending.empty() && shared.OpenOffer() == nullptr && shared.m_nBusy > 0 &&
                   !IsCancelled(m_pCancel))
            {
                ++shared.m_nIdle;
                shared.m_wake.wait(lock);
                --shared.m_nIdle;
            }
            if (IsCancelled(m_pCancel) || (shared.m_pending.empty() && shared.m_nBusy == 0))
            {
                // After a cancel the others first finish the level each is building: what they keep
                // may be in this thread's table, which only this thread can close.
                while (shared.m_nBusy > 0)
                {
                    ++shared.m_nIdle;
                    shared.m_wake.wait(lock);
                    --shared.m_nIdle;
                }
                shared.m_wake.notify_all();
                return;
            }
            if (shared.m_pending.empty())
            {
                LEVEL_SHARING::OFFER* help = shared.OpenOffer();
                ++help->m_nHelpers;
                lock.unlock();
                const std::exception_ptr error = help->Work();
                lock.lock();
                if (error && !help->m_error)
                    help->m_error = error;
                --help->m_nHelpers;
                shared.m_wake.notify_all();
                continue;
            }
            CFolderCompareItem* level = shared.m_pending.back();
            shared.m_pending.pop_back();
            ++shared.m_nBusy;
            lock.unlock();
            found.clear();
            if (BuildLevel(*level, rescan, rebuild, progress) == 0)
                offer(*level, found);
            lock.lock();
            --shared.m_nBusy;
            shared.m_pending.insert(shared.m_pending.end(), found.begin(), found.end());
            if (shared.m_nIdle > 0 && (!shared.m_pending.empty() || shared.m_nBusy == 0))
                shared.m_wake.notify_all();
            if (m_bBuildingAlone)
            {
                entriesAlone += static_cast<std::size_t>(level->GetChildCount());
                if (entriesAlone >= kEntriesWorthThreads || readpool::HasThreads())
                    return;
            }
        }
    };
    // A small comparison is over before another thread would have started: the levels are built on
    // this thread alone until the run has shown enough work, and the threads share the rest.
    if (!readpool::HasThreads())
    {
        m_bBuildingAlone = true;
        const struct ALONE_SCOPE
        {
            bool& m_bAlone;
            ~ALONE_SCOPE() { m_bAlone = false; }
        } aloneScope{m_bBuildingAlone};
        buildLevels([](std::size_t&) { return false; });
    }
    if (!shared.m_pending.empty() && !IsCancelled(m_pCancel))
        readpool::RunShared(readpool::kMostThreads, buildLevels);
    // Every level below is aggregated after everything below it, as a walk in order does.
    std::vector<std::pair<CFolderCompareItem*, std::size_t>> stack{{&item, 0}};
    while (!stack.empty())
    {
        auto& [level, next] = stack.back();
        const CFolderCompareItemPtrArray* children = level->GetChildren();
        if (children != nullptr && next < children->size())
        {
            CFolderCompareItem* child = (*children)[next++];
            stack.push_back({child, 0});
            continue;
        }
        if (level != &item)
            level->AggregateChildren();
        stack.pop_back();
    }
}

int CFolderPairing::BuildLevel(CFolderCompareItem& item, bool rescan, bool rebuild,
                               CProcessCallback* progress) const
{
    if (rebuild)
        item.SetFlags(ITEM_FLAG_CHILDRENBUILT, false);
    if ((item.GetFlags() & ITEM_FLAG_CHILDRENBUILT) != 0)
        return 0;
    if (item.GetChildState() == 0)
        return 0;
    // Descriptors of the folders listed ahead, which this level's files are then opened through.
    std::array<int, 2> listedThrough{-1, -1};
    if (rescan && !ScanSides(item, listedThrough))
        return -1;
    if (!PairChildren(item))
    {
        for (const int fd : listedThrough)
            if (fd >= 0)
                ::close(fd);
        return -1;
    }
    ApplyFiltersToChildren(item);
    CompareChildItems(item, progress, listedThrough);
    return 0;
}

bool CFolderPairing::ScanSides(CFolderCompareItem& item, std::array<int, 2>& listedThrough) const
{
    if (!item.IsFolderItem())
        return false;
    item.RemoveAllChildren();
    for (int index = CFolderCompareItem::kLeft; index <= CFolderCompareItem::kRight; ++index)
    {
        CFolderItem* side = item.GetSide(index);
        // A folder this run listed ahead is as fresh as a scan now would make it.
        if (side == nullptr || !side->Exists() ||
            TakeScannedAhead(side->AsFolder(), listedThrough[static_cast<std::size_t>(index)]))
            continue;
        if (m_bFilesUndescribed)
            side->AsFolder()->ScanFilesUndescribed();
        else
            side->AsFolder()->Scan(false);
    }
    return true;
}

bool CFolderPairing::TakeScannedAhead(CFolder* folder, int& fd) const
{
    const std::lock_guard lock(m_scannedLock);
    CloseOwnForeignDescriptors();
    const auto it = m_scannedAhead.find(folder);
    if (it == m_scannedAhead.end())
        return false;
    const KEPT_DESCRIPTOR kept = it->second;
    m_scannedAhead.erase(it);
    fd = -1;
    if (kept.m_fd < 0)
        return true;
    if (kept.m_nTable == platform::DescriptorTableId())
    {
        // The level closes it with its folders.
        fd = kept.m_fd;
        --m_nHeldDescriptors;
    }
    else
    {
        // Listed by a thread on another table: the level opens its folder itself.
        DropKeptDescriptor(kept, true);
    }
    return true;
}

void CFolderPairing::DropKeptDescriptor(const KEPT_DESCRIPTOR& kept, bool counted) const
{
    if (kept.m_nTable == platform::DescriptorTableId())
    {
        ::close(kept.m_fd);
        m_nHeldDescriptors -= counted ? 1 : 0;
        return;
    }
    // Still open until a thread on its table closes it: it counts against the bound meanwhile.
    m_foreignDescriptors.push_back(kept);
    m_nHeldDescriptors += counted ? 0 : 1;
}

void CFolderPairing::CloseOwnForeignDescriptors() const
{
    const int table = platform::DescriptorTableId();
    std::erase_if(m_foreignDescriptors, [this, table](const KEPT_DESCRIPTOR& kept) {
        if (kept.m_nTable != table)
            return false;
        ::close(kept.m_fd);
        --m_nHeldDescriptors;
        return true;
    });
}

void CFolderPairing::CloseOwnKeptDescriptors() const
{
    const int table = platform::DescriptorTableId();
    const std::lock_guard lock(m_scannedLock);
    for (auto& [folder, kept] : m_scannedAhead)
    {
        if (kept.m_fd >= 0 && kept.m_nTable == table)
        {
            ::close(kept.m_fd);
            kept.m_fd = -1;
            --m_nHeldDescriptors;
        }
    }
    CloseOwnForeignDescriptors();
}

void CFolderPairing::KeepScannedAhead(std::span<const std::pair<CFolder*, KEPT_DESCRIPTOR>> listed) const
{
    // One lock for a level's folders: the threads building levels side by side share it.
    const std::lock_guard lock(m_scannedLock);
    CloseOwnForeignDescriptors();
    for (auto [folder, kept] : listed)
    {
        // Each folder waiting for its level holds its descriptor, up to a bound that leaves the
        // process plenty of descriptors for everything else; beyond it the level opens its folder again.
        if (kept.m_fd >= 0 && m_nHeldDescriptors >= kMostHeldDescriptors)
        {
            DropKeptDescriptor(kept, false);
            kept.m_fd = -1;
        }
        m_nHeldDescriptors += kept.m_fd >= 0 ? 1 : 0;
        const auto [it, added] = m_scannedAhead.emplace(folder, kept);
        if (!added)
        {
            // Listed twice in one run (cannot happen in a tree): the newer listing counts.
            if (it->second.m_fd >= 0)
                DropKeptDescriptor(it->second, true);
            it->second = kept;
        }
    }
}

void CFolderPairing::ReleaseScannedAhead() const
{
    // On the run's caller, after the read threads closed what was theirs (CloseOwnKeptDescriptors):
    // what is left is in the caller's table.
    const int table = platform::DescriptorTableId();
    const std::lock_guard lock(m_scannedLock);
    for (const KEPT_DESCRIPTOR& kept : m_foreignDescriptors)
        if (kept.m_nTable == table)
            ::close(kept.m_fd);
    m_foreignDescriptors.clear();
    for (const auto& [folder, kept] : m_scannedAhead)
    {
        if (kept.m_fd >= 0 && kept.m_nTable == table)
            ::close(kept.m_fd);
        // A cancelled run leaves these folders listed; whoever shows or builds them later finds
        // their files described.
        if (const CFolderItems* children = folder->GetChildren(); children != nullptr)
            for (CFolderItem* child : *children)
                DescribeListedFile(*child);
    }
    m_scannedAhead.clear();
    m_nHeldDescriptors = 0;
}

std::vector<BINARY_READ_AHEAD> CFolderPairing::WorkAhead(const CFolderCompareItemPtrArray& children,
                                                         CFolderDescriptorScope& folders) const
{
    std::vector<WORK_AHEAD> work;
    for (std::size_t index = 0; index < children.size(); ++index)
    {
        const CFolderCompareItem* child = children[index];
        if (child->IsExcluded())
            continue;
        const auto at = static_cast<std::uint32_t>(index);
        if (IsBinaryCandidate(*child, m_params))
            work.push_back({at, -1});
        else if (m_bScanAhead && child->IsFolderItem())
            for (std::int32_t side = 0; side < 2; ++side)
                if (const CFolderItem* folder = child->GetSide(side);
                    folder != nullptr && folder->Exists() && folder->GetError() == 0)
                    work.push_back({at, side});
    }
    if (work.empty())
        return {};
    std::vector<BINARY_READ_AHEAD> results(children.size());
    // Per side, so that two threads listing the two folders of one pair write apart: 1 listed with an
    // entry the filters keep, 0 listed without one, -1 not listed.
    std::vector<std::array<std::int8_t, 2>> listed(children.size(), {-1, -1});
    std::vector<std::array<KEPT_DESCRIPTOR, 2>> kept(m_bScanAhead ? children.size() : 0);
    folders.OpenAll();
    // A folder to list holds more than a file pair to read: the threads are worth their start for
    // fewer of them.
    constexpr std::size_t kListingWeight = 8;
    const std::size_t listings = static_cast<std::size_t>(
        std::count_if(work.begin(), work.end(), [](const WORK_AHEAD& piece) { return piece.m_nSide >= 0; }));
    RunPieces(work.size(), work.size() + (kListingWeight - 1) * listings,
              [&](const readpool::NextIndex& next)
              {
                  // The files and folders are opened relative to the level's folders, through descriptors
                  // that the caller opened once for every thread (a thread with a descriptor table of
                  // its own opens them itself).
                  CFolderDescriptorScope shared(&folders);
                  // A listing's descriptor is kept for the level below by the run's caller, and by a
                  // read thread while it builds levels: it closes what is left of its own when its part
                  // of the run ends, which pieces it runs outside of that do not wait for.
                  const int table = platform::DescriptorTableId();
                  const bool keep = table == 0 || t_bBuildingLevels;
                  // The file pairs are compared a few dozen at a time, so that their small files are read
                  // together.
                  std::vector<CFolderCompareMethods::BINARY_PAIR> pairs;
                  std::vector<std::uint32_t> pairChildren;
                  const auto comparePairs = [&]
                  {
                      ComparePairsAhead(pairs);
                      for (std::size_t p = 0; p < pairs.size(); ++p)
                      {
                          BINARY_READ_AHEAD& result = results[pairChildren[p]];
                          result.m_nResult = pairs[p].m_nResult;
                          result.m_dwContent = pairs[p].m_dwContent;
                          result.m_bDone = true;
                      }
                      pairs.clear();
                      pairChildren.clear();
                  };
                  for (std::size_t k = 0; next(k);)
                  {
                      if (IsCancelled(m_pCancel))
                          return;
                      const WORK_AHEAD& piece = work[k];
                      CFolderCompareItem* child = children[piece.m_nChild];
                      if (piece.m_nSide < 0)
                      {
                          pairs.push_back({child->GetSide(0), child->GetSide(1)});
                          pairChildren.push_back(piece.m_nChild);
                          if (pairs.size() == kPairsReadTogether)
                              comparePairs();
                          continue;
                      }
                      CFolder* folder = child->GetSide(piece.m_nSide)->AsFolder();
                      const auto side = static_cast<std::size_t>(piece.m_nSide);
                      bool unfiltered = false;
                      if (folder->ScanAndProbe(m_params.m_filters, unfiltered,
                                               shared.DescriptorOf(folder->GetParent()),
                                               keep ? &kept[piece.m_nChild][side].m_fd : nullptr,
                                               m_bFilesUndescribed))
                          listed[piece.m_nChild][side] = unfiltered ? 1 : 0;
                      kept[piece.m_nChild][side].m_nTable = table;
                  }
                  if (!pairs.empty() && !IsCancelled(m_pCancel))
                      comparePairs();
              });
    std::vector<std::pair<CFolder*, KEPT_DESCRIPTOR>> listedAhead;
    for (const WORK_AHEAD& piece : work)
    {
        if (piece.m_nSide < 0)
            continue;
        const std::int8_t side = listed[piece.m_nChild][static_cast<std::size_t>(piece.m_nSide)];
        const KEPT_DESCRIPTOR& descriptor = kept[piece.m_nChild][static_cast<std::size_t>(piece.m_nSide)];
        if (side >= 0)
            listedAhead.emplace_back(children[piece.m_nChild]->GetSide(piece.m_nSide)->AsFolder(), descriptor);
        else if (descriptor.m_fd >= 0)
        {
            const std::lock_guard lock(m_scannedLock);
            DropKeptDescriptor(descriptor, false);
        }
        // The pair's answer holds only when every folder of it that should be listed was.
        std::int8_t& pair = results[piece.m_nChild].m_nChildren;
        if (side < 0 || pair == -2)
            pair = -2;
        else
            pair = static_cast<std::int8_t>(pair == 1 || side == 1 ? 1 : 0);
    }
    if (!listedAhead.empty())
        KeepScannedAhead(listedAhead);
    for (BINARY_READ_AHEAD& result : results)
        if (result.m_nChildren == -2)
            result.m_nChildren = -1;
    return results;
}

void CFolderPairing::ComparePairsAhead(std::span<CFolderCompareMethods::BINARY_PAIR> pairs) const
{
    // Opening a file to describe it saves a lookup of its name when the pair is then read, and costs
    // an open and a close when the sizes differ: past about one pair in four of unequal sizes,
    // describing by name first costs less.
    const std::uint64_t seen = m_nPairsSeen.load(std::memory_order_relaxed);
    const std::uint64_t unequal = m_nPairsOfUnequalSize.load(std::memory_order_relaxed);
    CFolderCompareMethods::CompareBinaryPairs(pairs, unequal * 4 > seen
                                                         ? CFolderCompareMethods::LISTED_SIDES::kDescribeByName
                                                         : CFolderCompareMethods::LISTED_SIDES::kOpenToDescribe);
    std::uint64_t unequalNow = 0;
    for (const CFolderCompareMethods::BINARY_PAIR& pair : pairs)
        unequalNow += pair.m_pLeft->GetSize() != pair.m_pRight->GetSize() ? 1 : 0;
    m_nPairsSeen.fetch_add(pairs.size(), std::memory_order_relaxed);
    m_nPairsOfUnequalSize.fetch_add(unequalNow, std::memory_order_relaxed);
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
    objectpool::CBatchScope batch;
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

void CFolderPairing::CompareChildItems(CFolderCompareItem& item, CProcessCallback* progress,
                                       const std::array<int, 2>& listedThrough) const
{
    // The children's files are read relative to this pair's folders.
    CFolderItem* left = item.GetSide(CFolderCompareItem::kLeft);
    CFolderItem* right = item.GetSide(CFolderCompareItem::kRight);
    const CFolder* leftFolder = left != nullptr ? left->AsFolder() : nullptr;
    const CFolder* rightFolder = right != nullptr ? right->AsFolder() : nullptr;
    CFolderDescriptorScope folders(leftFolder, rightFolder);
    folders.Adopt(leftFolder, listedThrough[0]);
    folders.Adopt(rightFolder, listedThrough[1]);
    const CFolderCompareItemPtrArray* children = item.GetChildren();
    if (children != nullptr && !children->empty())
    {
        const std::vector<BINARY_READ_AHEAD> readAhead = WorkAhead(*children, folders);
        // Whatever the reads did not open is described now, before any method looks at it: files of
        // one side, excluded ones, and the pairs a cancel left unread.
        for (CFolderCompareItem* child : *children)
            for (int side = CFolderCompareItem::kLeft; side <= CFolderCompareItem::kRight; ++side)
                if (CFolderItem* object = child->GetSide(side); object != nullptr)
                    DescribeListedFile(*object);
        const auto count = static_cast<std::int32_t>(children->size());
        if (progress != nullptr)
        {
            progress->BeginProgress();
            progress->SetProgress(CProcessCallback::kSetRange, count - 1);
            const char* format =
                m_params.m_nType == COMPARE_TYPE_PROJECT ? "Comparing projects: %s" : "Comparing folders: %s";
            progress->SetProgressText(FormatProgressText(format, item.GetName()));
        }
        for (std::int32_t index = 0; index < count; ++index)
        {
            if (IsCancelled(m_pCancel))
                break;
            const auto at = static_cast<std::size_t>(index);
            CFolderCompareItem* child = (*children)[at];
            const BINARY_READ_AHEAD* ahead = !readAhead.empty() ? &readAhead[at] : nullptr;
            if (!child->IsExcluded())
                child->Compare(m_params, m_pCancel, ahead);
            if (progress != nullptr)
                progress->SetProgress(CProcessCallback::kSetPosition, index);
        }
        if (progress != nullptr)
            progress->EndProgress();
    }
    item.SetFlags(ITEM_FLAG_CHILDRENBUILT, true);
}
