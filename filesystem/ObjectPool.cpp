#include "filesystem/ObjectPool.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace
{

// Sizes are rounded up to this step, the alignment every object gets: the pooled classes hold
// nothing more aligned than a pointer.
constexpr std::size_t kGranularity = alignof(void*);
// Larger objects are rare (folders with extra state stay below); they go to the general allocator.
constexpr std::size_t kLargestPooled = 256;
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

// One pool per thread that makes objects (up to kShards, then shared): the comparison's threads
// build tree objects at the same time, and one lock for all of them took a seventh of their user
// time. A block starts with the number of its pool, so an object freed on another thread goes back
// to the pool it came from.
constexpr std::size_t kShards = 4;

struct BLOCK_HEADER
{
    std::size_t m_nShard;
};
// The header keeps the objects after it at their alignment.
constexpr std::size_t kHeaderBytes = sizeof(BLOCK_HEADER);
static_assert(kHeaderBytes % kGranularity == 0);

struct POOL
{
    std::mutex m_lock;
    std::array<SIZE_CLASS, kLargestPooled / kGranularity + 1> m_classes;
};

POOL& Pool(std::size_t shard)
{
    // Never destroyed: objects may still be freed while static objects are torn down.
    static std::array<POOL, kShards>* pools = new std::array<POOL, kShards>;
    return (*pools)[shard];
}

std::size_t ThisThreadsShard()
{
    static std::atomic<std::size_t> s_next{0};
    thread_local const std::size_t shard = s_next.fetch_add(1, std::memory_order_relaxed) % kShards;
    return shard;
}

std::size_t ShardOf(const void* pointer)
{
    // Blocks are aligned to their size, so the block of an object is its address rounded down.
    const auto block = reinterpret_cast<std::uintptr_t>(pointer) & ~static_cast<std::uintptr_t>(kBlockBytes - 1);
    return reinterpret_cast<const BLOCK_HEADER*>(block)->m_nShard;
}

std::size_t ClassOf(std::size_t size)
{
    return (size + kGranularity - 1) / kGranularity;
}

} // namespace

namespace objectpool
{

void* Allocate(std::size_t size)
{
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t chunk = index * kGranularity;
    const std::size_t shard = ThisThreadsShard();
    POOL& pool = Pool(shard);
    std::lock_guard lock(pool.m_lock);
    SIZE_CLASS& sizeClass = pool.m_classes[index];
    void* result = nullptr;
    if (sizeClass.m_pFree != nullptr)
    {
        result = sizeClass.m_pFree;
        sizeClass.m_pFree = sizeClass.m_pFree->m_pNext;
    }
    else
    {
        if (sizeClass.m_pBump == nullptr ||
            static_cast<std::size_t>(sizeClass.m_pBumpEnd - sizeClass.m_pBump) < chunk)
        {
            void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
            if (block == nullptr)
                throw std::bad_alloc();
            sizeClass.m_blocks.push_back(block);
            static_cast<BLOCK_HEADER*>(block)->m_nShard = shard;
            sizeClass.m_pBump = static_cast<char*>(block) + kHeaderBytes;
            sizeClass.m_pBumpEnd = static_cast<char*>(block) + kBlockBytes;
        }
        result = sizeClass.m_pBump;
        sizeClass.m_pBump += chunk;
    }
    ++sizeClass.m_nLive;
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
    POOL& pool = Pool(ShardOf(pointer));
    std::lock_guard lock(pool.m_lock);
    SIZE_CLASS& sizeClass = pool.m_classes[ClassOf(size)];
    if (--sizeClass.m_nLive == 0)
    {
        sizeClass.Release();
        return;
    }
    auto* chunk = static_cast<FREE_CHUNK*>(pointer);
    chunk->m_pNext = sizeClass.m_pFree;
    sizeClass.m_pFree = chunk;
}

} // namespace objectpool
