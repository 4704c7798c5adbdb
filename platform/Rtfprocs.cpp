/*
 * Moves formatted text between QTextEdit widgets as RTF bytes held in a TMemoryStream.
 * GetRTFSelection copies the edit's selection into a scratch document that has the edit's default
 * font, then writes that document's RTF to the stream. PutRTFSelection reads the RTF from the
 * stream's position into a fragment and inserts it at the edit's cursor, which replaces the
 * selection. CopyRTF, InsertRTF and AppendRTF build on that same read-and-insert path.
 */
#include "platform/Rtfprocs.h"

#include "platform/Cp1252.h"
#include "platform/MemoryStream.h"
#include "platform/RichText.h"

#include <QPrinter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

// The RTF read into a document of the edit's default font, as a piece to insert.
QTextDocumentFragment Fragment(const QTextEdit& edit, std::string_view rtf)
{
    QTextDocument document;
    // The default font is set before ReadRtf fills the document, so it is already in place when
    // the text arrives.
    document.setDefaultFont(edit.document()->defaultFont());
    platform::ReadRtf(rtf, document);
    return QTextDocumentFragment(&document);
}

} // namespace

void GetRTFSelection(const QTextEdit& edit, platform::TMemoryStream& stream)
{
    QTextDocument selection;
    selection.setDefaultFont(edit.document()->defaultFont());
    QTextCursor(&selection).insertFragment(edit.textCursor().selection());
    stream.Write(platform::WriteRtf(selection));
}

void PutRTFSelection(QTextEdit& edit, platform::TMemoryStream& stream)
{
    const std::string& bytes = stream.Bytes();
    // A position past the end is clamped, so the view is empty: for 10 bytes and position 12, from
    // is 10 and the length is 0.
    const std::size_t from = std::min(stream.Position(), bytes.size());
    const std::string_view rtf(bytes.data() + from, bytes.size() - from);
    // Moving the position to the end marks the bytes as read.
    stream.SetPosition(bytes.size());
    QTextCursor cursor = edit.textCursor();
    cursor.insertFragment(Fragment(edit, rtf));
    // The cursor is a copy, so it has to be set back on the edit for the caret to move behind the
    // inserted text.
    edit.setTextCursor(cursor);
}

void CopyRTF(const QTextEdit& source, QTextEdit& target)
{
    platform::TMemoryStream stream;
    GetRTFSelection(source, stream);
    // The write leaves the position at the end, so without this rewind the read would find
    // nothing.
    stream.SetPosition(0);
    PutRTFSelection(target, stream);
}

void InsertRTF(QTextEdit& edit, const std::string& rtf)
{
    if (rtf.empty())
        return;
    platform::TMemoryStream stream(rtf);
    PutRTFSelection(edit, stream);
}

void AppendRTF(QTextEdit& edit, const std::string& rtf)
{
    // Signals are blocked and repaints are held back during the insert. The separate cursor at End
    // leaves the user's cursor and selection where they were.
    const QSignalBlocker blocker(edit);
    edit.setUpdatesEnabled(false);
    QTextCursor end(edit.document());
    end.movePosition(QTextCursor::End);
    end.insertFragment(Fragment(edit, rtf));
    edit.setUpdatesEnabled(true);
}

void PrintRTF(const QTextEdit& edit, const std::string& title, QPrinter& printer)
{
    printer.setDocName(platform::ToQString(title));
    edit.document()->print(&printer);
}
