#include "filesystem/ObjectPool.h"

#include <array>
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

struct POOL
{
    std::mutex m_lock;
    std::array<SIZE_CLASS, kLargestPooled / kGranularity + 1> m_classes;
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

} // namespace

namespace objectpool
{

void* Allocate(std::size_t size)
{
    if (size == 0 || size > kLargestPooled)
        return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t chunk = index * kGranularity;
    POOL& pool = Pool();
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
            void* block = std::malloc(kBlockBytes);
            if (block == nullptr)
                throw std::bad_alloc();
            sizeClass.m_blocks.push_back(block);
            sizeClass.m_pBump = static_cast<char*>(block);
            sizeClass.m_pBumpEnd = sizeClass.m_pBump + kBlockBytes;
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
    POOL& pool = Pool();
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
