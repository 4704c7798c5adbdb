/*
 * Implements the parameter grid. Each row is a map from column to TCell, and at most one in-place
 * editor is open, on the active cell. Input reaches the grid through ChooseItem, EditText, SpinTo
 * and TakeValue, which update the cell and raise change events. LeaveCell, CancelEdit and
 * DeleteZellenKomponente close the editor, and DetachEditor/ReattachEditor carry it across a
 * rebuild. Handlers may rebuild the grid while an event runs, so these methods hold a shared_ptr
 * copy of the editor and compare it with editor_ before touching state again. An update count
 * defers repaints until EndUpdate, and TRaising counts nested event raising around OnRaising and
 * OnRaised.
 */
#include "outside/tablebox/DrawGridSE.h"

#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/DrawGridSEEdit.h"
#include "outside/tablebox/LkSpinEdit.h"

#include <algorithm>
#include <cmath>

void TDrawGridSE::SetColCount(int count)
{
    // A negative count becomes 0.
    colCount_ = std::max(0, count);
    Changed();
}

void TDrawGridSE::SetRowCount(int count)
{
    rows_.resize(static_cast<std::size_t>(std::max(0, count)));
    // Shrinking past the active row closes the editor so activeRow_ never points beyond the rows.
    if (activeRow_ >= GetRowCount())
        DeleteZellenKomponente();
    Changed();
}

void TDrawGridSE::SetAutoSizeColumns(bool on)
{
    autoSize_ = on;
    // Turning auto size on sets DefaultColWidth to 1; turning it off leaves the width as it is.
    if (on)
        DefaultColWidth = 1;
    Changed();
}

void TDrawGridSE::Clear()
{
    DeleteZellenKomponente();
    rows_.clear();
    Changed();
}

int TDrawGridSE::AddRow()
{
    // Returns the new row's index, which is 0 on an empty grid.
    rows_.emplace_back();
    Changed();
    return GetRowCount() - 1;
}

void TDrawGridSE::SetCell(int column, int row, const TCell& cell)
{
    if (column < 0 || row < 0)
        return;
    // Negative positions are ignored. A row past the end grows the grid with empty rows, so row 5
    // on a 2-row grid makes 6 rows.
    if (row >= GetRowCount())
        rows_.resize(static_cast<std::size_t>(row) + 1);
    rows_[static_cast<std::size_t>(row)][column] = cell;
    Changed();
}

TCell* TDrawGridSE::GetCell(int column, int row)
{
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    TRow& cells = rows_[static_cast<std::size_t>(row)];
    const auto it = cells.find(column);
    // Rows are sparse, so a column without a cell gives nullptr.
    return it == cells.end() ? nullptr : &it->second;
}

const TCell* TDrawGridSE::GetCell(int column, int row) const
{
    // Reuses the non-const lookup and hands back a const pointer.
    return const_cast<TDrawGridSE*>(this)->GetCell(column, row);
}

int TDrawGridSE::FindRow(int tag) const
{
    // Returns the first row, top to bottom, holding any cell with that tag, or -1 when there is
    // none.
    for (int row = 0; row < GetRowCount(); ++row) {
        for (const auto& [column, cell] : rows_[static_cast<std::size_t>(row)]) {
            if (cell.Tag == tag)
                return row;
        }
    }
    return -1;
}

void TDrawGridSE::EndUpdate()
{
    // An unmatched EndUpdate is ignored. The repaint comes only when the outermost update ends and
    // something changed inside it.
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        if (OnRepaint)
            OnRepaint();
    }
}

void TDrawGridSE::Changed()
{
    // Inside an update only a mark is set, and EndUpdate repaints once.
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnRepaint)
        OnRepaint();
}

std::shared_ptr<TObject> TDrawGridSE::OpenEditorFor(const TCell& cell) const
{
    // Read-only, text and group-title cells get no editor.
    if (!cell.IsEditable())
        return nullptr;
    switch (cell.Kind) {
    case TCell::ckEdit: {
        auto edit = std::make_shared<TDrawGridSEEdit>();
        edit->Text = cell.Text;
        edit->Ellipsis = cell.Ellipsis;
        return edit;
    }
    case TCell::ckComboBox:
        // The cell value is rounded to the nearest whole number to select the choice, so 2.6
        // selects value 3.
        return std::make_shared<TDrawGridSEComboBox>(cell.Choices, static_cast<int>(std::lround(cell.Value)));
    case TCell::ckSpinEdit:
    case TCell::ckSpinEditComma: {
        auto spin = std::make_shared<TLkSpinEdit>();
        spin->Value = cell.Value;
        spin->MinValue = cell.MinValue;
        spin->MaxValue = cell.MaxValue;
        spin->Decimals = cell.Kind == TCell::ckSpinEditComma ? cell.Decimals : 0;
        // Step counts units of the last decimal place. Step 5 with 1 decimal gives 0.5, and a
        // ckSpinEdit cell always uses 0 decimals, so there Step 5 steps by 5.
        spin->Increment = cell.Step / std::pow(10.0, spin->Decimals);
        return spin;
    }
    default:
        return nullptr;
    }
}

