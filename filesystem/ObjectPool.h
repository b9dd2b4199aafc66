#pragma once

#include <cstddef>

// Storage of the many small objects of folder trees and comparisons (tree objects, comparison items).
// A general allocator spends a header and a rounding to 16 bytes on each allocation, which is a
// quarter of a tree object; here objects of one size are carved from shared blocks without either.
// The blocks of a size go back to the system once its last object is freed, so a closed comparison
// leaves nothing behind. Thread-safe.
namespace objectpool
{

void* Allocate(std::size_t size);
void Free(void* pointer, std::size_t size) noexcept;

// While one lives on a thread, that thread takes objects from the pool a batch at a time and keeps
// what it frees, so that making a folder's entries locks the shared pool a few times rather than
// once per object. What the thread still holds goes back when the outermost scope ends. On the stack.
class CBatchScope
{
public:
    CBatchScope();
    ~CBatchScope();
    CBatchScope(const CBatchScope&) = delete;
    CBatchScope& operator=(const CBatchScope&) = delete;
};

} // namespace objectpool

// Class-specific allocation through the pool, for a class with a virtual destructor or one never
// deleted through a base (either way delete passes the size of the object's own class).
#define QUORVANE_POOLED_ALLOCATION                                                                           \
    static void* operator new(std::size_t size)                                                              \
    {                                                                                                        \
        return objectpool::Allocate(size);                                                                   \
    }                                                                                                        \
    static void operator delete(void* pointer, std::size_t size) noexcept                                    \
    {                                                                                                        \
        objectpool::Free(pointer, size);                                                                     \
    }
