/*
 * Drives the private X server as a person would, by running the X command-line clients (xdotool,
 * xwininfo, xprop, import) in the server's environment and parsing their text output. Each client
 * run is bounded by ClientMs; Run and Screen record a non-fatal test failure when a client
 * overruns, end it and carry on. Pointer actions first go through MoveTo, then press a button. Two
 * free functions read screenshots: ColourBlocks finds rectangles of one colour, and ButtonLabels
 * finds the centres of dark label text in a box's bottom row.
 */
#include "tests/x11/XPerson.h"

#include "tests/x11/Waiting.h"

#include <QColor>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace xtest {

namespace {

// The ceiling for one client run, 30 s; the failure messages report it in whole seconds.
constexpr int ClientMs = 30000;

// Splits on single spaces and drops the empty pieces, so "Tab  Return" gives two key names and an
// empty text gives none.
QStringList Words(const std::string& text)
{
    return QString::fromStdString(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The result is whatever the client wrote to standard output, even after a timeout; its exit code
// is not looked at.
std::string TXPerson::Run(const QString& program, const QStringList& args) const
{
    QProcess process;
    process.setProcessEnvironment(server_.Environment());
    process.start(program, args);
    if (!process.waitForFinished(ClientMs)) {
        // ADD_FAILURE marks the test failed but lets it go on, so the caller still gets the output
        // read so far.
        ADD_FAILURE() << program.toStdString() << " " << args.join(QLatin1Char(' ')).toStdString()
                      << " did not end within " << ClientMs / 1000 << " s";
        EndProcess(process);
    }
    return process.readAllStandardOutput().toStdString();
}

void TXPerson::Keys(const std::string& keys) const
{
    // --delay 30 puts 30 ms between the keys, so the editor sees them one by one.
    Run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + Words(keys));
}

void TXPerson::Type(const std::string& utf8) const
{
    // After "--" a text that starts with a minus is no option.
    Run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                    QStringLiteral("--"), QString::fromStdString(utf8)});
}

// The current position is read first; the pattern takes negative coordinates too, and when nothing
// matches, the move is made anyway.
void TXPerson::MoveTo(const QPoint& at) const
{
    // "--sync" waits for the pointer's motion, which never comes where it is already.
    const QRegularExpressionMatch where =
        QRegularExpression(QStringLiteral("x:(-?\\d+) y:(-?\\d+)"))
            .match(QString::fromStdString(Run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")})));
    // E.g. the pointer already at (300, 40) and at == (300, 40): no mousemove is run, so --sync
    // cannot wait for a motion that never comes.
    if (where.hasMatch() && QPoint(where.captured(1).toInt(), where.captured(2).toInt()) == at)
        return;
    Run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
}

void TXPerson::Click(const QPoint& at, int times) const
{
    MoveTo(at);
    // Button 1 pressed times times in a row, after the pointer has reached the point; times == 2
    // gives the double click.
    Run(QStringLiteral("xdotool"),
        {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("1")});
}

void TXPerson::RightClick(const QPoint& at) const
{
    MoveTo(at);
    Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("3")});
}

void TXPerson::Resize(const std::string& window, const QSize& size) const
{
    // The window id is passed exactly as xdotool or the editor gave it.
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), QString::fromStdString(window),
                                    QString::number(size.width()), QString::number(size.height())});
}

// Runs its own process rather than Run, so a search that overruns adds no test failure and simply
// yields no window.
std::optional<std::string> TXPerson::ShownWindow(const std::string& titlePattern) const
{
    QProcess process;
    process.setProcessEnvironment(server_.Environment());
    process.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QString::fromStdString(titlePattern)});
    if (!process.waitForFinished(ClientMs))
        EndProcess(process);
    const QStringList ids = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return std::nullopt;
    // With several matching windows only the first id in xdotool's output is returned.
    return ids.front().toStdString();
}

std::string TXPerson::ActiveWindow() const
{
    // Trimmed of the trailing newline so that it compares equal to the ids ShownWindow returns.
    return QString::fromStdString(Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}))
        .trimmed()
        .toStdString();
}

std::optional<std::string> TXPerson::AwaitActive(const std::string& titlePattern, int timeoutMs) const
{
    std::optional<std::string> window;
    // Each poll searches again, so a window that is replaced by another of the same title is still
    // found.
    const bool active = WaitUntil(timeoutMs, [&] {
        window = ShownWindow(titlePattern);
        return window && ActiveWindow() == *window;
    });
    // On a timeout the last poll may have found a shown but inactive window; it is dropped.
    return active ? window : std::nullopt;
}

QRect TXPerson::Inside(const std::string& window) const
{
    const QString info = QString::fromStdString(
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromStdString(window)}));
    // A label that xwininfo did not print captures an empty text, which toInt reads as 0; a failed
    // run therefore gives QRect(0, 0, 0, 0), which isEmpty.
    const auto number = [&info](const char* label) {
        const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
        return line.match(info).captured(1).toInt();
    };
    // QRect(x, y, width, height): right() is x + width - 1.
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
}

QMargins TXPerson::Frame(const std::string& window) const
{
    // _NET_FRAME_EXTENTS lists left, right, top, bottom; without the property or a match, zero
    // margins are returned.
    const QString info =
        QString::fromStdString(Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::fromStdString(window),
                                                             QStringLiteral("_NET_FRAME_EXTENTS")}));
    const QRegularExpression extents(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = extents.match(info);
    if (!match.hasMatch())
        return {};
    // QMargins takes left, top, right, bottom, hence captures 1, 3, 2, 4: "= 2, 2, 24, 4" gives
    // QMargins(2, 24, 2, 4).
    return {match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(), match.captured(4).toInt()};
}

