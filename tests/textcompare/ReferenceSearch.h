#pragma once

#include <vector>

// Myers' O(ND) difference algorithm with the divide-and-conquer middle-snake search, the
// good-diagonal heuristic and the cost cut-off, written as plainly as the line comparison states
// them, for checking the engine against: bounds checks instead of sentinels, a fresh pair of diagonal
// tables for every split, both halves recursed, and a count of the paths each split took. Nothing
// here is tuned; it is meant to be read next to the description of the search, not to be fast.
class CReferenceSearch
{
public:
    // The good-diagonal heuristic is only tried once a search has cost more than this.
    static constexpr int kHeuristicCost = 200;
    // A snake longer than this marks a cost as worth trying the heuristic for; a good diagonal's point
    // must have this many equal lines before it (forward) or from it on (backward).
    static constexpr int kSnakeLimit = 20;
    // A good diagonal's progress must exceed this many times its cost.
    static constexpr int kProgressFactor = 12;
    // The cost at which a search stops at the furthest point reached, at least.
    static constexpr int kMinimumTooExpensive = 256;

    // How each split point of a run was found.
    struct PATHS
    {
        int overlaps = 0;         // a forward and a backward path met
        int forwardDiagonal = 0;  // good diagonal of the forward search
        int backwardDiagonal = 0; // good diagonal of the backward search
        int forwardCutOff = 0;    // cost cut-off, the forward point taken
        int backwardCutOff = 0;   // cost cut-off, the backward point taken
        int outsideRange = 0;     // split points outside their range (never expected)
        int cutOffCost = 0;       // the cost at which the last cut-off stopped a search

        PATHS& operator+=(const PATHS& other);
        int Heuristic() const { return forwardDiagonal + backwardDiagonal; }
        int CutOff() const { return forwardCutOff + backwardCutOff; }
    };

    // `minimumTooExpensive` other than the default only to make the cut-off reachable on short inputs.
    CReferenceSearch(const std::vector<int>& x, const std::vector<int>& y, bool heuristic,
                     int minimumTooExpensive = kMinimumTooExpensive);

    // Searches the whole of both sequences; `minimal` makes the search exact from the start.
    void Run(bool minimal = false);

    // One flag per element of `x` and `y`: 1 when the element is off the common subsequence found.
    const std::vector<char>& XChanged() const { return m_xChanged; }
    const std::vector<char>& YChanged() const { return m_yChanged; }
    const PATHS& Paths() const { return m_paths; }
    int TooExpensive() const { return m_nTooExpensive; }

    // max(minimumTooExpensive, 2^(k+1)) with k = floor(log4(n)), n = both lengths + 3.
    static int TooExpensiveFor(long long xSize, long long ySize, int minimumTooExpensive);

private:
    struct SPLIT
    {
        int x;
        int y;
        bool loMinimal;
        bool hiMinimal;
    };

    void CompareRange(int xoff, int xlim, int yoff, int ylim, bool minimal);
    SPLIT FindSplit(int xoff, int xlim, int yoff, int ylim, bool minimal);
    bool Equal(long long xi, long long yi) const;

    std::vector<int> m_x;
    std::vector<int> m_y;
    bool m_bHeuristic;
    int m_nTooExpensive;
    std::vector<char> m_xChanged;
    std::vector<char> m_yChanged;
    PATHS m_paths;
};
