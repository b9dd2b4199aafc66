/*
 * Describes each path given to the info command: its kind, size, modification time, attributes,
 * text or binary type, CRC and version, as one tab-separated line or one JSON object per path.
 * Describe fills a CFileInfoEx owned by the caller and returns an InfoLine with the kind, the
 * checksum and a trouble flag, saying any problem on standard error itself. RunInfoCommand then
 * prints the remaining fields straight from that same info object. The exit status is 2 when any
 * path was in trouble, else 0.
 */
#include "cli/Commands.h"
#include "cli/NameQuoting.h"
#include "cli/JsonWriter.h"

#include "filesystem/FileInfoEx.h"
#include "platform/FileSystemEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// 1 is text and 2 is binary; any other value prints as unknown.
const char* TypeWord(int type)
{
    return type == 1 ? "text" : type == 2 ? "binary" : "unknown";
}

// Why a path could not be described, for the message on standard error.
std::string MissingReason(const std::string& path)
{
    platform::FindData entry;
    const int error = platform::ReadEntry(path, entry);
    // A nonzero error means the entry itself could not be read, so its own error text is the
    // reason.
    if (error != 0)
        return std::strerror(error);
    // The entry exists but its target could not be followed, so the target's error is given.
    if (entry.m_bSymlink && entry.m_nError != 0)
        return std::string("dangling symbolic link (") + std::strerror(entry.m_nError) + ")";
    // The entry and any link target read fine, yet loading still failed.
    return "cannot be read";
}

// m_strKind is "missing", "folder" or "file"; m_strCRC stays empty when no checksum was made;
// m_bTrouble is set once a problem has been said.
struct InfoLine
{
    std::string m_strKind;
    std::string m_strCRC;
    bool m_bTrouble = false;
};

InfoLine Describe(const std::string& path, CFileInfoEx& info)
{
    InfoLine line;
    if (!info.LoadFromPath(path))
    {
        line.m_strKind = "missing";
        line.m_bTrouble = true;
        ReportProblem(path, MissingReason(path));
        return line;
    }
    // Folders stop here, with no version, type or checksum.
    line.m_strKind = info.IsFolder() ? "folder" : "file";
    if (info.IsFolder())
        return line;
    info.LoadVersion();
    if (info.DetectFileType() == -1)
    {
        // Readers tell apart "cannot be read" from an empty checksum of 0.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int error = fd < 0 ? errno : 0;
        if (fd >= 0)
            close(fd);
        line.m_bTrouble = true;
        ReportProblem(path, fd < 0 ? std::strerror(error) : "not a regular file");
        return line;
    }
    // Only files whose type could be detected get a checksum.
    info.ComputeCRC();
    line.m_strCRC = info.GetCRCString(true);
    return line;
}

} // namespace

int RunInfoCommand(const std::vector<std::string>& args)
{
    bool json = false;
    std::vector<std::string> paths;
    if (!ParseListingArgs(args, "info", "info [--json] PATH...", json, paths))
        return 2;

    int status = 0;
    for (const std::string& path : paths)
    {
        CFileInfoEx info;
        const InfoLine line = Describe(path, info);
        // Once set, 2 is kept: a later path that succeeds does not reset it.
        if (line.m_bTrouble)
            status = 2;
        const bool missing = line.m_strKind == "missing";
        // JSON keeps a missing path, with size 0 and an empty time and attributes, so every given
        // path has exactly one object.
        if (json)
        {
            CJsonObject object;
            object.AddPath("path", path, "pathBytes")
                .Add("kind", line.m_strKind)
                .Add("size", static_cast<std::uint64_t>(missing ? 0 : info.GetSize()))
                .Add("mtime", missing ? std::string() : info.FormatLastWriteTime())
                .Add("attributes", missing ? std::string() : info.GetAttributesString(true))
                .Add("type", TypeWord(info.GetFileType()))
                .Add("crc", line.m_strCRC)
                .Add("version", info.GetVersionString());
            std::printf("%s\n", object.Str().c_str());
        }
        else if (!missing)
        {
            // A dash stands in for an empty size, time or checksum.
            auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
            std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", line.m_strKind.c_str(),
                        orDash(info.GetSizeString()).c_str(), orDash(info.FormatLastWriteTime()).c_str(),
                        info.GetAttributesString(true).c_str(), TypeWord(info.GetFileType()),
                        orDash(line.m_strCRC).c_str(), info.GetVersionString().c_str(), QuoteName(path).c_str());
        }
    }
    return status;
}
