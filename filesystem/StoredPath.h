#pragma once

#include "filesystem/ObjectPool.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The path text a file-information record stores: for a tree object its name, for others the full
// path. Up to 15 bytes stay in place (most names fit), longer text goes to the object pool; 16 bytes in the
// object against a std::string's 32, which matters for trees of hundreds of thousands of objects.
// Always NUL-terminated.
class CStoredPath
{
public:
    CStoredPath() noexcept { SetInlineSize(0); }
    CStoredPath(std::string_view text) { Assign(text); }
    CStoredPath(const std::string& text) : CStoredPath(std::string_view(text)) {}
    CStoredPath(const char* text) : CStoredPath(std::string_view(text)) {}
    CStoredPath(const CStoredPath& other) : CStoredPath(other.View()) {}
    CStoredPath(CStoredPath&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.SetInlineSize(0);
    }
    ~CStoredPath() { FreeHeap(); }

    CStoredPath& operator=(const CStoredPath& other)
    {
        if (this != &other)
            *this = other.View();
        return *this;
    }
    CStoredPath& operator=(CStoredPath&& other) noexcept
    {
        if (this != &other)
        {
            FreeHeap();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.SetInlineSize(0);
        }
        return *this;
    }
    CStoredPath& operator=(std::string_view text)
    {
        // The text may live in this object's own storage: copy it before the storage changes.
        const std::string copy(text);
        FreeHeap();
        Assign(copy);
        return *this;
    }
    CStoredPath& operator=(const std::string& text) { return *this = std::string_view(text); }
    CStoredPath& operator=(const char* text) { return *this = std::string_view(text); }

    std::string_view View() const noexcept { return {c_str(), size()}; }
    operator std::string_view() const noexcept { return View(); }
    std::string str() const { return std::string(View()); }
    const char* c_str() const noexcept { return IsHeap() ? Heap().m_pText : m_bytes; }
    std::size_t size() const noexcept
    {
        return IsHeap() ? Heap().m_nSize : kInline - static_cast<unsigned char>(m_bytes[kInline]);
    }
    bool empty() const noexcept { return size() == 0; }

private:
    static constexpr std::size_t kInline = 15;
    // The last byte: 15 minus the size for text kept in place (so that it is the terminator at 15
    // bytes), kHeapMark for text on the heap.
    static constexpr unsigned char kHeapMark = 0xFF;

    struct HEAP
    {
        char* m_pText;
        std::uint32_t m_nSize;
    };

    bool IsHeap() const noexcept { return static_cast<unsigned char>(m_bytes[kInline]) == kHeapMark; }
    HEAP Heap() const noexcept
    {
        HEAP heap;
        std::memcpy(&heap, m_bytes, sizeof heap);
        return heap;
    }
    void SetInlineSize(std::size_t size) noexcept
    {
        m_bytes[size] = '\0';
        m_bytes[kInline] = static_cast<char>(kInline - size);
    }
    void Assign(std::string_view text)
    {
        if (text.size() <= kInline)
        {
            std::memcpy(m_bytes, text.data(), text.size());
            SetInlineSize(text.size());
            return;
        }
        HEAP heap{static_cast<char*>(objectpool::Allocate(text.size() + 1)),
                  static_cast<std::uint32_t>(text.size())};
        std::memcpy(heap.m_pText, text.data(), text.size());
        heap.m_pText[text.size()] = '\0';
        std::memcpy(m_bytes, &heap, sizeof heap);
        m_bytes[kInline] = static_cast<char>(kHeapMark);
    }
    void FreeHeap() noexcept
    {
        if (IsHeap())
            objectpool::Free(Heap().m_pText, Heap().m_nSize + 1);
        SetInlineSize(0);
    }

    char m_bytes[kInline + 1];
};
static_assert(sizeof(CStoredPath) == 16);
