#include "binarycompare/BinaryCompareContext.h"

#include "binarycompare/BinaryCompareObject.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

void CBinaryCompareContext::SetSides(CBinaryCompareObject* left, CBinaryCompareObject* right)
{
    std::lock_guard<std::mutex> hold(Lock());
    m_pLeftObject = left;
    m_pRightObject = right;
    m_pLeft = left;
    m_pRight = right;
    ContentChanged();
}

int CBinaryCompareContext::Compare(BinaryStopFlag* stop)
{
    SetStatus(STATUS_COMPARING);
    const HexOffset leftSize = m_pLeft != nullptr ? m_pLeft->GetSize() : 0;
    const HexOffset rightSize = m_pRight != nullptr ? m_pRight->GetSize() : 0;
    // A side with no file (a missing path) differs even from an empty file.
    const bool bothThere = m_pLeft != nullptr && m_pRight != nullptr && m_pLeft->IsOpen() == m_pRight->IsOpen();
    if (bothThere && leftSize == rightSize)
        SetStatus(static_cast<std::uint32_t>(QuickCompare(stop)));
    else
        SetStatus(STATUS_DIFFERENT);
    return 1;
}

int CBinaryCompareContext::QuickCompare(BinaryStopFlag* stop)
{
    int fds[2] = {-1, -1};
    CBinaryCompareObject* sides[2] = {m_pLeftObject, m_pRightObject};
    for (int s = 0; s < 2; ++s)
    {
        if (sides[s] == nullptr || !sides[s]->IsOpen())
            continue;
        // Through the buffer's own descriptor, so that the worker reads the very file the pieces
        // point into, even after another program renamed a new one to its name.
        const std::string same = "/proc/self/fd/" + std::to_string(sides[s]->GetFileDescriptor());
        if (!sides[s]->OpenPrivate(same) && !sides[s]->OpenPrivate(sides[s]->GetPath()))
            return STATUS_ERROR;
        fds[s] = sides[s]->PrivateHandle();
    }
    const unsigned generation = m_nGeneration.load();
    const HexOffset size = m_pLeft->GetSize();
    std::vector<std::uint8_t> left(static_cast<std::size_t>(std::min(kChunk, std::max<HexOffset>(size, 1))));
    std::vector<std::uint8_t> right(left.size());
    for (HexOffset at = 0; at < size;)
    {
        if (stop != nullptr && *stop != 0)
            return STATUS_DIFFERENT;
        HexOffset gotLeft = 0;
        HexOffset gotRight = 0;
        {
            std::lock_guard<std::mutex> hold(Lock());
            if (m_nGeneration.load() != generation)
                return STATUS_DIFFERENT; // an edit came: the recomparison it starts gives the answer
            const HexOffset want = std::min<HexOffset>(static_cast<HexOffset>(left.size()), size - at);
            gotLeft = m_pLeft->ReadBytes(left.data(), want, at, fds[0]);
            gotRight = m_pRight->ReadBytes(right.data(), want, at, fds[1]);
        }
        const HexOffset got = std::min(gotLeft, gotRight);
        const std::size_t first = FirstDifference(left.data(), right.data(), static_cast<std::size_t>(got));
        if (static_cast<HexOffset>(first) < got || gotLeft != gotRight)
        {
            // Nothing after the first difference changes the answer; where it lies spares the
            // walk of the ranges reading the equal part again.
            std::lock_guard<std::mutex> hold(Lock());
            if (m_nGeneration.load() == generation)
                m_nEqualPrefix.store(at + static_cast<HexOffset>(first));
            return STATUS_DIFFERENT;
        }
        if (got <= 0)
            return STATUS_DIFFERENT; // a side shrank under us
        at += got;
    }
    return STATUS_IDENTICAL;
}

int CBinaryCompareContext::CompareWhole(BinaryStopFlag* stop)
{
    if (m_pLeft == nullptr || m_pRight == nullptr || m_pLeft->GetSize() != m_pRight->GetSize())
        return STATUS_DIFFERENT;
    constexpr HexOffset kWholeChunk = 16384;
    std::uint8_t left[kWholeChunk];
    std::uint8_t right[kWholeChunk];
    int result = STATUS_IDENTICAL;
    for (HexOffset at = 0;; at += kWholeChunk)
    {
        if (stop != nullptr && *stop != 0)
            break;
        const HexOffset gotLeft = m_pLeft->ReadBytes(left, kWholeChunk, at);
        const HexOffset gotRight = m_pRight->ReadBytes(right, kWholeChunk, at);
        if (gotLeft != gotRight)
            return STATUS_DIFFERENT;
        if (std::memcmp(left, right, static_cast<std::size_t>(gotLeft)) != 0)
            result = STATUS_DIFFERENT;
        if (gotLeft < kWholeChunk)
            break;
    }
    return result;
}
