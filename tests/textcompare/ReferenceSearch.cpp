#include "textcompare/ReferenceSearch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

CReferenceSearch::PATHS& CReferenceSearch::PATHS::operator+=(const PATHS& other)
{
    overlaps += other.overlaps;
    forwardDiagonal += other.forwardDiagonal;
    backwardDiagonal += other.backwardDiagonal;
    forwardCutOff += other.forwardCutOff;
    backwardCutOff += other.backwardCutOff;
    outsideRange += other.outsideRange;
    cutOffCost = std::max(cutOffCost, other.cutOffCost);
    return *this;
}

CReferenceSearch::CReferenceSearch(const std::vector<int>& x, const std::vector<int>& y, bool heuristic,
                                   int minimumTooExpensive)
    : m_x(x), m_y(y), m_bHeuristic(heuristic),
      m_nTooExpensive(TooExpensiveFor(static_cast<long long>(x.size()), static_cast<long long>(y.size()),
                                      minimumTooExpensive)),
      m_xChanged(x.size(), 0), m_yChanged(y.size(), 0)
{
}

int CReferenceSearch::TooExpensiveFor(long long xSize, long long ySize, int minimumTooExpensive)
{
    const long long n = xSize + ySize + 3;
    // k = floor(log4(n)): the largest k with 4^k <= n.
    int k = 0;
    for (long long power = 4; power <= n; power *= 4)
        ++k;
    const long long cost = 1LL << (k + 1);
    return static_cast<int>(std::max<long long>(minimumTooExpensive, cost));
}

void CReferenceSearch::Run(bool minimal)
{
    std::fill(m_xChanged.begin(), m_xChanged.end(), 0);
    std::fill(m_yChanged.begin(), m_yChanged.end(), 0);
    m_paths = {};
    CompareRange(0, static_cast<int>(m_x.size()), 0, static_cast<int>(m_y.size()), minimal);
}

bool CReferenceSearch::Equal(long long xi, long long yi) const
{
    return m_x.at(static_cast<std::size_t>(xi)) == m_y.at(static_cast<std::size_t>(yi));
}

void CReferenceSearch::CompareRange(int xoff, int xlim, int yoff, int ylim, bool minimal)
{
    while (xoff < xlim && yoff < ylim && Equal(xoff, yoff))
    {
        ++xoff;
        ++yoff;
    }
    while (xoff < xlim && yoff < ylim && Equal(xlim - 1, ylim - 1))
    {
        --xlim;
        --ylim;
    }
    if (xoff == xlim || yoff == ylim)
    {
        for (int i = xoff; i < xlim; ++i)
            m_xChanged[static_cast<std::size_t>(i)] = 1;
        for (int j = yoff; j < ylim; ++j)
            m_yChanged[static_cast<std::size_t>(j)] = 1;
        return;
    }
    const SPLIT split = FindSplit(xoff, xlim, yoff, ylim, minimal);
    const bool inside = xoff <= split.x && split.x <= xlim && yoff <= split.y && split.y <= ylim;
    const bool corner = (split.x == xoff && split.y == yoff) || (split.x == xlim && split.y == ylim);
    if (!inside || corner)
    {
        // A split that does not divide the range would recurse for ever; count it and give up here.
        ++m_paths.outsideRange;
        for (int i = xoff; i < xlim; ++i)
            m_xChanged[static_cast<std::size_t>(i)] = 1;
        for (int j = yoff; j < ylim; ++j)
            m_yChanged[static_cast<std::size_t>(j)] = 1;
        return;
    }
    CompareRange(xoff, split.x, yoff, split.y, split.loMinimal);
    CompareRange(split.x, xlim, split.y, ylim, split.hiMinimal);
}

