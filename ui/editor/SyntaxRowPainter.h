#pragma once

#include "editing/SyntaxLineParser.h"
#include "editing/syntax/SyntaxColors.h"

#include <QColor>
#include <QFont>

#include <string_view>
#include <vector>

class QPainter;

// Draws one row of an editor view: its background, marked stretches, selection, the syntax runs
// of its text and the caret. It keeps the font and its metrics, measured once when the font is set.
class CSyntaxRowPainter
{
public:
    // A stretch of a row drawn on a background of its own (an inline difference).
    struct SHighlight
    {
        int start = 0; // columns, end exclusive
        int end = 0;
        QColor background;
        QColor text; // invalid: the syntax colour
    };

    // What to draw of one row besides its text.
    struct SRow
    {
        int y = 0;
        QColor background;      // invalid: the view's background
        int selectionStart = -1; // columns; -1: nothing selected in this row
        int selectionEnd = -1;
        bool selectionPastEnd = false; // the selection goes on to the next row
        QColor selection;
        int caretColumn = -1; // -1: no caret drawn
    };

    CSyntaxRowPainter();

    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetColors(const SSyntaxColors& colors) { m_colors = colors; }
    const SSyntaxColors& Colors() const { return m_colors; }
    int CharWidth() const { return m_nCharWidth; }
    int LineHeight() const { return m_nLineHeight; }

    // `textLeft` is where cell 0 lies (left of the view when scrolled), `width` the view's width.
    // Returns the cells the text takes (for the view's scroll range).
    int Paint(QPainter& painter, const SRow& row, std::string_view text, int tabSize, int textLeft, int width,
              std::vector<SSyntaxBlock>& blocks, const std::vector<SHighlight>& highlights) const;

    static QColor ColorOf(std::uint32_t rgb);

private:
    QFont m_font;
    QFont m_bold;
    SSyntaxColors m_colors;
    int m_nCharWidth = 8;
    int m_nLineHeight = 16;
    int m_nAscent = 12;
};
