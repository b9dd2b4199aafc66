#pragma once

#include "editing/SyntaxLineParser.h"
#include "editing/syntax/SyntaxColors.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CProcessCallback;
class CTextCompareDoc;
class CTextCompareOptions;

namespace platform
{
class Profile;
}

// The text comparison report: its settings, which live for the program's run, and the HTML page it
// writes of a comparison document: a header table with both paths and the result, then the aligned
// rows of both sides coloured as the views colour them, with line numbers, syntax colours and inline
// differences as chosen. Every text from a path, the title or the files is escaped and the page is
// UTF-8, as it declares.
class CTextCompareReport
{
public:
    static constexpr std::string_view kProductName = "Quorvane";
    static constexpr std::string_view kProgressText = "Generating report";
    static constexpr std::string_view kColorsSection =
        "Comparisons\\FileComparison\\TextComparison\\Settings\\Colors";
    static constexpr int kColorCount = 7;
    // Which rows are written.
    static constexpr int kIncludeAll = 0;
    static constexpr int kIncludeDifferent = 1;
    static constexpr int kIncludeIdentical = 2;

    // `options` gives the word-break settings of the inline differences; it must outlive the report.
    explicit CTextCompareReport(const CTextCompareOptions* options = nullptr);
    // Deletes the preview file if one was made.
    virtual ~CTextCompareReport();
    CTextCompareReport(const CTextCompareReport&) = delete;
    CTextCompareReport& operator=(const CTextCompareReport&) = delete;

    // Writes the page of `doc` to `path` (through a temporary file renamed over it, so a failure
    // leaves what was there). An empty title becomes the comparison's title. False when the page
    // cannot be written; GetLastError says why.
    virtual bool WriteToFile(const std::string& path, CTextCompareDoc* doc, CProcessCallback* progress);
    // Writes the page to the preview file (a temporary ".html" file made once and reused) and opens
    // it in the browser through the opener.
    virtual bool Preview(CTextCompareDoc* doc, CProcessCallback* progress);
    // Builds the page and hands it to the clipboard setter; false when it is empty or there is no
    // clipboard.
    virtual bool CopyToClipboard(CTextCompareDoc* doc, CProcessCallback* progress);
    virtual void WriteHeader(std::string& output);
    virtual void WriteFooter(std::string& output);
    virtual void WriteBody(std::string& output);
    // The HTML of a row's line on `side`: escaped runs, wrapped in syntax and inline spans as chosen.
    // Rows must be asked in order (the syntax state runs from line to line).
    virtual std::string GetLineHtml(int side, int row);
    // A run of a line: bytes [m_nStart, m_nEnd), its syntax colour class and whether it lies in an
    // inline difference.
    struct LINE_RUN
    {
        int m_nStart = 0;
        int m_nEnd = 0;
        int m_nColorClass = 0;
        bool m_bInline = false;
    };
    virtual void GetLineRuns(int side, int row, std::vector<LINE_RUN>& runs);
    virtual void WriteRuns(std::string& output, std::string_view text, const std::vector<LINE_RUN>& runs);

    // The page of `doc` as a string (title as WriteToFile makes it).
    std::string ReportToString(CTextCompareDoc* doc, CProcessCallback* progress);

    // Reads "Color1".."Color6" (RGB, red in the low byte) when "Count" is 7.
    void LoadColors(const platform::Profile& profile);
    std::uint32_t GetColor(int index) const { return m_colors[static_cast<std::size_t>(index)]; }
    void SetColor(int index, std::uint32_t color) { m_colors[static_cast<std::size_t>(index)] = color; }
    void SetSyntaxColors(const SSyntaxColors& colors) { m_syntaxColors = colors; }
    void SetOptions(const CTextCompareOptions* options) { m_pOptions = options; }
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }
    void SetOpener(std::function<bool(const std::string& path)> opener) { m_opener = std::move(opener); }
    void SetClipboard(std::function<bool(const std::string& text)> clipboard)
    {
        m_clipboard = std::move(clipboard);
    }
    const std::string& GetLastError() const { return m_strError; }
    // The file name the save dialog proposes: the title with " : " as "-", and ".html".
    static std::string DefaultFileName(const std::string& title);

    CTextCompareDoc* m_pDoc = nullptr;
    CProcessCallback* m_pProgress = nullptr;
    std::string m_strTitle;
    int m_nIncludeLines = kIncludeAll;
    bool m_bLineNumbers = true;
    bool m_bSyntaxHighlighting = true;
    bool m_bHighlightLineDifferences = true;
    std::string m_strPreviewFile;

protected:
    std::string BuildWithProgress(CTextCompareDoc* doc, CProcessCallback* progress);
    std::string Now() const;
    int RowCount() const;
    std::uint32_t RowMarks(int side, int row) const;
    bool IsRowIncluded(int row) const;
    // The colour index the views give a row of a side: 1 changed, 2 trivial, 3 one-sided, 4 ghost;
    // 0 for none.
    int RowColorIndex(int side, int row) const;

    const CTextCompareOptions* m_pOptions = nullptr;
    std::array<std::uint32_t, kColorCount> m_colors;
    SSyntaxColors m_syntaxColors;
    std::array<std::uint32_t, 2> m_cookies{};
    std::vector<SSyntaxBlock> m_blocks;
    std::function<std::time_t()> m_clock;
    std::function<bool(const std::string&)> m_opener;
    std::function<bool(const std::string&)> m_clipboard;
    std::string m_strError;
};
