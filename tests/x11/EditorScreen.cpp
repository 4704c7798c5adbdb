#include "tests/x11/EditorScreen.h"

#include "tests/x11/Waiting.h"

#include <gtest/gtest.h>

namespace xtest {

namespace {

// The highlight of the program's fixed look, which marks the selected tree node and the caption
// of the grid's active row.
constexpr QRgb Highlight = qRgb(0x30, 0x8C, 0xC6);
// A mark is a row of the tree or the grid: wider and higher than any glyph, and narrower than the
// active configuration window's title bar, which has nearly the same colour.
constexpr QSize MarkSize(80, 12);
constexpr int TitleWidth = 800;
constexpr int MarkMs = 30000;
constexpr int LinkDialogMs = 30000;

} // namespace

std::vector<QRect> TEditorScreen::Marks() const
{
    std::vector<QRect> marks = ColourBlocks(person_.Screen(), Highlight, MarkSize);
    // Not the title bar.
    std::erase_if(marks, [](const QRect& mark) { return mark.width() >= TitleWidth; });
    return marks;
}

bool TEditorScreen::FindTreeNode()
{
    return WaitUntil(MarkMs, [this] {
        const std::vector<QRect> marks = Marks();
        if (marks.empty())
            return false;
        treeNode_ = marks.front();
        return true;
    });
}

void TEditorScreen::TypeIntoTree(const std::string& name) const
{
    // A click on the marked node first: the keys go to the tree, however soon after the window
    // became active they come.
    person_.Click(treeNode_.center());
    // All nodes shown (Ctrl+A: "Alles Ausklappen"): the tree finds only what it shows.
    person_.Keys("ctrl+a");
    person_.Type(name);
}

bool TEditorScreen::ChooseNode(const std::string& name)
{
    TypeIntoTree(name);
    // The grid's mark lies right of the tree's.
    return WaitUntil(MarkMs, [this] {
        for (const QRect& mark : Marks()) {
            if (mark.left() > treeNode_.right()) {
                firstRow_ = mark;
                return true;
            }
        }
        return false;
    });
}

QPoint TEditorScreen::Caption(int row) const
{
    // One grid line between two rows.
    const int pitch = firstRow_.height() + 1;
    return firstRow_.center() + QPoint(0, row * pitch);
}

bool TEditorScreen::RowMarked(int row) const
{
    const QPoint caption = Caption(row);
    for (const QRect& mark : Marks()) {
        if (mark.left() == firstRow_.left() && mark.contains(caption))
            return true;
    }
    return false;
}

std::optional<int> TEditorScreen::MarkedRow() const
{
    const int pitch = firstRow_.height() + 1;
    for (const QRect& mark : Marks()) {
        if (mark.left() != firstRow_.left())
            continue;
        const int offset = mark.center().y() - firstRow_.center().y();
        const int row = (offset + (offset < 0 ? -pitch : pitch) / 2) / pitch;
        if (mark.contains(Caption(row)))
            return row;
    }
    return std::nullopt;
}

bool TEditorScreen::ClickRow(int row)
{
    // One click, as a person gives it: a click that does not open the row fails.
    person_.Click(Caption(row));
    return WaitUntil(MarkMs, [this, row] { return RowMarked(row); });
}

void TEditorScreen::ClickTreeNode() const
{
    person_.Click(treeNode_.center());
}

bool TEditorScreen::RightClickNode(const std::string& name)
{
    const QRect before = treeNode_;
    TypeIntoTree(name);
    // The tree's mark moved to the node.
    const bool marked = WaitUntil(MarkMs, [&] {
        for (const QRect& mark : Marks()) {
            if (mark.left() == before.left() && mark.top() != before.top()) {
                treeNode_ = mark;
                return true;
            }
        }
        return false;
    });
    if (marked)
        person_.RightClick(treeNode_.center());
    return marked;
}

std::optional<std::string> TEditorScreen::OpenLinkDialog(const std::string& name)
{
    if (!RightClickNode(name)) {
        ADD_FAILURE() << "the tree marked no node for " << name;
        return std::nullopt;
    }
    person_.Keys("g");
    std::optional<std::string> dialog;
    const bool active = WaitUntil(LinkDialogMs, [&] {
        dialog = person_.ShownWindow("^Mit Gruppenadresse verbinden$");
        return dialog && person_.ActiveWindow() == *dialog;
    });
    if (!active) {
        ADD_FAILURE() << "the link dialog of " << name << " was not shown and active";
        return std::nullopt;
    }
    return dialog;
}

void TEditorScreen::DeviceMenu(const std::string& itemKey) const
{
    const QRect inside = person_.Inside(editor_.MainWindow());
    person_.Click(inside.topLeft() + QPoint(25, 10));
    person_.Keys(itemKey);
}

void TEditorScreen::ClickCloseButton() const
{
    const std::string window = editor_.MainWindow();
    const QRect inside = person_.Inside(window);
    const int title = person_.Frame(window).top();
    person_.Click(QPoint(inside.right() - title / 2, inside.top() - title / 2));
}

void TEditorScreen::ClickTitleBar(int times) const
{
    const QRect inside = person_.Inside(editor_.MainWindow());
    person_.Click(QPoint(inside.center().x(), inside.top() - person_.Frame(editor_.MainWindow()).top() / 2), times);
}

QRect TEditorScreen::ConfigTitleBar() const
{
    QRect widest;
    for (const QRect& block : ColourBlocks(person_.Screen(), Highlight, MarkSize)) {
        if (block.width() >= TitleWidth && block.width() > widest.width())
            widest = block;
    }
    return widest;
}

} // namespace xtest
