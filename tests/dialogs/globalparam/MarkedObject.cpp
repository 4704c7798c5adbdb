/*
 * Implements the test object's three global parameters. The constructor registers them with Grenze
 * listed as dependent on Sollwert. BuildInfoWindow lays out one row per parameter and adds a third
 * column only in global-parameter mode. WriteGlobalParameter copies the values into a record table
 * unless a scripted Answer cuts it short.
 */
#include "tests/dialogs/globalparam/MarkedObject.h"

#include "records/DatenManager.h"
#include "outside/tablebox/DrawGridSE.h"

#include <memory>

namespace globalparamtest {

TMarkedObject::TMarkedObject(std::int32_t handle, int posId, int style)
    : TDataBasis(0, 1, 0, "Messung", handle), Style(style)
{
    SetPosId(posId);
    auto sollwert = std::make_unique<TGlobalParameter>();
    // Listing Grenze here is what makes marking Sollwert mark Grenze as well; the marking test
    // checks exactly that.
    sollwert->DependentCellTags = {tagGrenze};
    InsertGlobalParameterDataIntoMap(tagSollwert, std::move(sollwert));
    InsertGlobalParameterDataIntoMap(tagGrenze, std::make_unique<TGlobalParameter>());
    InsertGlobalParameterDataIntoMap(tagBetrieb, std::make_unique<TGlobalParameter>());
}

void TMarkedObject::BuildInfoWindow(TDrawGridSE* grid, TListView*, bool, int, int)
{
    if (grid)
        grid->SetColCount(GetGlobalParameterMode() ? 3 : 2);
    AddRowSpinEdit(grid, "Sollwert", tagSollwert, 30, 5, 1, Sollwert, 0, true);
    AddRowSpinEdit(grid, "Grenze", tagGrenze, 30, 5, 1, 25, 0, true);
    AddRowComboBoxYes(grid, "Betrieb", tagBetrieb, Betrieb, 0, true);
}

int TMarkedObject::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target, std::string& message)
{
    // The scripted Answer is checked before the null checks, so it is returned with Message even
    // when no table or target is passed.
    if (Answer != 0) {
        message = Message;
        return Answer;
    }
    if (!table || !target)
        return -9;
    WriteParameter(target->Param2, Sollwert, tagSollwert);
    // Betrieb is not written to the target itself but to every record whose Parent equals the
    // target's Handle.
    for (auto& [key, record] : table->GetRecords()) {
        if (record.Parent == target->Handle)
            WriteParameter(record.Param3, Betrieb, tagBetrieb);
    }
    if (AlsoWrites)
        AlsoWrites(*table);
    message.clear();
    return 4;
}

} // namespace globalparamtest
