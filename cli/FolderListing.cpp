#include "cli/FolderListing.h"

#include "cli/JsonWriter.h"
#include "cli/NameQuoting.h"

#include "comparedoc/CompareDoc.h"
#include "definitions/FolderCompareParams.h"
#include "filesystem/Folder.h"
#include "filesystem/FolderItem.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

struct Counts
{
    std::int64_t files = 0;
    std::int64_t folders = 0;
    std::int64_t identical = 0;
    std::int64_t different = 0;
    std::int64_t leftOrphans = 0;
    std::int64_t rightOrphans = 0;
    std::int64_t errors = 0;
};

struct Listed
{
    const CFolderCompareItem* item;
    std::string path;
};

// A name on one side only that cannot be followed (a dangling link, a link loop) is still a name on
// one side only, as diff -rq lists it: there is nothing on the other side to fail to compare it with.
// A one-sided folder that cannot be listed stays an error: what it holds is unknown.
bool IsOneSidedEntry(const CFolderCompareItem& item)
{
    if (item.HasBothSides() || !item.IsError())
        return false;
    const CFolderItem* side = item.GetSide(item.HasSide(0) ? 0 : 1);
    const CFolder* folder = side != nullptr ? side->AsFolder() : nullptr;
    return side != nullptr && side->GetError() != 0 && (folder == nullptr || folder->GetScanError() == 0);
}

bool IsTrouble(const CFolderCompareItem& item)
{
    return item.IsError() && !IsOneSidedEntry(item);
}

// Why a one-sided entry could not be followed, or an error's reason: the listing's last field.
std::string ReasonText(const CFolderCompareItem& item)
{
    if (!item.IsError())
        return {};
    if (!IsOneSidedEntry(item))
        return item.GetErrorText();
    const CFolderItem* side = item.GetSide(item.HasSide(0) ? 0 : 1);
    return side->GetPath() + ": " + std::strerror(side->GetError());
}

// What standard error says of an item in trouble. A pair of files whose contents could not be read
// keeps no cause, so each side is opened again, as the reads opened it, to name the one that fails
// and why, as diff -rq does; where both open (a FIFO, a file changed while it was read) the pair is
// named with the item's own text.
std::string TroubleText(const CFolderCompareItem& item)
{
    if (item.IsFolderItem() || !item.HasBothSides() || item.HasSideError())
        return item.GetErrorText();
    for (int index = 0; index < 2; ++index)
    {
        const std::string path = item.GetSide(index)->GetPath();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return path + ": " + std::strerror(errno);
        ::close(fd);
    }
    return item.GetSide(0)->GetPath() + " and " + item.GetSide(1)->GetPath() + ": " + item.GetErrorText();
}

std::string StatusWord(const CFolderCompareItem& item)
{
    if (!item.HasBothSides() && !IsTrouble(item))
        return item.HasSide(0) ? "leftOnly" : "rightOnly";
    return StatusName(item.GetStatus());
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

// Walks the tree in pairing order, counting every item and collecting the ones to list: with `all`
// every item, else the differing ones while `listContents` holds, and errors everywhere.
// `path` is the parent's path with a "/" (empty for the root); it is lent to the children and left
// as it came, so that only listed items cost a string of their own.
void Walk(const CFolderCompareItem& parent, std::string& path, bool all, bool listContents, Counts& counts,
          std::vector<Listed>& listed)
{
    const CFolderCompareItemPtrArray* children = parent.GetChildren();
    if (children == nullptr)
        return;
    const std::size_t prefix = path.size();
    for (const CFolderCompareItem* child : *children)
    {
        if (child->IsExcluded())
            continue;
        path.resize(prefix);
        path += child->GetNameView();
        const bool folder = child->IsFolderItem();
        ++(folder ? counts.folders : counts.files);
        const bool orphan = !child->HasBothSides();
        const bool trouble = IsTrouble(*child);
        // Each item counts once, so that the counts add up to what was listed.
        if (trouble)
            ++counts.errors;
        else if (orphan)
            ++(child->HasSide(0) ? counts.leftOrphans : counts.rightOrphans);
        else if (!folder && child->IsIdentical())
            ++counts.identical;
        else if (!folder && child->IsDifferent())
            ++counts.different;

        const bool differs = orphan || trouble || (!folder && !child->IsIdentical() && !child->IsSamePath());
        // An error is listed wherever it is, or the exit status would name a trouble nobody sees.
        if (all || (listContents && differs) || trouble)
            listed.push_back({child, path});
        // A one-sided folder is listed as a whole, as diff -r does; what it holds is still counted.
        if (child->GetChildren() != nullptr)
        {
            path += '/';
            Walk(*child, path, all, listContents && (all || !orphan), counts, listed);
        }
    }
    path.resize(prefix);
}

// The time texts of one side of a listing. Entries often share a time (a package's files all carry
// its build time), and a time's text costs a conversion to local time, so the last one is kept.
class CSideTimeTexts
{
public:
    const std::string& Of(const CFolderItem& object)
    {
        const platform::FileTime time = object.GetLastWriteFileTime();
        if (!m_bKnown || time != m_time)
        {
            m_text = object.FormatLastWriteTime();
            m_time = time;
            m_bKnown = true;
        }
        return m_text;
    }

private:
    platform::FileTime m_time = 0;
    bool m_bKnown = false;
    std::string m_text;
};

using CTimeTexts = std::array<CSideTimeTexts, 2>;

// One side's column: "-", "(missing)", or the size (or "folder") and the time.
void AppendSideText(std::string& line, const CFolderCompareItem& item, int side, CTimeTexts& times)
{
    const CFolderItem* object = item.GetSide(side);
    if (object == nullptr)
        line += '-';
    else if (!object->Exists())
        line += "(missing)";
    else
        line.append(item.IsFolderItem() ? std::string("folder") : std::to_string(object->GetSize()))
            .append(1, ' ')
            .append(times[static_cast<std::size_t>(side)].Of(*object));
}

// One line per entry, built in one buffer: a listing may have many thousands.
void PrintText(std::FILE* out, const Listed& entry, std::string& line, CTimeTexts& times)
{
    const CFolderCompareItem& item = *entry.item;
    std::string differences = JoinNames(DifferenceNames(item.GetDiffBits()));
    if (!item.HasBothSides())
        differences = item.HasSide(0) ? "left only" : "right only";
    line = IsOneSidedEntry(item) ? "different" : StatusName(item.GetStatus());
    line.append(1, '\t').append(QuoteName(item.IsFolderItem() ? entry.path + "/" : entry.path)).append(1, '\t');
    line.append(differences.empty() ? "-" : differences).append(1, '\t');
    AppendSideText(line, item, 0, times);
    line += '\t';
    AppendSideText(line, item, 1, times);
    if (const std::string reason = ReasonText(item); !reason.empty())
        line.append(1, '\t').append(QuoteName(reason));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
}

void PrintJson(std::FILE* out, const Listed& entry, CTimeTexts& times)
{
    const CFolderCompareItem& item = *entry.item;
    CJsonObject object;
    object.AddPath("path", entry.path, "pathBytes")
        .Add("status", StatusWord(item))
        .Add("differences", DifferenceNames(item.GetDiffBits()))
        .Add("content", ContentResultName(item.GetContentResult()));
    for (int side : {0, 1})
    {
        const CFolderItem* object_ = item.GetSide(side);
        if (object_ == nullptr || !object_->Exists())
            continue;
        object.Add(side == 0 ? "leftSize" : "rightSize", static_cast<std::uint64_t>(object_->GetSize()));
        object.Add(side == 0 ? "leftTime" : "rightTime", times[static_cast<std::size_t>(side)].Of(*object_));
    }
    if (IsTrouble(item))
        object.AddPath("error", item.GetErrorText(), "errorBytes");
    std::fprintf(out, "%s\n", object.Str().c_str());
}

} // namespace

