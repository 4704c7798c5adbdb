/*
 * Room-temperature measurement data object. It keeps its sensor settings in Param3 to Param11 and
 * Bool3 of its record and shows them as grid rows. Which rows appear depends on the sensor choice
 * and on the number of control circuits. Grid edits come back through GridComboBoxChange and
 * GridExitCell. Changing the sensor choice or the alarm switch adds or removes the linked objects
 * (external sensor, alarm A and B) through RequestObjects. Records come in through InitFromDB and
 * Paste, both via ReadSettings, and go out through Write. WriteGlobalParameter copies the chosen
 * settings into another device's record only if its lower limit stays below its upper one.
 */
#include "climalib/RaumtemperaturMessungBasis.h"

#include "texts/Sprclimalib.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using B = TRaumtemperaturMessungBasis;

// A temperature in tenths as the grid shows it: one decimal place, a decimal comma.
std::string TenthsText(std::int32_t tenths)
{
    // Splitting off the sign keeps negative tenths readable. For example, -5 gives "-0,5" instead
    // of "0,-5", and 215 gives "21,5".
    const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "," + std::to_string(magnitude % 10);
}

} // namespace

TRaumtemperaturMessungBasis::TRaumtemperaturMessungBasis(platform::HWND windowHandle, std::int32_t system,
                                                         std::int32_t parent, const std::string& name,
                                                         std::int32_t handle, const TClassInfo& info)
    : TClimaDataObject(windowHandle, system, parent, name, handle, info)
{
    LOG_FKT_START(QualifiedName(info.Name));
    // The copyable tags are declared as soon as the object exists, so global-parameter copies work
    // before any grid is built.
    SetGlobalParameter();
}

TRaumtemperaturMessungBasis::~TRaumtemperaturMessungBasis() = default;

void TRaumtemperaturMessungBasis::ReadSettings(const TDatenStruktur& record)
{
    // The sensor choice and measurement forming are stored narrowed to int8.
    TemperaturErfassung = static_cast<std::int8_t>(record.Param3);
    Messwertbildung = static_cast<std::int8_t>(record.Param4);
    AbgleichInternerFuehler = record.Param5;
    AbgleichExternerFuehler = record.Param6;
    AbfragezeitExternerFuehler = record.Param7;
    SendenBeiAenderung = record.Param8;
    ZyklischesSenden = record.Param9;
    UntererTemperaturwert = MakeIntToDouble(record.Param10, 1);
    ObererTemperaturwert = MakeIntToDouble(record.Param11, 1);
    TemperaturalarmUeberObjekt = ToEnumBool(record.Bool3);
}

void TRaumtemperaturMessungBasis::Write(TDatenStruktur& record)
{
    LOG_FKT_START(QualifiedName("Write"));
    // The base class writes the common fields first, and this object's settings then fill Param3
    // to Param11 and Bool3.
    TDataBasis::Write(record);
    record.Param3 = TemperaturErfassung;
    record.Param4 = Messwertbildung;
    record.Param5 = AbgleichInternerFuehler;
    record.Param6 = AbgleichExternerFuehler;
    record.Param7 = AbfragezeitExternerFuehler;
    record.Param8 = SendenBeiAenderung;
    record.Param9 = ZyklischesSenden;
    record.Param10 = MakeDoubleToInt(UntererTemperaturwert, 1);
    record.Param11 = MakeDoubleToInt(ObererTemperaturwert, 1);
    // Any value other than 0 of the alarm switch is written as true.
    record.Bool3 = TemperaturalarmUeberObjekt != 0;
}

void TRaumtemperaturMessungBasis::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START(QualifiedName("InitFromDB"));
    TDataBasis::InitFromDB(record);
    // The same mapping is used for pasted records, so both paths read the record identically.
    ReadSettings(record);
}

