/*
 * Builds an HTML page from a folder or project comparison document, then writes it to a file, to a
 * reused temporary file opened in a browser, or to a clipboard callback. Every public entry goes
 * through BuildWithProgress. It borrows the document and progress callback for that one call and
 * collects a flat list of rows, taken either from the view's rows or from a walk of the item tree.
 * It then appends header, body and footer, and drops the rows and the borrowed pointers. The
 * header carries one style rule per palette class. The body is one table whose left and right
 * halves hold the same columns, with each cell classed by its colour index. Failures are kept as
 * text in m_strError.
 */
#include "foldercompare/FolderCompareReport.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/CompareParams.h"
#include "definitions/FolderCompareParams.h"
#include "foldercompare/FolderCompareCells.h"
#include "foldercompare/FolderCompareColors.h"
#include "foldercompare/FolderCompareDoc.h"
#include "foldercompare/FolderCompareItem.h"
#include "platform/BrowserPreview.h"
#include "platform/FileIo.h"
#include "platform/HtmlText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

// The page grows in steps of this size while it is built.
constexpr std::size_t kGrowthStep = 262144;

// Palette entries of the folder comparison colours, as the views use them, and the class each one
// is in the page.
const char* PaletteClass(int index)
{
    // Indexes with no class here, such as 0, 5 or the -1 used for excluded items, give null, and
    // the caller then writes no class attribute at all.
    switch (index)
    {
    case 1:
        return "bu";
    case 2:
        return "bs";
    case 3:
        return "bd";
    case 4:
        return "td";
    case 6:
        return "tn";
    case 7:
        return "bo";
    case 8:
        return "bm";
    case 9:
        return "tne";
    case 10:
        return "bne";
    default:
        return nullptr;
    }
}

// The style lines: selector, property and palette entry.
struct STYLE_LINE
{
    const char* m_pSelector;
    const char* m_pProperty;
    int m_nEntry;
};
// The nine selectors are exactly the nine classes PaletteClass returns, with the same entries, so
// every class a cell can carry has a rule; the colours are read through PaletteColor at build
// time, so the page follows the current palette.
constexpr STYLE_LINE kStyleLines[] = {{".td", "color", 4},
                                      {".bd", "background-color", 3},
                                      {".tn", "color", 6},
                                      {".bs", "background-color", 2},
                                      {".tne", "color", 9},
                                      {".bne", "background-color", 10},
                                      {".bu", "background-color", 1},
                                      {".bo", "background-color", 7},
                                      {".bm", "background-color", 8}};

// The widths of the columns of one side, by which of size, time and version are on.
std::vector<std::string> ColumnDefinitions(bool size, bool time, bool version)
{
    // The widths of each combination add up to 50% because both sides share one table; the order
    // is Name, Size, Modified, Version, as in the header cells. For example, size and version
    // without time give 32 + 10 + 8.
    const auto col = [](int width) { return "<col width=\"" + std::to_string(width) + "%\" />"; };
    const auto right = [](int width)
    { return "<col width=\"" + std::to_string(width) + "%\" style=\"text-align:right\";/>"; };
    if (size && time && version)
        return {col(22), right(8), col(12), col(8)};
    if (size && time)
        return {col(22), right(8), col(20)};
    if (time && version)
        return {col(22), col(20), col(8)};
    if (time)
        return {col(30), col(20)};
    if (size && version)
        return {col(32), right(10), col(8)};
    if (size)
        return {col(40), right(10)};
    if (version)
        return {col(40), col(10)};
    return {col(50)};
}

} // namespace

// A null palette is allowed: PaletteColor then falls back to a default one. The destructor does
// not delete it.
CFolderCompareReport::CFolderCompareReport(const CFolderCompareColors* colors) : m_pColors(colors) {}

CFolderCompareReport::~CFolderCompareReport()
{
    // PreviewReport reuses one temporary file for the life of the object, so it is removed only
    // here.
    if (!m_strPreviewFile.empty())
        ::unlink(m_strPreviewFile.c_str());
}

// Each " : " becomes "-", and then each "/" becomes "_". For example, "a : b/c" gives
// "a-b_c.html".
std::string CFolderCompareReport::DefaultFileName(const std::string& displayName)
{
    std::string name;
    // Near the end of the string, compare reads a shorter tail, which cannot equal the
    // three-character separator, so no extra bounds check is needed.
    for (std::size_t i = 0; i < displayName.size();)
    {
        if (displayName.compare(i, 3, " : ") == 0)
        {
            name += '-';
            i += 3;
        }
        else
            name += displayName[i++];
    }
    // A name from two paths must not climb into folders of its own.
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name + ".html";
}

