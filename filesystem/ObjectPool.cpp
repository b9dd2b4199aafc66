#include "filesystem/ObjectPool.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace
{

// Sizes are rounded up to this step, the alignment every object gets: the pooled classes hold
// nothing more aligned than a pointer.
constexpr std::size_t kGranularity = alignof(void*);
// Larger objects are rare (folders with extra state stay below); they go to the general allocator.
constexpr std::size_t kLargestPooled = 256;
// One class per size step up to the largest (index 0 is never used: sizes start at one step).
constexpr std::size_t kClasses = kLargestPooled / kGranularity + 1;
// 16 KiB blocks: a hundred or more objects each, and little left unused at the end of the newest block
// of each size (long names spread over many sizes).
constexpr std::size_t kBlockBytes = 16 * 1024;

struct FREE_CHUNK
{
    FREE_CHUNK* m_pNext;
};

struct SIZE_CLASS
{
    FREE_CHUNK* m_pFree = nullptr;
    char* m_pBump = nullptr; // the unused rest of the newest block
    char* m_pBumpEnd = nullptr;
    std::size_t m_nLive = 0;
    std::vector<void*> m_blocks;

    void Release()
    {
        for (void* block : m_blocks)
            std::free(block);
        m_blocks.clear();
        m_pFree = nullptr;
        m_pBump = m_pBumpEnd = nullptr;
    }
};

struct POOL
{
    std::mutex m_lock;
    std::array<SIZE_CLASS, kClasses> m_classes;
};

POOL& Pool()
{
    // Never destroyed: objects may still be freed while static objects are torn down.
    static POOL* pool = new POOL;
    return *pool;
}

std::size_t ClassOf(std::size_t size)
{
    return (size + kGranularity - 1) / kGranularity;
}

// The next free chunk of a class: a freed one, else carved from the newest block. Under the lock;
// the caller counts it live.
void* TakeLocked(SIZE_CLASS& sizeClass, std::size_t chunk)
{
    if (sizeClass.m_pFree != nullptr)
    {
        void* result = sizeClass.m_pFree;
        sizeClass.m_pFree = sizeClass.m_pFree->m_pNext;
        return result;
    }
    if (sizeClass.m_pBump == nullptr ||
        static_cast<std::size_t>(sizeClass.m_pBumpEnd - sizeClass.m_pBump) < chunk)
    {
        void* block = std::malloc(kBlockBytes);
        if (block == nullptr)
            throw std::bad_alloc();
        sizeClass.m_blocks.push_back(block);
        sizeClass.m_pBump = static_cast<char*>(block);
        sizeClass.m_pBumpEnd = sizeClass.m_pBump + kBlockBytes;
    }
    void* result = sizeClass.m_pBump;
    sizeClass.m_pBump += chunk;
    return result;
}

// Under the lock: a live chunk comes back; the class's last one gives its blocks back to the system.
void GiveBackLocked(SIZE_CLASS& sizeClass, FREE_CHUNK* chunk) noexcept
{
    if (--sizeClass.m_nLive == 0)
    {
        sizeClass.Release();
        return;
    }
    chunk->m_pNext = sizeClass.m_pFree;
    sizeClass.m_pFree = chunk;
}

// Objects a thread takes at once inside a batch scope, and the most it keeps of what it frees there.
constexpr std::size_t kBatch = 64;
constexpr std::size_t kMostCached = 128;

// What a thread holds of each size inside a batch scope: freed chunks, and a range of a block not
// handed out yet. The range is never written to before its objects are made, so taking it costs the
// lock nothing but a pointer move (writing a list through fresh memory there would fault its pages
// in while the other threads wait).
struct LOCAL_CACHE
{
    unsigned m_nDepth = 0;
    std::uint64_t m_used = 0; // classes the thread holds something of
    std::array<FREE_CHUNK*, kClasses> m_heads{};
    std::array<std::uint16_t, kClasses> m_counts{};
    std::array<char*, kClasses> m_bump{};
    std::array<char*, kClasses> m_bumpEnd{};
};
static_assert(kClasses <= 64, "a class is a bit of m_used");

thread_local LOCAL_CACHE t_cache;

void Refill(LOCAL_CACHE& cache, std::size_t index)
{
    const std::size_t chunk = index * kGranularity;
    POOL& pool = Pool();
    std::lock_guard lock(pool.m_lock);
    SIZE_CLASS& sizeClass = pool.m_classes[index];
    cache.m_used |= std::uint64_t{1} << index;
    if (sizeClass.m_pFree != nullptr)
    {
        // Freed chunks first, so that freed room is used again.
        for (std::size_t i = 0; i < kBatch && sizeClass.m_pFree != nullptr; ++i)
        {
            FREE_CHUNK* taken = sizeClass.m_pFree;
            sizeClass.m_pFree = taken->m_pNext;
            taken->m_pNext = cache.m_heads[index];
            cache.m_heads[index] = taken;
            ++cache.m_counts[index];
            ++sizeClass.m_nLive;
        }
        return;
    }
    // One chunk the usual way (it may open a new block), then up to a batch more from the same block.
    char* first = static_cast<char*>(TakeLocked(sizeClass, chunk));
    const auto room = static_cast<std::size_t>(sizeClass.m_pBumpEnd - sizeClass.m_pBump) / chunk;
    const std::size_t more = room < kBatch - 1 ? room : kBatch - 1;
    sizeClass.m_pBump += more * chunk;
    sizeClass.m_nLive += 1 + more;
    cache.m_bump[index] = first;
    cache.m_bumpEnd[index] = first + (1 + more) * chunk;
}

} // namespace