void TRaumtemperaturMessungBasis::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column,
                                                  int row)
{
    LOG_FKT_START(QualifiedName("BuildInfoWindow"));
    // If the grid cannot be prepared, no rows are added and no grid events are bound.
    if (!BeginInfoWindow(grid))
        return;
    BindGridEvents(grid, this);
    std::uint8_t circuits = 0;
    // Without the number of circuits no rows are added.
    if (!GetRegelkreise(circuits))
        return;
    // A circuit value of 0 is one circuit (rkEinRegelkreis); 1 is two.
    const bool oneCircuit = circuits == 0;
    // With one circuit, the sensor choice picks the rows. A value of 0 shows only the internal
    // offset, 1 shows only the external rows, and 2 shows both plus measurement forming. With two
    // circuits every sensor row is shown and the choice row is hidden.
    const int e = TemperaturErfassung;
    using namespace Sprclimalib;

    // The caller's flag goes only to the first row.
    if (oneCircuit)
        AddRowComboBox(grid, Text14057, tagTemperaturErfassung, TemperaturErfassungItems(), e, 0, flag);
    if (oneCircuit && e == 2) {
        // The combo items carry the values 0 to 8 in order.
        AddRowComboBox(grid, Text14067, tagMesswertbildung,
                       {{Text14058, 0},
                        {Text14059, 1},
                        {Text14060, 2},
                        {Text14061, 3},
                        {Text14062, 4},
                        {Text14063, 5},
                        {Text14064, 6},
                        {Text14065, 7},
                        {Text14066, 8}},
                       Messwertbildung, 0, true);
    }
    // Without the sensor choice this is the first row: it takes the flag.
    if (e == 0 || e == 2 || !oneCircuit)
        AddRowSpinEdit(grid, Text14068, tagAbgleichInternerFuehler, 127, -128, 1, AbgleichInternerFuehler, 0,
                       oneCircuit ? true : flag);
    // The external offset and the poll time always appear together.
    if (e == 1 || e == 2 || !oneCircuit) {
        AddRowSpinEdit(grid, Text14069, tagAbgleichExternerFuehler, 127, -128, 1, AbgleichExternerFuehler, 0, true);
        AddRowSpinEdit(grid, Text14070, tagAbfragezeitExternerFuehler, 255, 0, 1, AbfragezeitExternerFuehler, 0, true);
    }
    AddRowSpinEdit(grid, Text14071, tagSendenBeiAenderung, 255, 0, 1, SendenBeiAenderung, 0, true);
    AddRowSpinEdit(grid, Text14072, tagZyklischesSenden, 255, 0, 1, ZyklischesSenden, 0, true);
    AddRowComboBoxYes(grid, Text14202, tagTemperaturalarmUeberObjekt, TemperaturalarmUeberObjekt, 0, true);
    // The limit rows exist only while the alarm switch is Ja. Each offers 0.0 to 40.0 in steps
    // with one decimal.
    if (TemperaturalarmUeberObjekt == T_DB_EnumDataBasis::Ja) {
        AddRowSpinEditComma(grid, Text14203, tagUntererTemperaturwert, 40.0, 0.0, 1, UntererTemperaturwert, 1, 0, true);
        AddRowSpinEditComma(grid, Text14204, tagObererTemperaturwert, 40.0, 0.0, 1, ObererTemperaturwert, 1, 0, true);
    }
    EndInfoWindow(column, row);
}

void TRaumtemperaturMessungBasis::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START(QualifiedName("GridComboBoxChange"));
    int value = 0;
    // If the sender gives no readable combo value, nothing changes.
    if (!ReadComboValue(sender, value))
        return;
    switch (cell.Tag) {
    case tagTemperaturErfassung:
        // The switch rule adds or removes the external-sensor object to match the new choice.
        ChangeMember<std::int8_t>(TemperaturErfassung, static_cast<std::int8_t>(value),
                                  SwitchObjectsRule(this, &B::ModifyExternerTempFuehlerObjekt), column, row);
        break;
    case tagMesswertbildung:
        ChangeMember<std::int8_t>(Messwertbildung, static_cast<std::int8_t>(value), TChangeMarks::StoreAll(), column,
                                  row);
        break;
    case tagTemperaturalarmUeberObjekt:
        // Any item other than 0 counts as Ja, and the alarm objects follow the new value.
        ChangeMember(TemperaturalarmUeberObjekt, ToEnumBool(value != 0),
                     SwitchObjectsRule(this, &B::ModifyTemperaturalarmObjekte), column, row);
        break;
    default:
        break;
    }
}

