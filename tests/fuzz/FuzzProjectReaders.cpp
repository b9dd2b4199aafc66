// Project readers: any bytes are read as a file of every supported kind. Whatever a reader lists is
// a full path below the file system's root (readers resolve against the project's folder), and a
// reader that fails lists nothing.
#include "projectcompare/ProjectFactory.h"
#include "projectcompare/readers/ProjectReaders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

class CCheckingSink : public IProjectSink
{
public:
    void AddListedFile(const std::string& path) override { Check(path); }
    void AddProject(const std::string& path) override { Check(path); }
    int m_nCount = 0;

private:
    void Check(const std::string& path)
    {
        ++m_nCount;
        if (path.empty() || path[0] != '/')
            std::abort();
    }
};

struct READER
{
    const char* ide;
    const char* extension;
};

constexpr READER kReaders[] = {
    {"Visual Studio", ".sln"},   {"Visual Studio", ".vcproj"}, {"Visual Studio", ".csproj"},
    {"Visual Studio", ".vbproj"}, {"Visual C++", ".dsw"},       {"Visual C++", ".dsp"},
    {"Visual C++", ".mak"},      {"eMbedded Visual C++", ".vcw"}, {"Visual Basic", ".vbg"},
    {"Visual Basic", ".vbp"},    {"Visual Basic", ".mak"},     {"Delphi", ".bpg"},
    {"Delphi", ".dpr"},          {"Delphi", ".dpk"},           {"C++Builder", ".bpr"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = [] {
        char name[] = "/tmp/quorvane-fuzz-projects-XXXXXX";
        if (mkdtemp(name) == nullptr)
            std::abort();
        return std::string(name);
    }();
    for (const READER& entry : kReaders)
    {
        const std::string path = folder + "/p" + entry.extension;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
            std::abort();
        std::unique_ptr<CProject> reader = CreateReaderFor(entry.ide, entry.extension);
        if (reader == nullptr)
            std::abort();
        CCheckingSink sink;
        if (reader->Read(path, sink) != 0 && sink.m_nCount != 0)
            std::abort();
    }
    return 0;
}