// The title is filled from the parameters only while it is empty, so a title set before the call
// is used, and once filled it stays for later builds.
std::string CFolderCompareReport::BuildWithProgress(CFolderCompareDoc* document, CProcessCallback* progress)
{
    m_pDocument = document;
    m_pProgress = progress;
    if (m_strTitle.empty() && document != nullptr && document->GetParams() != nullptr)
        m_strTitle = document->GetParams()->GetTitle();
    // Rows are collected before the progress starts so that their count can give the range.
    CollectRows();
    if (progress != nullptr)
    {
        progress->BeginProgress();
        // The range ends at the last row index because BuildBody reports positions 0 to n-1.
        progress->SetProgress(CProcessCallback::kSetRange, static_cast<std::int32_t>(m_rows.size()) - 1);
        progress->SetProgressText(kProgressText);
    }
    // Only a null document gives an empty page, since BuildReport always writes a header;
    // WriteReport and CopyReport read empty as nothing to report.
    std::string page = document != nullptr ? BuildReport() : std::string();
    if (progress != nullptr)
        progress->EndProgress();
    // The rows point at the document's items, so they and the borrowed pointers are dropped after
    // each build, and nothing refers to the document between calls.
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_pDocument = nullptr;
    m_pProgress = nullptr;
    return page;
}

std::string CFolderCompareReport::ReportToString(CFolderCompareDoc* document, CProcessCallback* progress)
{
    return BuildWithProgress(document, progress);
}

bool CFolderCompareReport::WriteReport(const std::string& path, CFolderCompareDoc* document,
                                       CProcessCallback* progress)
{
    // Cleared first so that a successful call leaves no error from an earlier one.
    m_strError.clear();
    const std::string page = BuildWithProgress(document, progress);
    if (page.empty())
    {
        m_strError = "there is nothing to report";
        return false;
    }
    // The helper returns an errno-style code, 0 on success, which strerror turns into the message.
    if (const int error = platform::ReplaceFileContents(path, page); error != 0)
    {
        m_strError = std::strerror(error);
        return false;
    }
    return true;
}

bool CFolderCompareReport::PreviewReport(CFolderCompareDoc* document, CProcessCallback* progress)
{
    m_strError.clear();
    // The temporary file is created on the first preview only; later previews overwrite it.
    if (m_strPreviewFile.empty())
    {
        if (const int error = platform::CreateTemporaryHtmlFile("quorvane-report", m_strPreviewFile); error != 0)
        {
            m_strError = std::strerror(error);
            return false;
        }
    }
    if (!WriteReport(m_strPreviewFile, document, progress))
        return false;
    // A callback set in m_opener replaces the platform browser call.
    const bool opened = m_opener ? m_opener(m_strPreviewFile) : platform::OpenInBrowser(m_strPreviewFile);
    if (!opened)
        m_strError = "the browser could not be started";
    return opened;
}

bool CFolderCompareReport::CopyReport(CFolderCompareDoc* document, CProcessCallback* progress)
{
    m_strError.clear();
    const std::string page = BuildWithProgress(document, progress);
    // Without a clipboard callback the call fails and leaves m_strError empty.
    if (page.empty() || !m_clipboard)
        return false;
    return m_clipboard(page);
}

bool CFolderCompareReport::IsProject() const
{
    // Reads m_pDocument, so it answers only while a build has borrowed a document.
    return m_pDocument != nullptr && m_pDocument->GetParams() != nullptr &&
           m_pDocument->GetParams()->m_nType == COMPARE_TYPE_PROJECT;
}

std::string CFolderCompareReport::Now() const
{
    // A callback set in m_clock replaces the system clock. localtime_r fills a local buffer
    // instead of shared static storage. The 32-byte buffer holds the 19 characters of the format
    // plus the terminator.
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    return when;
}

std::uint32_t CFolderCompareReport::PaletteColor(int index) const
{
    if (m_pColors != nullptr)
        return m_pColors->GetColor(index);
    // A palette built on first use and shared by every report without its own.
    static const CFolderCompareColors defaults;
    return defaults.GetColor(index);
}

void CFolderCompareReport::CollectRows()
{
    m_rows.clear();
    if (m_pDocument == nullptr)
        return;
    const bool project = IsProject();
    // In this mode the view's rows are copied, with 2 spaces per level and 2 more in a project.
    // For example, a level-1 row in a project is indented 2*1+2 = 4. Its expansion also comes from
    // the view, so collapsed folders show "+". Rows without an item are skipped.
    if (m_bJustVisibleItems)
    {
        const CFolderCompareRows& rows = m_pDocument->GetRows();
        m_rows.reserve(static_cast<std::size_t>(rows.GetRowCount()));
        for (int r = 0; r < rows.GetRowCount(); ++r)
        {
            const FOLDER_COMPARE_ROW& row = rows.GetRow(r);
            if (row.m_pItem != nullptr)
                m_rows.push_back({row.m_pItem, 2 * row.m_nLevel + (project ? 2 : 0), row.m_bExpanded});
        }
        return;
    }
    // Otherwise the whole tree is walked and every folder counts as expanded. In a project the
    // root gets its own row at indent 0 and its children start at 2; in a folder comparison the
    // root has no row.
    CFolderCompareItem* root = m_pDocument->GetRootItem();
    if (root == nullptr)
        return;
    if (project)
    {
        m_rows.push_back({root, 0, true});
        CollectSubtree(*root, 2);
    }
    else
        CollectSubtree(*root, 0);
}

