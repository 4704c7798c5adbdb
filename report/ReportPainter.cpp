/*
 * Paints a gathered report on a paged device, measured in points: Paint scales the painter from
 * device dots to points, then draws the title block, the items with their parameter rows, the
 * character table and the last page's foot. All drawing moves one cursor Y down the page. Before
 * each block Reserve compares its height with what is left above the foot band and, when it does
 * not fit, finishes the page with its number and begins the next. Each item's column widths come
 * from its cells' natural widths, and texts that still do not fit wrap inside their column.
 */
#include "report/ReportPainter.h"

#include "platform/Cp1252.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace {

// All sizes below are points, since Paint scales the painter so that one unit is 1/72 inch.
constexpr double PointsPerInch = 72.0;
constexpr double LineHeight = 13.0;
constexpr double RowHeight = 11.0;
constexpr double Indent = 14.0;
constexpr double FootHeight = 20.0;
constexpr double IndexWidth = 28.0;
constexpr double CellGap = 6.0;
constexpr double RowFontSize = 8.0;

// The lines of a text wrapped within the width, at word boundaries where it has them.
QStringList Wrapped(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least one point wide, even for a column that has no space left.
        line.setLineWidth(std::max(width, 1.0));
        // Trimmed, so the space at which a line broke does not shift the next line.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // An empty text still counts as one line, so its row keeps its height.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The widths of an item's columns: each as wide as its widest text where they fit side by side,
// the last one taking what is left; otherwise the narrow ones keep their width and the wide ones
// share the rest by their widths (their texts wrap).
std::vector<double> ColumnWidths(const std::vector<TReportRow>& rows, const QFont& font, double space)
{
    std::size_t count = 0;
    for (const TReportRow& row : rows)
        count = std::max(count, row.Cells.size());
    // An item without rows has no columns.
    if (count == 0)
        return {};
    std::vector<double> natural(count, 0.0);
    for (const TReportRow& row : rows) {
        QFont rowFont = font;
        rowFont.setBold(row.Fixed);
        const QFontMetricsF metrics(rowFont);
        for (std::size_t column = 0; column < row.Cells.size(); ++column) {
            // A row with fewer cells spans the remaining columns with its last one.
            const bool spans = column + 1 == row.Cells.size() && row.Cells.size() < count;
            if (!spans)
                // A point more than the text, so that rounding never wraps a text that fits.
                natural[column] = std::max(
                    natural[column], metrics.horizontalAdvance(platform::ToQString(row.Cells[column])) + CellGap + 1.0);
        }
    }
    // Example: space 300, natural widths 50, 200 and 250 make 500, more than fits. The share is
    // 100; the 50 column keeps its width, leaving 250 for the wide ones, which get 250·200/450 ≈
    // 111.1 and 250·250/450 ≈ 138.9, totalling 300.
    const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    std::vector<double> widths = natural;
    if (total <= space) {
        widths.back() += space - total;
        return widths;
    }
    // When the total exceeds the space, at least one column is wider than the share, so wideTotal
    // is never zero below.
    const double share = space / static_cast<double>(count);
    double wideSpace = space;
    double wideTotal = 0.0;
    for (const double width : natural) {
        if (width <= share)
            wideSpace -= width;
        else
            wideTotal += width;
    }
    for (std::size_t column = 0; column < count; ++column)
        if (natural[column] > share)
            widths[column] = wideSpace * natural[column] / wideTotal;
    return widths;
}

} // namespace

TReportPainter::TReportPainter(QPagedPaintDevice& device, const TRecReportInfo& info, const TRecCharTabInfo& charTab)
    : Device(device), Info(info), CharTab(charTab)
{
}

QFont TReportPainter::Font(double size, bool bold) const
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel size rather than point size: after the scale in Paint one pixel is one point.
    // Fractions are cut off.
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

