/*
 * Turns the lines of a syntax-coloured text into an HTML page, returned as a string or written to
 * a file or a reused temporary preview file. BuildDocument joins a header carrying style rules
 * from m_colors, the body and a footer. WriteBody parses each line with the view's parser and
 * carries the parser's cookie from one line to the next. AppendBlocks wraps each coloured run in a
 * span whose class matches a header rule. AppendEscaped writes every piece of text. m_pView and
 * m_pProgress are set only during one export call.
 */
#include "editing/SyntaxTextExport.h"

#include "editing/SyntaxEditContext.h"
#include "editing/syntax/SyntaxParser.h"
#include "platform/BrowserPreview.h"
#include "platform/FileIo.h"
#include "platform/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The document grows in steps of this size while it is built.
constexpr std::size_t kGrowthStep = 262144;

// The style rules of the coloured classes 9 to 15, in this order, and their span tags.
constexpr int kStyledClasses[] = {SYNTAX_KEYWORD, SYNTAX_FUNCNAME, SYNTAX_COMMENT, SYNTAX_NUMBER,
                                  SYNTAX_OPERATOR, SYNTAX_STRING, SYNTAX_PREPROCESSOR};
// These arrays are indexed like kStyledClasses, so selector k and span k name the same class.
// SpanIndex relies on those classes being consecutive from SYNTAX_KEYWORD to SYNTAX_PREPROCESSOR.
constexpr const char* kSelectors[] = {".tk", ".tf", ".tc", ".tn", ".to", ".ts", ".tp"};
constexpr std::string_view kSpanOpen[] = {"<span class=\"tk\">", "<span class=\"tf\">", "<span class=\"tc\">",
                                          "<span class=\"tn\">", "<span class=\"to\">", "<span class=\"ts\">",
                                          "<span class=\"tp\">"};
constexpr std::string_view kSpanClose = "</span>";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

