/*
 * Builds an HTML page from a two-sided comparison document and sends it to a file, a browser
 * preview or a clipboard callback. BuildWithProgress is the single builder: it stores the document
 * and progress callback in members for the build, writes header, body and footer in that order,
 * then clears both, so the row helpers only work while a build runs. WriteBody walks the rows top
 * to bottom with one syntax-parser state per side in m_cookies; rows left out still advance that
 * state. GetLineHtml cuts each line into runs at syntax blocks and inline difference ranges and
 * escapes each run.
 */
#include "textcompare/TextCompareReport.h"

#include "app/framework/ProcessCallback.h"
#include "definitions/TextCompareParams.h"
#include "editing/syntax/SyntaxParser.h"
#include "platform/BrowserPreview.h"
#include "platform/FileIo.h"
#include "platform/HtmlText.h"
#include "platform/Profile.h"
#include "textcompare/GhostTextEditContext.h"
#include "textcompare/StringCompare.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{

// The page grows in steps of this size while it is built.
constexpr std::size_t kGrowthStep = 262144;

// The syntax classes with a rule and a span of their own (9 to 15), in the order of the rules.
constexpr const char* kSyntaxSelectors[] = {".tk", ".tf", ".tc", ".tn", ".to", ".ts", ".tp"};
constexpr std::string_view kSyntaxSpans[] = {
    "<span class=\"tk\">", "<span class=\"tf\">", "<span class=\"tc\">", "<span class=\"tn\">",
    "<span class=\"to\">", "<span class=\"ts\">", "<span class=\"tp\">"};

// Maps a colour class to its index in kSyntaxSpans and kSyntaxSelectors; any other class gives -1,
// meaning the text gets no syntax span.
int SyntaxSpan(int colorClass)
{
    return colorClass >= SYNTAX_KEYWORD && colorClass <= SYNTAX_PREPROCESSOR ? colorClass - SYNTAX_KEYWORD
                                                                             : -1;
}

// The row classes by colour index (0 has none).
constexpr const char* kRowClasses[] = {nullptr, "bd", "bt", "bo", "bm", "bdd", "tdd"};

