/*
 * Runs the command-line binary comparison. Each named side is first checked to be a regular file
 * that can be opened for reading. The definition is then copied with every side forced read-only
 * and opened as a comparison document. The document's status, both sizes and each differing range
 * are printed as text lines or JSON objects. The exit status is 0 when identical, 1 when
 * different, and 2 after a problem has been reported.
 */
#include "cli/BinaryComparisonOutput.h"

#include "cli/Commands.h"
#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"

#include "app/VandrelApp.h"
#include "binarycompare/BinaryCompareDoc.h"
#include "definitions/CompareParamsFactory.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Any range class other than left-only or right-only prints as "different".
const char* KindWord(int kind)
{
    switch (kind)
    {
    case BYTE_LEFT_ONLY:
        return "leftOnly";
    case BYTE_RIGHT_ONLY:
        return "rightOnly";
    default:
        return "different";
    }
}

// A side that cannot be read as a file is trouble said in one line, before anything is opened: a
// FIFO or a device would otherwise block or never end.
bool CheckSide(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
    {
        ReportProblem(path, std::strerror(errno));
        return false;
    }
    if (S_ISDIR(st.st_mode))
    {
        ReportProblem(path, "is a folder, not a file (compare /t:folder compares folders)");
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        ReportProblem(path, "is not a regular file: a FIFO, device or socket cannot be compared");
        return false;
    }
    // O_NONBLOCK keeps this trial open from waiting, and the descriptor is closed at once, because
    // only whether the file opens for reading matters here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        ReportProblem(path, std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

int RunBinaryComparison(CVandrelApp& app, const CCompareParams& definition, bool json, std::FILE* out)
{
    // A side with an empty path is skipped. Any other side that fails the check ends the run with
    // 2 before a document is opened.
    for (const COMPARE_OBJECT& side : definition.m_objects)
        if (!side.m_strPath.empty() && !CheckSide(side.m_strPath))
            return 2;
    // Nothing is edited here: both sides open read-only, without a word about it.
    const std::unique_ptr<CCompareParams> readOnly = CreateCompareParams(definition.m_nType);
    readOnly->CopyFrom(definition);
    // The caller's definition stays untouched; only the copy gets OBJECT_READONLY on its sides.
    for (COMPARE_OBJECT& side : readOnly->m_objects)
        side.m_dwFlags |= OBJECT_READONLY;
    auto* document = dynamic_cast<CBinaryCompareDoc*>(app.OpenComparison(*readOnly));
    if (document == nullptr)
        return 2; // the document has said why
    const int status = static_cast<int>(document->GetContext().GetStatus());
    // Any status other than identical or different is reported as a read that did not reach the
    // end.
    if (status != RESULT_IDENTICAL && status != RESULT_DIFFERENT)
    {
        ReportProblem("compare", "the files could not be read to the end");
        return 2;
    }
    // Indexes 0 and 1 require a definition with at least two sides.
    const std::string& left = definition.m_objects[0].m_strPath;
    const std::string& right = definition.m_objects[1].m_strPath;
    const auto leftSize = static_cast<std::int64_t>(document->GetSide(CBinaryCompareDoc::kLeft).GetSize());
    const auto rightSize = static_cast<std::int64_t>(document->GetSide(CBinaryCompareDoc::kRight).GetSize());
    const std::string result(ResultCodeText(status));
    if (json)
    {
        CJsonObject summary;
        summary.Add("type", "binary")
            .Add("result", result)
            .AddPath("left", left, "leftBytes")
            .AddPath("right", right, "rightBytes")
            .Add("leftSize", leftSize)
            .Add("rightSize", rightSize);
        std::fprintf(out, "%s\n", summary.Str().c_str());
    }
    else
    {
        std::fprintf(out, "%s : %s: %s\n", QuoteName(left).c_str(), QuoteName(right).c_str(), result.c_str());
        std::fprintf(out, "%" PRId64 " and %" PRId64 " bytes\n", leftSize, rightSize);
    }
    if (status == RESULT_IDENTICAL)
        return 0;
    const bool complete = document->ScanRanges([&](const BinaryDiffRange& range) {
        const auto start = static_cast<std::int64_t>(range.m_nStart);
        // Length is end minus start, so a range from 10 to 14 prints offset 10 and length 4.
        const auto length = static_cast<std::int64_t>(range.m_nEnd - range.m_nStart);
        if (json)
            std::fprintf(out, "{\"offset\":%" PRId64 ",\"length\":%" PRId64 ",\"kind\":\"%s\"}\n", start, length,
                         KindWord(range.m_nClass));
        else
            std::fprintf(out, "%" PRId64 "\t%" PRId64 "\t%s\n", start, length, KindWord(range.m_nClass));
        return true;
    });
    // A false result from ScanRanges is reported as a size change and turns the result into 2,
    // even though some ranges may already be printed.
    if (!complete)
    {
        ReportProblem("compare", "a file changed size while it was compared");
        return 2;
    }
    return 1;
}