std::string ColorText(std::uint32_t color)
{
    if (color == 0)
        return "0";
    char text[16];
    // The low byte is red: 0x00336699 gives "#996633".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::string_view FileNamePart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int DigitCount(int value)
{
    // Counts the digits of a positive count, so 1234 gives 4; zero or below gives 1.
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

int SpanIndex(int colorClass)
{
    // Keyword maps to 0 and preprocessor to 6. Any other class gives -1 and is written without a
    // span.
    return colorClass >= SYNTAX_KEYWORD && colorClass <= SYNTAX_PREPROCESSOR ? colorClass - SYNTAX_KEYWORD : -1;
}

} // namespace

// --- view over a buffer ---------------------------------------------------------------------------

int CSyntaxBufferExportView::GetLineCount() const
{
    return m_buffer.GetLineCount();
}

std::string_view CSyntaxBufferExportView::GetLineText(int line) const
{
    return m_buffer.GetLineText(line);
}

int CSyntaxBufferExportView::GetTabSize() const
{
    return m_buffer.GetTabSize();
}

const ISyntaxLineParser* CSyntaxBufferExportView::GetParser() const
{
    return m_buffer.GetParser();
}

// --- export ---------------------------------------------------------------------------------------

CSyntaxTextExport::CSyntaxTextExport() : m_colors(SSyntaxColors::Defaults()) {}

CSyntaxTextExport::~CSyntaxTextExport()
{
    // Removes the preview file that Preview created, if there is one.
    if (!m_strPreviewPath.empty())
        ::unlink(m_strPreviewPath.c_str());
}

std::string CSyntaxTextExport::ExportToString(const ISyntaxExportView& view, const std::string& targetPath,
                                              CProcessCallback* progress)
{
    m_pView = &view;
    m_pProgress = progress;
    m_strPath = targetPath;
    if (progress != nullptr)
    {
        progress->BeginProgress();
        // The range ends at the last line index, matching the positions 0 to count-1 that
        // WriteBody reports.
        progress->SetProgress(CProcessCallback::kSetRange, view.GetLineCount() - 1);
    }
    std::string document = BuildDocument();
    if (progress != nullptr)
        progress->EndProgress();
    m_pView = nullptr;
    m_pProgress = nullptr;
    return document;
}

bool CSyntaxTextExport::Export(const ISyntaxExportView& view, const std::string& path, CProcessCallback* progress)
{
    m_strError.clear();
    m_pView = &view;
    m_pProgress = progress;
    m_strPath = path;
    if (progress != nullptr)
    {
        progress->BeginProgress();
        progress->SetProgress(CProcessCallback::kSetRange, view.GetLineCount() - 1);
    }
    const std::string document = BuildDocument();
    bool ok = false;
    if (document.empty())
        m_strError = "nothing to export";
    else if (const int error = platform::ReplaceFileContents(path, document); error != 0)
        m_strError = std::strerror(error);
    else
        ok = true;
    if (progress != nullptr)
        progress->EndProgress();
    m_pView = nullptr;
    m_pProgress = nullptr;
    return ok;
}

bool CSyntaxTextExport::Preview(const ISyntaxExportView& view, CProcessCallback* progress)
{
    if (m_strPreviewPath.empty())
    {
        // The file is created once and reused, so each later preview overwrites the same file.
        if (const int error = platform::CreateTemporaryHtmlFile("quorvane-preview", m_strPreviewPath); error != 0)
        {
            m_strError = std::strerror(error);
            return false;
        }
    }
    return Export(view, m_strPreviewPath, progress);
}

std::string CSyntaxTextExport::BuildDocument()
{
    std::string document;
    document.reserve(kGrowthStep);
    document += BuildHeader();
    WriteBody(document);
    document += BuildFooter();
    return document;
}

std::string CSyntaxTextExport::BuildHeader()
{
    // When m_clock is set, it supplies the time stamp instead of the current time.
    const std::time_t now = m_clock ? m_clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);

    std::string header = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n";
    header += "<!--Generated by ";
    int column = 0;
    // A tab size of 0 leaves tabs as they are; the column value is not used afterwards.
    AppendEscaped(header, m_strAppTitle, 0, column);
    header += ", ";
    header += when;
    header += "-->\r\n<html>\r\n<head>\r\n";
    // The page says how it is encoded: the text is UTF-8 throughout.
    header += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n";
    header += "<title>";
    AppendEscaped(header, FileNamePart(m_strPath), 0, column);
    header += "</title>\r\n";
    header += "<style type=\"text/css\">\r\n<!--\r\nbody.hl { background-color:#ffffff; }\r\n"
              "pre.hl { color:#000000; background-color:#ffffff; font-family:courier new, helvetica, "
              "sans-serif; font-size:8pt; }\r\n";
    for (std::size_t k = 0; k < std::size(kStyledClasses); ++k)
    {
        const auto cls = static_cast<std::size_t>(kStyledClasses[k]);
        header += kSelectors[k];
        header += " { color:";
        header += ColorText(m_colors.color[cls]);
        header += m_colors.bold[cls] ? "; font-weight:bold; }\r\n" : "; }\r\n";
    }
    header += ".tl { color:#c0c0c0; }\r\n//-->\r\n</style>\r\n</head>\r\n<body class=\"hl\">\r\n<pre class=\"hl\">\r\n";
    return header;
}

std::string CSyntaxTextExport::BuildFooter()
{
    return "</pre></body>\r\n</html>\r\n";
}

void CSyntaxTextExport::WriteBody(std::string& out)
{
    const int count = m_pView != nullptr ? m_pView->GetLineCount() : 0;
    if (count <= 0)
    {
        out += "Empty";
        return;
    }
    // Each export parses from the start state. The cookie returned for one line is the state
    // passed in for the next, so a construct that spans lines keeps its colour.
    m_nCookie = 0;
    m_nNumberWidth = DigitCount(count);
    for (int line = 0; line < count; ++line)
    {
        // Grows by a whole step whenever less than a quarter step (65536 bytes) is free.
        if (out.capacity() - out.size() < kGrowthStep / 4)
            out.reserve(out.capacity() + kGrowthStep);
        AppendLine(out, line);
        if (m_pProgress != nullptr)
            m_pProgress->SetProgress(CProcessCallback::kSetPosition, line);
    }
}

