/*
 * Converts between text lines and clipboard bytes: each line ends with CRLF and the block with a
 * NUL byte.
 */
#include "app/ClipboardBlock.h"

#include <QUrl>

QString ClipboardFormatOf(const std::string& version)
{
    // The version holds blanks and ':', which a MIME type may not.
    return QStringLiteral("application/x-panelconf-")
           + QString::fromLatin1(QUrl::toPercentEncoding(QByteArray::fromStdString(version)));
}

QByteArray ClipboardBlockOf(const std::vector<std::string>& lines)
{
    QByteArray block;
    for (const std::string& line : lines) {
        block.append(line.data(), static_cast<qsizetype>(line.size()));
        block.append("\r\n");
    }
    block.append('\0');
    return block;
}

std::vector<std::string> ClipboardLinesOf(const QByteArray& block)
{
    // Reading stops at the first NUL, or at the end when there is none.
    const qsizetype end = block.indexOf('\0');
    const std::string text = block.left(end < 0 ? block.size() : end).toStdString();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = text.find("\r\n", start);
        if (next == std::string::npos)
            next = text.size();
        lines.push_back(text.substr(start, next - start));
        // A last line without CRLF is still taken, and a closing CRLF adds no empty line:
        // "a\r\nb\r\n" gives {"a", "b"}.
        start = next + 2;
    }
    return lines;
}