// A depth-first preorder walk, so each folder comes before its contents. Excluded items are
// skipped with their whole subtree. The report's display filter drops only files; folders stay
// even when nothing below them is shown.
void CFolderCompareReport::CollectSubtree(CFolderCompareItem& parent, int indent)
{
    const CFolderCompareItemPtrArray* children = parent.GetChildren();
    if (children == nullptr)
        return;
    for (CFolderCompareItem* child : *children)
    {
        if (child == nullptr || child->IsExcluded())
            continue;
        if (!child->IsFolder() && IsHiddenByDisplayFilter(m_dwReportDisplayFilters, *child))
            continue;
        m_rows.push_back({child, indent, true});
        CollectSubtree(*child, indent + 2);
    }
}

std::string CFolderCompareReport::BuildReport()
{
    std::string page;
    // The page is reserved up front so that appending a large report does not reallocate from a
    // small size.
    page.reserve(kGrowthStep);
    page += BuildHeader();
    BuildBody(page);
    page += BuildFooter();
    return page;
}

std::string CFolderCompareReport::BuildHeader()
{
    // Read once so that the generated-by comment and the produced row show the same time.
    const std::string when = Now();
    const char* kind = IsProject() ? "Project" : "Folder";
    const CCompareParams* params = m_pDocument != nullptr ? m_pDocument->GetParams() : nullptr;
    const std::string displayName = params != nullptr ? params->GetTitle() : std::string();

    std::string header = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
    header += "<!--Generated by ";
    header += kProductName;
    header += ", " + when + "-->\r\n<html>\r\n<head>\r\n";
    // The page says how it is encoded: every text in it is UTF-8.
    header += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n";
    header += "<title>";
    // The title, display name and paths are inserted through AppendHtmlText.
    platform::AppendHtmlText(header, m_strTitle);
    header += "</title>\r\n<style type=\"text/css\">\r\n<!--\r\nbody.hl { background-color:#ffffff; }\r\n";
    for (const STYLE_LINE& line : kStyleLines)
    {
        header += line.m_pSelector;
        header += " { ";
        header += line.m_pProperty;
        header += ':';
        header += platform::HtmlColor(PaletteColor(line.m_nEntry));
        header += "; }\r\n";
    }
    header += "//-->\r\n</style>\r\n</head>\r\n<body class=\"hl\">\r\n";
    // A summary table follows: kind and name, both paths, the result and the time.
    header += "<table border=0 bgcolor=#c0c0c0 cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n<td>\r\n"
              "<table width=100% bgcolor=#ffffcc border=0 cellpadding=0 cellspacing=4 "
              "style='font-family:courier new, helvetica, sans-serif; font-size:9pt'>\r\n<tr>\r\n<td><b>";
    header += kind;
    header += " Comparison:</td>\r\n<td>";
    platform::AppendHtmlText(header, displayName);
    header += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Left ";
    header += kind;
    header += ":</b></td>\r\n<td>";
    if (params != nullptr)
        platform::AppendHtmlText(header, params->m_objects[0].m_strPath);
    header += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Right ";
    header += kind;
    header += ":</b></td>\r\n<td>";
    if (params != nullptr)
        platform::AppendHtmlText(header, params->m_objects[1].m_strPath);
    header += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Result:</b></td>\r\n<td>";
    // A null document, or any status other than RESULT_IDENTICAL, is reported as "Different".
    const bool identical = m_pDocument != nullptr && m_pDocument->GetResult().GetStatus() == RESULT_IDENTICAL;
    header += identical ? "Identical" : "Different";
    header += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Producted:</b></td>\r\n<td>";
    header += when;
    header += "</td>\r\n</tr>\r\n</table>\r\n</td>\r\n</tr>\r\n</table>\r\n<br>\r\n";
    return header;
}

std::string CFolderCompareReport::BuildFooter()
{
    return "</body>\r\n</html>\r\n";
}

