/*
 * Setpoints of the room-temperature controller: base temperatures, protection temperatures, dead
 * zone, offsets for standby and night and their sending. The values live in a main record and one
 * chained additional record, written and read in that order. Grid rows, object requests and value
 * rules depend on the controller's state (circuits, operating type, usable display keys), read
 * fresh from the parent on each use. Edits go through ChangeMember with rules that may re-round
 * the stepped values and switch communication objects. Selected values can be copied as global
 * parameters into another controller's records once that controller has been checked to match.
 */
#include "climalib/ReglerSollwerte.h"

#include "texts/Sprclimalib.h"
#include "climalib/GlobalParameterTarget.h"
#include "climalib/RecordChainReader.h"
#include "climalib/RecordChainWriter.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionZugriff.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

using S = TReglerSollwerte;
using namespace T_DB_EnumReglerSollwerte;

// Passed to the base constructor with the class's type, icon and quick-help offset.
const TClimaDataObject::TClassInfo Info{"TReglerSollwerte", S::Typ, S::Icon, S::QuickHelpOffset};

bool IsHeizen(int mode)
{
    // mode is the controller's operating type as an integer; 2 and 5 count for heating and
    // cooling, 3 to 5 have an additional stage.
    return mode == 0 || mode == 2 || mode == 3 || mode == 5;
}
bool IsKuehlen(int mode)
{
    return mode == 1 || mode == 2 || mode == 4 || mode == 5;
}
bool IsHeizenUndKuehlen(int mode)
{
    return mode == 2 || mode == 5;
}
bool HasZusatzstufe(int mode)
{
    return mode == 3 || mode == 4 || mode == 5;
}

// The nearest multiple of 5.
std::int32_t RoundToFive(std::int32_t value)
{
    // Adds or subtracts 2 before integer division, which truncates toward zero, so both signs
    // round to the nearest multiple: 213 gives 215, 212 gives 210, -213 gives -215, -212 gives
    // -210. Integers never lie halfway.
    return (value >= 0 ? value + 2 : value - 2) / 5 * 5;
}

// The caption with its "%d" replaced by the limit.
std::string WithLimit(const std::string& caption, int limit)
{
    // Only the first "%d" is replaced; a caption without it comes back unchanged. Example: "up to
    // %d" with 125 gives "up to 125".
    std::string text = caption;
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(limit));
    return text;
}

} // namespace

TReglerSollwerte::TReglerSollwerte(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                   const std::string& name, std::int32_t handle)
    : TClimaDataObject(windowHandle, system, parent, name, handle, Info)
{
    LOG_FKT_START("TReglerSollwerte::TReglerSollwerte");
    // Fills the global-parameter map as soon as the object exists.
    SetGlobalParameter();
}

TReglerSollwerte::~TReglerSollwerte() = default;

TReglerFunktion* TReglerSollwerte::GetReglerFunktion() const
{
    return ReglerFunktionZugriff::AsReglerFunktion(GetParentObject());
}

bool TReglerSollwerte::ReadReglerStand(TReglerStand& stand) const
{
    TReglerFunktion* controller = GetReglerFunktion();
    // False without a controller or an unreadable access level; stand may then be partly filled
    // and must not be used.
    if (!controller)
        return false;
    // A circuit value of 1 is taken as two circuits.
    stand.zweiRegelkreise = controller->GetValueOfRegelkreise() == 1;
    stand.betriebsart = controller->GetValueOfReglerBetriebsart();
    T_DB_EnumTalvoSystem::TEnumZugriffBedienebenen level{};
    if (!controller->CallGetValueOfZugriffAufBedienebenen(level))
        return false;
    // The display keys count as usable only when the access level is not 0 and the operation is
    // not set to lockable (value 1).
    stand.anzeigetastenNutzbar = level != 0 && controller->GetValueOfReglerBedienungSperrbar() != 1;
    return true;
}

// ---- record ----

void TReglerSollwerte::ReadMainRecord(const TDatenStruktur& record)
{
    // Base temperatures are stored as integers with one decimal place.
    BasistemperaturNachReset = MakeIntToDouble(record.Param3, 1);
    // Choices are narrowed to int8 as they are kept.
    AenderungNachtTemperaturRk1 = static_cast<std::int8_t>(record.Param4);
    AenderungStandbyTemperaturRk1 = static_cast<std::int8_t>(record.Param5);
    SolltemperaturFrostschutz = record.Param6;
    SolltemperaturHitzeschutz = record.Param7;
    Totzonenposition = static_cast<std::int8_t>(record.Param8);
    Totzone = record.Param9;
    SendenBeiAenderung = record.Param10;
    ZyklischesSenden = record.Param11;
    EinstellungNachOben = record.Param12;
    EinstellungNachUnten = record.Param13;
    AbsenkenStandbyHeizen = record.Param14;
    AbsenkenNachtHeizen = record.Param15;
    AnhebenStandbyKuehlen = record.Param16;
    AnhebenNachtKuehlen = record.Param17;
    AenderungBasisSollwert = static_cast<std::int8_t>(record.Param18);
    Totzonenverschiebung = static_cast<std::int8_t>(record.Param19);
    BasisSollwertDauerhaft = ToEnumBool(record.Bool3);
    BasisSollwertverschiebungDauerhaft = ToEnumBool(record.Bool4);
}