std::string CSyntaxTextExport::BuildLine(int line)
{
    std::string out;
    // Needs m_pView to be set. It starts from whatever cookie the previous line left and advances
    // it.
    AppendLine(out, line);
    return out;
}

void CSyntaxTextExport::AppendLine(std::string& out, int line)
{
    if (m_bLineNumbers)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%*d ", m_nNumberWidth, line + 1);
        out += "<span class=\"tl\">";
        out += number;
        out += kSpanClose;
    }
    const std::string_view text = m_pView->GetLineText(line);
    m_aBlocks.clear();
    if (const ISyntaxLineParser* parser = m_pView->GetParser(); parser != nullptr)
        m_nCookie = parser->ParseLine(m_nCookie, text, &m_aBlocks);
    // With no parser, or no blocks from it, the line is written unstyled, and tabs stay as tab
    // characters because the tab size passed is 0.
    if (m_aBlocks.empty())
    {
        int column = 0;
        AppendEscaped(out, text, 0, column);
    }
    else
        AppendBlocks(out, text, m_aBlocks);
    out += "\r\n";
}

void CSyntaxTextExport::AppendBlocks(std::string& out, std::string_view text, const std::vector<SSyntaxBlock>& blocks)
{
    // A view tab size of 0 or less falls back to 4.
    const int tabSize = m_pView != nullptr && m_pView->GetTabSize() > 0 ? m_pView->GetTabSize() : 4;
    const auto length = static_cast<int>(text.size());
    // One column count is shared by all runs of the line, so tab stops line up across span
    // boundaries.
    int column = 0;
    // Text before the first block has no class of its own.
    if (blocks.front().position > 0)
        AppendEscaped(out, text.substr(0, static_cast<std::size_t>(std::min(blocks.front().position, length))),
                      tabSize, column);
    for (std::size_t k = 0; k < blocks.size(); ++k)
    {
        // Block k runs from its own position to the next block's, both clamped to the line. On a
        // 10-byte line with blocks at 0, 4 and 12, the blocks cover 0 to 4, 4 to 10, and nothing.
        const int start = std::max(0, std::min(blocks[k].position, length));
        const int end = k + 1 < blocks.size() ? std::max(start, std::min(blocks[k + 1].position, length)) : length;
        if (end <= start)
            continue; // an empty block writes nothing, not even an empty span
        const int span = SpanIndex(blocks[k].colorClass);
        if (span >= 0)
            out += kSpanOpen[span];
        AppendEscaped(out, text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)),
                      tabSize, column);
        if (span >= 0)
            out += kSpanClose;
    }
}

void CSyntaxTextExport::AppendEscaped(std::string& out, std::string_view text, int tabSize, int& column)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto c = static_cast<unsigned char>(text[i]);
        // A valid UTF-8 sequence is copied whole and counts as one column. An invalid byte becomes
        // U+FFFD, and only that one byte is skipped.
        if (c >= 0x80)
        {
            const std::size_t length = platform::ValidUtf8SequenceLength(text.substr(i));
            if (length == 0)
            {
                out += kReplacement;
                ++i;
            }
            else
            {
                out.append(text.substr(i, length));
                i += length;
            }
            ++column;
            continue;
        }
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '\t':
            if (tabSize > 0)
            {
                // Pads with spaces up to the next tab stop: a tab size of 4 at column 6 gives 2
                // spaces and moves to column 8.
                const int spaces = tabSize - column % tabSize;
                out.append(static_cast<std::size_t>(spaces), ' ');
                column += spaces;
                ++i;
                continue;
            }
            // With no tab size, the tab is kept as is and counts as one column.
            out += '\t';
            break;
        case '\r':
        case '\n':
            ++i; // line ends are written by the body, not the runs
            continue;
        default:
            // Other control characters are replaced, while bytes from 0x20 up to 0x7F pass through
            // unchanged.
            if (c < 0x20)
                out += kReplacement;
            else
                out += static_cast<char>(c);
            break;
        }
        ++column;
        ++i;
    }
}
