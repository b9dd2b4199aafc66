#include "ui/InstanceSlot.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace
{
// Past this many, instances share the last number: the window offset has stopped helping by then.
constexpr int kMaxSlots = 16;
} // namespace

CInstanceSlot::CInstanceSlot(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    for (int number = 0; number < kMaxSlots; ++number)
    {
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("quorvane-%1.lock").arg(number)));
        // Never stale by age, for an instance may run for days; the lock of one that has ended is
        // known by its process id being gone, and taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
        {
            m_pLock = std::move(lock);
            m_nNumber = number;
            return;
        }
    }
    m_nNumber = kMaxSlots - 1;
}

CInstanceSlot::~CInstanceSlot() = default;

QString CInstanceSlot::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}