void TReglerSollwerte::ReadAdditionalRecord(const TDatenStruktur& record)
{
    // Layout mirrors the additional part of Write.
    AenderungBasisSollwertRk2 = static_cast<std::int8_t>(record.Param1);
    BasistemperaturRk2NachReset = MakeIntToDouble(record.Param2, 1);
    Stufenabstand = record.Param3;
    AbsenkenStandbyHeizenRk2 = record.Param4;
    AbsenkenNachtHeizenRk2 = record.Param5;
    AnhebenStandbyKuehlenRk2 = record.Param6;
    AnhebenNachtKuehlenRk2 = record.Param7;
    AenderungSollwerteKuehlen = static_cast<std::int8_t>(record.Param8);
    // Read as an unsigned byte first, then turned into the enum.
    WertigkeitStufeSollwertverschiebung =
        static_cast<TEnumWertigkeitStufeSollwertverschiebung>(static_cast<std::uint8_t>(record.Param9));
    EigeneSollwerteRk2 = ToEnumBool(record.Bool1);
}

void TReglerSollwerte::Write(TDatenStruktur& record)
{
    LOG_FKT_START("TReglerSollwerte::Write");
    // The link is kept from before the base write, and the chain writer is given that value.
    const std::int32_t oldNext = record.Next;
    TDataBasis::Write(record);
    record.Param3 = MakeDoubleToInt(BasistemperaturNachReset, 1);
    record.Param4 = AenderungNachtTemperaturRk1;
    record.Param5 = AenderungStandbyTemperaturRk1;
    record.Param6 = SolltemperaturFrostschutz;
    record.Param7 = SolltemperaturHitzeschutz;
    record.Param8 = Totzonenposition;
    record.Param9 = Totzone;
    record.Param10 = SendenBeiAenderung;
    record.Param11 = ZyklischesSenden;
    record.Param12 = EinstellungNachOben;
    record.Param13 = EinstellungNachUnten;
    record.Param14 = AbsenkenStandbyHeizen;
    record.Param15 = AbsenkenNachtHeizen;
    record.Param16 = AnhebenStandbyKuehlen;
    record.Param17 = AnhebenNachtKuehlen;
    record.Param18 = AenderungBasisSollwert;
    record.Param19 = Totzonenverschiebung;
    record.Bool3 = BasisSollwertDauerhaft != 0;
    record.Bool4 = BasisSollwertverschiebungDauerhaft != 0;

    TRecordChainWriter chain(*this, MainWindow(), record, oldNext);
    TDatenStruktur* additional = chain.Next();
    // Without a next record only the main record holds the values; the second-circuit settings are
    // not written.
    if (!additional)
        return;
    additional->Param1 = AenderungBasisSollwertRk2;
    additional->Param2 = MakeDoubleToInt(BasistemperaturRk2NachReset, 1);
    additional->Param3 = Stufenabstand;
    additional->Param4 = AbsenkenStandbyHeizenRk2;
    additional->Param5 = AbsenkenNachtHeizenRk2;
    additional->Param6 = AnhebenStandbyKuehlenRk2;
    additional->Param7 = AnhebenNachtKuehlenRk2;
    additional->Param8 = AenderungSollwerteKuehlen;
    // The enum is stored as its integer.
    additional->Param9 = WertigkeitStufeSollwertverschiebung;
    additional->Bool1 = EigeneSollwerteRk2 != 0;
}

void TReglerSollwerte::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START("TReglerSollwerte::InitFromDB");
    TDataBasis::InitFromDB(record);
    ReadMainRecord(record);
    TRecordChainReader chain(*this, record);
    // Without an additional record the second-circuit members keep their current values.
    if (const TDatenStruktur* additional = chain.Next())
        ReadAdditionalRecord(*additional);
}

bool TReglerSollwerte::ConvertDBDataAfterTemplateImport()
{
    LOG_FKT_START("TReglerSollwerte::ConvertDBDataAfterTemplateImport");
    // Always falls back to the 0.1 K step; the stored values are not re-rounded here.
    WertigkeitStufeSollwertverschiebung = Stufe01K;
    return true;
}

// ---- grid ----

void TReglerSollwerte::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column, int row)
{
    LOG_FKT_START("TReglerSollwerte::BuildInfoWindow");
    if (!BeginInfoWindow(grid))
        return;
    BindGridEvents(grid, this);
    TReglerStand stand;
    // Without a readable controller state no rows are added.
    if (!ReadReglerStand(stand))
        return;
    AddRows(grid, stand, flag);
    EndInfoWindow(column, row);
}

