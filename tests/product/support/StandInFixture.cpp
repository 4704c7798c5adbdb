#include "tests/product/support/StandInFixture.h"

#include "outside/datacore/EibHandle.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace producttest {

StandInFixture::StandInFixture()
{
    // The window answers the objects' requests from the device it is given, so it is linked before
    // anything is registered.
    window.SetDevice(&device);
    device.NewHandleTable(std::list<int>{});
    auto owned = std::make_unique<TTalvoSystem>(Window(), 0, 0, "Talvo", 4711, -1, 0, false);
    owned->SetAnzahlTasten(Keys);
    system = Register(std::move(owned));
    device.SetDevice(system);
    WriteRecord(*system);
}

TDatenStruktur& StandInFixture::WriteRecord(TDataBasis& object)
{
    TDatenStruktur& record = *device.GetDatenSatz(&object);
    object.Write(record);
    return record;
}

std::vector<const TDatenStruktur*> StandInFixture::Chain(const TDatenStruktur& record) const
{
    std::vector<const TDatenStruktur*> chain;
    // Follows Next through records of the same System; a zero Next ends the chain, and a link to a
    // record the device lacks stops it early instead of failing.
    for (std::int32_t next = record.Next; next != 0;) {
        const TDatenStruktur* chained = device.FindRecord(record.System, next);
        if (!chained)
            break;
        chain.push_back(chained);
        next = chained->Next;
    }
    return chain;
}

void StandInFixture::Build(TDataBasis& object)
{
    grid.Clear();
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
}

void StandInFixture::Choose(TDataBasis& object, int tag, int value)
{
    Build(object);
    const int row = grid.FindRow(tag);
    // ASSERT returns from this void helper at once, so nothing is chosen when the row or the item
    // is missing.
    ASSERT_GE(row, 0) << "no row with tag " << tag;
    const TCell* cell = grid.GetCell(1, row);
    ASSERT_EQ(cell->Kind, TCell::ckComboBox) << tag;
    const auto it = std::find_if(cell->Choices.begin(), cell->Choices.end(),
                                 [value](const TComboWert& item) { return item.Value == value; });
    ASSERT_NE(it, cell->Choices.end()) << "no item with value " << value;
    grid.SetActiveCell(1, row);
    // ChooseItem takes a position, not a value: for choices valued 5, 9 and 12 and value 9,
    // position 1 is chosen.
    grid.ChooseItem(static_cast<int>(it - cell->Choices.begin()));
}

double StandInFixture::Shown(TDataBasis& object, int tag)
{
    Build(object);
    const int row = grid.FindRow(tag);
    EXPECT_GE(row, 0) << "no row with tag " << tag;
    // A missing row is reported but gives -1, so the test goes on.
    return row < 0 ? -1 : grid.GetCell(1, row)->Value;
}

std::vector<std::string> StandInFixture::Snapshot(TDataBasis& object)
{
    Build(object);
    std::vector<std::string> rows;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const TCell* caption = grid.GetCell(0, row);
        const TCell* value = grid.GetCell(1, row);
        rows.push_back((caption ? caption->Text : "") + " = " + (value ? value->Text : ""));
    }
    grid.Clear();
    return rows;
}

int StandInFixture::ChangeEveryRow(TDataBasis& object)
{
    Build(object);
    std::vector<int> tags;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const TCell* cell = grid.GetCell(1, row);
        // Plain edit cells are left out; the rest are combos, changed by choice, or spun below.
        if (cell && cell->IsEditable() && cell->Kind != TCell::ckEdit)
            tags.push_back(cell->Tag);
    }
    for (const int tag : tags) {
        // A change may rebuild the rows, so each tag is looked up in a fresh grid, and the cell is
        // copied so its values stay as read before the change.
        Build(object);
        const int row = grid.FindRow(tag);
        if (row < 0)
            continue; // an earlier change took the row away
        const TCell cell = *grid.GetCell(1, row);
        grid.SetActiveCell(1, row);
        if (cell.Kind == TCell::ckComboBox) {
            const auto current = std::find_if(cell.Choices.begin(), cell.Choices.end(), [&cell](const TComboWert& i) {
                return i.Value == static_cast<int>(std::lround(cell.Value));
            });
            const auto index = current == cell.Choices.end() ? 0 : current - cell.Choices.begin();
            // Steps to the next choice and wraps: with three choices and the current at position
            // 2, position 0 is picked; a value not among the choices counts as position 0, so
            // position 1 is picked.
            grid.ChooseItem(static_cast<int>((index + 1) % static_cast<std::ptrdiff_t>(cell.Choices.size())));
        } else {
            // Spins up by one, or down by one when already at the maximum, so the value moves
            // either way.
            grid.SpinTo(cell.Value < cell.MaxValue ? cell.Value + 1 : cell.Value - 1);
        }
    }
    grid.Clear();
    // Counts the rows of the first pass, including any an earlier change took away.
    return static_cast<int>(tags.size());
}

} // namespace producttest
