/*
 * Manages the controller extension unit's fan-stage display setting and the communication objects
 * the device makes for the unit. The setting lives in Bool4 and Param4 of the record; ReadRecord
 * reads them back both when loading and when pasting, and the one grid group edits them.
 * ObjectRequests turns the fixed object table plus the fan-stage object into requests.
 * CreateObjects, DeleteObjects and the single-object Modify methods all pass these requests
 * through Request, which sets the object and then may have the device enable its flag cells. A
 * combo change re-runs the fan-stage object through the switch rule.
 */
#include "climalib/ReglernebenstellenFunktion.h"

#include "texts/Sprclimalib.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <array>
#include <vector>

using T_DB_EnumDataBasis::TEnumBool;

namespace {

using N = TReglernebenstellenFunktion;
using TPost = TClimaDataObject::TPost;

// The rebuild of all views goes out before the objects alignment; no change of this class
// rebuilds the other views alone.
const TClimaDataObject::TClassInfo Info{"TReglernebenstellenFunktion",
                                        N::Typ,
                                        48,
                                        1600,
                                        {TPost::UpdateAllViews, TPost::ObjectsChanged, TPost::UpdateOtherViews}};

// The extension unit's objects with the value each has when made (the fan-stage display's
// follows its setting and comes last), and the flag cells the device enables for it once it is
// made (0: none); after a failed object change the flag cells are still asked for, or not.
enum class TAfterFailure : std::uint8_t { Stop, StillRequest };
struct TObjektZeile {
    // ZeileVon and ModifyOne match this number against a request's DisplayOrder.
    std::int16_t Objekt;
    // Value given on create; ObjectRequests replaces it with 0 on remove.
    int Variante;
    int Position;
    // 0 makes Request return the ModifyObject result without calling the device.
    std::int32_t Flaggen;
    // Consulted only when ModifyObject failed and the row has flag cells.
    TAfterFailure Nachher;
};
// Rows are requested in this order, and std::all_of in CreateObjects and DeleteObjects stops at
// the first false, so a failing row leaves every later row untouched.
constexpr std::array Objektzeilen{TObjektZeile{3000, 1, -1200, 0, TAfterFailure::Stop},
                                  TObjektZeile{3050, 3, -1100, 28, TAfterFailure::Stop},
                                  TObjektZeile{3060, 2, -1000, 32, TAfterFailure::Stop},
                                  TObjektZeile{3260, 2, -400, 52, TAfterFailure::Stop},
                                  TObjektZeile{3270, 2, -300, 0, TAfterFailure::Stop},
                                  TObjektZeile{3070, 2, -900, 33, TAfterFailure::StillRequest},
                                  TObjektZeile{3100, 3, -800, 36, TAfterFailure::StillRequest},
                                  TObjektZeile{3110, 2, -700, 37, TAfterFailure::StillRequest},
                                  TObjektZeile{3120, 2, -600, 38, TAfterFailure::StillRequest},
                                  TObjektZeile{3240, 2, -500, 50, TAfterFailure::StillRequest}};
// The fan-stage object has no row because its value depends on the setting; without a row ZeileVon
// yields nullptr, so Request never asks for flag cells for it.
constexpr std::int16_t ObjektLuefterstufen = 3280;
constexpr int PositionLuefterstufen = -200;

// Linear search over the ten rows; nullptr for the fan-stage object and for any number not in the
// table.
const TObjektZeile* ZeileVon(std::int16_t objekt)
{
    const auto* zeile = std::find_if(Objektzeilen.begin(), Objektzeilen.end(),
                                     [objekt](const TObjektZeile& z) { return z.Objekt == objekt; });
    return zeile == Objektzeilen.end() ? nullptr : zeile;
}

} // namespace

TReglernebenstellenFunktion::TReglernebenstellenFunktion(platform::HWND windowHandle, std::int32_t system,
                                                         std::int32_t parent, const std::string& name,
                                                         std::int32_t handle)
    : TClimaDataObject(windowHandle, system, parent, name, handle, Info)
{
    LOG_FKT_START("TReglernebenstellenFunktion::TReglernebenstellenFunktion");
}

TReglernebenstellenFunktion::~TReglernebenstellenFunktion() = default;

// Shared by InitFromDB and Paste, so both read the same two record fields.
void TReglernebenstellenFunktion::ReadRecord(const TDatenStruktur& record)
{
    LuefterstufenAnzeige = ToEnumBool(record.Bool4);
    ObjekttypLuefterstufen = static_cast<std::int8_t>(record.Param4);
}