void TRaumtemperaturMessungBasis::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START(QualifiedName("GridExitCell"));
    // Only spin edits are handled here, because combo cells change through GridComboBoxChange.
    if (!grid || !sender || !sender->ClassNameIs("TLkSpinEdit"))
        return;
    std::int32_t* number = nullptr;
    switch (cell.Tag) {
    case tagAbgleichInternerFuehler:
        number = &AbgleichInternerFuehler;
        break;
    case tagAbgleichExternerFuehler:
        number = &AbgleichExternerFuehler;
        break;
    case tagAbfragezeitExternerFuehler:
        number = &AbfragezeitExternerFuehler;
        break;
    case tagSendenBeiAenderung:
        number = &SendenBeiAenderung;
        break;
    case tagZyklischesSenden:
        number = &ZyklischesSenden;
        break;
    case tagUntererTemperaturwert:
    // The limits are doubles and go through ChangeLimit's ordering check instead of the integer
    // path below.
    case tagObererTemperaturwert: {
        double value = 0;
        if (ReadSpinDouble(sender, value))
            ChangeLimit(cell.Tag == tagUntererTemperaturwert, value, column, row);
        return;
    }
    default:
        return;
    }
    // The spin value is read as int16 and widened into the int32 member.
    std::int16_t value = 0;
    if (ReadSpinValue(sender, value))
        ChangeMember<std::int32_t>(*number, value, TChangeMarks::StoreOthers(), column, row);
}

// The limits are compared as whole tenths, the unit they are stored in.
void TRaumtemperaturMessungBasis::ChangeLimit(bool lower, double value, int column, int row)
{
    // Both the value and the current limit are compared in tenths, so a change below a tenth does
    // nothing and shows no message.
    double& limit = lower ? UntererTemperaturwert : ObererTemperaturwert;
    const int tenths = MakeDoubleToInt(value, 1);
    if (tenths == MakeDoubleToInt(limit, 1))
        return;
    const int lowerTenths = lower ? tenths : MakeDoubleToInt(UntererTemperaturwert, 1);
    const int upperTenths = lower ? MakeDoubleToInt(ObererTemperaturwert, 1) : tenths;
    // Take limits 18.0 and 25.0: a new lower value of 25.0 gives 250 >= 250 and is refused with
    // Text14213. A new upper value of 18.0 is refused with Text14212.
    if (lowerTenths >= upperTenths) {
        RefuseLimit(lower ? Sprclimalib::Text14213 : Sprclimalib::Text14212, column, row);
        return;
    }
    // The value is stored back from its tenths, so the member holds exactly what Write will put in
    // the record.
    limit = MakeIntToDouble(tenths, 1);
    FinishChange(TChangeMarks::StoreOthers(), column, row);
}

void TRaumtemperaturMessungBasis::RefuseLimit(const std::string& text, int column, int row) const
{
    platform::MessageBox(text, Sprclimalib::Text14211, platform::MB_OK | platform::MB_ICONWARNING);
    // After the warning, the views are redrawn while the limit keeps its old value.
    MainWindow().PostUpdateAllViews(column, row);
}

bool TRaumtemperaturMessungBasis::UsesExternalSensor(std::uint8_t circuits) const
{
    // An external sensor is in use with choice 1 or 2, or with two circuits, whatever the choice.
    return TemperaturErfassung == 1 || TemperaturErfassung == 2 || circuits == 1;
}

// If the number of circuits cannot be read, the answer is empty.
std::optional<std::uint8_t> TRaumtemperaturMessungBasis::Regelkreise() const
{
    std::uint8_t circuits = 0;
    if (!GetRegelkreise(circuits))
        return std::nullopt;
    return circuits;
}

