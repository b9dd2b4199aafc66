/*
 * Gives each side buffer of a binary comparison a second, read-only file handle for the worker. It
 * also wraps the buffer's edit, undo, redo and save so that each takes the comparison context's
 * lock and calls its ContentChanged before passing to the hex-edit base. A side with no context
 * works as a plain hex-edit buffer.
 */
#include "binarycompare/BinaryCompareObject.h"

#include "binarycompare/BinaryCompareContext.h"

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

bool CBinaryCompareData::OpenPrivate(const std::string& path)
{
    ClosePrivate();
    // O_CLOEXEC keeps the handle out of child processes; the sequential hint only affects
    // read-ahead, and its result is not checked.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd >= 0)
        ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return m_fd >= 0;
}

void CBinaryCompareData::ClosePrivate()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset to -1 so that a second close, or the close OpenPrivate makes first, does nothing.
    m_fd = -1;
}

void CBinaryCompareObject::Edit(char op, HexOffset offset, HexOffset length, const std::uint8_t* bytes,
                                int mergeCounter, IHexEditView* view)
{
    if (m_pContext == nullptr)
    {
        CHexEditContext::Edit(op, offset, length, bytes, mergeCounter, view);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(m_pContext->Lock());
        m_pContext->ContentChanged();
        CHexEditContext::Edit(op, offset, length, bytes, mergeCounter, view);
    }
}

int CBinaryCompareObject::Undo(IHexEditView* view, int value)
{
    if (m_pContext == nullptr)
        return CHexEditContext::Undo(view, value);
    std::lock_guard<std::mutex> hold(m_pContext->Lock());
    m_pContext->ContentChanged();
    return CHexEditContext::Undo(view, value);
}

bool CBinaryCompareObject::Redo(IHexEditView* view)
{
    if (m_pContext == nullptr)
        return CHexEditContext::Redo(view);
    std::lock_guard<std::mutex> hold(m_pContext->Lock());
    m_pContext->ContentChanged();
    return CHexEditContext::Redo(view);
}

bool CBinaryCompareObject::Save(const std::string& path)
{
    if (m_pContext == nullptr)
        return CHexEditContext::Save(path);
    std::lock_guard<std::mutex> hold(m_pContext->Lock());
    m_pContext->ContentChanged();
    const bool saved = CHexEditContext::Save(path);
    // The saved file may be a new one: the next comparison opens the worker's handle on it.
    ClosePrivate();
    return saved;
}