void TReglerSollwerte::AddRows(TDrawGridSE* grid, const TReglerStand& stand, bool flag)
{
    using namespace Sprclimalib;
    // The offsets are counted in tenths; at 0.5 K they move in steps of 5, and the limits 125 and
    // -125 are the multiples of 5 nearest to 127 and -128.
    const bool halfKelvin = WertigkeitStufeSollwertverschiebung == Stufe05K;
    const int step = halfKelvin ? 5 : 1;
    const int raiseLimit = halfKelvin ? 125 : 127;   // m
    const int lowerLimit = halfKelvin ? -125 : -128; // n
    const int mode = stand.betriebsart;
    const bool two = stand.zweiRegelkreise;
    // Own second-circuit setpoints count only with two circuits, whatever the stored flag.
    const bool ownRk2 = two && EigeneSollwerteRk2 == T_DB_EnumDataBasis::Ja;
    const bool keys = stand.anzeigetastenNutzbar;
    const std::vector<TComboWert> keyChoice{{Text14075, Deaktiviert}, {Text14076, UeberAnzeigetasten}};

    // The page's first row takes the flag.
    if (two)
        AddRowComboBoxYes(grid, Text14172, tagEigeneSollwerteRk2, EigeneSollwerteRk2, 0, flag);
    AddRowComboBox(grid, Text14221, tagWertigkeitStufeSollwertverschiebung,
                   {{Text14219, Stufe01K}, {Text14220, Stufe05K}}, WertigkeitStufeSollwertverschiebung, 0,
                   two ? true : flag);
    AddRowSpinEditComma(grid, Text14073, tagBasistemperaturNachReset, 40.0, 7.0, step, BasistemperaturNachReset, 1, 0,
                        true);
    if (ownRk2)
        AddRowSpinEditComma(grid, Text14174, tagBasistemperaturRk2NachReset, 40.0, 7.0, step,
                            BasistemperaturRk2NachReset, 1, 0, true);
    AddRowComboBoxYes(grid, Text14074, tagBasisSollwertverschiebungDauerhaft, BasisSollwertverschiebungDauerhaft, 0,
                      true);

    // Without usable keys only "deactivated" and "via object" are offered; with keys all four in
    // the order deactivated, keys, object, keys and object.
    std::vector<TComboWert> basisChoice{{Text14075, Deaktiviert}};
    if (keys)
        basisChoice.push_back({Text14076, UeberAnzeigetasten});
    basisChoice.push_back({Text14077, UeberObjekt});
    if (keys)
        basisChoice.push_back({Text14078, UeberAnzeigetastenUndObjekt});
    AddRowComboBox(grid, Text14079, tagAenderungBasisSollwert, basisChoice, AenderungBasisSollwert, 0, true);
    if (ownRk2)
        AddRowComboBox(grid, Text14173, tagAenderungBasisSollwertRk2,
                       {{Text14075, Deaktiviert}, {Text14077, UeberObjekt}}, AenderungBasisSollwertRk2, 0, true);
    // The "permanent" row appears as soon as either circuit allows its base setpoint to be
    // changed.
    if (AenderungBasisSollwert != Deaktiviert || (ownRk2 && AenderungBasisSollwertRk2 != Deaktiviert))
        AddRowComboBoxYes(grid, Text14080, tagBasisSollwertDauerhaft, BasisSollwertDauerhaft, 0, true);
    // Only with one circuit, usable keys and a mode that both heats and cools.
    if (!two && keys && IsHeizenUndKuehlen(mode))
        AddRowComboBox(grid, Text14199, tagAenderungSollwerteKuehlen, keyChoice, AenderungSollwerteKuehlen, 0, true);
    if (keys) {
        AddRowComboBox(grid, Text14081, tagAenderungStandbyTemperaturRk1, keyChoice, AenderungStandbyTemperaturRk1, 0,
                       true);
        AddRowComboBox(grid, Text14082, tagAenderungNachtTemperaturRk1, keyChoice, AenderungNachtTemperaturRk1, 0,
                       true);
    }
    if (IsHeizen(mode))
        AddRowSpinEdit(grid, Text14083, tagSolltemperaturFrostschutz, 40, 7, 1, SolltemperaturFrostschutz, 0, true);
    if (IsKuehlen(mode))
        AddRowSpinEdit(grid, Text14084, tagSolltemperaturHitzeschutz, 45, 7, 1, SolltemperaturHitzeschutz, 0, true);
    // The dead-zone rows only make sense when heating and cooling both run; the shift row also
    // needs the cooling setpoints to be set through the keys.
    if (IsHeizenUndKuehlen(mode)) {
        AddRowComboBox(grid, Text14087, tagTotzonenposition, {{Text14085, Symmetrisch}, {Text14086, Asymmetrisch}},
                       Totzonenposition, 0, true);
        // At 0.5 K the caption and the upper limit read 125, at 0.1 K 127.
        AddRowSpinEdit(grid, WithLimit(Text14088, raiseLimit), tagTotzone, raiseLimit, 0, step, Totzone, 0, true);
        if (AenderungSollwerteKuehlen == UeberAnzeigetasten)
            AddRowComboBox(grid, Text14093, tagTotzonenverschiebung, keyChoice, Totzonenverschiebung, 0, true);
    }
    // Only modes with an additional stage get the stage distance.
    if (HasZusatzstufe(mode))
        AddRowSpinEdit(grid, Text14175, tagStufenabstand, 127, 0, 1, Stufenabstand, 0, true);
    AddRowSpinEdit(grid, Text14089, tagSendenBeiAenderung, 255, 0, 1, SendenBeiAenderung, 0, true);
    AddRowSpinEdit(grid, Text14090, tagZyklischesSenden, 255, 0, 1, ZyklischesSenden, 0, true);
    AddRowSpinEdit(grid, Text14091, tagEinstellungNachOben, 10, 0, 1, EinstellungNachOben, 0, true);
    AddRowSpinEdit(grid, Text14092, tagEinstellungNachUnten, 0, -10, 1, EinstellungNachUnten, 0, true);
    // Heating offsets only go down, from 0 to the lower limit; cooling offsets below only go up.
    if (IsHeizen(mode)) {
        AddRowSpinEdit(grid, WithLimit(Text14096, lowerLimit), tagAbsenkenStandbyHeizen, 0, lowerLimit, step,
                       AbsenkenStandbyHeizen, 0, true);
        AddRowSpinEdit(grid, WithLimit(Text14094, lowerLimit), tagAbsenkenNachtHeizen, 0, lowerLimit, step,
                       AbsenkenNachtHeizen, 0, true);
    }
    if (IsKuehlen(mode)) {
        AddRowSpinEdit(grid, WithLimit(Text14178, raiseLimit), tagAnhebenStandbyKuehlen, raiseLimit, 0, step,
                       AnhebenStandbyKuehlen, 0, true);
        AddRowSpinEdit(grid, WithLimit(Text14176, raiseLimit), tagAnhebenNachtKuehlen, raiseLimit, 0, step,
                       AnhebenNachtKuehlen, 0, true);
    }
    // Second-circuit offsets are shown only for mode 0 (heating rows) or mode 1 (cooling rows).
    if (ownRk2 && mode == 0) {
        AddRowSpinEdit(grid, WithLimit(Text14097, lowerLimit), tagAbsenkenStandbyHeizenRk2, 0, lowerLimit, step,
                       AbsenkenStandbyHeizenRk2, 0, true);
        AddRowSpinEdit(grid, WithLimit(Text14095, lowerLimit), tagAbsenkenNachtHeizenRk2, 0, lowerLimit, step,
                       AbsenkenNachtHeizenRk2, 0, true);
    }
    if (ownRk2 && mode == 1) {
        AddRowSpinEdit(grid, WithLimit(Text14179, raiseLimit), tagAnhebenStandbyKuehlenRk2, raiseLimit, 0, step,
                       AnhebenStandbyKuehlenRk2, 0, true);
        AddRowSpinEdit(grid, WithLimit(Text14177, raiseLimit), tagAnhebenNachtKuehlenRk2, raiseLimit, 0, step,
                       AnhebenNachtKuehlenRk2, 0, true);
    }
}