void TDrawGridSE::SetActiveCell(int column, int row)
{
    // Moving to another cell leaves the former one first. If an editor still stands elsewhere
    // afterwards, because LeaveCell returned early or a handler opened one, it is dropped.
    if (editor_ && (column != activeColumn_ || row != activeRow_)) {
        LeaveCell();
        if (editor_ && (column != activeColumn_ || row != activeRow_))
            DiscardEditor(); // asked for while the former cell is being left
    }
    const TCell* cell = GetCell(column, row);
    // A position without a cell clears the active position and opens nothing.
    if (!cell) {
        activeColumn_ = activeRow_ = -1;
        return;
    }
    activeColumn_ = column;
    activeRow_ = row;
    // An editor already open on this cell is kept with its flags; only a fresh editor resets
    // opened_, handedOn_ and taken_.
    if (!editor_) {
        editor_ = OpenEditorFor(*cell);
        opened_ = *cell;
        handedOn_ = false;
        taken_ = false;
    }
    // OnEnterCell gets a copy, so changes made by the handler do not reach the grid.
    TCell entered = *cell;
    OnEnterCell(this, &entered, column, row);
}

bool TDrawGridSE::GetActiveCell(int& column, int& row) const
{
    column = activeColumn_;
    row = activeRow_;
    // Reports whether an editor is open. The position is -1, -1 after a discard.
    return editor_ != nullptr;
}

void TDrawGridSE::DeleteZellenKomponente()
{
    // LeaveCell is skipped while a leave is already running, but the editor is discarded in either
    // case.
    if (editor_ && !leaving_)
        LeaveCell();
    DiscardEditor();
}

void TDrawGridSE::DiscardEditor()
{
    editor_.reset();
    activeColumn_ = activeRow_ = -1;
}

void TDrawGridSE::CancelEdit()
{
    // The local copy keeps the editor alive and tells whether a handler replaced editor_
    // meanwhile.
    const std::shared_ptr<TObject> editor = editor_;
    if (!editor)
        return;
    const bool taken = taken_;
    // For a combo, only a take that stored another value is undone. A temporary combo built from
    // beforeTake_ finds that value's item index, and ChooseItem re-selects it, raising
    // OnComboBoxChange.
    if (auto* combo = dynamic_cast<TDrawGridSEComboBox*>(editor.get())) {
        int value = 0;
        if (taken && (!combo->ItemValue(value) || value != static_cast<int>(std::lround(beforeTake_.Value)))) {
            TDrawGridSEComboBox before(beforeTake_.Choices, static_cast<int>(std::lround(beforeTake_.Value)));
            if (before.ItemIndex >= 0)
                ChooseItem(before.ItemIndex);
        }
    } else if (handedOn_ || taken) {
        if (dynamic_cast<const TLkSpinEdit*>(editor.get()))
            SpinTo(opened_.Value);
        else if (dynamic_cast<const TDrawGridSEEdit*>(editor.get()))
            EditText(opened_.Text);
        // What a take stored goes back as well.
        TCell copy;
        if (taken && editor_ == editor && ActiveCellCopy(copy))
            OnExitCell(this, editor.get(), copy, activeColumn_, activeRow_);
    }
    // The editor is discarded only if no handler replaced it during the restore.
    if (editor_ == editor)
        DiscardEditor();
}

void TDrawGridSE::TakeValue(const std::function<void()>& handOver)
{
    // No take while the cell is being left, and none without an editor.
    if (!editor_ || leaving_)
        return;
    const TRaising raising(*this);
    const std::shared_ptr<TObject> editor = editor_;
    TCell copy;
    if (!ActiveCellCopy(copy))
        return;
    // beforeTake_ records the cell at the first take only. After takes of 3 and then 4 from a
    // starting 2, a cancel returns to 2.
    if (!taken_) {
        taken_ = true;
        beforeTake_ = copy;
    }
    if (handOver) {
        handOver();
        if (editor_ != editor || !ActiveCellCopy(copy))
            return; // a handler rebuilt the grid
    }
    // OnExitCell stores the value while the editor stays open.
    OnExitCell(this, editor.get(), copy, activeColumn_, activeRow_);
}

