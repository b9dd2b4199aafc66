#include "textcompare/ShortestEditScript.h"

#include "textcompare/ChangeSlider.h"
#include "textcompare/LineDiscarder.h"
#include "textcompare/LineEquivalence.h"
#include "textcompare/ReferenceSearch.h"
#include "textcompare/TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The engine's search against the plain statement of the same search in ReferenceSearch: for the
// same class sequences both must mark exactly the same elements as changed, before any sliding, on
// the exact paths (a forward and a backward path meet) and on the heuristic ones alike (the good
// diagonal and the cost cut-off). The flags are compared rather than the split points because the
// engine keeps its split points to itself; the inputs are chosen so that the split points show in
// the flags. The reference counts which path each split took, so the tests can show that the hard
// inputs really reach the heuristics.

namespace
{

using Sequence = std::vector<int>;

struct FLAGS
{
    std::vector<char> x;
    std::vector<char> y;
};

FLAGS EngineFlags(const Sequence& x, const Sequence& y, bool heuristic, int minimumTooExpensive)
{
    FLAGS flags{std::vector<char>(x.size(), 0), std::vector<char>(y.size(), 0)};
    Sequence xIndex(x.size());
    Sequence yIndex(y.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        xIndex[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < y.size(); ++i)
        yIndex[i] = static_cast<int>(i);
    CShortestEditScript(x, y, heuristic, minimumTooExpensive).Run(flags.x, xIndex, flags.y, yIndex);
    return flags;
}

// Where two flag arrays first disagree, or "" when they agree.
std::string Disagreement(const char* side, const std::vector<char>& engine,
                         const std::vector<char>& reference)
{
    if (engine.size() != reference.size())
        return std::string(side) + ": sizes " + std::to_string(engine.size()) + " and " +
               std::to_string(reference.size());
    const auto at = std::mismatch(engine.begin(), engine.end(), reference.begin());
    if (at.first == engine.end())
        return "";
    const auto index = at.first - engine.begin();
    return std::string(side) + "[" + std::to_string(index) + "]: engine " + std::to_string(int(*at.first)) +
           ", reference " + std::to_string(int(*at.second)) + " (engine marks " +
           std::to_string(std::count(engine.begin(), engine.end(), 1)) + ", reference " +
           std::to_string(std::count(reference.begin(), reference.end(), 1)) + ")";
}

// The elements left unmarked must be a common subsequence: the script is a valid one.
bool UnmarkedAreCommon(const Sequence& x, const std::vector<char>& xChanged, const Sequence& y,
                       const std::vector<char>& yChanged)
{
    Sequence keptX;
    Sequence keptY;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!xChanged[i])
            keptX.push_back(x[i]);
    for (std::size_t i = 0; i < y.size(); ++i)
        if (!yChanged[i])
            keptY.push_back(y[i]);
    return keptX == keptY;
}

int MarkedCount(const FLAGS& flags)
{
    return static_cast<int>(std::count(flags.x.begin(), flags.x.end(), 1) +
                            std::count(flags.y.begin(), flags.y.end(), 1));
}

// The length of a longest common subsequence, by the textbook table, for short inputs.
int LongestCommonLength(const Sequence& x, const Sequence& y)
{
    std::vector<int> row(y.size() + 1, 0);
    for (const int a : x)
    {
        int diagonal = 0;
        for (std::size_t j = 0; j < y.size(); ++j)
        {
            const int above = row[j + 1];
            row[j + 1] = a == y[j] ? diagonal + 1 : std::max(row[j], above);
            diagonal = above;
        }
    }
    return row[y.size()];
}

struct VARIANT
{
    const char* name;
    bool heuristic;
    int minimumTooExpensive;
};

// As the comparison runs it (heuristic on, cut-off at 256 or more), without the good diagonal, and
// with the cut-off forced low so that short inputs reach it too (the square-root rule then decides).
constexpr VARIANT kVariants[] = {
    {"as used", true, CReferenceSearch::kMinimumTooExpensive},
    {"no good diagonal", false, CReferenceSearch::kMinimumTooExpensive},
    {"cut-off from the size", true, 1},
    {"cut-off at 16", true, 16},
};

// Runs both on one input and reports any disagreement; returns the reference's paths.
CReferenceSearch::PATHS Check(const Sequence& x, const Sequence& y, const VARIANT& variant,
                              const std::string& what)
{
    CReferenceSearch reference(x, y, variant.heuristic, variant.minimumTooExpensive);
    reference.Run();
    const FLAGS engine = EngineFlags(x, y, variant.heuristic, variant.minimumTooExpensive);
    const std::string where = what + ", " + variant.name + " (sizes " + std::to_string(x.size()) + ", " +
                              std::to_string(y.size()) + ")";
    EXPECT_EQ(Disagreement("x", engine.x, reference.XChanged()), "") << where;
    EXPECT_EQ(Disagreement("y", engine.y, reference.YChanged()), "") << where;
    EXPECT_TRUE(UnmarkedAreCommon(x, reference.XChanged(), y, reference.YChanged())) << where;
    EXPECT_EQ(reference.Paths().outsideRange, 0) << where;
    return reference.Paths();
}

// What a set of cases exercised: how many took each heuristic path at least once, and the paths of
// all their splits. Recorded with the test's result (its XML output).
struct TALLY
{
    int cases = 0;
    int withGoodDiagonal = 0;
    int withCutOff = 0;
    CReferenceSearch::PATHS paths;

