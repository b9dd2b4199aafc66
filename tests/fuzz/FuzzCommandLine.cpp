// Command-line parser: any arguments (the input split at NUL bytes) are parsed and resolved; a
// definition built from them writes a command line again. Every argument quoted for a POSIX shell
// must split back into exactly itself, and the generated command line must split and parse.
#include "app/CommandLine.h"
#include "definitions/CommandLineText.h"
#include "definitions/CompareParams.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> argv{"quorvane"};
    std::size_t start = 0;
    while (start <= input.size() && argv.size() < 64)
    {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        argv.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }

    std::string quoted;
    for (std::size_t i = 1; i < argv.size(); ++i)
        quoted += (i > 1 ? " " : "") + CCommandLineText::QuoteText(argv[i], CommandLineQuoting::Posix);
    std::vector<std::string> split = SplitPosixCommandLine(quoted);
    split.insert(split.begin(), "quorvane");
    // An empty argument quotes as '' and must come back as one.
    if (split != argv)
        std::abort();

    COMMAND_LINE_DEFAULTS defaults;
    CCommandLine line;
    line.ParseCommandLine(argv, defaults);
    if (line.m_nPaths < 0 || line.m_nPaths > 2)
        std::abort();
    if (line.m_nCommand != CMD_COMPARE)
        return 0;
    const auto definition = CreateDefinitionFromCommandLine(line);
    if (definition == nullptr)
        return 0;
    const std::string generated = definition->GetCommandLine(false, true);
    std::vector<std::string> again = SplitPosixCommandLine(generated);
    if (again.empty())
        std::abort();
    CCommandLine reparsed;
    reparsed.ParseCommandLine(again, defaults);
    if (reparsed.m_nCommand != CMD_COMPARE)
        std::abort();
    return 0;
}