void TReglerSollwerte::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerSollwerte::GridComboBoxChange");
    int value = 0;
    if (!ReadComboValue(sender, value))
        return;
    // One read value serves all rows: narrowed to int8 for choices, any non-zero value counts as
    // yes.
    const auto choice = static_cast<std::int8_t>(value);
    const auto yesNo = ToEnumBool(value != 0);
    const auto storeOthers = TChangeMarks::StoreOthers();

    switch (cell.Tag) {
    case tagEigeneSollwerteRk2: {
        // Choosing the same value again does nothing.
        if (yesNo == EigeneSollwerteRk2)
            return;
        // The operation puts the old value back itself when it fails.
        TChangeMarks marks;
        // Asks before objects are deleted; on success the objects are stored, otherwise only the
        // views are refreshed to show the restored value.
        if (ModifyValueEigeneSollwerteRk2(yesNo, true))
            marks = TChangeMarks::StoreObjects();
        else
            marks.UpdateAllViews = true;
        FinishChange(marks, column, row);
        break;
    }
    case tagWertigkeitStufeSollwertverschiebung:
        ChangeMember<TEnumWertigkeitStufeSollwertverschiebung>(
            WertigkeitStufeSollwertverschiebung, value != 0 ? Stufe05K : Stufe01K,
            [this](auto, TChangeMarks& marks) {
                // The device's answer changes nothing here.
                CallModifyWertigkeitStufeSollwertverschiebungValue(WertigkeitStufeSollwertverschiebung);
                // Re-rounds the stepped values to the new step, so all of them must be stored.
                ModifyWertigkeitStufeSollwertverschiebung();
                marks = TChangeMarks::StoreAll();
                return true;
            },
            column, row);
        break;
    case tagBasisSollwertverschiebungDauerhaft:
        ChangeMember(BasisSollwertverschiebungDauerhaft, yesNo, storeOthers, column, row);
        break;
    case tagAenderungBasisSollwert:
        // The rule is built from ModifyBasisSollwertObjekt, which requests the base setpoint
        // object as the new choice needs it.
        ChangeMember(AenderungBasisSollwert, choice, SwitchObjectsRule(this, &S::ModifyBasisSollwertObjekt), column,
                     row);
        break;
    case tagAenderungBasisSollwertRk2:
        ChangeMember(AenderungBasisSollwertRk2, choice, SwitchObjectsRule(this, &S::ModifyBasisSollwertRk2Objekt),
                     column, row);
        break;
    case tagBasisSollwertDauerhaft:
        ChangeMember(BasisSollwertDauerhaft, yesNo, storeOthers, column, row);
        break;
    case tagAenderungSollwerteKuehlen:
        // Stores everything, unlike its neighbours; this choice also decides whether the dead-zone
        // shift row is shown.
        ChangeMember(AenderungSollwerteKuehlen, choice, TChangeMarks::StoreAll(), column, row);
        break;
    case tagAenderungStandbyTemperaturRk1:
        ChangeMember(AenderungStandbyTemperaturRk1, choice, storeOthers, column, row);
        break;
    case tagAenderungNachtTemperaturRk1:
        ChangeMember(AenderungNachtTemperaturRk1, choice, storeOthers, column, row);
        break;
    case tagTotzonenposition:
        ChangeMember(Totzonenposition, choice, storeOthers, column, row);
        break;
    case tagTotzonenverschiebung:
        ChangeMember(Totzonenverschiebung, choice, storeOthers, column, row);
        break;
    default:
        break;
    }
}