    void Add(const CReferenceSearch::PATHS& p)
    {
        ++cases;
        withGoodDiagonal += p.Heuristic() > 0 ? 1 : 0;
        withCutOff += p.CutOff() > 0 ? 1 : 0;
        paths += p;
    }
    void Record() const
    {
        testing::Test::RecordProperty("cases", cases);
        testing::Test::RecordProperty("casesWithGoodDiagonal", withGoodDiagonal);
        testing::Test::RecordProperty("casesWithCutOff", withCutOff);
        testing::Test::RecordProperty("forwardDiagonals", paths.forwardDiagonal);
        testing::Test::RecordProperty("backwardDiagonals", paths.backwardDiagonal);
        testing::Test::RecordProperty("forwardCutOffs", paths.forwardCutOff);
        testing::Test::RecordProperty("backwardCutOffs", paths.backwardCutOff);
    }
};

Sequence Random(std::mt19937& rng, int size, int alphabet)
{
    Sequence s(static_cast<std::size_t>(size));
    for (int& v : s)
        v = static_cast<int>(rng() % static_cast<unsigned>(alphabet));
    return s;
}

// A copy of `x` with about one edit in `spacing` elements: replaced, deleted, inserted, or a short
// block copied from elsewhere (moved text), new values drawn from [alphabet, 2 * alphabet).
Sequence Edited(std::mt19937& rng, const Sequence& x, int spacing, int alphabet)
{
    Sequence y;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        if (rng() % static_cast<unsigned>(spacing) != 0)
        {
            y.push_back(x[i]);
            continue;
        }
        switch (rng() % 4)
        {
        case 0:
            y.push_back(alphabet + static_cast<int>(rng() % static_cast<unsigned>(alphabet)));
            break;
        case 1:
            break;
        case 2:
            y.push_back(alphabet + static_cast<int>(rng() % static_cast<unsigned>(alphabet)));
            y.push_back(x[i]);
            break;
        default:
        {
            const std::size_t from = rng() % x.size();
            const std::size_t length = std::min<std::size_t>(1 + rng() % 5, x.size() - from);
            y.insert(y.end(), x.begin() + static_cast<long>(from),
                     x.begin() + static_cast<long>(from + length));
            break;
        }
        }
    }
    return y;
}

