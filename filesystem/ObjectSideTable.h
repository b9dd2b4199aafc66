#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

// Values that few of many objects have (a tree holds hundreds of thousands of objects), kept apart by
// object so that each object needs only a flag bit to tell whether it has one. One table per value
// type, shared by all threads. An entry stays where it is until it is erased (the map's nodes do not
// move), so a reference to it stays valid meanwhile.
template <typename VALUE> class CObjectSideTable
{
public:
    static CObjectSideTable& Instance()
    {
        // Never destroyed: objects may outlive the static objects.
        static auto* table = new CObjectSideTable;
        return *table;
    }

    // The entry of `object`, made with VALUE's default when there is none.
    VALUE& Get(const void* object)
    {
        std::lock_guard lock(m_lock);
        return m_values[object];
    }
    // The entry of `object`, or null.
    VALUE* Find(const void* object)
    {
        std::lock_guard lock(m_lock);
        const auto it = m_values.find(object);
        return it != m_values.end() ? &it->second : nullptr;
    }
    void Erase(const void* object)
    {
        std::lock_guard lock(m_lock);
        if (m_values.erase(object) != 0)
            m_nErased.fetch_add(1, std::memory_order_release);
    }
    // Changes whenever an entry goes: an entry found while this had a value is still there while it
    // keeps that value. Lets a thread keep the entry it uses most without taking the lock each time.
    std::uint64_t Erasures() const { return m_nErased.load(std::memory_order_acquire); }

private:
    std::mutex m_lock;
    std::unordered_map<const void*, VALUE> m_values;
    std::atomic<std::uint64_t> m_nErased{0};
};