// The base writes its part first; the two fields mirror ReadRecord, and Bool4 is true for any
// nonzero display value.
void TReglernebenstellenFunktion::Write(TDatenStruktur& record)
{
    LOG_FKT_START("TReglernebenstellenFunktion::Write");
    TDataBasis::Write(record);
    record.Bool4 = LuefterstufenAnzeige != 0;
    record.Param4 = ObjekttypLuefterstufen;
}

void TReglernebenstellenFunktion::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START("TReglernebenstellenFunktion::InitFromDB");
    TDataBasis::InitFromDB(record);
    ReadRecord(record);
}

void TReglernebenstellenFunktion::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column,
                                                  int row)
{
    LOG_FKT_START("TReglernebenstellenFunktion::BuildInfoWindow");
    if (!BeginInfoWindow(grid))
        return;
    BindGridEvents(grid, this);
    BindGroupTitleEvent(grid, this);
    AddRowCaption(grid, tagAllgemein, Sprclimalib::Text14161, "", GruppeAllgemein, flag);
    if (IsGroupOpen(GruppeAllgemein)) {
        AddRowComboBoxYes(grid, Sprclimalib::Text14222, tagLuefterstufenAnzeige, LuefterstufenAnzeige, 0, true);
        // The object-type row exists only while the display is on.
        if (LuefterstufenAnzeige == T_DB_EnumDataBasis::Ja)
            AddRowComboBox(grid, Sprclimalib::Text14223, tagObjekttypLuefterstufen,
                           {{Sprclimalib::Text14224, 0}, {Sprclimalib::Text14225, 1}}, ObjekttypLuefterstufen, 0, true);
    }
    EndInfoWindow(column, row);
}

bool TReglernebenstellenFunktion::Paste(TRecordTable* table, std::string& message)
{
    LOG_FKT_START("TReglernebenstellenFunktion::Paste");
    bool answer = false;
    // The answer is the one TakePasteRecord gives, but the returned record is read in either case.
    const TDatenStruktur copied = TakePasteRecord(table, message, answer);
    ReadRecord(copied);
    return answer;
}

std::vector<TDataBasis::TObjectRequest> TReglernebenstellenFunktion::ObjectRequests(bool remove) const
{
    std::vector<TObjectRequest> requests;
    requests.reserve(Objektzeilen.size() + 1);
    for (const TObjektZeile& zeile : Objektzeilen)
        requests.push_back({zeile.Objekt, remove ? 0 : zeile.Variante, zeile.Position});
    // Fan-stage value: 0 on remove or while the display is off, else 1 for object type 0 and 2 for
    // any other type; for example, display Ja with ObjekttypLuefterstufen 1 gives 2.
    int variant = 0;
    if (!remove && LuefterstufenAnzeige == T_DB_EnumDataBasis::Ja)
        variant = ObjekttypLuefterstufen == 0 ? 1 : 2;
    requests.push_back({ObjektLuefterstufen, variant, PositionLuefterstufen});
    return requests;
}

bool TReglernebenstellenFunktion::CreateObjects()
{
    LOG_FKT_START("TReglernebenstellenFunktion::CreateObjects");
    const std::vector<TObjectRequest> requests = ObjectRequests(false);
    // Request gets remove=false, so rows with flag cells have them enabled once their object is
    // made.
    return std::all_of(requests.begin(), requests.end(),
                       [this](const TObjectRequest& request) { return Request(request, false, false); });
}

bool TReglernebenstellenFunktion::DeleteObjects()
{
    LOG_FKT_START("TReglernebenstellenFunktion::DeleteObjects");
    const std::vector<TObjectRequest> requests = ObjectRequests(true);
    // Every value is 0 here, and Request skips the flag cells on remove, so they are not disabled.
    return std::all_of(requests.begin(), requests.end(),
                       [this](const TObjectRequest& request) { return Request(request, true, false); });
}

// Works in stages. Rows without flag cells (3000, 3270 and the fan-stage object) return the
// ModifyObject result. A failed Stop row returns false at once. A removal returns the result
// without touching flags. Otherwise the flags are enabled, and both steps must succeed. Example:
// creating 3070 fails, its row says StillRequest, so flag cell 33 is still enabled and the answer
// is false.
bool TReglernebenstellenFunktion::Request(const TObjectRequest& request, bool remove, bool ask)
{
    const bool modified = ModifyObject(request.Value, request.DisplayOrder, request.PositionBase, ask);
    const TObjektZeile* zeile = ZeileVon(request.DisplayOrder);
    if (!zeile || zeile->Flaggen == 0)
        return modified;
    if (!modified && zeile->Nachher == TAfterFailure::Stop)
        return false;
    if (remove)
        return modified;
    const bool enabled = CallModifyEnableCellFlagStatus(zeile->Flaggen, true);
    return modified && enabled;
}