// Each change of a stepped value runs the step rule afterwards, so at 0.5 K a typed 213 ends as
// 215 and all stepped values are stored.
template <typename TMember>
void TReglerSollwerte::ChangeSteppedValue(TMember& member, TMember value, int column, int row)
{
    ChangeMember(
        member, value,
        [this](auto, TChangeMarks& marks) {
            ModifyWertigkeitStufeSollwertverschiebung();
            marks = TChangeMarks::StoreAll();
            return true;
        },
        column, row);
}

void TReglerSollwerte::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerSollwerte::GridExitCell");
    // Only spin-edit cells are handled; other senders leave the values as they are.
    if (!grid || !sender || !sender->ClassNameIs("TLkSpinEdit"))
        return;

    if (cell.Tag == tagBasistemperaturNachReset || cell.Tag == tagBasistemperaturRk2NachReset) {
        double value = 0;
        if (!ReadSpinDouble(sender, value))
            return;
        double& member =
            cell.Tag == tagBasistemperaturNachReset ? BasistemperaturNachReset : BasistemperaturRk2NachReset;
        // Temperatures are kept as whole tenths: 21.299999 is 21.3.
        const int tenths = MakeDoubleToInt(value, 1);
        // Compared in tenths, so a read value differing only below a tenth does not count as a
        // change.
        if (tenths != MakeDoubleToInt(member, 1))
            ChangeSteppedValue(member, MakeIntToDouble(tenths, 1), column, row);
        return;
    }

    // Stepped values are the ones the step rule re-rounds; plain ones are stored as read.
    std::int32_t* stepped = nullptr;
    std::int32_t* plain = nullptr;
    switch (cell.Tag) {
    case tagTotzone:
        stepped = &Totzone;
        break;
    case tagAbsenkenStandbyHeizen:
        stepped = &AbsenkenStandbyHeizen;
        break;
    case tagAbsenkenNachtHeizen:
        stepped = &AbsenkenNachtHeizen;
        break;
    case tagAnhebenStandbyKuehlen:
        stepped = &AnhebenStandbyKuehlen;
        break;
    case tagAnhebenNachtKuehlen:
        stepped = &AnhebenNachtKuehlen;
        break;
    case tagAbsenkenStandbyHeizenRk2:
        stepped = &AbsenkenStandbyHeizenRk2;
        break;
    case tagAbsenkenNachtHeizenRk2:
        stepped = &AbsenkenNachtHeizenRk2;
        break;
    case tagAnhebenStandbyKuehlenRk2:
        stepped = &AnhebenStandbyKuehlenRk2;
        break;
    case tagAnhebenNachtKuehlenRk2:
        stepped = &AnhebenNachtKuehlenRk2;
        break;
    case tagSolltemperaturFrostschutz:
        plain = &SolltemperaturFrostschutz;
        break;
    case tagSolltemperaturHitzeschutz:
        plain = &SolltemperaturHitzeschutz;
        break;
    case tagStufenabstand:
        plain = &Stufenabstand;
        break;
    case tagSendenBeiAenderung:
        plain = &SendenBeiAenderung;
        break;
    case tagZyklischesSenden:
        plain = &ZyklischesSenden;
        break;
    case tagEinstellungNachOben:
        plain = &EinstellungNachOben;
        break;
    case tagEinstellungNachUnten:
        plain = &EinstellungNachUnten;
        break;
    default:
        // Unknown tags return before the spin edit is read.
        return;
    }
    // The spin value is read as int16 and widened to the int32 member.
    std::int16_t value = 0;
    if (!ReadSpinValue(sender, value))
        return;
    if (stepped)
        ChangeSteppedValue<std::int32_t>(*stepped, value, column, row);
    else
        ChangeMember<std::int32_t>(*plain, value, TChangeMarks::StoreOthers(), column, row);
}

// ---- value rules ----