// Distinct values 0..size-1: every line of the original text unique.
Sequence Ascending(int size, int first = 0)
{
    Sequence s(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        s[static_cast<std::size_t>(i)] = first + i;
    return s;
}

Sequence Joined(Sequence a, const Sequence& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ReferenceSearch, CutOffCostGrowsWithTheSquareRootOfTheInput)
{
    struct CASE
    {
        long long xSize;
        long long ySize;
        int minimum;
        int expected;
    };
    const CASE cases[] = {
        {0, 0, 1, 2},                  // n = 3: 4^0 <= n < 4^1
        {1, 0, 1, 4},                  // n = 4
        {6, 6, 1, 4},                  // n = 15
        {7, 6, 1, 8},                  // n = 16
        {0, 0, 256, 256},              // the floor
        {32766, 32766, 256, 256},      // n = 65535 < 4^8
        {32767, 32766, 256, 512},      // n = 65536 = 4^8
        {1 << 20, 1 << 20, 256, 2048}, // n just above 4^10
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CReferenceSearch::TooExpensiveFor(c.xSize, c.ySize, c.minimum), c.expected)
            << c.xSize << " + " << c.ySize;
}

TEST(SearchAgainstReference, EdgeCases)
{
    struct CASE
    {
        const char* name;
        Sequence x;
        Sequence y;
        std::vector<char> xChanged;
        std::vector<char> yChanged;
    };
    const CASE cases[] = {
        {"both empty", {}, {}, {}, {}},
        {"left empty", {}, {1, 2, 3}, {}, {1, 1, 1}},
        {"right empty", {1, 2}, {}, {1, 1}, {}},
        {"identical", {1, 2, 3, 1}, {1, 2, 3, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"nothing in common", {1, 2}, {3, 4, 5}, {1, 1}, {1, 1, 1}},
        {"one replaced", {1, 2, 3}, {1, 9, 3}, {0, 1, 0}, {0, 1, 0}},
        {"one inserted", {1, 3}, {1, 2, 3}, {0, 0}, {0, 1, 0}},
        // Equal values on both sides: which copy stays is decided by the order of the scans.
        {"repeated values", {1, 1, 2}, {2, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"swapped pair", {1, 2}, {2, 1}, {1, 0}, {0, 1}},
    };
    for (const CASE& c : cases)
    {
        for (const VARIANT& variant : kVariants)
        {
            Check(c.x, c.y, variant, c.name);
            const FLAGS engine = EngineFlags(c.x, c.y, variant.heuristic, variant.minimumTooExpensive);
            EXPECT_EQ(engine.x, c.xChanged) << c.name << ", " << variant.name;
            EXPECT_EQ(engine.y, c.yChanged) << c.name << ", " << variant.name;
        }
    }
}

TEST(SearchAgainstReference, ShortInputsAreMinimal)
{
    // Below the cut-off cost nothing but meeting paths splits a range, so both must find a shortest
    // script: as many marks as the textbook table says.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 400; ++round)
    {
        const int alphabet = 1 + round % 6;
        const Sequence x = Random(rng, static_cast<int>(rng() % 30), alphabet);
        const Sequence y = round % 2 ? Random(rng, static_cast<int>(rng() % 30), alphabet)
                                     : (x.empty() ? x : Edited(rng, x, 3, alphabet));
        const int shortest = static_cast<int>(x.size() + y.size()) - 2 * LongestCommonLength(x, y);
        CReferenceSearch reference(x, y, true);
        reference.Run();
        EXPECT_EQ(reference.Paths().Heuristic() + reference.Paths().CutOff(), 0);
        const FLAGS found{reference.XChanged(), reference.YChanged()};
        EXPECT_EQ(MarkedCount(found), shortest) << "round " << round;
        EXPECT_EQ(MarkedCount(EngineFlags(x, y, true, CReferenceSearch::kMinimumTooExpensive)), shortest)
            << "round " << round;
    }
}

TEST(SearchAgainstReference, RandomCorpusAgrees)
{
    struct SHAPE
    {
        const char* name;
        int cases;
        int maxSize;
        int alphabet;
        int editSpacing; // 0: the two sides are drawn independently
    };
    // Small alphabets force many equal lines and so many equally short scripts to choose among.
    const SHAPE shapes[] = {
        {"tiny, two values", 300, 8, 2, 0},    {"short, three values", 300, 40, 3, 0},
        {"short, edited", 300, 60, 5, 3},      {"medium, four values", 60, 300, 4, 0},
        {"medium, edited", 60, 500, 50, 8},    {"long, edited", 6, 3000, 400, 6},
        {"long, unrelated", 4, 1500, 1000, 0},
    };
    std::mt19937 rng(977);
    TALLY tally;
    for (const SHAPE& shape : shapes)
    {
        for (int k = 0; k < shape.cases; ++k)
        {
            const Sequence x = Random(rng, static_cast<int>(rng() % (shape.maxSize + 1)), shape.alphabet);
            const Sequence y =
                shape.editSpacing == 0 || x.empty()
                    ? Random(rng, static_cast<int>(rng() % (shape.maxSize + 1)), shape.alphabet)
                    : Edited(rng, x, shape.editSpacing, shape.alphabet);
            for (const VARIANT& variant : kVariants)
            {
                tally.Add(Check(x, y, variant, std::string(shape.name) + " #" + std::to_string(k)));
                if (HasFailure())
                    return;
            }
        }
    }
    tally.Record();
    // The forced low cut-offs must have taken both of its branches.
    EXPECT_GT(tally.paths.forwardCutOff, 0);
    EXPECT_GT(tally.paths.backwardCutOff, 0);
}

struct HARD_CASE
{
    const char* name;
    std::function<void(std::mt19937&, Sequence&, Sequence&)> make;
    // The paths this input is built to reach under the search as used.
    std::function<bool(const CReferenceSearch::PATHS&)> reaches;
};

// Inputs long and different enough for the search to cost more than the heuristics allow.
const std::vector<HARD_CASE>& HardCases()
{
    static const std::vector<HARD_CASE> cases = {
        {"sparse changes in a long text",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             x = Ascending(24000);
             y = Edited(rng, x, 40, 24000);
         },
         [](const CReferenceSearch::PATHS& p) { return p.forwardDiagonal > 0; }},
        {"unrelated start, then sparse changes",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             const Sequence tail = Ascending(20000, 100000);
             x = Joined(Random(rng, 1500, 50000), tail);
             y = Joined(Random(rng, 1500, 50000), Edited(rng, tail, 40, 200000));
         },
         [](const CReferenceSearch::PATHS& p) { return p.backwardDiagonal > 0; }},
        {"sparse changes, then an unrelated end",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             const Sequence head = Ascending(20000, 100000);
             x = Joined(head, Random(rng, 1500, 50000));
             y = Joined(Edited(rng, head, 40, 200000), Random(rng, 1500, 50000));
         },
         [](const CReferenceSearch::PATHS& p) { return p.forwardDiagonal > 0; }},
        {"unrelated texts",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             x = Random(rng, 3000, 2000);
             y = Random(rng, 3000, 2000);
         },
         [](const CReferenceSearch::PATHS& p) { return p.forwardCutOff > 0 && p.backwardCutOff > 0; }},
        {"unrelated texts of unequal length",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             x = Random(rng, 1000, 3000);
             y = Random(rng, 4000, 3000);
         },
         [](const CReferenceSearch::PATHS& p) { return p.CutOff() > 0; }},
        {"four values, long",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             x = Random(rng, 4000, 4);
             y = Random(rng, 4000, 4);
         },
         [](const CReferenceSearch::PATHS& p) { return p.CutOff() > 0; }},
        // Only the unrelated middle takes part in the search, but the cut-off cost follows the size
        // of the whole input: 512 from 4^8 elements on.
        {"one unrelated block in a long text",
         [](std::mt19937& rng, Sequence& x, Sequence& y)
         {
             const Sequence shared = Ascending(32000, 100000);
             const auto middle = shared.begin() + 16000;
             x = Joined(Joined(Sequence(shared.begin(), middle), Random(rng, 1500, 50000)),
                        Sequence(middle, shared.end()));
             y = Joined(Joined(Sequence(shared.begin(), middle), Random(rng, 1500, 50000)),
                        Sequence(middle, shared.end()));
         },
         [](const CReferenceSearch::PATHS& p) { return p.CutOff() > 0 && p.cutOffCost == 512; }},
    };
    return cases;
}

