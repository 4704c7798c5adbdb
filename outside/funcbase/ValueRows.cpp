/*
 * Fills a two-column grid with a caption and a value per row and turns the grid's combo, spin and
 * ellipsis events into calls of the owner's handlers, followed by the record write, the modified
 * mark and the view refresh. BuildInfoWindow calls Begin, the rows, Bind and End in that order.
 */
#include "outside/funcbase/ValueRows.h"

#include "outside/datacore/DataBasis.h"
#include "outside/funcbase/DeviceRequests.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/LkSpinEdit.h"

namespace ValueRows {
namespace {

// Other editor kinds read nothing and the change is dropped without any message; a combo whose
// ItemValue fails is dropped the same way.
bool ReadValue(const TObject* editor, int& value)
{
    if (const auto* combo = dynamic_cast<const TDrawGridSEComboBox*>(editor))
        return combo->ItemValue(value);
    if (const auto* spin = dynamic_cast<const TLkSpinEdit*>(editor)) {
        value = spin->GetIntValue();
        return true;
    }
    return false;
}

} // namespace

bool Begin(TDrawGridSE* grid)
{
    if (!grid)
        return false;
    grid->ClearCellEvents();
    grid->SetColCount(2);
    return true;
}

void Bind(TDrawGridSE& grid, TDataBasis& owner, const std::weak_ptr<const void>& guard, const TChange& change,
          const TEllipse& ellipse)
{
    // The handler captures owner by reference and change by copy; the guard keeps it from running
    // after the guard's owner is gone.
    const auto changed = [&owner, change](TObject* editor, TCell& cell, int column, int row) {
        int value = 0;
        if (!ReadValue(editor, value))
            return;
        const TDeviceRequests requests(owner);
        if (change(cell.Tag, value)) {
            // Without a record the write is skipped, but the edit is still marked modified.
            if (TDatenStruktur* record = requests.GetOwnRecord())
                owner.Write(*record);
            requests.SendSetModified();
        }
        requests.PostUpdateAllViews(column, row);
    };
    grid.OnComboBoxChange.Bind(changed, guard);
    grid.OnSpinEditChange.Bind(changed, guard);
    if (ellipse)
        grid.OnEllipseClick.Bind(
            [&owner, ellipse](TObject*, TCell& cell, int column, int row) {
                // The dialog may rebuild the grid, and this handler with it: nothing captured is
                // read after it.
                const TEllipse run = ellipse;
                const TDeviceRequests requests(owner);
                if (run(cell.Tag)) {
                    requests.SendSetModified();
                    requests.PostUpdateAllViews(column, row);
                }
            },
            guard);
}

void End(const TDataBasis& owner, int column, int row)
{
    // Either index at 0 or more is enough: (-1, 4) posts, (-1, -1) does not.
    if (column >= 0 || row >= 0)
        TDeviceRequests(owner).PostSetActiveCell(column, row);
}

void AddText(TDrawGridSE& grid, const TDataBasis& owner, const std::string& caption, int tag, const std::string& text)
{
    const int row = grid.AddRow();
    TCell label;
    label.Text = caption;
    label.Tag = tag;
    // Both cells share tag and help number: with offset 2000 and tag 5 each gets 2005.
    label.HelpNumber = owner.GetQuickHelpIndexOffset() + tag;
    grid.SetCell(0, row, label);
    TCell value = label;
    value.Text = text;
    grid.SetCell(1, row, value);
}

void AddEllipse(TDrawGridSE& grid, const TDataBasis& owner, const std::string& caption, int tag,
                const std::string& text)
{
    AddText(grid, owner, caption, tag, text);
    // The row AddText just appended is the last one.
    TCell* value = grid.GetCell(1, grid.GetRowCount() - 1);
    value->Kind = TCell::ckEdit;
    value->ReadOnly = false;
    value->Ellipsis = true;
}

} // namespace ValueRows