bool TReglerSollwerte::ModifyWertigkeitStufeSollwertverschiebung()
{
    LOG_FKT_START("TReglerSollwerte::ModifyWertigkeitStufeSollwertverschiebung");
    // At 0.1 K every value is already on the grid, so nothing changes.
    if (WertigkeitStufeSollwertverschiebung != Stufe05K)
        return true;
    // Both circuits are rounded, shown or not. Example: 21.3 is 213 tenths, rounded to 215, stored
    // as 21.5.
    for (double* temperature : {&BasistemperaturNachReset, &BasistemperaturRk2NachReset})
        *temperature = MakeIntToDouble(RoundToFive(MakeDoubleToInt(*temperature, 1)), 1);
    for (std::int32_t* raise :
         {&Totzone, &AnhebenStandbyKuehlen, &AnhebenNachtKuehlen, &AnhebenStandbyKuehlenRk2, &AnhebenNachtKuehlenRk2})
        *raise = std::min(RoundToFive(*raise), 125);
    for (std::int32_t* lower :
         {&AbsenkenStandbyHeizen, &AbsenkenNachtHeizen, &AbsenkenStandbyHeizenRk2, &AbsenkenNachtHeizenRk2})
        *lower = std::max(RoundToFive(*lower), -125);
    return true;
}

bool TReglerSollwerte::CallModifyWertigkeitStufeSollwertverschiebungValue(
    TEnumWertigkeitStufeSollwertverschiebung value)
{
    LOG_FKT_START("TReglerSollwerte::CallModifyWertigkeitStufeSollwertverschiebungValue");
    // Passes the new step width to the device with the fixed message id; the result is only passed
    // on.
    return CallDevice(UDM_MODIFY_WERTIGKEIT_STUFE_SOLLWERTVERSCHIEBUNG_VALUE, 0, value);
}

bool TReglerSollwerte::ModifyValueEigeneSollwerteRk2(T_DB_EnumDataBasis::TEnumBool value, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifyValueEigeneSollwerteRk2");
    return SetMemberForStep(EigeneSollwerteRk2, value, [this, ask] {
        // When asked, both second-circuit objects must be allowed to go; then both are requested
        // for the new value, and the base setpoint object is not touched once the set-temperature
        // object fails.
        return (!ask || CheckIfDeleteObjectsAllowed({ObjektSollTempRk2, ObjektBasisSollwertRk2}))
               && ModifySollTempRk2Objekt(false, false) && ModifyBasisSollwertRk2Objekt(false, false);
    });
}

bool TReglerSollwerte::ModifyValueAenderungSollwerte(bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifyValueAenderungSollwerte");
    TReglerStand stand;
    if (!ReadReglerStand(stand))
        return false;
    // With usable keys only the cooling choice follows the operating type: modes 0 and 3 switch it
    // off, 1 and 4 set it to keys, the other modes keep it.
    if (stand.anzeigetastenNutzbar) {
        switch (stand.betriebsart) {
        case 0:
        case 3:
            AenderungSollwerteKuehlen = Deaktiviert;
            break;
        case 1:
        case 4:
            AenderungSollwerteKuehlen = UeberAnzeigetasten;
            break;
        default:
            break;
        }
        return true;
    }
    // Without its object "Über Objekt zulassen" must not stay.
    if (AenderungBasisSollwert != Deaktiviert
        && !SetMemberForStep<std::int8_t>(AenderungBasisSollwert, UeberObjekt,
                                          [this, ask] { return ModifyBasisSollwertObjekt(false, ask); }))
        return false;
    // These settings only work through the keys, so without keys they are switched off.
    AenderungSollwerteKuehlen = Deaktiviert;
    AenderungStandbyTemperaturRk1 = Deaktiviert;
    AenderungNachtTemperaturRk1 = Deaktiviert;
    Totzonenverschiebung = Deaktiviert;
    return true;
}

// ---- communication objects ----

std::vector<TDataBasis::TObjectRequest> TReglerSollwerte::ObjectRequestsBelow(const TReglerFunktion* controller,
                                                                              bool remove) const
{
    // Order of the requests: base setpoint, set temperature, the two second-circuit objects,
    // current shift, shift.
    std::vector<TObjectRequest> requests{BasisSollwertObjekt(remove), SollTemperaturObjekt(remove)};
    for (const std::optional<TObjectRequest>& secondCircuit :
         {SollTempRk2Objekt(controller, remove), BasisSollwertRk2Objekt(controller, remove)}) {
        // Without a controller the second-circuit values are unknown and the list ends here, so
        // the two shift objects are left out as well.
        if (!secondCircuit)
            return requests;
        requests.push_back(*secondCircuit);
    }
    requests.push_back(AktuelleSollwertverschiebungObjekt(remove));
    requests.push_back(SollwertverschiebungObjekt(remove));
    return requests;
}

std::vector<TDataBasis::TObjectRequest> TReglerSollwerte::ObjectRequests(bool remove) const
{
    return ObjectRequestsBelow(GetReglerFunktion(), remove);
}

