/*
 * Has the current device fill a throwaway grid through BuildInfoWindow and shows every cell as
 * comma-separated text in a message box; without a current device instance or device it does
 * nothing.
 */
#include "app/FormMain.h"

#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/DrawGridSE.h"
#include "platform/TraceLog.h"

// The hidden menu entry t1: the system object's parameter grid as plain text.

void TFormMain::t1Click()
{
    LOG_FKT_START("TFormMain::t1Click");
    TDataBasis* system = AktDevInst != nullptr ? AktDevInst->GetDevice() : nullptr;
    if (system == nullptr)
        return;
    TDrawGridSE grid;
    system->BuildInfoWindow(&grid, nullptr, false, -1, -1);
    std::string text;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        for (int column = 0; column < grid.GetColCount(); ++column) {
            const TCell* cell = grid.GetCell(column, row);
            // Every cell, the last of a row included, is followed by a comma and a missing cell
            // counts as empty, so a 2x2 grid with one cell absent gives "a,b,\nc,,\n".
            text += (cell != nullptr ? cell->Text : std::string()) + ",";
        }
        text += "\n";
    }
    ShowMessageBox(text, "", 0);
}
