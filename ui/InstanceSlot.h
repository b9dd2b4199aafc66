#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Which of the user's running instances of the program this is: 0 for the first, 1 for a second
// started beside it, and so on. Each holds a lock file named after its number in `folder` for as
// long as it runs; a number whose instance has ended (or crashed) is free again.
class CInstanceSlot
{
public:
    explicit CInstanceSlot(const QString& folder);
    ~CInstanceSlot();
    CInstanceSlot(const CInstanceSlot&) = delete;
    CInstanceSlot& operator=(const CInstanceSlot&) = delete;

    int Number() const { return m_nNumber; }

    // The folder of the user's runtime files, where the program's instances find each other.
    static QString DefaultFolder();

private:
    std::unique_ptr<QLockFile> m_pLock;
    int m_nNumber = 0;
};