TEST(SearchAgainstReference, HardInputsTakeTheHeuristicPathsAlike)
{
    std::mt19937 rng(4242);
    TALLY tally;
    int changedByGoodDiagonal = 0;
    int changedByCutOff = 0;
    for (const HARD_CASE& hard : HardCases())
    {
        Sequence x;
        Sequence y;
        hard.make(rng, x, y);
        const CReferenceSearch::PATHS paths = Check(x, y, kVariants[0], hard.name);
        EXPECT_TRUE(hard.reaches(paths))
            << hard.name << ": good diagonals " << paths.forwardDiagonal << "/" << paths.backwardDiagonal
            << ", cut-offs " << paths.forwardCutOff << "/" << paths.backwardCutOff;
        tally.Add(paths);
        tally.Add(Check(x, y, kVariants[1], hard.name));
        if (HasFailure())
            return;

        // The heuristics must change the script on some of these inputs, or agreeing would not show
        // that the engine takes them.
        const FLAGS used = EngineFlags(x, y, true, CReferenceSearch::kMinimumTooExpensive);
        const FLAGS withoutDiagonal = EngineFlags(x, y, false, CReferenceSearch::kMinimumTooExpensive);
        if (used.x != withoutDiagonal.x || used.y != withoutDiagonal.y)
            ++changedByGoodDiagonal;
        const FLAGS exact = EngineFlags(x, y, false, std::numeric_limits<int>::max());
        if (withoutDiagonal.x != exact.x || withoutDiagonal.y != exact.y)
            ++changedByCutOff;
    }
    tally.Record();
    RecordProperty("changedByGoodDiagonal", changedByGoodDiagonal);
    RecordProperty("changedByCutOff", changedByCutOff);
    EXPECT_GT(changedByGoodDiagonal, 0);
    EXPECT_GT(changedByCutOff, 0);
}

