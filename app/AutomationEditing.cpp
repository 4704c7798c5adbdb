/*
 * Works a configuration window's tree and grid as a person would, for the host's select, click,
 * rightclick and set commands. The entries return NotEditing while the main window is hidden and
 * work on the first configuration window of the main form. Clicks go through TAutomationInput, and
 * success is judged by what changed afterwards: the current tree item, an open grid editor, or the
 * editor gone after Enter. Failures are messages naming the caption.
 */
#include "app/AutomationEditing.h"

#include "app/AutomationInput.h"
#include "app/FormMain.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "platform/Cp1252.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerwBase.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace AutomationEditing {
namespace {

// Between the host's events the editor is hidden and its windows are empty: a device handed
// over by an event that does not show it (a link, an export) is not being edited.
bool Editing(const TFormMain& main)
{
    return main.isVisible();
}

TFormVerwBase* FirstWindow(const TFormMain& main)
{
    const auto& windows = main.GetFormVerwList();
    // Only the first window of the list is worked; null when none is open.
    return windows.empty() ? nullptr : windows.front();
}

int RowWithCaption(const TDrawGridSE& grid, const std::string& caption)
{
    // Matches column 0 exactly, and the first match wins; -1 when no row has that caption.
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const TCell* cell = grid.GetCell(0, row);
        if (cell != nullptr && cell->Text == caption)
            return row;
    }
    return -1;
}

// The rows' captions, for a message.
std::string RowCaptions(const TDrawGridSE& grid)
{
    std::string captions;
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* cell = grid.GetCell(0, row); cell != nullptr)
            captions += (captions.empty() ? "" : " | ") + cell->Text;
    // The captions are program text, converted so that the host receives UTF-8.
    return captions.empty() ? "none" : platform::ToQString(captions).toStdString();
}

// Clicks the value cell of the row with that caption, scrolled into view first.
std::string ClickValue(TAutomationInput& input, TDrawGridSEView& view, const std::string& caption)
{
    const int row = RowWithCaption(view.Grid(), caption);
    if (row < 0)
        return "no row " + caption + " among " + RowCaptions(view.Grid());
    // Scrolled to it first, as a person scrolls to a cell out of sight.
    if (view.CellRect(1, row).isEmpty())
        view.SetTopRow(row);
    const QRect shown = view.viewport()->visibleRegion().boundingRect();
    // A cell beside the shown area moves the horizontal bar by the cell's left minus the shown
    // left: cell at 500, view at 0, bar plus 500.
    if ((view.CellRect(1, row) & shown).isEmpty()) {
        QScrollBar* across = view.horizontalScrollBar();
        across->setValue(across->value() + view.CellRect(1, row).left() - shown.left());
    }
    if (std::string refused = input.Click(*view.viewport(), view.CellRect(1, row)); !refused.empty())
        return "the value of " + caption + ": " + refused;
    // A click that opened no editor counts as a failure, even when the click itself went through.
    return view.Grid().GetEditor() != nullptr && view.EditorWidget() != nullptr ? std::string()
                                                                                : "no editor on " + caption;
}

// Picks the choice from the combo box's opened list with the keyboard.
std::string Choose(TAutomationInput& input, const TDrawGridSEComboBox& combo, const QWidget& list,
                   const std::string& value)
{
    const auto item = std::find(combo.Items.begin(), combo.Items.end(), value);
    if (item == combo.Items.end()) {
        std::string choices;
        for (const std::string& choice : combo.Items)
            choices += (choices.empty() ? "" : " | ") + choice;
        return "no choice " + value + " among " + platform::ToQString(choices).toStdString();
    }
    const int index = static_cast<int>(item - combo.Items.begin());
    // Already the chosen item: only an open list is closed.
    if (index == combo.ItemIndex) {
        if (list.isVisible())
            input.Key("Escape"); // the list closes, the choice stays
        return {};
    }
    // A click on the cell may have opened the list already.
    if (!list.isVisible())
        input.Key("F4");
    // The list steps down from the first item index times; for index 3 that is Home, Down three
    // times, then Enter.
    input.Key("Home");
    for (int step = 0; step < index; ++step)
        input.Key("Down");
    input.Key("Enter");
    return {};
}