TDrawGridSE::TDetachedEditor TDrawGridSE::DetachEditor()
{
    // With no editor or no active cell, the result has a null Editor, which ReattachEditor
    // refuses.
    TDetachedEditor detached;
    if (!editor_ || !ActiveCellCopy(detached.Cell))
        return detached;
    detached.Editor = editor_;
    detached.Column = activeColumn_;
    detached.Row = activeRow_;
    detached.Opened = opened_;
    detached.HandedOn = handedOn_;
    detached.Taken = taken_;
    detached.BeforeTake = beforeTake_;
    // Clears the grid's editor state so the rows can be rebuilt; the detached record carries
    // everything ReattachEditor needs.
    DiscardEditor();
    return detached;
}

namespace {

bool SameChoices(const std::vector<TComboWert>& a, const std::vector<TComboWert>& b)
{
    // True only for equal length with the same captions and values in the same order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TComboWert& x, const TComboWert& y) {
        return x.Caption == y.Caption && x.Value == y.Value;
    });
}

// The editor made for the one cell fits the other as well.
bool SameEditor(const TCell& was, const TCell& is)
{
    return is.IsEditable() && is.Kind == was.Kind && is.MinValue == was.MinValue && is.MaxValue == was.MaxValue
           && is.Decimals == was.Decimals && is.Step == was.Step && is.Ellipsis == was.Ellipsis
           && SameChoices(is.Choices, was.Choices);
}

} // namespace

bool TDrawGridSE::ReattachEditor(TDetachedEditor detached, bool showCellValue)
{
    // Refuses when nothing was detached or another editor is already open.
    if (!detached.Editor || editor_)
        return false;
    const TCell* same = GetCell(detached.Column, detached.Row);
    // The old position is tried first. If its tag moved, FindRow finds the row by tag while the
    // column is kept, so a row moved from 3 to 5 by a rebuild is still found.
    const int row = same && same->Tag == detached.Cell.Tag ? detached.Row : FindRow(detached.Cell.Tag);
    const TCell* cell = GetCell(detached.Column, row);
    // The editor is reattached only if it fits the rebuilt cell in kind, limits, decimals, step,
    // ellipsis and choices.
    if (!cell || cell->Tag != detached.Cell.Tag || !SameEditor(detached.Cell, *cell))
        return false;
    editor_ = std::move(detached.Editor);
    activeColumn_ = detached.Column;
    activeRow_ = row;
    opened_ = detached.Opened;
    handedOn_ = detached.HandedOn;
    taken_ = detached.Taken;
    beforeTake_ = detached.BeforeTake;
    // With showCellValue the editor shows the rebuilt cell's value instead of what it held.
    if (showCellValue) {
        if (auto* combo = dynamic_cast<TDrawGridSEComboBox*>(editor_.get()))
            combo->SelectValue(static_cast<int>(std::lround(cell->Value)));
        else if (auto* spin = dynamic_cast<TLkSpinEdit*>(editor_.get()))
            spin->Value = cell->Value;
        else if (auto* edit = dynamic_cast<TDrawGridSEEdit*>(editor_.get()))
            edit->Text = cell->Text;
    }
    Changed();
    return true;
}

bool TDrawGridSE::ActiveCellCopy(TCell& cell) const
{
    const TCell* active = GetCell(activeColumn_, activeRow_);
    if (!active)
        return false;
    cell = *active;
    return true;
}

TDrawGridSE::TRaising::TRaising(TDrawGridSE& grid, TKind kind) : grid_(grid)
{
    // Only the outermost raising of kind Road calls OnRaising; nested and Dialog raisings are only
    // counted. The handler is copied before the call, as in the destructor.
    if (grid_.raising_++ == 0 && kind == TKind::Road && grid_.OnRaising) {
        const std::function<void()> raising = grid_.OnRaising;
        raising();
    }
}

TDrawGridSE::TRaising::~TRaising()
{
    // OnRaised follows the end of the outermost raising of either kind.
    if (--grid_.raising_ == 0 && grid_.OnRaised) {
        const std::function<void()> raised = grid_.OnRaised; // the handler may set another
        raised();
    }
}

void TDrawGridSE::ChooseItem(int itemIndex)
{
    const TRaising raising(*this);
    const std::shared_ptr<TObject> editor = editor_;
    auto* combo = dynamic_cast<TDrawGridSEComboBox*>(editor.get());
    // Without a combo editor, or with an index out of range, nothing changes.
    if (!combo || itemIndex < 0 || itemIndex >= static_cast<int>(combo->Items.size()))
        return;
    combo->ItemIndex = itemIndex;
    const int column = activeColumn_;
    const int row = activeRow_;
    if (TCell* cell = GetCell(column, row)) {
        int value = 0;
        // The cell takes the item's value and caption only when the item has a value; the event
        // fires in both cases.
        if (combo->ItemValue(value)) {
            cell->Value = value;
            cell->Text = combo->Text();
        }
    }
    TCell copy;
    if (ActiveCellCopy(copy))
        OnComboBoxChange(combo, copy, column, row);
}