// Two texts of distinct lines that differ every `spacing` to `spacing` + 6 lines: by a changed,
// added or removed line, or, one time in `duplicateEvery`, by a block of 21 to 40 lines that one side
// holds twice in a row.
void WithDuplicatedBlocks(std::mt19937& rng, int size, int spacing, int duplicateEvery, Sequence& x,
                          Sequence& y)
{
    x.clear();
    y.clear();
    int next = 0;
    while (static_cast<int>(x.size()) < size)
    {
        const int same = spacing + static_cast<int>(rng() % 7);
        for (int k = 0; k < same; ++k, ++next)
        {
            x.push_back(next);
            y.push_back(next);
        }
        if (rng() % static_cast<unsigned>(duplicateEvery) == 0)
        {
            const Sequence block = Ascending(21 + static_cast<int>(rng() % 20), next);
            next += static_cast<int>(block.size());
            Sequence& twice = rng() % 2 ? x : y;
            x.insert(x.end(), block.begin(), block.end());
            y.insert(y.end(), block.begin(), block.end());
            twice.insert(twice.end(), block.begin(), block.end());
            continue;
        }
        switch (rng() % 3)
        {
        case 0:
            x.push_back(next++);
            y.push_back(next++);
            break;
        case 1:
            y.push_back(next++);
            break;
        default:
            x.push_back(next++);
            break;
        }
    }
}

