#pragma once

#include "binarycompare/BinaryCompare.h"
#include "comparedoc/CompareDoc.h"

#include <atomic>

// Statuses of a binary comparison.
inline constexpr int STATUS_IDENTICAL = RESULT_IDENTICAL;
inline constexpr int STATUS_DIFFERENT = RESULT_DIFFERENT;
inline constexpr int STATUS_COMPARING = RESULT_COMPARING;
// A side's private reading handle could not be opened; the documents' error code, so that the
// result reads "Error" wherever results are shown.
inline constexpr int STATUS_ERROR = RESULT_ERROR;

class CBinaryCompareObject;

// The comparison of one binary comparison document: its two sides and the status of the last run.
class CBinaryCompareContext : public CCompareContext, public CBinaryCompare
{
public:
    std::uint32_t GetStatus() const override { return m_status.load(); }
    void SetStatus(std::uint32_t status) override { m_status.store(status); }
    std::uint32_t ExchangeStatus(std::uint32_t status) { return m_status.exchange(status); }
    virtual void SetSides(CBinaryCompareObject* left, CBinaryCompareObject* right);
    virtual int SetOption(int value)
    {
        m_nOption = value;
        return 0;
    }
    // The whole comparison, as the worker runs it: status 1, 4 or the error status. Returns 1.
    virtual int Compare(BinaryStopFlag* stop);
    // The same question answered on the calling thread through the buffers' own files.
    virtual int CompareWhole(BinaryStopFlag* stop);

    // Where the last comparison found the first difference, when no edit came since: the walk
    // of the ranges need not read again what it found equal. 0 when not known.
    HexOffset KnownEqualPrefix() const { return m_nEqualPrefix.load(); }
    // Every edit of either side forgets what the last comparison found.
    void ContentChanged() { m_nEqualPrefix.store(0); ++m_nGeneration; }

private:
    int QuickCompare(BinaryStopFlag* stop);

    std::atomic<std::uint32_t> m_status{RESULT_UNKNOWN};
    std::atomic<HexOffset> m_nEqualPrefix{0};
    std::atomic<unsigned> m_nGeneration{0};
    int m_nOption = 0;
    CBinaryCompareObject* m_pLeftObject = nullptr;
    CBinaryCompareObject* m_pRightObject = nullptr;
};
