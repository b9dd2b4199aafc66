// Searching, going to an address and the clipboard of a hex view. Text goes through the character
// set the view shows, so that what is copied, pasted or searched for is what the character area
// reads.
#include "ui/binarycompare/HexEditView.h"

#include "app/framework/FrameworkApp.h"
#include "app/framework/UserInterface.h"
#include "binarycompare/HexSearch.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>

#include <cstring>
#include <utility>

namespace {

// Holds back the keyboard and the mouse while a search runs, so that nothing edits the buffer
// under it or closes its window, and notes Esc so that the search can ask whether to stop.
class CSearchInputGuard : public QObject
{
public:
    // Installing the filter on the application object lets it see events for every widget before
    // they are delivered; the destructor removes it again, so the guard must live only as long as
    // the search, which is why FindText keeps it as a local.
    CSearchInputGuard() { qApp->installEventFilter(this); }
    ~CSearchInputGuard() override { qApp->removeEventFilter(this); }
    CSearchInputGuard(const CSearchInputGuard&) = delete;
    CSearchInputGuard& operator=(const CSearchInputGuard&) = delete;

    // Returns whether Esc was noted and resets the flag in the same step, so one press leads to
    // one question and not to a question on every later callback.
    bool TakeEscape() { return std::exchange(m_bEscape, false); }
    // While the search asks its question, the question's box gets the input.
    void SetPaused(bool paused) { m_bPaused = paused; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While paused, every event passes through untouched, so the question's message box can be
        // answered with the keyboard and the mouse.
        if (m_bPaused)
            return QObject::eventFilter(watched, event);
        switch (event->type())
        {
        // Every key press is swallowed, because returning true stops delivery; only Esc is
        // remembered for the next callback.
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_bEscape = true;
            return true;
        // These events are marked as ignored and also filtered out, so no click, wheel turn,
        // shortcut or close request reaches any window during the search.
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            // Paint, timer and other events pass, so processEvents in the search callback still
            // repaints the window.
            return QObject::eventFilter(watched, event);
        }
    }

private:
    bool m_bEscape = false;
    bool m_bPaused = false;
};

} // namespace