TEST(SearchAgainstReference, DuplicatedBlocksShowWhichGoodDiagonalWins)
{
    // A block held twice in a row can be matched by either copy at the same cost, so where the
    // search splits around it shows in the script; and with changes some 20 lines apart the diagonals'
    // progress stays near the bound a good diagonal must beat. The script thus shows which diagonal
    // qualified: the progress bound, its distance term and the choice among several.
    std::mt19937 rng(5);
    TALLY tally;
    for (int k = 0; k < 20; ++k)
    {
        Sequence x;
        Sequence y;
        WithDuplicatedBlocks(rng, 10000, 20, 8 + k % 5, x, y);
        tally.Add(Check(x, y, kVariants[0], "duplicated blocks #" + std::to_string(k)));
        if (HasFailure())
            return;
    }
    tally.Record();
    EXPECT_GT(tally.withGoodDiagonal, tally.cases / 2);
}

// One line per value; a first and a last line of each side's own, so that no identical ends are cut
// off and the comparison matches every line.
std::string TextOf(const Sequence& values, const char* side)
{
    std::string text = std::string("first of ") + side + "\n";
    for (const int v : values)
        text += "line " + std::to_string(v) + "\n";
    return text + "last of " + side + "\n";
}

struct SPAN
{
    int leftFirst;
    int leftCount;
    int rightFirst;
    int rightCount;
    bool operator==(const SPAN&) const = default;
};

void PrintTo(const SPAN& s, std::ostream* os)
{
    *os << "{L " << s.leftFirst << "+" << s.leftCount << ", R " << s.rightFirst << "+" << s.rightCount << "}";
}

// The groups of changed lines at the same place on both sides (flags with a sentinel at each end).
std::vector<SPAN> Spans(const std::vector<char> (&changed)[2])
{
    std::vector<SPAN> spans;
    const int count0 = static_cast<int>(changed[0].size()) - 2;
    const int count1 = static_cast<int>(changed[1].size()) - 2;
    int i0 = 0;
    int i1 = 0;
    while (i0 < count0 || i1 < count1)
    {
        SPAN span{i0, 0, i1, 0};
        while (changed[0][static_cast<std::size_t>(i0 + 1)])
            ++i0, ++span.leftCount;
        while (changed[1][static_cast<std::size_t>(i1 + 1)])
            ++i1, ++span.rightCount;
        if (span.leftCount + span.rightCount > 0)
            spans.push_back(span);
        ++i0;
        ++i1;
    }
    return spans;
}