// Counts decimal digits; 0 and negatives give 1. Example: 1234 gives 4.
int DigitCount(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

CTextCompareReport::CTextCompareReport(const CTextCompareOptions* options)
    : m_pOptions(options), m_syntaxColors(SSyntaxColors::Defaults())
{
    // Index 0 is never written into the page (kRowClasses has no class for it); indices 1 to 6
    // back the row classes and the inline background.
    m_colors = {0xFFFFFF, 0xE0DFFF, 0xFFFFE0, 0xFFE0E0, 0xF0F0F0, 0xFFC0FF, 0x0000FF};
}

CTextCompareReport::~CTextCompareReport()
{
    // Only a preview file this report made is removed, so a report that never previewed touches no
    // file.
    if (!m_strPreviewFile.empty())
        ::unlink(m_strPreviewFile.c_str());
}

void CTextCompareReport::LoadColors(const platform::Profile& profile)
{
    // Nothing is read unless Count equals kColorCount, so a profile with another layout keeps the
    // current colours; index 0 is never read.
    if (profile.GetProfileInt(kColorsSection, "Count", 0) != kColorCount)
        return;
    for (int index = 1; index < kColorCount; ++index)
    {
        const int value = profile.GetProfileInt(kColorsSection, "Color" + std::to_string(index), -1);
        // A missing key reads -1 and keeps the current colour; only the low 24 bits of a stored
        // value are kept.
        if (value >= 0)
            m_colors[static_cast<std::size_t>(index)] = static_cast<std::uint32_t>(value) & 0xFFFFFF;
    }
}

std::string CTextCompareReport::DefaultFileName(const std::string& title)
{
    std::string name;
    for (std::size_t i = 0; i < title.size();)
    {
        // Example: "a.txt : b/c.txt" becomes "a.txt-b_c.txt.html"; slashes become underscores so
        // the name holds no path separator.
        if (title.compare(i, 3, " : ") == 0)
        {
            name += '-';
            i += 3;
        }
        else
            name += title[i++];
    }
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name + ".html";
}

std::string CTextCompareReport::Now() const
{
    // A clock set through SetClock replaces the system time; the time is formatted in local time.
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    return when;
}

std::string CTextCompareReport::BuildWithProgress(CTextCompareDoc* doc, CProcessCallback* progress)
{
    // A null document gives an empty page, which WriteToFile and CopyToClipboard treat as failure.
    if (doc == nullptr)
        return {};
    m_pDoc = doc;
    m_pProgress = progress;
    // The title is only filled when empty, and it stays for later builds.
    if (m_strTitle.empty() && doc->GetParams() != nullptr)
        m_strTitle = doc->GetParams()->GetTitle();
    if (progress != nullptr)
    {
        progress->BeginProgress();
        // RowCount reads m_pDoc, so the document must be stored before the range is set; the body
        // sets positions up to this same count.
        progress->SetProgress(CProcessCallback::kSetRange, RowCount());
        progress->SetProgressText(kProgressText);
    }
    std::string page;
    page.reserve(kGrowthStep);
    WriteHeader(page);
    WriteBody(page);
    WriteFooter(page);
    if (progress != nullptr)
        progress->EndProgress();
    // The members are cleared so no pointer to the document outlives the build.
    m_pDoc = nullptr;
    m_pProgress = nullptr;
    return page;
}

std::string CTextCompareReport::ReportToString(CTextCompareDoc* doc, CProcessCallback* progress)
{
    return BuildWithProgress(doc, progress);
}

bool CTextCompareReport::WriteToFile(const std::string& path, CTextCompareDoc* doc,
                                     CProcessCallback* progress)
{
    m_strError.clear();
    const std::string page = BuildWithProgress(doc, progress);
    // With a document the header always makes the page non-empty, so this catches a null document.
    if (page.empty())
    {
        m_strError = "there is nothing to report";
        return false;
    }
    // A non-zero result is an errno value, turned into text for GetLastError.
    if (const int error = platform::ReplaceFileContents(path, page); error != 0)
    {
        m_strError = std::strerror(error);
        return false;
    }
    return true;
}

bool CTextCompareReport::Preview(CTextCompareDoc* doc, CProcessCallback* progress)
{
    m_strError.clear();
    // The temporary file is made on the first preview and rewritten by later ones; the destructor
    // deletes it.
    if (m_strPreviewFile.empty())
    {
        if (const int error = platform::CreateTemporaryHtmlFile("quorvane-report", m_strPreviewFile); error != 0)
        {
            m_strError = std::strerror(error);
            return false;
        }
    }
    if (!WriteToFile(m_strPreviewFile, doc, progress))
        return false;
    // An opener set through SetOpener is used instead of the platform browser.
    const bool opened = m_opener ? m_opener(m_strPreviewFile) : platform::OpenInBrowser(m_strPreviewFile);
    if (!opened)
        m_strError = "the browser could not be started";
    return opened;
}

bool CTextCompareReport::CopyToClipboard(CTextCompareDoc* doc, CProcessCallback* progress)
{
    m_strError.clear();
    const std::string page = BuildWithProgress(doc, progress);
    // These failures set no error text, so GetLastError stays empty after them.
    if (page.empty() || !m_clipboard)
        return false;
    return m_clipboard(page);
}

int CTextCompareReport::RowCount() const
{
    if (m_pDoc == nullptr)
        return 0;
    // The longer side gives the row count; rows past a shorter side read as absent in the helpers
    // below.
    return std::max(m_pDoc->GetSide(0).GetLineCount(), m_pDoc->GetSide(1).GetLineCount());
}

std::uint32_t CTextCompareReport::RowMarks(int side, int row) const
{
    const CTextCompareObject& buffer = m_pDoc->GetSide(side);
    // A row past the end of the side has no marks.
    return row < buffer.GetLineCount() ? buffer.LineAt(row).flags : 0;
}

bool CTextCompareReport::IsRowIncluded(int row) const
{
    // Inclusion is decided from the left side's marks; any mode other than the two filters writes
    // every row.
    const bool marked = (RowMarks(0, row) & LF_ANY_MARK) != 0;
    switch (m_nIncludeLines)
    {
    case kIncludeDifferent:
        return marked;
    case kIncludeIdentical:
        return !marked;
    default:
        return true;
    }
}

int CTextCompareReport::RowColorIndex(int side, int row) const
{
    // Marks are tested in priority order: changed, then trivial, then ghost, then one-sided.
    const std::uint32_t marks = RowMarks(side, row);
    if ((marks & LF_CHANGED) != 0)
        return 1;
    if ((marks & LF_TRIVIAL) != 0)
    {
        if (!m_pDoc->GetHighlightTrivialDifferences())
            return 0;
        // When trivial differences are not highlighted a trivial row gets no colour even if it is
        // a ghost; when they are, a trivial ghost row is coloured as a ghost.
        return (marks & LF_GHOST) != 0 ? 4 : 2;
    }
    if ((marks & LF_GHOST) != 0)
        return 4;
    if ((marks & LF_ONESIDED) != 0)
        return 3;
    return 0;
}

void CTextCompareReport::WriteHeader(std::string& output)
{
    const std::string when = Now();
    const CCompareParams* params = m_pDoc != nullptr ? m_pDoc->GetParams() : nullptr;
    // One timestamp is used for both the generator comment and the table, so the two match.
    output += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<!--Generated by ";
    output += kProductName;
    output += ", " + when + "-->\r\n<html>\r\n<head>\r\n";
    // The page says how it is encoded: every text in it is UTF-8.
    output += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n<title>";
    platform::AppendHtmlText(output, m_strTitle);
    output += "</title>\r\n<style type=\"text/css\">\r\n<!--\r\nbody.hl { background-color:#ffffff; }\r\n";
    for (int k = 0; k < static_cast<int>(std::size(kSyntaxSelectors)); ++k)
    {
        // The class index runs with k, so each selector gets the colour of the class whose span
        // kSyntaxSpans writes at the same position.
        const auto cls = static_cast<std::size_t>(SYNTAX_KEYWORD + k);
        output += kSyntaxSelectors[k];
        output += " { color:";
        output += platform::HtmlColor(m_syntaxColors.color[cls]);
        output += m_syntaxColors.bold[cls] ? "; font-weight:bold; }\r\n" : "; }\r\n";
    }
    output += ".tl { color:#c0c0c0; }\r\n";
    // These classes read m_colors 1 to 6, in the order of kRowClasses.
    output += ".bd { background-color:" + platform::HtmlColor(m_colors[1]) + "; }\r\n";
    output += ".bt { background-color:" + platform::HtmlColor(m_colors[2]) + "; }\r\n";
    output += ".bo { background-color:" + platform::HtmlColor(m_colors[3]) + "; }\r\n";
    output += ".bm { background-color:" + platform::HtmlColor(m_colors[4]) + "; }\r\n";
    output += ".bdd { background-color:" + platform::HtmlColor(m_colors[5]) + "; }\r\n";
    output += ".tdd { color:" + platform::HtmlColor(m_colors[6]) + "; }\r\n";
    output += "//-->\r\n</style>\r\n</head>\r\n<body class=\"hl\">\r\n";
    output += "<table border=0 bgcolor=#c0c0c0 cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n<td>\r\n"
              "<table width=100% bgcolor=#ffffcc border=0 cellpadding=0 cellspacing=4 "
              "style='font-family:courier new, helvetica, sans-serif; font-size:9pt'>\r\n<tr>\r\n"
              "<td><b>File Comparison:</td>\r\n<td>";
    if (params != nullptr)
        platform::AppendHtmlText(output, params->GetTitle());
    output += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Left File:</b></td>\r\n<td>";
    if (params != nullptr)
        platform::AppendHtmlText(output, params->m_objects[0].m_strPath);
    output += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Right File:</b></td>\r\n<td>";
    if (params != nullptr)
        platform::AppendHtmlText(output, params->m_objects[1].m_strPath);
    output += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Result:</b></td>\r\n<td>";
    // The count of difference sections is written; with none the result reads "Identical".
    const int sections = m_pDoc != nullptr ? m_pDoc->GetSections().GetCount() : 0;
    output += sections > 0 ? std::to_string(sections) + " Differences" : std::string("Identical");
    output += "</td>\r\n</tr>\r\n<tr>\r\n<td><b>Producted:</b></td>\r\n<td>";
    output += when;
    output += "</td>\r\n</tr>\r\n</table>\r\n</td>\r\n</tr>\r\n</table>\r\n<br>\r\n";
}

void CTextCompareReport::WriteFooter(std::string& output)
{
    output += "</body>\r\n</html>\r\n";
}

void CTextCompareReport::WriteBody(std::string& output)
{
    const int rows = RowCount();
    // With no rows the body is the word "Empty" and no table, and the footer follows directly.
    if (rows == 0)
    {
        output += "Empty";
        return;
    }
    // The number column is as many em wide as the row count has digits: 1234 rows give 4em.
    const int width = DigitCount(rows);
    if (m_bLineNumbers)
    {
        const std::string column =
            "<col style=\"width:" + std::to_string(width) + "em;text-align:right;\" />";
        output +=
            "<table border=0 bgcolor='#c0c0c0' cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n<td>\r\n"
            "<table width=100% bgcolor='#ffffff' cellpadding=0 cellspacing=0 border=0 "
            "style=\"table-layout: fixed;color:#000000;font-family:courier new, helvetica, sans-serif; "
            "font-size:8pt\">\r\n";
        // Four columns per row: number and text for the left side, then for the right.
        output += column + "<col width=\"50%\" />" + column + "<col width=\"50%\" />";
    }
    else
        output +=
            "<table border=0 bgcolor=\"#c0c0c0\" cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n<td>\r\n"
            "<table width=100% bgcolor=\"#ffffff\" cellpadding=0 cellspacing=0 border=0 "
            "style='table-layout: fixed;color:#000000;font-family:courier new, helvetica, sans-serif; "
            "font-size:8pt'>\r\n<col width=\"50%\" /><col width=\"50%\" />";
    // Both parse states start at 0 for each build; GetLineHtml advances them row by row, so this
    // must precede the loop.
    m_cookies = {0, 0};
    const bool parse = m_bSyntaxHighlighting;
    for (int row = 0; row < rows; ++row)
    {
        if (!IsRowIncluded(row))
        {
            // The syntax state still runs through the rows left out.
            if (parse)
                for (int side = 0; side < 2; ++side)
                {
                    CTextCompareObject& buffer = m_pDoc->GetSide(side);
                    // Ghost rows and rows past the side are not parsed, as GetLineRuns skips them
                    // too, so the state follows only the side's real lines.
                    if (const ISyntaxLineParser* parser = buffer.GetParser();
                        parser != nullptr && row < buffer.GetLineCount() && !buffer.IsGhostRow(row))
                        m_cookies[static_cast<std::size_t>(side)] = parser->ParseLine(
                            m_cookies[static_cast<std::size_t>(side)], buffer.LineAt(row).Text(), nullptr);
                }
        }
        else
        {
            output += "<tr>\r\n";
            for (int side = 0; side < 2; ++side)
            {
                const CTextCompareObject& buffer = m_pDoc->GetSide(side);
                if (m_bLineNumbers)
                {
                    std::string number;
                    if (row < buffer.GetLineCount() && !buffer.IsGhostRow(row))
                    {
                        // Right-aligned in the width of the longest number.
                        number = std::to_string(buffer.ComputeRealLine(row) + 1);
                        if (static_cast<std::size_t>(width) > number.size())
                            number.insert(0, static_cast<std::size_t>(width) - number.size(), ' ');
                    }
                    output += "<td><span class=\"tl\">";
                    platform::AppendHtmlCellText(output, number);
                    output += "</span></td>\r\n";
                }
                output += "<td";
                // The class is chosen per side, so the two cells of a row can be coloured
                // differently.
                if (const char* cls = kRowClasses[RowColorIndex(side, row)]; cls != nullptr)
                {
                    output += " class=\"";
                    output += cls;
                    output += '"';
                }
                output += '>';
                output += GetLineHtml(side, row);
                output += "</td>\r\n";
            }
            output += "</tr>\r\n";
        }
        // Progress moves on every row, written or not, reaching RowCount at the end.
        if (m_pProgress != nullptr)
            m_pProgress->SetProgress(CProcessCallback::kSetPosition, row + 1);
    }
    output += "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n";
}

void CTextCompareReport::GetLineRuns(int side, int row, std::vector<LINE_RUN>& runs)
{
    runs.clear();
    CTextCompareObject& buffer = m_pDoc->GetSide(side);
    // Absent and ghost rows give no runs and leave the parse state untouched.
    if (row >= buffer.GetLineCount() || buffer.IsGhostRow(row))
        return;
    const std::string_view text = buffer.LineAt(row).Text();
    const int length = static_cast<int>(text.size());
    // Boundaries: the syntax runs, then the inline differences cut them further.
    std::vector<LINE_RUN> syntax;
    const ISyntaxLineParser* parser = m_bSyntaxHighlighting ? buffer.GetParser() : nullptr;
    if (parser != nullptr)
    {
        m_blocks.clear();
        auto& cookie = m_cookies[static_cast<std::size_t>(side)];
        // The state is updated in place, so lines of a side must be parsed in row order.
        cookie = parser->ParseLine(cookie, text, &m_blocks);
        for (std::size_t b = 0; b < m_blocks.size(); ++b)
        {
            // Each block runs to the next block's position, clamped into the line. Example: blocks
            // at 0, 4, 10 on a line of 8 give [0,4) and [4,8); the block at 10 clamps to [8,8) and
            // is dropped.
            const int start = std::clamp(m_blocks[b].position, 0, length);
            const int end =
                b + 1 < m_blocks.size() ? std::clamp(m_blocks[b + 1].position, start, length) : length;
            if (end > start)
                syntax.push_back({start, end, m_blocks[b].colorClass, false});
        }
    }
    // With no parser or no blocks the line is one plain run; an empty line gets no runs, which
    // WriteRuns turns into an empty cell.
    if (syntax.empty() && length > 0)
        syntax.push_back({0, length, 0, false});

    std::vector<std::pair<int, int>> inlineRanges;
    if (m_bHighlightLineDifferences && (buffer.LineAt(row).flags & LF_CHANGED) != 0)
    {
        const CTextCompareObject& left = m_pDoc->GetSide(0);
        const CTextCompareObject& right = m_pDoc->GetSide(1);
        // Inline ranges need the row on both sides, as the two texts are compared with each other.
        if (row < left.GetLineCount() && row < right.GetLineCount())
        {
            const auto* params = dynamic_cast<const CTextCompareParams*>(m_pDoc->GetParams());
            const std::uint32_t rules = params != nullptr ? params->m_dwRules : 0;
            const std::string_view texts[2] = {left.LineAt(row).Chars(), right.LineAt(row).Chars()};
            // Without options the word-break mode is 1 and the custom break characters are ",;:.".
            const int wordBreak = m_pOptions != nullptr ? m_pOptions->m_nWordBreak : 1;
            const std::string customBreak = m_pOptions != nullptr ? m_pOptions->m_strCustomWordBreak : ",;:.";
            std::vector<STRINGDIFFERENCE> differences;
            // The ranges are only used when the comparison succeeds and HasInlineColours accepts
            // them.
            if (ComputeRowDifferences(texts[0], texts[1], rules, wordBreak, customBreak,
                                      m_pDoc->GetDetailLevel() == 1, differences) &&
                HasInlineColours(differences, texts[0], texts[1]))
                for (const STRINGDIFFERENCE& difference : differences)
                {
                    const int start = side == 0 ? difference.nStart1 : difference.nStart2;
                    // The difference end is inclusive, so 1 is added: nStart1 = 2 and nEnd1 = 4
                    // give [2,5) on the left. Ranges are clipped to the line, and those starting
                    // at or past its end are dropped.
                    const int end = (side == 0 ? difference.nEnd1 : difference.nEnd2) + 1;
                    if (start < length && end > start)
                        inlineRanges.emplace_back(start, std::min(end, length));
                }
        }
    }
    // Each syntax run is cut at every inline boundary inside it. Example: run [0,10) with inline
    // range [3,6) gives [0,3), [3,6) marked inline, and [6,10).
    for (const LINE_RUN& run : syntax)
    {
        int at = run.m_nStart;
        while (at < run.m_nEnd)
        {
            // The next boundary of an inline range inside this run.
            int next = run.m_nEnd;
            bool inside = false;
            for (const auto& [start, end] : inlineRanges)
            {
                // When at lies in a range the piece ends at that range's end; otherwise it ends at
                // the nearest range start after at.
                if (at >= start && at < end)
                {
                    inside = true;
                    next = std::min(next, end);
                }
                else if (start > at)
                    next = std::min(next, start);
            }
            runs.push_back({at, next, run.m_nColorClass, inside});
            at = next;
        }
    }
}

void CTextCompareReport::WriteRuns(std::string& output, std::string_view text,
                                   const std::vector<LINE_RUN>& runs)
{
    // No runs means an empty or absent line; the cell still gets whatever AppendHtmlCellText
    // writes for empty text.
    if (runs.empty())
    {
        platform::AppendHtmlCellText(output, {});
        return;
    }
    // Inline differences use m_colors[5], the same colour as the .bdd class.
    const std::string background = platform::HtmlColor(m_colors[5]);
    for (const LINE_RUN& run : runs)
    {
        const std::string_view piece = text.substr(static_cast<std::size_t>(run.m_nStart),
                                                   static_cast<std::size_t>(run.m_nEnd - run.m_nStart));
        // The inline span opens outside the syntax span and closes after it, so the spans nest.
        if (run.m_bInline)
            output += "<span style=\"background-color:" + background + "\">";
        const int span = SyntaxSpan(run.m_nColorClass);
        if (span >= 0)
            output += kSyntaxSpans[span];
        platform::AppendHtmlCellText(output, piece);
        if (span >= 0)
            output += "</span>";
        if (run.m_bInline)
            output += "</span>";
    }
}

std::string CTextCompareReport::GetLineHtml(int side, int row)
{
    std::string html;
    const CTextCompareObject& buffer = m_pDoc->GetSide(side);
    // Absent and ghost rows give an empty cell without touching the parse state.
    if (row >= buffer.GetLineCount() || buffer.IsGhostRow(row))
    {
        platform::AppendHtmlCellText(html, {});
        return html;
    }
    const std::string_view text = buffer.LineAt(row).Text();
    // With both kinds of highlighting off, no runs are built and no parsing happens, matching
    // WriteBody, which only parses skipped rows with syntax highlighting on.
    const bool plain = !m_bSyntaxHighlighting && !m_bHighlightLineDifferences;
    if (plain)
    {
        platform::AppendHtmlCellText(html, text);
        return html;
    }
    std::vector<LINE_RUN> runs;
    GetLineRuns(side, row, runs);
    WriteRuns(html, text, runs);
    return html;
}