void CFolderCompareReport::BuildBody(std::string& output)
{
    if (m_rows.empty())
    {
        // With no rows the body is only this word, with no table; header and footer are still
        // written.
        output += "Empty";
        return;
    }
    output += "<table border=0 bgcolor='#c0c0c0' cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n<td>\r\n"
              "<table width=100% bgcolor='#ffffff' cellpadding=2 cellspacing=0 border=0 style='table-layout: "
              "fixed;color:#000000;font-family: courier new, helvetica, sans-serif; font-size: 8pt'>\r\n";
    // The column definitions are written once for each side, matching the two sets of header cells
    // below.
    const std::vector<std::string> columns =
        ColumnDefinitions(m_bSizeColumn, m_bTimeColumn, m_bVersionColumn);
    for (int side = 0; side < 2; ++side)
        for (const std::string& column : columns)
            output += column;
    output += "<tr>\r\n";
    for (int side = 0; side < 2; ++side)
    {
        output += "<td bgcolor=\"#CCCCCC\"><b>Name</b></td>\r\n";
        if (m_bSizeColumn)
            output += "<td bgcolor=\"#CCCCCC\"><b>Size</b></td>\r\n";
        if (m_bTimeColumn)
            output += "<td bgcolor=\"#CCCCCC\"><b>Modified</b></td>\r\n";
        if (m_bVersionColumn)
            output += "<td bgcolor=\"#CCCCCC\"><b>Version</b></td>\r\n";
    }
    output += "</tr>\r\n";
    // Positions run from 0 to n-1, within the range set in BuildWithProgress.
    std::int32_t position = 0;
    for (const REPORT_ROW& row : m_rows)
    {
        AppendRow(output, row);
        if (m_pProgress != nullptr)
            m_pProgress->SetProgress(CProcessCallback::kSetPosition, position);
        ++position;
    }
    output += "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n";
}

// Both halves have one cell per enabled column, so each row lines up with the header.
void CFolderCompareReport::AppendRow(std::string& output, const REPORT_ROW& row) const
{
    output += "<tr>\r\n";
    AppendSide(output, row, CFolderCompareItem::kLeft);
    AppendSide(output, row, CFolderCompareItem::kRight);
    output += "</tr>\r\n";
}

void CFolderCompareReport::AppendSide(std::string& output, const REPORT_ROW& row, int side) const
{
    CFolderCompareItem& item = *row.m_pItem;
    const bool excluded = item.IsExcluded();
    // The background of the side: the view's, except that a one-sided item still waiting to be
    // compared is shown as waiting.
    int background = -1;
    // Excluded items get neither a background class nor a text class.
    if (!excluded)
    {
        background = FolderRowColourIndex(item, side);
        // A one-sided item whose side is available but still pending is drawn with entry 1,
        // whatever the view's index says.
        if (!item.HasBothSides() && item.HasSide(side) && item.IsSideAvailable(side) && item.IsPending())
            background = 1;
    }
    const char* backgroundClass = PaletteClass(background);
    // When the parameters are not folder comparison parameters, the methods word is 0.
    const auto* params = dynamic_cast<const CFolderCompareParams*>(m_pDocument->GetParams());
    const std::uint32_t methods = params != nullptr ? params->m_dwMethods : 0;
    const std::array<std::string, FOLDER_COLUMN_COUNT> texts = FolderRowTexts(item, side);

    // Each cell gets the side's background class on the td and, inside it, a span with the text
    // class for that column; a null class leaves out the attribute or the span.
    const auto cell = [&](int column, const std::string& content)
    {
        const char* textClass =
            excluded ? nullptr : PaletteClass(FolderCellColourIndex(item, side, column, methods));
        output += "<td";
        if (backgroundClass != nullptr)
        {
            output += " class=\"";
            output += backgroundClass;
            output += '"';
        }
        output += '>';
        if (textClass != nullptr)
        {
            output += "<span class=\"";
            output += textClass;
            output += "\">";
        }
        platform::AppendHtmlCellText(output, content);
        output += textClass != nullptr ? "</span></td>\r\n" : "</td>\r\n";
    };

    std::string name;
    // An item missing on this side gets an empty name cell, still coloured, so the two halves stay
    // aligned.
    if (item.HasSide(side))
    {
        // The indent is followed by "- " or "+ " for an expanded or collapsed folder, or by two
        // spaces for a file, so names line up. For example, an expanded folder at indent 4 reads "
        // - name".
        name.assign(static_cast<std::size_t>(row.m_nIndent), ' ');
        if (item.IsFolder())
            name += row.m_bExpanded ? "- " : "+ ";
        else
            name += "  ";
        name += texts[FOLDER_COLUMN_NAME];
    }
    cell(FOLDER_COLUMN_NAME, name);
    if (m_bSizeColumn)
        cell(FOLDER_COLUMN_SIZE, texts[FOLDER_COLUMN_SIZE]);
    if (m_bTimeColumn)
        cell(FOLDER_COLUMN_MODIFIED, texts[FOLDER_COLUMN_MODIFIED]);
    if (m_bVersionColumn)
        cell(FOLDER_COLUMN_VERSION, texts[FOLDER_COLUMN_VERSION]);
}
