/*
 * Maps a project type's IDE name and lowered file extension to a new reader. A fixed table pairs
 * each (IDE, extension) with a factory, and CreateReaderFor walks the table in order and calls the
 * factory of the first row that matches exactly. Some extensions appear under several IDEs
 * (".mak", ".bpg"), so the IDE name is what picks the reader.
 */
#include "projectcompare/readers/ProjectReaders.h"

#include "projectcompare/readers/BorlandProjects.h"
#include "projectcompare/readers/VBProjects.h"
#include "projectcompare/readers/VCProjects.h"
#include "projectcompare/readers/VJProject.h"
#include "projectcompare/readers/VSProjects.h"

#include <functional>

namespace
{

// One table row; the factory makes a new reader on each call, and the caller owns it.
struct READER_OF
{
    std::string_view ideName;
    std::string_view extension;
    std::function<std::unique_ptr<CProject>()> create;
};

template <class T>
std::unique_ptr<CProject> Make()
{
    return std::make_unique<T>();
}

// Rows match on both fields, so ".mak" under "Visual Basic" gives a CVBProjectMak and under
// "Visual C++" a CVCProjectMak; ".bpr" and ".bpk" share one reader class.
const READER_OF kReaders[] = {
    {"Visual Studio", ".sln", Make<CVSProjectSln>},
    {"Visual Studio", ".vcproj", Make<CVSProjectVcproj>},
    {"Visual Studio", ".csproj", Make<CVSProjectCsproj>},
    {"Visual Studio", ".vbproj", Make<CVSProjectVbproj>},
    {"Visual Studio", ".vjsproj", Make<CVSProjectVjsproj>},
    {"Visual C++", ".dsw", Make<CVCProjectDsw>},
    {"Visual C++", ".dsp", Make<CVCProjectDsp>},
    {"Visual C++", ".mak", Make<CVCProjectMak>},
    {"eMbedded Visual C++", ".vcw", Make<CEVCProjectVcw>},
    {"eMbedded Visual C++", ".vcp", Make<CEVCProjectVcp>},
    {"Visual Basic", ".vbg", Make<CVBProjectVbg>},
    {"Visual Basic", ".vbp", Make<CVBProjectVbp>},
    {"Visual Basic", ".mak", Make<CVBProjectMak>},
    {"Delphi", ".bpg", Make<CBDProjectBpg>},
    {"Delphi", ".dpr", Make<CBDProjectDpr>},
    {"Delphi", ".dpk", Make<CBDProjectDpk>},
    {"C++Builder", ".bpg", Make<CBCProjectBpg>},
    {"C++Builder", ".bpr", Make<CBCProjectBpr>},
    {"C++Builder", ".bpk", Make<CBCProjectBpr>},
    {"Visual J++", ".vjp", Make<CVJProjectVjp>},
};

} // namespace

std::unique_ptr<CProject> CreateReaderFor(std::string_view ideName, std::string_view extension)
{
    // Both strings are compared exactly and with case, so the extension must already be lowered
    // (".BPR" finds nothing), and an unknown pair returns null.
    for (const READER_OF& reader : kReaders)
        if (reader.ideName == ideName && reader.extension == extension)
            return reader.create();
    return nullptr;
}