// Rebuilds the whole request list from the current settings and runs only the match, so the
// fan-stage value reflects the setting at call time; a number without a request gives false.
bool TReglernebenstellenFunktion::ModifyOne(std::int16_t objectNumber, bool remove, bool ask)
{
    for (const TObjectRequest& request : ObjectRequests(remove))
        if (request.DisplayOrder == objectNumber)
            return Request(request, remove, ask);
    return false;
}

// This and each following Modify method pass one fixed number to ModifyOne; a number outside
// Objektzeilen and ObjektLuefterstufen would always yield false.
bool TReglernebenstellenFunktion::ModifyIstTemperaturObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyIstTemperaturObjekt");
    return ModifyOne(3000, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyBetriebsmodusUmschaltungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyBetriebsmodusUmschaltungObjekte");
    return ModifyOne(3050, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyBetriebsmodusZwangsObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyBetriebsmodusZwangsObjekte");
    return ModifyOne(3060, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyAktuelleSollwertverschiebungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyAktuelleSollwertverschiebungObjekte");
    return ModifyOne(3260, remove, ask);
}

bool TReglernebenstellenFunktion::ModifySollwertverschiebungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifySollwertverschiebungObjekte");
    return ModifyOne(3270, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyPraesenzObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyPraesenzObjekt");
    return ModifyOne(3070, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyStatusBetriebsmodusObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyStatusBetriebsmodusObjekt");
    return ModifyOne(3100, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyMeldungHeizenObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyMeldungHeizenObjekt");
    return ModifyOne(3110, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyMeldungKuehlenObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyMeldungKuehlenObjekt");
    return ModifyOne(3120, remove, ask);
}

bool TReglernebenstellenFunktion::ModifySollTemperaturObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifySollTemperaturObjekt");
    return ModifyOne(3240, remove, ask);
}

bool TReglernebenstellenFunktion::ModifyLuefterstufenAnzeigeObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglernebenstellenFunktion::ModifyLuefterstufenAnzeigeObjekte");
    return ModifyOne(ObjektLuefterstufen, remove, ask);
}

// enable reaches the device as 1 or 0 alongside the flag-cell number; in this file only Request
// calls it, always with true.
bool TReglernebenstellenFunktion::CallModifyEnableCellFlagStatus(std::int32_t number, bool enable)
{
    LOG_FKT_START("TReglernebenstellenFunktion::CallModifyEnableCellFlagStatus");
    return CallDevice(UDM_MODIFY_ENABLE_CELL_FLAG_STATUS, enable ? 1 : 0, number);
}

void TReglernebenstellenFunktion::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglernebenstellenFunktion::GridComboBoxChange");
    int value = 0;
    if (!ReadComboValue(sender, value))
        return;
    // Both rows share one rule on ModifyLuefterstufenAnzeigeObjekte, since each changes the
    // fan-stage object's value (0, 1 or 2).
    const auto rule = SwitchObjectsRule(this, &N::ModifyLuefterstufenAnzeigeObjekte);
    switch (cell.Tag) {
    case tagLuefterstufenAnzeige:
        ChangeMember(LuefterstufenAnzeige, ToEnumBool(value != 0), rule, column, row);
        break;
    case tagObjekttypLuefterstufen:
        ChangeMember<std::int8_t>(ObjekttypLuefterstufen, static_cast<std::int8_t>(value), rule, column, row);
        break;
    default:
        break;
    }
}

// Every editable row here is a combo box handled in GridComboBoxChange, so leaving a cell needs no
// action.
void TReglernebenstellenFunktion::GridExitCell(TDrawGridSE*, TObject*, TCell&, int, int)
{
    LOG_FKT_START("TReglernebenstellenFunktion::GridExitCell");
}

void TReglernebenstellenFunktion::GridGroupTitleClick(TObject*, TCell& cell, int column, int row, int /*phase*/)
{
    LOG_FKT_START("TReglernebenstellenFunktion::GridGroupTitleClick");
    // Only the Allgemein title toggles a group; any other tag passes nullptr.
    ToggleGroupTitle(GroupTitleToggle, cell.Tag == tagAllgemein ? &GruppeAllgemein : nullptr, column, row);
}

TDataBasis::TOwnFacts TReglernebenstellenFunktion::GetOwnFacts() const
{
    // Built from the creation requests for the current settings, so the fan-stage entry carries 0,
    // 1 or 2 as ObjectRequests computes it.
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(0)};
}