bool CHexEditView::FindText(const std::string& text, bool forward, bool unicode)
{
    if (m_pBuffer == nullptr)
        return false;
    // The text and mode are stored before parsing, so a later repeat of the search uses them even
    // when the parse below refuses the text.
    m_strLastFind = text;
    m_bLastFindUnicode = unicode;
    IUserInterface& ui = CFrameworkApp::App().UI();
    HEX_SEARCH_PATTERN pattern;
    // A non-empty result is the reason the text was refused; it is shown and no search runs.
    if (const std::string refused = ParseHexSearchText(text, unicode, pattern, m_charSet); !refused.empty())
    {
        ui.MessageBox(refused, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A notice only informs the user; the search still goes on with the parsed pattern.
    if (!pattern.m_strNotice.empty())
        ui.MessageBox(pattern.m_strNotice, MB_OK | MB_ICONINFORMATION);
    const bool selection = SelectionEnd() > SelectionStart();
    // With a selection, the search starts one byte past its start going forward, or one byte
    // before its end going backward, so the match that is already selected is not found again.
    // Example: selection [10, 14) starts forward at 11 and backward at 13.
    const HexOffset from = forward ? (selection ? SelectionStart() + 1 : m_nCaret) : (selection ? SelectionEnd() - 1 : m_nCaret);
    CHexSearch search(*m_pBuffer, pattern);
    // The guard is created after the message boxes above, so they still get input; it is removed
    // when FindText returns.
    CSearchInputGuard guard;
    // The position the search passes is not used. The callback returns true to go on and false to
    // stop. A set m_searchEscapePressed replaces the guard's Esc flag.
    const CHexSearch::Result result = search.Find(from, forward, [this, &guard, &ui](HexOffset) {
        QApplication::processEvents();
        const bool escape = m_searchEscapePressed ? m_searchEscapePressed() : guard.TakeEscape();
        if (!escape)
            return true;
        // Pausing lets the question box receive the user's answer; the guard resumes blocking
        // right after it.
        guard.SetPaused(true);
        const bool stop = ui.MessageBox("Abort search?", MB_YESNO | MB_ICONQUESTION) == IDYES;
        guard.SetPaused(false);
        return !stop;
    });
    if (result == CHexSearch::Result::Found)
    {
        const HexOffset at = search.FoundAt();
        // A text match puts the caret in the character area, but only while that area is shown.
        m_bCharArea = pattern.m_bText && m_bShowCharArea;
        Select(at, at + static_cast<HexOffset>(pattern.m_bytes.size()));
        return true;
    }
    // An aborted search leaves the selection and caret as they were and only shows a status
    // notice.
    if (result == CHexSearch::Result::Aborted)
        ShowStatusMessage(QStringLiteral("Search aborted"));
    else if (result == CHexSearch::Result::Refused)
        ui.MessageBox(search.Message(), MB_OK | MB_ICONINFORMATION);
    else
        ui.MessageBox(HexSearchNotFoundText(forward, pattern.m_bCaseInsensitive, pattern.m_bText && unicode,
                                            pattern.m_bText && !unicode && m_charSet == HexCharSet::Ebcdic),
                      MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CHexEditView::GoToAddress(HexOffset offset)
{
    // A null buffer counts as empty, so only offset 0 is valid. Offset == size is allowed; it is
    // the position after the last byte.
    const HexOffset size = m_pBuffer != nullptr ? m_pBuffer->GetSize() : 0;
    if (offset < 0 || offset > size)
    {
        if (CFrameworkApp::App().UI().MessageBox("Attempt to jump to invalid address " + std::to_string(offset) +
                                                     "\nJump to EOF instead and continue?",
                                                 MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
            return false;
        // After the user agrees, the caret goes to the end, the position after the last byte.
        offset = size;
    }
    SetCaret(offset);
    return true;
}

void CHexEditView::ShowStatusMessage(const QString& text)
{
    if (m_onStatusMessage)
        m_onStatusMessage(text);
}

bool CHexEditView::CopySelection()
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    const HexOffset start = SelectionStart();
    const HexOffset length = SelectionEnd() - start;
    if (m_pBuffer == nullptr || length <= 0)
    {
        ui.MessageBox("Nothing selected to place on clipboard!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The array is sized for the whole selection, then cut to the count ReadBytes returns, so a
    // short read copies no zero padding.
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    bytes.resize(static_cast<qsizetype>(
        m_pBuffer->ReadBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), length, start)));
    // A 32-bit length before the bytes, as the format has always been.
    QByteArray binary(4, '\0');
    // The prefix is the number of bytes actually read, copied in the machine's own byte order.
    // Example: 5 bytes give a 9-byte block, a 4-byte length and then the bytes.
    const auto size = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(binary.data(), &size, 4);
    binary += bytes;
    // The text as the character area reads it in the view's set.
    const QString text = QString::fromStdU16String(
        HexCharSetText(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()), m_charSet));
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kBinaryMime), binary);
    // Plain text is added only when the bytes give some text in the view's set; the binary form is
    // placed on the clipboard in every case.
    if (!text.isEmpty())
        mime->setText(text);
    else
        ShowStatusMessage(QStringLiteral("Warning: no valid text bytes - no text placed on clipboard"));
    // The clipboard takes ownership of the QMimeData allocated above.
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

// Text pasted into the character area becomes the bytes of the view's set; anywhere else it must
// be ASCII. Nothing is pasted when a character cannot be written, so no text is silently lost.
bool CHexEditView::TextToPaste(const QString& text, QByteArray& bytes) const
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    // Outside the character area each character must be ASCII; one character above 0x7F refuses
    // the whole paste.
    if (!m_bCharArea)
    {
        for (const QChar c : text)
        {
            if (c.unicode() > 0x7F)
            {
                ui.MessageBox("Text on clipboard is not valid ASCII text!", MB_OK | MB_ICONWARNING);
                return false;
            }
            bytes.append(static_cast<char>(c.unicode()));
        }
        return true;
    }
    std::size_t missing = 0;
    // `missing` counts the characters the view's set cannot write.
    const std::vector<std::uint8_t> converted = HexCharSetBytes(text.toStdU16String(), m_charSet, &missing);
    // EBCDIC gets its own message when nothing at all was converted from non-empty text.
    if (converted.empty() && m_charSet == HexCharSet::Ebcdic && !text.isEmpty())
    {
        ui.MessageBox("No valid EBCDIC characters to paste", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (missing != 0)
    {
        ui.MessageBox(std::string("Text on clipboard is not valid ") + HexCharSetName(m_charSet) + " text!",
                      MB_OK | MB_ICONWARNING);
        return false;
    }
    bytes = QByteArray(reinterpret_cast<const char*>(converted.data()), static_cast<qsizetype>(converted.size()));
    return true;
}

bool CHexEditView::Paste()
{
    IUserInterface& ui = CFrameworkApp::App().UI();
    // A read-only view is asked first through MayEdit; a refusal ends the paste without a message
    // here.
    if (m_pBuffer == nullptr || !MayEdit("paste"))
        return false;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QByteArray bytes;
    // The binary format wins over text, so bytes copied from a hex view paste back exactly.
    if (mime != nullptr && mime->hasFormat(QString::fromLatin1(kBinaryMime)))
    {
        const QByteArray binary = mime->data(QString::fromLatin1(kBinaryMime));
        std::uint32_t size = 0;
        // With fewer than 4 bytes there is no length, so size stays 0 and the paste ends as empty
        // below.
        if (binary.size() >= 4)
            std::memcpy(&size, binary.constData(), 4);
        // The stored length is clamped to the bytes really present after the prefix. Example: a
        // prefix of 100 with 40 bytes behind it takes 40.
        bytes = binary.mid(4, static_cast<qsizetype>(std::min<std::uint32_t>(size, static_cast<std::uint32_t>(binary.size() - 4))));
    }
    else if (mime != nullptr && mime->hasText() && !TextToPaste(mime->text(), bytes))
        return false;
    // An empty result covers no clipboard data, an empty binary block and empty text.
    if (bytes.isEmpty())
    {
        ui.MessageBox("There is nothing on the clipboard to paste", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto length = static_cast<HexOffset>(bytes.size());
    HexOffset at = SelectionStart();
    if (m_bOvertype)
    {
        // Overtype may not grow the buffer. Example: size 10, paste of 5 bytes at 8 reaches 13, so
        // the user is asked to switch to insert mode.
        if (at + length > m_pBuffer->GetSize())
        {
            if (ui.MessageBox("The paste operation extends past EOF\nwhich is illegal in overtype mode.\nDo you want "
                              "to turn on insert mode?",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
            m_bOvertype = false;
        }
    }
    // In insert mode the selection is deleted first and the bytes are inserted at its start;
    // overtype keeps the selection's bytes and writes over them from its start.
    if (!m_bOvertype && SelectionEnd() > at)
        m_pBuffer->Edit(EDIT_DELETE, at, SelectionEnd() - at, nullptr, 0, this);
    m_pBuffer->Edit(m_bOvertype ? EDIT_REPLACE : EDIT_INSERT, at, length, data, 0, this);
    // The caret goes after the pasted bytes, and SetCaret clears the selection.
    SetCaret(at + length);
    return true;
}