void TDrawGridSE::EditText(const std::string& text)
{
    const TRaising raising(*this);
    const std::shared_ptr<TObject> editor = editor_;
    auto* edit = dynamic_cast<TDrawGridSEEdit*>(editor.get());
    if (!edit)
        return;
    edit->Text = text;
    // handedOn_ tells CancelEdit that the editor holds input to undo.
    handedOn_ = true;
    const int column = activeColumn_;
    const int row = activeRow_;
    if (TCell* cell = GetCell(column, row))
        cell->Text = text;
    TCell copy;
    if (ActiveCellCopy(copy))
        OnEditChange(edit, copy, column, row);
}

void TDrawGridSE::SpinTo(double value)
{
    const TRaising raising(*this);
    const std::shared_ptr<TObject> editor = editor_;
    auto* spin = dynamic_cast<TLkSpinEdit*>(editor.get());
    TCell copy;
    if (!spin || !ActiveCellCopy(copy))
        return;
    const int column = activeColumn_;
    const int row = activeRow_;
    // An out-of-range value raises its event and is then clamped, so with a maximum of 100, 120
    // reports an overflow and stores 100.
    if (value > spin->MaxValue) {
        OnSpinEditOverflow(this, spin, copy, column, row, value);
        value = spin->MaxValue;
    } else if (value < spin->MinValue) {
        OnSpinEditUnderflow(this, spin, copy, column, row, value);
        value = spin->MinValue;
    }
    spin->Value = value;
    handedOn_ = true;
    if (TCell* cell = GetCell(column, row)) {
        cell->Value = value;
        cell->Text = cell->FormatValue(value);
        // The copy is refreshed so OnSpinEditChange sees the clamped value and its text.
        copy = *cell;
    }
    // A stepped value shows in the grid at once.
    Changed();
    OnSpinEditChange(spin, copy, column, row);
}

void TDrawGridSE::ClickEllipsis()
{
    // A Dialog raising is counted but does not call OnRaising.
    const TRaising raising(*this, TRaising::TKind::Dialog);
    const std::shared_ptr<TObject> editor = editor_;
    TCell copy;
    if (!ActiveCellCopy(copy))
        return;
    OnEllipseClick(editor.get(), copy, activeColumn_, activeRow_);
}

void TDrawGridSE::LeaveCell()
{
    // Re-entry guard. TLeaving clears the flag on every return path.
    if (leaving_)
        return;
    struct TLeaving {
        explicit TLeaving(bool& flag) : flag_(flag) { flag_ = true; }
        ~TLeaving() { flag_ = false; }
        bool& flag_;
    } leaving(leaving_);
    const std::shared_ptr<TObject> editor = editor_;
    if (editor && OnTakeInput) {
        // OnTakeInput lets pending input be taken before the cell is left.
        OnTakeInput();
        if (editor_ != editor)
            return; // a handler rebuilt the grid: its rows are new
    }
    TCell copy;
    if (!ActiveCellCopy(copy))
        return;
    const int column = activeColumn_;
    const int row = activeRow_;
    // After OnExitCell, the editor is discarded only if the handler did not replace it.
    OnExitCell(this, editor.get(), copy, column, row);
    if (editor_ == editor)
        DiscardEditor();
}

void TDrawGridSE::ExitGrid()
{
    const std::shared_ptr<TObject> editor = editor_;
    TCell copy;
    // OnExit fires only while an active cell exists; the editor it passes may be null.
    if (!ActiveCellCopy(copy))
        return;
    OnExit(this, editor.get(), copy, activeColumn_, activeRow_);
}

void TDrawGridSE::ClickGroupTitle(int row)
{
    // Only a group-title cell in column 0 counts.
    const TCell* title = GetCell(0, row);
    if (!title || title->Kind != TCell::ckGroupTitle)
        return;
    TCell copy = *title;
    // Fired twice on the same copy, with 0 and then 1, so the second call sees any change the
    // first made to the copy.
    OnGroupTitleClick(this, copy, 0, row, 0);
    OnGroupTitleClick(this, copy, 0, row, 1);
}

void TDrawGridSE::ClearCellEvents()
{
    // Only these cell events are unbound; OnEnterCell, OnTakeInput, OnRepaint, OnRaising and
    // OnRaised stay bound.
    OnEditChange.Unbind();
    OnComboBoxChange.Unbind();
    OnSpinEditChange.Unbind();
    OnSpinEditOverflow.Unbind();
    OnSpinEditUnderflow.Unbind();
    OnExitCell.Unbind();
    OnExit.Unbind();
    OnEllipseClick.Unbind();
    OnGroupTitleClick.Unbind();
}