std::optional<TDataBasis::TObjectRequest>
TRaumtemperaturMessungBasis::ExternerTempFuehlerObjekt(std::optional<std::uint8_t> circuits, bool remove) const
{
    // Removal asks for value 0, so it needs no circuit count.
    if (remove)
        return TObjectRequest{ObjektExternerTempFuehler, 0, PositionExternerTempFuehler};
    // Without a circuit count no request can be formed.
    if (!circuits)
        return std::nullopt;
    // Value 1 asks for the object and 0 asks for it to be gone.
    return TObjectRequest{ObjektExternerTempFuehler, UsesExternalSensor(*circuits) ? 1 : 0,
                          PositionExternerTempFuehler};
}

std::vector<TDataBasis::TObjectRequest> TRaumtemperaturMessungBasis::TemperaturalarmObjekte(bool remove) const
{
    // Both alarm objects always get the same value: 1 only while the switch is Ja and nothing is
    // being removed.
    const int value = !remove && TemperaturalarmUeberObjekt == T_DB_EnumDataBasis::Ja ? 1 : 0;
    return {{ObjektTemperaturalarmA, value, PositionTemperaturalarmA},
            {ObjektTemperaturalarmB, value, PositionTemperaturalarmB}};
}

std::vector<TDataBasis::TObjectRequest>
TRaumtemperaturMessungBasis::ObjectRequestsWith(std::optional<std::uint8_t> circuits, bool remove) const
{
    // If no sensor request can be formed, the alarms are left out as well and the whole list is
    // empty.
    const std::optional<TObjectRequest> sensor = ExternerTempFuehlerObjekt(circuits, remove);
    if (!sensor)
        return {};
    std::vector<TObjectRequest> requests{*sensor};
    const std::vector<TObjectRequest> alarms = TemperaturalarmObjekte(remove);
    requests.insert(requests.end(), alarms.begin(), alarms.end());
    return requests;
}

std::vector<TDataBasis::TObjectRequest> TRaumtemperaturMessungBasis::ObjectRequests(bool remove) const
{
    // Removal skips reading the circuits.
    return ObjectRequestsWith(remove ? std::nullopt : Regelkreise(), remove);
}

bool TRaumtemperaturMessungBasis::CreateObjects()
{
    LOG_FKT_START(QualifiedName("CreateObjects"));
    const std::optional<std::uint8_t> circuits = Regelkreise();
    // Without the number of circuits nothing can be told: nothing is made, and the creation fails.
    return RequestObjects(ObjectRequestsWith(circuits, false), false) && circuits;
}

bool TRaumtemperaturMessungBasis::DeleteObjects()
{
    LOG_FKT_START(QualifiedName("DeleteObjects"));
    // All three objects are asked for value 0, without a question to the person.
    return RequestObjects(ObjectRequestsWith(std::nullopt, true), false);
}

bool TRaumtemperaturMessungBasis::ModifyExternerTempFuehlerObjekt(bool remove, bool ask)
{
    LOG_FKT_START(QualifiedName("ModifyExternerTempFuehlerObjekt"));
    // With an unknown circuit count no request is sent and the answer is false.
    const std::optional<TObjectRequest> request =
        ExternerTempFuehlerObjekt(remove ? std::nullopt : Regelkreise(), remove);
    return request && RequestObjects({*request}, ask);
}

bool TRaumtemperaturMessungBasis::ModifyTemperaturalarmObjekte(bool remove, bool ask)
{
    LOG_FKT_START(QualifiedName("ModifyTemperaturalarmObjekte"));
    // When asked, the person must first allow the alarm objects to be deleted. A refusal changes
    // nothing.
    if (ask && !CheckIfDeleteObjectsAllowed({ObjektTemperaturalarmA, ObjektTemperaturalarmB}))
        return false;
    // The question is not repeated by RequestObjects.
    return RequestObjects(TemperaturalarmObjekte(remove), false);
}

bool TRaumtemperaturMessungBasis::ModifyValueExternerTempFuehler(bool ask)
{
    LOG_FKT_START(QualifiedName("ModifyValueExternerTempFuehler"));
    // The external-sensor object is only matched to the present settings, never removed.
    return ModifyExternerTempFuehlerObjekt(false, ask);
}