bool TReportPainter::Paint(const TReportContent& content)
{
    if (!Painter.begin(&Device))
        return false;
    // At 600 dpi the scale is 600/72 ≈ 8.33 dots per point, and the device's width in dots divided
    // by it gives the width in points.
    const double scale = Device.logicalDpiX() / PointsPerInch;
    Painter.scale(scale, scale);
    Width = Device.width() / scale;
    // The foot band is taken off the page height so content never runs into it; PaintFoot draws
    // inside that band, starting at Height.
    Height = Device.height() / scale - (Info.PageNumbers ? FootHeight : 0.0);
    PaintTitle(content.Header);
    if (Info.ShowTree)
        for (const TReportItem& item : content.Items)
            PaintItem(item);
    if (Info.CharTable)
        PaintCharTable(content.Characters);
    // The last page gets its number here; earlier pages get theirs in Reserve.
    PaintFoot();
    // The result of end, so a device that fails while finishing also yields false.
    return Painter.end();
}

void TReportPainter::Reserve(double height)
{
    // At Y 0 a block taller than a page is drawn on the current empty page instead of leaving
    // behind a page that holds only its number.
    if (Y + height <= Height || Y == 0)
        return;
    // The foot goes on before the page changes, because it belongs to the finished page; Page
    // counts up only afterwards.
    PaintFoot();
    Device.newPage();
    ++Page;
    Y = 0;
}

void TReportPainter::PaintFoot()
{
    if (!Info.PageNumbers)
        return;
    Painter.setFont(Font(8, false));
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(0, Height, Width, FootHeight), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Seite %1").arg(Page));
}

