// Reads the layer table (cmake/Layers.txt) and every source file of the core, the command line and
// the program, and checks the arrows: an include reaches only the file's own folder and the folders
// it builds on, the table has no cycle, and only ui/ includes Qt.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using LayerTable = std::map<std::string, std::vector<std::string>>;

// Folders that are not layers of the core: they may include any layer.
const std::set<std::string> kFrontEnds = {"cli", "ui"};
// Folders built apart from the core (a library loaded by other programs): they include only
// themselves, and nothing else includes them.
const std::set<std::string> kStandalone = {"shellext"};
// Folders whose sources are not part of the program.
const std::set<std::string> kOutside = {"tests", "bench", "build", "samples", "scripts", "help", "packaging", "cmake"};

LayerTable ParseLayers(std::istream& in)
{
    LayerTable table;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::vector<std::string>& deps = table[line.substr(0, colon)];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string dep; rest >> dep;)
            deps.push_back(dep);
    }
    return table;
}

// The layer a path below the source root belongs to: the longest folder of the table that holds it.
std::string LayerOf(const LayerTable& table, const std::string& path)
{
    std::string best;
    for (const auto& [folder, deps] : table)
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/' &&
            folder.size() > best.size())
            best = folder;
    return best;
}

struct INCLUDE_LINE
{
    std::string file; // below the source root
    int line;
    std::string target; // the quoted include, or the angle-bracket one for system headers
    bool system;
};

std::vector<INCLUDE_LINE> ReadIncludes(const std::string& file, std::istream& in)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<INCLUDE_LINE> includes;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
    {
        std::smatch match;
        if (std::regex_search(text, match, kInclude))
            includes.push_back({file, number, match[2].str(), match[1].str() == "<"});
    }
    return includes;
}

bool IsQtHeader(const std::string& header)
{
    return header.size() > 1 && header[0] == 'Q' && (std::isupper(static_cast<unsigned char>(header[1])) ||
                                                     header.compare(0, 2, "Qt") == 0);
}

// Every include that breaks the table, as "file:line: text".
std::vector<std::string> CheckIncludes(const LayerTable& table, const std::vector<INCLUDE_LINE>& includes)
{
    std::vector<std::string> faults;
    for (const INCLUDE_LINE& include : includes)
    {
        const std::string top = include.file.substr(0, include.file.find('/'));
        const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
        if (include.system)
        {
            if (top != "ui" && IsQtHeader(include.target))
                faults.push_back(where + "Qt header <" + include.target + "> outside ui/");
            continue;
        }
        const std::string targetLayer = LayerOf(table, include.target);
        const std::string targetTop = include.target.substr(0, include.target.find('/'));
        if ((kStandalone.count(top) != 0 || kStandalone.count(targetTop) != 0) && targetTop != top)
        {
            faults.push_back(where + top + "/ includes " + include.target + " across a standalone folder");
            continue;
        }
        if (kFrontEnds.count(top) != 0)
        {
            if (targetTop != top && kFrontEnds.count(targetTop) != 0)
                faults.push_back(where + top + "/ includes " + include.target + " of another front end");
            continue;
        }
        const std::string layer = LayerOf(table, include.file);
        if (layer.empty() || targetLayer == layer)
            continue;
        const std::vector<std::string>& deps = table.at(layer);
        if (targetLayer.empty())
            faults.push_back(where + layer + "/ includes " + include.target + ", which is in no layer");
        else if (std::find(deps.begin(), deps.end(), targetLayer) == deps.end())
            faults.push_back(where + layer + "/ includes " + include.target + " of " + targetLayer +
                             "/, which it does not build on");
    }
    return faults;
}

// A cycle of the table as "a -> b -> a", or "" when there is none; also an unknown folder named.
std::string FindCycle(const LayerTable& table)
{
    std::map<std::string, int> state; // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto it = table.find(folder);
        if (it == table.end())
        {
            for (std::size_t i = 0; i < path.size(); ++i)
                found += (i > 0 ? " -> " : "") + path[i];
            found += " (not a layer)";
            return true;
        }
        for (const std::string& dep : it->second)
        {
            if (state[dep] == 1)
            {
                const auto start = std::find(path.begin(), path.end(), dep);
                for (auto at = start; at != path.end(); ++at)
                    found += *at + " -> ";
                found += dep;
                return true;
            }
            if (state[dep] == 0 && visit(dep))
                return true;
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, deps] : table)
        if (state[folder] == 0 && visit(folder))
            return found;
    return {};
}

class LayersOfTheTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(m_root / "cmake/Layers.txt");
        ASSERT_TRUE(in) << "cannot read cmake/Layers.txt";
        m_table = ParseLayers(in);
        ASSERT_FALSE(m_table.empty());
    }

    // The .h and .cpp files of the program's folders, relative to the source root.
    std::vector<std::string> SourceFiles() const
    {
        std::vector<std::string> files;
        for (const fs::directory_entry& top : fs::directory_iterator(m_root))
        {
            const std::string name = top.path().filename().string();
            if (!top.is_directory() || name[0] == '.' || kOutside.count(name) != 0)
                continue;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path()))
            {
                const std::string ext = entry.path().extension().string();
                if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                    files.push_back(fs::relative(entry.path(), m_root).generic_string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    const fs::path m_root = QUORVANE_SOURCE_DIR;
    LayerTable m_table;
};

TEST_F(LayersOfTheTree, EveryIncludeGoesToTheFolderItselfOrWhatItBuildsOn)
{
    std::vector<INCLUDE_LINE> includes;
    for (const std::string& file : SourceFiles())
    {
        std::ifstream in(m_root / file);
        const std::vector<INCLUDE_LINE> found = ReadIncludes(file, in);
        includes.insert(includes.end(), found.begin(), found.end());
    }
    EXPECT_GT(includes.size(), 500u) << "the tree was not found at " << m_root;
    const std::vector<std::string> faults = CheckIncludes(m_table, includes);
    std::string listing;
    for (const std::string& fault : faults)
        listing += fault + "\n";
    EXPECT_TRUE(faults.empty()) << listing;
}

TEST_F(LayersOfTheTree, TheTableHasNoCycle)
{
    EXPECT_EQ(FindCycle(m_table), "");
}

TEST_F(LayersOfTheTree, EveryFolderWithSourcesIsALayerOrAFrontEnd)
{
    for (const std::string& file : SourceFiles())
    {
        const std::string top = file.substr(0, file.find('/'));
        EXPECT_TRUE(kFrontEnds.count(top) != 0 || kStandalone.count(top) != 0 || !LayerOf(m_table, file).empty())
            << file << " is in no layer of cmake/Layers.txt";
    }
}

// The checks themselves, on a small table where the faults are known.
TEST(LayerChecks, FindTheFaultsOfASmallTree)
{
    std::istringstream text("# comment\nbase:\nmid: base\nmid/inner: base\ntop: base mid\n");
    const LayerTable table = ParseLayers(text);
    ASSERT_EQ(table.size(), 4u);

    const std::vector<INCLUDE_LINE> includes = {
        {"top/A.cpp", 1, "mid/B.h", false},         // allowed
        {"mid/B.cpp", 2, "top/A.h", false},         // up
        {"mid/B.cpp", 3, "mid/inner/C.h", false},   // a nested layer is not the folder itself
        {"mid/inner/C.cpp", 4, "base/D.h", false},  // allowed
        {"base/D.cpp", 5, "QString", true},         // Qt below ui
        {"ui/W.cpp", 6, "QWidget", true},           // Qt in ui
        {"cli/M.cpp", 7, "ui/W.h", false},          // a front end into another
        {"base/D.cpp", 8, "nowhere/E.h", false},    // no layer
        {"top/A.cpp", 9, "vector", true},           // a standard header
        {"shellext/S.cpp", 10, "base/D.h", false},  // a standalone folder into the core
        {"ui/W.cpp", 11, "shellext/S.h", false},    // and a front end into it
        {"shellext/S.cpp", 12, "shellext/S.h", false}, // its own folder
    };
    const std::vector<std::string> faults = CheckIncludes(table, includes);
    ASSERT_EQ(faults.size(), 7u);
    EXPECT_NE(faults[0].find("mid/B.cpp:2:"), std::string::npos);
    EXPECT_NE(faults[1].find("mid/B.cpp:3:"), std::string::npos);
    EXPECT_NE(faults[2].find("base/D.cpp:5: Qt"), std::string::npos);
    EXPECT_NE(faults[3].find("cli/M.cpp:7:"), std::string::npos);
    EXPECT_NE(faults[4].find("in no layer"), std::string::npos);
    EXPECT_NE(faults[5].find("shellext/S.cpp:10:"), std::string::npos);
    EXPECT_NE(faults[6].find("ui/W.cpp:11:"), std::string::npos);

    EXPECT_EQ(FindCycle(table), "");
    std::istringstream cyclic("a: b\nb: c\nc: a\n");
    EXPECT_EQ(FindCycle(ParseLayers(cyclic)), "a -> b -> c -> a");
    std::istringstream unknown("a: z\n");
    EXPECT_EQ(FindCycle(ParseLayers(unknown)), "a -> z (not a layer)");
}

} // namespace