std::string ClickNode(TFormMain& main, TAutomationInput& input, const std::string& caption, Qt::MouseButton button)
{
    TFormVerwBase* window = FirstWindow(main);
    TTreeView* tree = window != nullptr ? window->GetTree() : nullptr;
    if (tree == nullptr)
        return "no tree";
    const QString text = platform::ToQString(caption);
    // Walks every item in tree order and takes the first whose column 0 text matches.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if ((*it)->text(0) != text)
            continue;
        tree->scrollToItem(*it);
        if (std::string refused = input.Click(*tree->viewport(), tree->visualItemRect(*it), button); !refused.empty())
            return refused.insert(0, caption + ": ");
        // Success is judged by the tree's current item, for right clicks too.
        return tree->currentItem() == *it ? std::string() : "the click did not reach " + caption;
    }
    return "no node " + caption;
}

} // namespace

std::string SelectObject(TFormMain& main, const std::string& name)
{
    if (!Editing(main))
        return NotEditing;
    TFormVerwBase* window = FirstWindow(main);
    if (window == nullptr || main.AktDevInst == nullptr)
        return "no configuration window";
    // Selects by object name through the device's data map without a click; GetName(false) must
    // equal the name.
    for (const auto& [handle, object] : main.AktDevInst->GetDataPointerMap()) {
        if (object == nullptr || object->GetName(false) != name)
            continue;
        window->SelectNode(object);
        // Succeeds only when the window reports that object as selected afterwards.
        return window->GetSelData() == object ? std::string() : "cannot select " + name;
    }
    return "no object " + name;
}

std::string Click(TFormMain& main, TAutomationInput& input, const std::string& caption)
{
    if (!Editing(main))
        return NotEditing;
    std::string failure = ClickNode(main, input, caption, Qt::LeftButton);
    // Only a missing node falls through to the grid; any other failure of the tree click is final.
    if (failure != "no node " + caption)
        return failure;
    // window is not null here, since ClickNode answers no tree without one.
    TFormVerwBase* window = FirstWindow(main);
    TDrawGridSEView* view = window->GetGridView();
    if (view == nullptr || !view->isVisible())
        return "no node " + caption;
    if (RowWithCaption(view->Grid(), caption) < 0)
        return "no node or row " + caption + " among " + RowCaptions(view->Grid());
    return ClickValue(input, *view, caption);
}

std::string RightClick(TFormMain& main, TAutomationInput& input, const std::string& caption)
{
    return Editing(main) ? ClickNode(main, input, caption, Qt::RightButton) : NotEditing;
}

std::string SetCell(TFormMain& main, TAutomationInput& input, const std::string& assignment)
{
    // The last '=' splits, so a caption may hold '=': A=B=5 sets row A=B to 5. The format is
    // checked before the editor's state.
    const std::size_t equals = assignment.rfind('=');
    if (equals == std::string::npos)
        return "caption=value expected";
    if (!Editing(main))
        return NotEditing;
    const std::string caption = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    TFormVerwBase* window = FirstWindow(main);
    TDrawGridSEView* view = window != nullptr ? window->GetGridView() : nullptr;
    if (view == nullptr || !view->isVisible())
        return "no grid";
    if (std::string failure = ClickValue(input, *view, caption); !failure.empty())
        return failure;
    const TDrawGridSE& grid = view->Grid();
    const QWidget* editor = view->EditorWidget();
    // A combo-box editor is set by choosing from its list; any other editor by typing.
    if (const auto* combo = dynamic_cast<const TDrawGridSEComboBox*>(grid.GetEditor())) {
        const auto* box = qobject_cast<const QComboBox*>(editor);
        const std::string failure =
            box != nullptr && box->view() != nullptr ? Choose(input, *combo, *box->view(), value) : "no list";
        return failure.empty() ? failure : "the editor of " + caption + ": " + failure;
    }
    // Ctrl+A selects the old text so that the typed value replaces it.
    input.Key("Ctrl+A");
    input.Type(platform::ToQString(value));
    input.Key("Enter");
    // The same editor widget still present after Enter means the value was refused.
    if (view->EditorWidget() == editor) {
        input.Key("Escape"); // refused: the old value stays
        return "the editor of " + caption + " does not take " + value;
    }
    return {};
}

} // namespace AutomationEditing