bool TRaumtemperaturMessungBasis::ModifyValueTemperaturErfassung(bool /*unused*/)
{
    LOG_FKT_START(QualifiedName("ModifyValueTemperaturErfassung"));
    // The sensor choice is reset to 0 without touching the linked objects, and the call always
    // succeeds.
    TemperaturErfassung = 0;
    return true;
}

bool TRaumtemperaturMessungBasis::Paste(TRecordTable* table, std::string& message)
{
    LOG_FKT_START(QualifiedName("Paste"));
    bool answer = false;
    // The settings are read from whatever record TakePasteRecord returns, and its answer becomes
    // the result.
    const TDatenStruktur copied = TakePasteRecord(table, message, answer);
    ReadSettings(copied);
    return answer;
}

void TRaumtemperaturMessungBasis::SetGlobalParameter()
{
    LOG_FKT_START(QualifiedName("SetGlobalParameter"));
    // Declarations start from an empty map.
    ClearGlobalParameterMap();
    // The sensor choice and the alarm switch are not among the copyable tags.
    for (const int tag :
         {tagMesswertbildung, tagAbgleichInternerFuehler, tagAbgleichExternerFuehler, tagAbfragezeitExternerFuehler,
          tagSendenBeiAenderung, tagZyklischesSenden, tagUntererTemperaturwert, tagObererTemperaturwert}) {
        // The first declaration that fails stops the loop, so later tags stay undeclared.
        if (!DeclareGlobalParameter(tag))
            return;
    }
}

int TRaumtemperaturMessungBasis::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target, std::string& message)
{
    LOG_FKT_START(QualifiedName("WriteGlobalParameter"));
    if (!table || !target)
        return -9;
    // Any check result other than 1 is passed on unchanged along with its message.
    if (const int fits = CheckGlobalParameterTarget(*table, *target, message); fits != 1)
        return fits;
    // The pair of limits the copy would leave in the target must keep lower < upper, as the
    // grid does; otherwise the target keeps its record.
    if (ChangeParameter(tagUntererTemperaturwert) || ChangeParameter(tagObererTemperaturwert)) {
        // The pair starts from the target's own values, and WriteParameter replaces only the
        // chosen ones. With a target of 18,0 and 22,0 and only the lower value 23,0 chosen, the
        // pair becomes 230 and 220 and the copy is refused.
        std::int32_t lower = target->Param10;
        std::int32_t upper = target->Param11;
        WriteParameter(lower, MakeDoubleToInt(UntererTemperaturwert, 1), tagUntererTemperaturwert);
        WriteParameter(upper, MakeDoubleToInt(ObererTemperaturwert, 1), tagObererTemperaturwert);
        if (lower >= upper) {
            message = "Unterer Temperaturwert " + TenthsText(lower) + " nicht unter oberem " + TenthsText(upper)
                      + ": nicht \xFC"
                        "bernommen";
            return -9;
        }
    }
    // The target is written only after the check passed, so a refused copy leaves it untouched.
    // The sensor choice is never copied.
    WriteParameter(target->Param4, Messwertbildung, tagMesswertbildung);
    WriteParameter(target->Param5, AbgleichInternerFuehler, tagAbgleichInternerFuehler);
    WriteParameter(target->Param6, AbgleichExternerFuehler, tagAbgleichExternerFuehler);
    WriteParameter(target->Param7, AbfragezeitExternerFuehler, tagAbfragezeitExternerFuehler);
    WriteParameter(target->Param8, SendenBeiAenderung, tagSendenBeiAenderung);
    WriteParameter(target->Param9, ZyklischesSenden, tagZyklischesSenden);
    WriteParameter(target->Param10, MakeDoubleToInt(UntererTemperaturwert, 1), tagUntererTemperaturwert);
    WriteParameter(target->Param11, MakeDoubleToInt(ObererTemperaturwert, 1), tagObererTemperaturwert);
    message.clear();
    // Success answers 4 with an empty message.
    return 4;
}

TDataBasis::TOwnFacts TRaumtemperaturMessungBasis::GetOwnFacts() const
{
    // The objects counted are the ones the same requests as CreateObjects would make.
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(0)};
}