void TReportPainter::PaintTitle(const std::string& header)
{
    Painter.setPen(Qt::black);
    Painter.setFont(Font(16, true));
    // The title sits in a 22-point band, and the advance of 26 leaves 4 points below it.
    Painter.drawText(QRectF(0, Y, Width, 22), Qt::AlignLeft | Qt::AlignVCenter, platform::ToQString(Info.Title));
    Y += 26;
    if (Info.ShowHeader && !header.empty()) {
        Painter.setFont(Font(10, false));
        // Each line of the header is wrapped separately to the page width.
        for (const QString& text : platform::ToQString(header).split(QLatin1Char('\n')))
            for (const QString& line : Wrapped(text, Painter.font(), Width)) {
                Painter.drawText(QRectF(0, Y, Width, LineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
                Y += LineHeight;
            }
    }
    Y += 4;
    // A rule under the title block, then 8 points of space.
    Painter.drawLine(QPointF(0, Y), QPointF(Width, Y));
    Y += 8;
}

void TReportPainter::PaintItem(const TReportItem& item)
{
    // The item's line is reserved together with one parameter row, so a heading does not stand
    // alone at the foot of a page; its rows reserve their own space.
    Reserve(LineHeight + (Info.ShowParameters && !item.Rows.empty() ? RowHeight : 0.0));
    // 14 points per level, so level 2 starts at 28; the 10-point icon sits there and the text
    // starts 13 points to the right of it.
    const double left = item.Level * Indent;
    if (!item.Icon.isNull())
        Painter.drawImage(QRectF(left, Y + 1.5, 10, 10), item.Icon);
    Painter.setFont(Font(10, true));
    Painter.drawText(QRectF(left + 13, Y, Width - left - 13, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     platform::ToQString(item.Text));
    Y += LineHeight;
    if (Info.ShowParameters) {
        // The columns share the width from the item's text start to the right edge.
        const std::vector<double> columns = ColumnWidths(item.Rows, Font(RowFontSize, false), Width - left - 13);
        for (const TReportRow& row : item.Rows)
            PaintRow(row, left + 13, columns);
    }
    // 3 points of space after each item.
    Y += 3;
}

void TReportPainter::PaintRow(const TReportRow& row, double left, const std::vector<double>& columns)
{
    Painter.setFont(Font(RowFontSize, row.Fixed));
    std::vector<QStringList> cells;
    std::vector<double> places;
    double x = left;
    std::size_t lines = 1;
    for (std::size_t column = 0; column < row.Cells.size() && column < columns.size(); ++column) {
        // The row's last cell reaches to the right edge.
        const double width = column + 1 == row.Cells.size() ? Width - x : columns[column];
        // The text wraps within the column less CellGap, which keeps a gap before the next column.
        cells.push_back(Wrapped(platform::ToQString(row.Cells[column]), Painter.font(), width - CellGap));
        places.push_back(x);
        lines = std::max(lines, static_cast<std::size_t>(cells.back().size()));
        x += width;
    }
    // Wrapping is measured before Reserve but drawn after it, since Reserve may move Y to the top
    // of a new page; every cell starts at this one Y.
    Reserve(RowHeight * static_cast<double>(lines));
    for (std::size_t column = 0; column < cells.size(); ++column) {
        // Recomputed from the positions, so it equals the width used for wrapping; the last cell
        // runs to the page's right edge.
        const double width = (column + 1 < places.size() ? places[column + 1] : Width) - places[column] - CellGap;
        double y = Y;
        for (const QString& line : cells[column]) {
            Painter.drawText(QRectF(places[column], y, width, RowHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += RowHeight;
        }
    }
    // The row is as tall as its cell with the most lines.
    Y += RowHeight * static_cast<double>(lines);
}

void TReportPainter::PaintCharTable(const TCharBitmaps& characters)
{
    // At least one column, so the modulo below never divides by zero, and cells at least 8 points.
    const int columns = std::max(CharTab.Columns, 1);
    const double cell = std::max(CharTab.CellSize, 8);
    // Reserves the space above, the heading and the first row together, so the heading never ends
    // a page alone.
    Reserve(CharTab.Top + LineHeight * 2 + cell);
    Y += CharTab.Top + 6;
    if (!CharTab.Text.empty()) {
        Painter.setFont(Font(11, true));
        Painter.drawText(QRectF(CharTab.Left, Y, Width - CharTab.Left, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         platform::ToQString(CharTab.Text));
        Y += LineHeight + 4;
    }
    const double left = CharTab.Left + (CharTab.ShowIndex ? IndexWidth : 0.0);
    // For a 24-point cell the picture is 20 points high and 15 wide, centred, 2 points below the
    // cell's top.
    const double pictureHeight = cell - 4;
    const double pictureWidth = pictureHeight * 6 / 8;
    Painter.setFont(Font(7, false));
    int slot = 0;
    // The map gives indexes in ascending order; only those between FirstIndex and LastIndex take a
    // slot, so skipped indexes leave no gaps.
    for (const auto& [index, picture] : characters) {
        if (index < CharTab.FirstIndex || index > CharTab.LastIndex)
            continue;
        const int column = slot++ % columns;
        // At a row's first picture the cursor moves past the previous row, except before the first
        // row, and the new row is reserved; the index shown is that first picture's.
        if (column == 0) {
            if (slot > 1)
                Y += cell;
            Reserve(cell);
            if (CharTab.ShowIndex)
                Painter.drawText(QRectF(CharTab.Left, Y, IndexWidth - 4, cell), Qt::AlignRight | Qt::AlignVCenter,
                                 QString::number(index));
        }
        const QRectF box(left + column * cell, Y, cell, cell);
        if (CharTab.ShowGrid)
            Painter.drawRect(box);
        // Enlarged here, pixel for pixel, so that no viewer smooths the picture.
        const QImage large =
            picture.scaled(picture.width() * 8, picture.height() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        Painter.drawImage(QRectF(box.center().x() - pictureWidth / 2, box.top() + 2, pictureWidth, pictureHeight),
                          large);
    }
    // Moves below the last, possibly partial row, but only when any picture was drawn.
    if (slot > 0)
        Y += cell;
}