namespace objectpool
{

void* Allocate(std::size_t size)
{
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t index = ClassOf(size);
    LOCAL_CACHE& cache = t_cache;
    if (cache.m_nDepth > 0)
    {
        if (cache.m_heads[index] == nullptr && cache.m_bump[index] == cache.m_bumpEnd[index])
            Refill(cache, index);
        if (FREE_CHUNK* chunk = cache.m_heads[index]; chunk != nullptr)
        {
            cache.m_heads[index] = chunk->m_pNext;
            --cache.m_counts[index];
            return chunk;
        }
        void* result = cache.m_bump[index];
        cache.m_bump[index] += index * kGranularity;
        return result;
    }
    POOL& pool = Pool();
    std::lock_guard lock(pool.m_lock);
    void* result = TakeLocked(pool.m_classes[index], index * kGranularity);
    ++pool.m_classes[index].m_nLive;
    return result;
}

void Free(void* pointer, std::size_t size) noexcept
{
    if (pointer == nullptr)
        return;
    if (size == 0 || size > kLargestPooled)
    {
        ::operator delete(pointer);
        return;
    }
    const std::size_t index = ClassOf(size);
    LOCAL_CACHE& cache = t_cache;
    if (cache.m_nDepth > 0 && cache.m_counts[index] < kMostCached)
    {
        // Still counted live: the scope's end gives it back.
        auto* chunk = static_cast<FREE_CHUNK*>(pointer);
        chunk->m_pNext = cache.m_heads[index];
        cache.m_heads[index] = chunk;
        ++cache.m_counts[index];
        cache.m_used |= std::uint64_t{1} << index;
        return;
    }
    POOL& pool = Pool();
    std::lock_guard lock(pool.m_lock);
    GiveBackLocked(pool.m_classes[index], static_cast<FREE_CHUNK*>(pointer));
}

CBatchScope::CBatchScope()
{
    ++t_cache.m_nDepth;
}

CBatchScope::~CBatchScope()
{
    LOCAL_CACHE& cache = t_cache;
    if (--cache.m_nDepth > 0 || cache.m_used == 0)
        return;
    POOL& pool = Pool();
    std::lock_guard lock(pool.m_lock);
    for (std::uint64_t used = cache.m_used; used != 0; used &= used - 1)
    {
        const auto index = static_cast<std::size_t>(std::countr_zero(used));
        const std::size_t chunkSize = index * kGranularity;
        SIZE_CLASS& sizeClass = pool.m_classes[index];
        // The untouched rest of a range goes back by moving the block's pointer back when nothing was
        // carved after it, else chunk by chunk with the freed ones.
        char* bump = std::exchange(cache.m_bump[index], nullptr);
        char* bumpEnd = std::exchange(cache.m_bumpEnd[index], nullptr);
        if (bump != bumpEnd && sizeClass.m_pBump == bumpEnd)
        {
            sizeClass.m_nLive -= static_cast<std::size_t>(bumpEnd - bump) / chunkSize;
            sizeClass.m_pBump = bump;
            bump = bumpEnd;
            // The lists below still hold live chunks, unless there are none: then the class is empty.
            if (sizeClass.m_nLive == 0)
                sizeClass.Release();
        }
        for (; bump != bumpEnd; bump += chunkSize)
            GiveBackLocked(sizeClass, reinterpret_cast<FREE_CHUNK*>(bump));
        // One by one: the class's last live chunk releases its blocks, the list with them.
        FREE_CHUNK* chunk = std::exchange(cache.m_heads[index], nullptr);
        const std::size_t count = std::exchange(cache.m_counts[index], 0);
        for (std::size_t i = 0; i < count; ++i)
        {
            FREE_CHUNK* next = chunk->m_pNext;
            GiveBackLocked(sizeClass, chunk);
            chunk = next;
        }
    }
    cache.m_used = 0;
}

} // namespace objectpool