CReferenceSearch::SPLIT CReferenceSearch::FindSplit(int xoffIn, int xlimIn, int yoffIn, int ylimIn,
                                                    bool minimal)
{
    using Index = long long;
    const Index xoff = xoffIn;
    const Index xlim = xlimIn;
    const Index yoff = yoffIn;
    const Index ylim = ylimIn;
    // Diagonal d holds the points with x - y = d; the range spans the diagonals dmin..dmax. The forward
    // search starts on the diagonal of the range's start, the backward one on that of its end.
    const Index dmin = xoff - ylim;
    const Index dmax = xlim - yoff;
    const Index fmid = xoff - yoff;
    const Index bmid = xlim - ylim;
    // With an odd difference between the two start diagonals the paths can only meet after a forward
    // step, with an even one only after a backward step.
    const bool odd = std::abs(fmid - bmid) % 2 == 1;

    // The furthest x reached on each diagonal, by the forward and by the backward search.
    std::vector<Index> forward(static_cast<std::size_t>(dmax - dmin + 1), 0);
    std::vector<Index> backward(static_cast<std::size_t>(dmax - dmin + 1), 0);
    auto fx = [&](Index d) -> Index& { return forward[static_cast<std::size_t>(d - dmin)]; };
    auto bx = [&](Index d) -> Index& { return backward[static_cast<std::size_t>(d - dmin)]; };
    // A diagonal is reached by a search of cost c when it lies within c of the search's start
    // diagonal, with the same parity as c, and inside the range.
    auto reached = [&](Index d, Index c, Index mid)
    {
        const Index distance = d > mid ? d - mid : mid - d;
        return c >= 0 && dmin <= d && d <= dmax && distance <= c && (c - distance) % 2 == 0;
    };
    // The highest and the lowest diagonal of a cost; every scan below goes from the highest down.
    auto highest = [&](Index c, Index mid)
    {
        Index d = mid + c;
        while (d > dmax)
            d -= 2;
        return d;
    };
    auto lowest = [&](Index c, Index mid)
    {
        Index d = mid - c;
        while (d < dmin)
            d += 2;
        return d;
    };
    auto found = [](Index x, Index y, bool loMinimal, bool hiMinimal) {
        return SPLIT{static_cast<int>(x), static_cast<int>(y), loMinimal, hiMinimal};
    };

    fx(fmid) = xoff;
    bx(bmid) = xlim;
    for (Index c = 1;; ++c)
    {
        bool bigSnake = false;

        // Forward: each diagonal continues the better of its neighbours of the previous cost (a step
        // right from the diagonal below, or down from the one above), then follows the equal lines.
        for (Index d = highest(c, fmid); d >= lowest(c, fmid); d -= 2)
        {
            Index x = std::numeric_limits<Index>::min();
            if (reached(d + 1, c - 1, fmid))
                x = fx(d + 1);
            if (reached(d - 1, c - 1, fmid))
                x = std::max(x, fx(d - 1) + 1);
            Index y = x - d;
            const Index start = x;
            while (x < xlim && y < ylim && Equal(x, y))
            {
                ++x;
                ++y;
            }
            if (x - start > kSnakeLimit)
                bigSnake = true;
            fx(d) = x;
            // The first meeting found splits the range where this snake ended.
            if (odd && reached(d, c - 1, bmid) && bx(d) <= x)
            {
                ++m_paths.overlaps;
                return found(x, y, true, true);
            }
        }

        // Backward, the mirror image: a step left from the diagonal above, or up from the one below.
        for (Index d = highest(c, bmid); d >= lowest(c, bmid); d -= 2)
        {
            Index x = std::numeric_limits<Index>::max();
            if (reached(d - 1, c - 1, bmid))
                x = bx(d - 1);
            if (reached(d + 1, c - 1, bmid))
                x = std::min(x, bx(d + 1) - 1);
            Index y = x - d;
            const Index start = x;
            while (x > xoff && y > yoff && Equal(x - 1, y - 1))
            {
                --x;
                --y;
            }
            if (start - x > kSnakeLimit)
                bigSnake = true;
            bx(d) = x;
            if (!odd && reached(d, c, fmid) && x <= fx(d))
            {
                ++m_paths.overlaps;
                return found(x, y, true, true);
            }
        }

        if (minimal)
            continue;

        if (m_bHeuristic && c > kHeuristicCost && bigSnake)
        {
            // The forward diagonal of greatest progress among those that qualify, the first on a tie.
            Index best = 0;
            Index bestX = 0;
            Index bestY = 0;
            for (Index d = highest(c, fmid); d >= lowest(c, fmid); d -= 2)
            {
                const Index distance = std::abs(d - fmid);
                const Index x = fx(d);
                const Index y = x - d;
                const Index v = (x - xoff) + (y - yoff) - distance;
                if (v <= kProgressFactor * (c + distance) || v <= best)
                    continue;
                if (x < xoff + kSnakeLimit || x >= xlim || y < yoff + kSnakeLimit || y >= ylim)
                    continue;
                bool equalBefore = true;
                for (Index k = 1; k <= kSnakeLimit; ++k)
                    equalBefore = equalBefore && Equal(x - k, y - k);
                if (!equalBefore)
                    continue;
                best = v;
                bestX = x;
                bestY = y;
            }
            if (best > 0)
            {
                ++m_paths.forwardDiagonal;
                return found(bestX, bestY, true, false);
            }
            for (Index d = highest(c, bmid); d >= lowest(c, bmid); d -= 2)
            {
                const Index distance = std::abs(d - bmid);
                const Index x = bx(d);
                const Index y = x - d;
                const Index v = (xlim - x) + (ylim - y) - distance;
                if (v <= kProgressFactor * (c + distance) || v <= best)
                    continue;
                if (x <= xoff || x > xlim - kSnakeLimit || y <= yoff || y > ylim - kSnakeLimit)
                    continue;
                bool equalFrom = true;
                for (Index k = 0; k < kSnakeLimit; ++k)
                    equalFrom = equalFrom && Equal(x + k, y + k);
                if (!equalFrom)
                    continue;
                best = v;
                bestX = x;
                bestY = y;
            }
            if (best > 0)
            {
                ++m_paths.backwardDiagonal;
                return found(bestX, bestY, false, true);
            }
        }

        if (c >= m_nTooExpensive)
        {
            // The forward point of largest x + y and the backward point of smallest x + y, each clipped
            // to the range; the first found wins a tie.
            Index forwardSum = -1;
            Index forwardX = 0;
            for (Index d = highest(c, fmid); d >= lowest(c, fmid); d -= 2)
            {
                Index x = std::min(fx(d), xlim);
                Index y = x - d;
                if (y > ylim)
                {
                    x = ylim + d;
                    y = ylim;
                }
                if (x + y > forwardSum)
                {
                    forwardSum = x + y;
                    forwardX = x;
                }
            }
            Index backwardSum = std::numeric_limits<Index>::max();
            Index backwardX = 0;
            for (Index d = highest(c, bmid); d >= lowest(c, bmid); d -= 2)
            {
                Index x = std::max(bx(d), xoff);
                Index y = x - d;
                if (y < yoff)
                {
                    x = yoff + d;
                    y = yoff;
                }
                if (x + y < backwardSum)
                {
                    backwardSum = x + y;
                    backwardX = x;
                }
            }
            m_paths.cutOffCost = static_cast<int>(c);
            const Index forwardGot = forwardSum - (xoff + yoff);
            const Index backwardGot = (xlim + ylim) - backwardSum;
            if (forwardGot > backwardGot)
            {
                ++m_paths.forwardCutOff;
                return found(forwardX, forwardSum - forwardX, true, false);
            }
            ++m_paths.backwardCutOff;
            return found(backwardX, backwardSum - backwardX, false, true);
        }
    }
}