bool TReglerSollwerte::CreateObjects()
{
    LOG_FKT_START("TReglerSollwerte::CreateObjects");
    const TReglerFunktion* controller = GetReglerFunktion();
    // Without its controller the objects it can tell are made, and the creation fails.
    return RequestObjects(ObjectRequestsBelow(controller, false), false) && controller;
}

bool TReglerSollwerte::DeleteObjects()
{
    LOG_FKT_START("TReglerSollwerte::DeleteObjects");
    // Removal never reads the controller, so null is enough and all six objects get value 0.
    return RequestObjects(ObjectRequestsBelow(nullptr, true), false);
}

TDataBasis::TObjectRequest TReglerSollwerte::BasisSollwertObjekt(bool remove) const
{
    // The object is needed when the base setpoint can be changed through it, alone or together
    // with the keys.
    const bool used = AenderungBasisSollwert == UeberObjekt || AenderungBasisSollwert == UeberAnzeigetastenUndObjekt;
    return {ObjektBasisSollwert, !remove && used ? 1 : 0, PositionBasisSollwert};
}

std::optional<TDataBasis::TObjectRequest> TReglerSollwerte::BasisSollwertRk2Objekt(const TReglerFunktion* controller,
                                                                                   bool remove) const
{
    if (remove)
        return TObjectRequest{ObjektBasisSollwertRk2, 0, PositionBasisSollwertRk2};
    // Only creating needs the controller; removing always works.
    if (!controller)
        return std::nullopt;
    // Value 1 needs two circuits (circuit value 1), own second-circuit setpoints and a change via
    // object.
    const int value = controller->GetValueOfRegelkreise() == 1 && EigeneSollwerteRk2 == T_DB_EnumDataBasis::Ja
                              && AenderungBasisSollwertRk2 == UeberObjekt
                          ? 1
                          : 0;
    return TObjectRequest{ObjektBasisSollwertRk2, value, PositionBasisSollwertRk2};
}

TDataBasis::TObjectRequest TReglerSollwerte::SollTemperaturObjekt(bool remove) const
{
    // Always present unless removed; the same holds for both shift objects below.
    return {ObjektSollTemperatur, remove ? 0 : 1, PositionSollTemperatur};
}

std::optional<TDataBasis::TObjectRequest> TReglerSollwerte::SollTempRk2Objekt(const TReglerFunktion* controller,
                                                                              bool remove) const
{
    if (remove)
        return TObjectRequest{ObjektSollTempRk2, 0, PositionSollTempRk2};
    if (!controller)
        return std::nullopt;
    // Needs two circuits and own second-circuit setpoints; otherwise value 0 removes it.
    const int value = controller->GetValueOfRegelkreise() == 1 && EigeneSollwerteRk2 == T_DB_EnumDataBasis::Ja ? 1 : 0;
    return TObjectRequest{ObjektSollTempRk2, value, PositionSollTempRk2};
}

TDataBasis::TObjectRequest TReglerSollwerte::AktuelleSollwertverschiebungObjekt(bool remove) const
{
    return {ObjektAktuelleSollwertverschiebung, remove ? 0 : 1, PositionAktuelleSollwertverschiebung};
}

TDataBasis::TObjectRequest TReglerSollwerte::SollwertverschiebungObjekt(bool remove) const
{
    return {ObjektSollwertverschiebung, remove ? 0 : 1, PositionSollwertverschiebung};
}

bool TReglerSollwerte::ModifyBasisSollwertObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifyBasisSollwertObjekt");
    return RequestObjects({BasisSollwertObjekt(remove)}, ask);
}

bool TReglerSollwerte::ModifyBasisSollwertRk2Objekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifyBasisSollwertRk2Objekt");
    const std::optional<TObjectRequest> request =
        BasisSollwertRk2Objekt(remove ? nullptr : GetReglerFunktion(), remove);
    return request && RequestObjects({*request}, ask);
}

bool TReglerSollwerte::ModifySollTemperaturObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifySollTemperaturObjekt");
    return RequestObjects({SollTemperaturObjekt(remove)}, ask);
}

bool TReglerSollwerte::ModifySollTempRk2Objekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifySollTempRk2Objekt");
    const std::optional<TObjectRequest> request = SollTempRk2Objekt(remove ? nullptr : GetReglerFunktion(), remove);
    return request && RequestObjects({*request}, ask);
}

bool TReglerSollwerte::ModifyAktuelleSollwertverschiebungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifyAktuelleSollwertverschiebungObjekte");
    return RequestObjects({AktuelleSollwertverschiebungObjekt(remove)}, ask);
}

bool TReglerSollwerte::ModifySollwertverschiebungObjekte(bool remove, bool ask)
{
    LOG_FKT_START("TReglerSollwerte::ModifySollwertverschiebungObjekte");
    return RequestObjects({SollwertverschiebungObjekt(remove)}, ask);
}

// ---- paste and global parameters ----

bool TReglerSollwerte::Paste(TRecordTable* table, std::string& message)
{
    LOG_FKT_START("TReglerSollwerte::Paste");
    bool answer = false;
    // Only the main record's values are taken; the second-circuit values in the chained record
    // keep theirs.
    const TDatenStruktur copied = TakePasteRecord(table, message, answer);
    ReadMainRecord(copied);
    return answer;
}