int PrintFolderComparison(CFolderCompareDoc& document, bool json, bool all, std::FILE* out)
{
    Counts counts;
    std::vector<Listed> listed;
    if (const CFolderCompareItem* root = document.GetRootItem(); root != nullptr)
    {
        // Roots that could not be listed hold nothing: their error is the line to show.
        if (root->IsError())
        {
            ++counts.errors;
            listed.push_back({root, "."});
        }
        std::string path;
        Walk(*root, path, all, true, counts, listed);
    }
    std::uint32_t status = document.GetResult().GetStatus();
    // Items that could not be compared leave the comparison undecided, not identical.
    if (counts.errors > 0 && (status == RESULT_IDENTICAL || status == RESULT_SAME))
        status = RESULT_ERROR;
    // The document counts a name it cannot follow as an error; this listing takes such a name on one
    // side only as one-sided, as diff -rq does, so the verdict then follows the listing's counts.
    if (counts.errors == 0 && status == RESULT_ERROR)
        status = counts.different + counts.leftOrphans + counts.rightOrphans > 0 ? RESULT_DIFFERENT
                                                                                 : RESULT_IDENTICAL;
    // Trouble says why on standard error, as diff -rq does; an unreadable root has said so already.
    for (const Listed& entry : listed)
        if (entry.item != document.GetRootItem() && IsTrouble(*entry.item))
            std::fprintf(stderr, "quorvane-cli: %s\n", QuoteName(TroubleText(*entry.item)).c_str());
    const std::string result(ResultCodeText(static_cast<int>(status)));
    const CFolderCompareParams& params = *document.GetFolderParams();
    if (json)
    {
        CJsonObject summary;
        summary.Add("type", params.m_nType == COMPARE_TYPE_PROJECT ? "project" : "folder")
            .Add("result", result)
            .AddPath("left", params.m_objects[0].m_strPath, "leftBytes")
            .AddPath("right", params.m_objects[1].m_strPath, "rightBytes")
            .Add("files", counts.files)
            .Add("folders", counts.folders)
            .Add("identical", counts.identical)
            .Add("different", counts.different)
            .Add("leftOrphans", counts.leftOrphans)
            .Add("rightOrphans", counts.rightOrphans)
            .Add("errors", counts.errors);
        std::fprintf(out, "%s\n", summary.Str().c_str());
        CTimeTexts times;
        for (const Listed& entry : listed)
            PrintJson(out, entry, times);
    }
    else
    {
        std::fprintf(out, "%s : %s: %s\n", QuoteName(params.m_objects[0].m_strPath).c_str(),
                     QuoteName(params.m_objects[1].m_strPath).c_str(), result.c_str());
        std::fprintf(out,
                     "%lld files, %lld folders: %lld identical, %lld different, %lld left only, %lld right only, "
                     "%lld errors\n",
                     static_cast<long long>(counts.files), static_cast<long long>(counts.folders),
                     static_cast<long long>(counts.identical), static_cast<long long>(counts.different),
                     static_cast<long long>(counts.leftOrphans), static_cast<long long>(counts.rightOrphans),
                     static_cast<long long>(counts.errors));
        std::string line;
        CTimeTexts times;
        for (const Listed& entry : listed)
            PrintText(out, entry, line, times);
    }
    // An error does not make its folder different, but what could not be compared is trouble.
    if (counts.errors > 0 || status == RESULT_ERROR)
        return 2;
    return status == RESULT_IDENTICAL || status == RESULT_SAME ? 0 : 1;
}