QImage TXPerson::Screen() const
{
    QProcess process;
    process.setProcessEnvironment(server_.Environment());
    // import writes the root window as PNG to standard output ("png:-").
    process.start(QStringLiteral("import"),
                  {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!process.waitForFinished(ClientMs)) {
        ADD_FAILURE() << "import did not take the screen within " << ClientMs / 1000 << " s";
        EndProcess(process);
        return {};
    }
    // Converted to RGB32 so that pixel() reads every screenshot in the same format; output that is
    // no PNG gives a null image.
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

void TXPerson::SaveScreen(const std::string& file) const
{
    Screen().save(QString::fromStdString(file), "PNG");
}

// Scans row by row. In a row, pixels near the colour form runs, and gaps of up to Gap columns are
// bridged; runs narrower than atLeast.width() are dropped. A run continues the previous row's
// block only when its left edge and width match exactly; otherwise it starts a new block. E.g. a
// fill over columns 10 to 109 in rows 5 to 29, with 10 px gaps for text, yields QRect(10, 5, 100,
// 25).
std::vector<QRect> ColourBlocks(const QImage& picture, QRgb colour, const QSize& atLeast)
{
    // Anti-aliasing and the look's gradients vary the colour a little; text and icons drawn on it
    // leave gaps narrower than a glyph.
    constexpr int Tolerance = 8;
    constexpr int Gap = 24;
    const auto near = [&picture, colour](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        // Each channel within Tolerance (8) of the colour's.
        return std::abs(qRed(pixel) - qRed(colour)) <= Tolerance
               && std::abs(qGreen(pixel) - qGreen(colour)) <= Tolerance
               && std::abs(qBlue(pixel) - qBlue(colour)) <= Tolerance;
    };
    std::vector<QRect> done;
    std::vector<QRect> open;
    for (int y = 0; y < picture.height(); ++y) {
        std::vector<QRect> next;
        int left = -1;
        int right = -1;
        const auto close = [&] {
            if (left < 0 || right - left + 1 < atLeast.width())
                return;
            QRect run(left, y, right - left + 1, 1);
            const auto below = std::find_if(open.begin(), open.end(), [&run](const QRect& block) {
                return block.left() == run.left() && block.width() == run.width();
            });
            if (below != open.end()) {
                // The run already ends at row y; taking the block's top stretches it over every
                // row since the block began.
                run.setTop(below->top());
                // Erased so that at most one run of this row continues a block.
                open.erase(below);
            }
            next.push_back(run);
        };
        for (int x = 0; x < picture.width(); ++x) {
            if (!near(x, y))
                continue;
            // E.g. right == 40: a near pixel at 65 (25 > 24) ends the run, one at 64 is bridged.
            if (left >= 0 && x - right > Gap) {
                close();
                left = -1;
            }
            if (left < 0)
                left = x;
            right = x;
        }
        close();
        // Blocks that no run of this row continued are finished.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Blocks still open at the last row.
    done.insert(done.end(), open.begin(), open.end());
    std::vector<QRect> blocks;
    // Heights are known only once a block ends, so the height limit is applied last.
    std::copy_if(done.begin(), done.end(), std::back_inserter(blocks),
                 [&atLeast](const QRect& block) { return block.height() >= atLeast.height(); });
    std::sort(blocks.begin(), blocks.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return blocks;
}

// Looks in the band from max(top, bottom - 40) to bottom - 4. Every column with pixels of
// lightness below Dark joins the current label, unless more than Gap columns lie since the last
// dark column. A label's point is the middle of its first and last dark column, with the mean row
// of all its dark pixels. E.g. dark columns 100 to 140 and 200 to 240 (gap 60 > 12) give two
// labels, at x 120 and 220.
std::vector<QPoint> ButtonLabels(const QImage& picture, const QRect& inside)
{
    // The buttons' row: below the text, above the bottom margin.
    constexpr int RowHeight = 40;
    constexpr int Margin = 4;
    constexpr int Gap = 12;
    constexpr int Dark = 80; // text; a default button's frame is lighter
    // A box less than RowHeight high is searched from its top.
    const int top = std::max(inside.top(), inside.bottom() - RowHeight);
    const int bottom = inside.bottom() - Margin;
    std::vector<QPoint> labels;
    int left = -1;
    int right = -1;
    long rowSum = 0;
    long rowCount = 0;
    const auto close = [&] {
        if (left >= 0 && rowCount > 0)
            labels.emplace_back((left + right) / 2, static_cast<int>(rowSum / rowCount));
        left = -1;
        rowSum = 0;
        rowCount = 0;
    };
    // Clamped to the picture, so a box partly off the screen is read only where it lies on the
    // picture.
    for (int x = std::max(0, inside.left()); x <= inside.right() && x < picture.width(); ++x) {
        long columnSum = 0;
        long columnCount = 0;
        for (int y = std::max(0, top); y <= bottom && y < picture.height(); ++y) {
            if (QColor(picture.pixel(x, y)).lightness() < Dark) {
                columnSum += y;
                ++columnCount;
            }
        }
        if (columnCount == 0)
            continue;
        if (left >= 0 && x - right > Gap)
            close();
        if (left < 0)
            left = x;
        right = x;
        rowSum += columnSum;
        rowCount += columnCount;
    }
    // Ends the last label, which no later gap closed.
    close();
    return labels;
}

} // namespace xtest