void TReglerSollwerte::SetGlobalParameter()
{
    LOG_FKT_START("TReglerSollwerte::SetGlobalParameter");
    // Each listed tag is declared in order; a failing declaration stops the loop and leaves the
    // later tags undeclared. The choice settings and the own-setpoints flag are not among them.
    ClearGlobalParameterMap();
    for (const int tag : {tagBasistemperaturNachReset,
                          tagBasistemperaturRk2NachReset,
                          tagBasisSollwertverschiebungDauerhaft,
                          tagBasisSollwertDauerhaft,
                          tagSolltemperaturFrostschutz,
                          tagSolltemperaturHitzeschutz,
                          tagTotzonenposition,
                          tagTotzone,
                          tagTotzonenverschiebung,
                          tagStufenabstand,
                          tagSendenBeiAenderung,
                          tagZyklischesSenden,
                          tagEinstellungNachOben,
                          tagEinstellungNachUnten,
                          tagAbsenkenStandbyHeizen,
                          tagAbsenkenNachtHeizen,
                          tagAnhebenStandbyKuehlen,
                          tagAnhebenNachtKuehlen,
                          tagAbsenkenStandbyHeizenRk2,
                          tagAbsenkenNachtHeizenRk2,
                          tagAnhebenStandbyKuehlenRk2,
                          tagAnhebenNachtKuehlenRk2}) {
        if (!DeclareGlobalParameter(tag))
            return;
    }
}

int TReglerSollwerte::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target, std::string& message)
{
    LOG_FKT_START("TReglerSollwerte::WriteGlobalParameter");
    if (!table || !target)
        return -9;
    // Anything but 1 from the comparison (no controller, no target controller, or a differing
    // controller) is returned with its message.
    if (const int fits = ReglerFunktionZugriff::CompareTargetController(GetReglerFunktion(), *table, *target, message);
        fits != 1)
        return fits;

    // Target fields follow the layout used by Write; WriteParameter takes each value with its tag.
    WriteParameter(target->Param3, MakeDoubleToInt(BasistemperaturNachReset, 1), tagBasistemperaturNachReset);
    WriteParameter(target->Bool4, BasisSollwertverschiebungDauerhaft != 0, tagBasisSollwertverschiebungDauerhaft);
    WriteParameter(target->Bool3, BasisSollwertDauerhaft != 0, tagBasisSollwertDauerhaft);
    WriteParameter(target->Param6, SolltemperaturFrostschutz, tagSolltemperaturFrostschutz);
    WriteParameter(target->Param7, SolltemperaturHitzeschutz, tagSolltemperaturHitzeschutz);
    WriteParameter(target->Param8, Totzonenposition, tagTotzonenposition);
    WriteParameter(target->Param9, Totzone, tagTotzone);
    WriteParameter(target->Param19, Totzonenverschiebung, tagTotzonenverschiebung);
    WriteParameter(target->Param10, SendenBeiAenderung, tagSendenBeiAenderung);
    WriteParameter(target->Param11, ZyklischesSenden, tagZyklischesSenden);
    WriteParameter(target->Param12, EinstellungNachOben, tagEinstellungNachOben);
    WriteParameter(target->Param13, EinstellungNachUnten, tagEinstellungNachUnten);
    WriteParameter(target->Param14, AbsenkenStandbyHeizen, tagAbsenkenStandbyHeizen);
    WriteParameter(target->Param15, AbsenkenNachtHeizen, tagAbsenkenNachtHeizen);
    WriteParameter(target->Param16, AnhebenStandbyKuehlen, tagAnhebenStandbyKuehlen);
    WriteParameter(target->Param17, AnhebenNachtKuehlen, tagAnhebenNachtKuehlen);

    const TGlobalParameterTarget chain(table, target);
    // The target's first chained record; without it 0 is returned with the message from Record,
    // while the main-record values already written stay in the target.
    TDatenStruktur* additional = chain.Record(1, message);
    if (!additional)
        return 0;
    WriteParameter(additional->Param3, Stufenabstand, tagStufenabstand);
    WriteParameter(additional->Param2, MakeDoubleToInt(BasistemperaturRk2NachReset, 1), tagBasistemperaturRk2NachReset);
    WriteParameter(additional->Param4, AbsenkenStandbyHeizenRk2, tagAbsenkenStandbyHeizenRk2);
    WriteParameter(additional->Param5, AbsenkenNachtHeizenRk2, tagAbsenkenNachtHeizenRk2);
    WriteParameter(additional->Param6, AnhebenStandbyKuehlenRk2, tagAnhebenStandbyKuehlenRk2);
    WriteParameter(additional->Param7, AnhebenNachtKuehlenRk2, tagAnhebenNachtKuehlenRk2);
    // A complete copy clears the message and returns 4.
    message.clear();
    return 4;
}

TDataBasis::TOwnFacts TReglerSollwerte::GetOwnFacts() const
{
    // The objects this element makes are those of the non-removing requests; its chain holds one
    // additional record.
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(1)};
}