// Runs the steps of the line comparison up to the search by hand, the search once by the engine and
// once by the reference, and checks that the comparison's sections are those the reference's marks
// give after sliding. Returns the reference's paths.
CReferenceSearch::PATHS CheckPipeline(const std::string& left, const std::string& right,
                                      const std::string& what)
{
    MATCH_LINES lines[2];
    lines[0].m_text = left;
    lines[1].m_text = right;
    std::vector<int> classes[2];
    int classCount = 0;
    AssignLineClasses(lines[0], lines[1], LINE_RULES{}, classes[0], classes[1], classCount);
    std::vector<char> discarded[2] = {std::vector<char>(classes[0].size(), 0),
                                      std::vector<char>(classes[1].size(), 0)};
    UNDISCARDED_LINES undiscarded[2];
    DiscardConfusingLines(classes, classCount, false, undiscarded, discarded);

    std::vector<char> engine[2] = {discarded[0], discarded[1]};
    CShortestEditScript(undiscarded[0].m_classes, undiscarded[1].m_classes, true,
                        CReferenceSearch::kMinimumTooExpensive)
        .Run(engine[0], undiscarded[0].m_realIndex, engine[1], undiscarded[1].m_realIndex);
    CReferenceSearch reference(undiscarded[0].m_classes, undiscarded[1].m_classes, true);
    reference.Run();
    std::vector<char> expected[2] = {discarded[0], discarded[1]};
    for (std::size_t i = 0; i < undiscarded[0].m_realIndex.size(); ++i)
        if (reference.XChanged()[i])
            expected[0][static_cast<std::size_t>(undiscarded[0].m_realIndex[i])] = 1;
    for (std::size_t i = 0; i < undiscarded[1].m_realIndex.size(); ++i)
        if (reference.YChanged()[i])
            expected[1][static_cast<std::size_t>(undiscarded[1].m_realIndex[i])] = 1;
    EXPECT_EQ(Disagreement("left", engine[0], expected[0]), "") << what;
    EXPECT_EQ(Disagreement("right", engine[1], expected[1]), "") << what;

    std::vector<char> slid[2];
    for (int s = 0; s < 2; ++s)
    {
        slid[s].assign(expected[s].size() + 2, 0);
        std::copy(expected[s].begin(), expected[s].end(), slid[s].begin() + 1);
    }
    SlideChanges(slid, classes);
    CTextSectionList sections;
    int binary = 0;
    CTextCompare().Compare({left, right}, binary, sections);
    std::vector<SPAN> actual;
    for (const CTextSection& s : sections.Sections())
        actual.push_back({s.nLeftFirst, s.LeftCount(), s.nRightFirst, s.RightCount()});
    EXPECT_EQ(actual, Spans(slid)) << what;
    return reference.Paths();
}

TEST(SearchAgainstReference, LineComparisonDrivesTheSearchAsWritten)
{
    // The steps before the search (classes, discarding) and after it (sliding) are shared; what is
    // checked is the search between them and how the comparison sets it up.
    std::mt19937 rng(31337);
    TALLY tally;
    for (int round = 0; round < 150; ++round)
    {
        const int alphabet = 2 + round % 9;
        const Sequence x = Random(rng, static_cast<int>(rng() % 200), alphabet);
        const Sequence y = round % 3 == 0 || x.empty() ? Random(rng, static_cast<int>(rng() % 200), alphabet)
                                                       : Edited(rng, x, 4, alphabet);
        tally.Add(CheckPipeline(TextOf(x, "left"), TextOf(y, "right"), "round " + std::to_string(round)));
        if (HasFailure())
            return;
    }
    // Long texts whose changed lines all occur on the other side too, so that discarding leaves the
    // search its work: moved lines, and lines repeated throughout.
    struct LONG_CASE
    {
        const char* name;
        std::function<void(std::mt19937&, Sequence&, Sequence&)> make;
    };
    const LONG_CASE longCases[] = {
        {"moved lines",
         [](std::mt19937& r, Sequence& x, Sequence& y)
         {
             x = Ascending(24000);
             y = Edited(r, x, 40, 12000);
         }},
        {"shuffled start, then moved lines",
         [](std::mt19937& r, Sequence& x, Sequence& y)
         {
             x = Joined(Random(r, 1500, 20000), Ascending(20000));
             y = Joined(Random(r, 1500, 20000), Edited(r, Ascending(20000), 40, 10000));
         }},
        {"repeated lines",
         [](std::mt19937& r, Sequence& x, Sequence& y)
         {
             x = Random(r, 20000, 3000);
             y = Edited(r, x, 3, 1500);
         }},
    };
    int heuristicCases = 0;
    for (const LONG_CASE& c : longCases)
    {
        Sequence x;
        Sequence y;
        c.make(rng, x, y);
        const CReferenceSearch::PATHS paths = CheckPipeline(TextOf(x, "left"), TextOf(y, "right"), c.name);
        heuristicCases += paths.Heuristic() + paths.CutOff() > 0 ? 1 : 0;
        tally.Add(paths);
        if (HasFailure())
            return;
    }
    tally.Record();
    EXPECT_EQ(heuristicCases, static_cast<int>(std::size(longCases)));
}

} // namespace
