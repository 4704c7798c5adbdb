/*
 * Settings page for how a room-temperature controller outputs its actuating values and status: the
 * send thresholds and cycle times, the direction (normal or inverted) of each actuating output,
 * the heating and cooling messages and the controller status object. The parent controller
 * function is asked on every use and decides which grid rows appear. A record maps member by
 * member onto Param3–Param15 and Bool3–Bool5. The three common direction members are not stored:
 * reading derives them from the heating members, and grid changes keep heating and cooling equal
 * to them. The object requests for the message and status objects drive creation, deletion and
 * switching one object at a time.
 */
#include "climalib/ReglerStellgroessenStatusAusgabe.h"

#include "texts/Sprclimalib.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionZugriff.h"
#include "platform/TraceLog.h"

#include <vector>

using T_DB_EnumDataBasis::TEnumBool;
namespace Enum = T_DB_EnumReglerStellgroessenStatusAusgabe;

namespace {

using A = TReglerStellgroessenStatusAusgabe;
using TPost = TClimaDataObject::TPost;

// Class data that the constructor hands to the TClimaDataObject base.
const TClimaDataObject::TClassInfo Info{"TReglerStellgroessenStatusAusgabe",
                                        A::Typ,
                                        42,
                                        1010,
                                        {TPost::ObjectsChanged, TPost::UpdateOtherViews, TPost::UpdateAllViews}};

// The two direction choices shared by every actuating-value row. The list is built anew on each
// call.
std::vector<TComboWert> AusgabeItems()
{
    return {{Sprclimalib::Text14102, Enum::agInvertiert}, {Sprclimalib::Text14103, Enum::agNormal}};
}

} // namespace

TReglerStellgroessenStatusAusgabe::TReglerStellgroessenStatusAusgabe(platform::HWND windowHandle, std::int32_t system,
                                                                     std::int32_t parent, const std::string& name,
                                                                     std::int32_t handle)
    : TClimaDataObject(windowHandle, system, parent, name, handle, Info)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::TReglerStellgroessenStatusAusgabe");
    // The global parameter map is filled once per object, right at construction.
    SetGlobalParameter();
}

TReglerStellgroessenStatusAusgabe::~TReglerStellgroessenStatusAusgabe() = default;

bool TReglerStellgroessenStatusAusgabe::IsVisible() const
{
    // The access mode converted to bool: any non-zero mode counts as visible.
    return GetAccessMode();
}

TReglerFunktion* TReglerStellgroessenStatusAusgabe::GetReglerFunktion() const
{
    // The parent object seen as a controller function. Every caller here treats null as "no
    // controller" and stops.
    return ReglerFunktionZugriff::AsReglerFunktion(GetParentObject());
}

// Maps a per-direction output tag to its member. The three common tags and all other tags give
// null, so GridComboBoxChange handles those in their own cases or does nothing.
std::int8_t* TReglerStellgroessenStatusAusgabe::Ausgabe(int tag)
{
    switch (tag) {
    case tagAusgabeStellgroesseHeizen:
        return &AusgabeStellgroesseHeizen;
    case tagAusgabeStellgroesseKuehlen:
        return &AusgabeStellgroesseKuehlen;
    case tagAusgabeStellgroesseHeizenRk2:
        return &AusgabeStellgroesseHeizenRk2;
    case tagAusgabeStellgroesseKuehlenRk2:
        return &AusgabeStellgroesseKuehlenRk2;
    case tagAusgabeStellgroesseGrundstufeHeizen:
        return &AusgabeStellgroesseGrundstufeHeizen;
    case tagAusgabeStellgroesseZusatzstufeHeizen:
        return &AusgabeStellgroesseZusatzstufeHeizen;
    case tagAusgabeStellgroesseGrundstufeKuehlen:
        return &AusgabeStellgroesseGrundstufeKuehlen;
    case tagAusgabeStellgroesseZusatzstufeKuehlen:
        return &AusgabeStellgroesseZusatzstufeKuehlen;
    default:
        return nullptr;
    }
}

// Maps the three time tags to their members. GridExitCell ignores every other tag through the null
// result.
std::int32_t* TReglerStellgroessenStatusAusgabe::Zeit(int tag)
{
    switch (tag) {
    case tagAutomatischesSendenBeiAenderung:
        return &AutomatischesSendenBeiAenderung;
    case tagStellzykluszeit:
        return &Stellzykluszeit;
    case tagZykluszeitAutomatischesSenden:
        return &ZykluszeitAutomatischesSenden;
    default:
        return nullptr;
    }
}

// Shared by InitFromDB and Paste. The common members have no field; they take the heating values,
// which match the cooling ones whenever the common choice set both. Example: a common "normal" was
// written as Param6 and Param7 both normal, so it reads back as "normal".
void TReglerStellgroessenStatusAusgabe::ReadRecord(const TDatenStruktur& record)
{
    AutomatischesSendenBeiAenderung = record.Param3;
    Stellzykluszeit = record.Param4;
    ZykluszeitAutomatischesSenden = record.Param5;
    AusgabeStellgroesseHeizen = static_cast<std::int8_t>(record.Param6);
    AusgabeStellgroesseKuehlen = static_cast<std::int8_t>(record.Param7);
    StatusRegler = static_cast<std::int8_t>(record.Param8);
    EinzelStatus = static_cast<std::int8_t>(record.Param9);
    AusgabeStellgroesseHeizenRk2 = static_cast<std::int8_t>(record.Param10);
    AusgabeStellgroesseKuehlenRk2 = static_cast<std::int8_t>(record.Param11);
    AusgabeStellgroesseGrundstufeHeizen = static_cast<std::int8_t>(record.Param12);
    AusgabeStellgroesseZusatzstufeHeizen = static_cast<std::int8_t>(record.Param13);
    AusgabeStellgroesseGrundstufeKuehlen = static_cast<std::int8_t>(record.Param14);
    AusgabeStellgroesseZusatzstufeKuehlen = static_cast<std::int8_t>(record.Param15);
    Flag3 = ToEnumBool(record.Bool3);
    MeldungHeizen = ToEnumBool(record.Bool4);
    MeldungKuehlen = ToEnumBool(record.Bool5);
    AusgabeStellgroesse = AusgabeStellgroesseHeizen;
    AusgabeStellgroesseGrundstufe = AusgabeStellgroesseGrundstufeHeizen;
    AusgabeStellgroesseZusatzstufe = AusgabeStellgroesseZusatzstufeHeizen;
}

// The base writes its part first. The common members are left out because ReadRecord derives them
// again.
void TReglerStellgroessenStatusAusgabe::Write(TDatenStruktur& record)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::Write");
    TDataBasis::Write(record);
    record.Param3 = AutomatischesSendenBeiAenderung;
    record.Param4 = Stellzykluszeit;
    record.Param5 = ZykluszeitAutomatischesSenden;
    record.Param6 = AusgabeStellgroesseHeizen;
    record.Param7 = AusgabeStellgroesseKuehlen;
    record.Param8 = StatusRegler;
    record.Param9 = EinzelStatus;
    record.Param10 = AusgabeStellgroesseHeizenRk2;
    record.Param11 = AusgabeStellgroesseKuehlenRk2;
    record.Param12 = AusgabeStellgroesseGrundstufeHeizen;
    record.Param13 = AusgabeStellgroesseZusatzstufeHeizen;
    record.Param14 = AusgabeStellgroesseGrundstufeKuehlen;
    record.Param15 = AusgabeStellgroesseZusatzstufeKuehlen;
    // Yes/no members are stored as bools, so any non-zero value becomes true.
    record.Bool3 = Flag3 != 0;
    record.Bool4 = MeldungHeizen != 0;
    record.Bool5 = MeldungKuehlen != 0;
}

void TReglerStellgroessenStatusAusgabe::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::InitFromDB");
    // Base fields before this page's fields, in the same order as Write.
    TDataBasis::InitFromDB(record);
    ReadRecord(record);
}

void TReglerStellgroessenStatusAusgabe::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column,
                                                        int row)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::BuildInfoWindow");
    if (!BeginInfoWindow(grid))
        return;
    BindGridEvents(grid, this);
    // Without a controller function nothing is added and EndInfoWindow is skipped.
    const TReglerFunktion* regler = GetReglerFunktion();
    if (!regler)
        return;
    // r equal to 1 adds the circuit-2 rows. b is the mode. g equal to 1 selects the common
    // actuating object. a switches the send-on-change row. z selects the cycle rows: 1 and 2 each
    // add one row, 3 adds both.
    const int r = regler->GetValueOfRegelkreise();
    const int b = regler->GetValueOfReglerBetriebsart();
    const int g = regler->GetValueOfStellgrHeizenKuehlenGemObjekt();
    const bool a = regler->GetAutomatischesSenden() != 0;
    const int z = regler->GetArtZykluszeit();

    // The first row shown takes the flag, the rows after it true.
    bool zeitRow = false;
    if (a) {
        AddRowSpinEdit(grid, Sprclimalib::Text14098, tagAutomatischesSendenBeiAenderung, 100, 0, 1,
                       AutomatischesSendenBeiAenderung, 0, flag);
        zeitRow = true;
    }
    // Example: with a off and z at 3, the cycle-time row takes flag and the sending-cycle row
    // takes true.
    if (z == 1 || z == 3) {
        AddRowSpinEdit(grid, Sprclimalib::Text14099, tagStellzykluszeit, 255, 1, 1, Stellzykluszeit, 0,
                       zeitRow || flag);
        zeitRow = true;
    }
    if (z == 2 || z == 3)
        AddRowSpinEdit(grid, Sprclimalib::Text14100, tagZykluszeitAutomatischesSenden, 255, 0, 1,
                       ZykluszeitAutomatischesSenden, 0, zeitRow || flag);

    const auto addAusgabe = [&](const std::string& caption, int tag, std::int8_t value) {
        AddRowComboBox(grid, caption, tag, AusgabeItems(), value, 0, true);
    };
    // Heating rows belong to modes 0, 2, 3 and 5, and cooling rows to modes 1, 2, 4 and 5. In
    // modes 2 and 5, g picks separate heating and cooling rows (0) or one common row per kind (1).
    // Example: b 5 with g 0 shows four stage rows; b 5 with g 1 shows the two common stage rows.
    if (b == 0 || (b == 2 && g == 0))
        addAusgabe(Sprclimalib::Text14104, tagAusgabeStellgroesseHeizen, AusgabeStellgroesseHeizen);
    // Circuit-2 rows appear only in modes 0 and 1, where the common object plays no part.
    if (r == 1 && b == 0)
        addAusgabe(Sprclimalib::Text14180, tagAusgabeStellgroesseHeizenRk2, AusgabeStellgroesseHeizenRk2);
    if (b == 1 || (b == 2 && g == 0))
        addAusgabe(Sprclimalib::Text14105, tagAusgabeStellgroesseKuehlen, AusgabeStellgroesseKuehlen);
    if (r == 1 && b == 1)
        addAusgabe(Sprclimalib::Text14181, tagAusgabeStellgroesseKuehlenRk2, AusgabeStellgroesseKuehlenRk2);
    if (b == 2 && g == 1)
        addAusgabe(Sprclimalib::Text14106, tagAusgabeStellgroesse, AusgabeStellgroesse);
    if (b == 3 || (b == 5 && g == 0)) {
        addAusgabe(Sprclimalib::Text14182, tagAusgabeStellgroesseGrundstufeHeizen, AusgabeStellgroesseGrundstufeHeizen);
        addAusgabe(Sprclimalib::Text14184, tagAusgabeStellgroesseZusatzstufeHeizen,
                   AusgabeStellgroesseZusatzstufeHeizen);
    }
    if (b == 4 || (b == 5 && g == 0)) {
        addAusgabe(Sprclimalib::Text14183, tagAusgabeStellgroesseGrundstufeKuehlen,
                   AusgabeStellgroesseGrundstufeKuehlen);
        addAusgabe(Sprclimalib::Text14185, tagAusgabeStellgroesseZusatzstufeKuehlen,
                   AusgabeStellgroesseZusatzstufeKuehlen);
    }
    if (b == 5 && g == 1) {
        addAusgabe(Sprclimalib::Text14187, tagAusgabeStellgroesseGrundstufe, AusgabeStellgroesseGrundstufe);
        addAusgabe(Sprclimalib::Text14186, tagAusgabeStellgroesseZusatzstufe, AusgabeStellgroesseZusatzstufe);
    }
    // The message rows follow the same heating and cooling mode sets as the output rows.
    if (b == 0 || b == 2 || b == 3 || b == 5)
        AddRowComboBoxYes(grid, Sprclimalib::Text14107, tagMeldungHeizen, MeldungHeizen, 0, true);
    if (b == 1 || b == 2 || b == 4 || b == 5)
        AddRowComboBoxYes(grid, Sprclimalib::Text14108, tagMeldungKuehlen, MeldungKuehlen, 0, true);
    AddRowComboBox(grid, Sprclimalib::Text14112, tagStatusRegler,
                   {{Sprclimalib::Text14109, Enum::srKeinStatus},
                    {Sprclimalib::Text14110, Enum::srReglerAllgemein},
                    {Sprclimalib::Text14111, Enum::srEinzelnerZustand}},
                   StatusRegler, 0, true);
    // The single-state row appears only while the status choice is "single state".
    if (StatusRegler == Enum::srEinzelnerZustand)
        AddRowComboBox(grid, Sprclimalib::Text14121, tagEinzelStatus,
                       {{Sprclimalib::Text14113, 0},
                        {Sprclimalib::Text14114, 1},
                        {Sprclimalib::Text14115, 2},
                        {Sprclimalib::Text14116, 3},
                        {Sprclimalib::Text14117, 4},
                        {Sprclimalib::Text14118, 5},
                        {Sprclimalib::Text14119, 6},
                        {Sprclimalib::Text14120, 7}},
                       EinzelStatus, 0, true);
    EndInfoWindow(column, row);
}

bool TReglerStellgroessenStatusAusgabe::Paste(TRecordTable* table, std::string& message)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::Paste");
    bool answer = false;
    // The members are loaded from the taken record whatever answer holds; only answer is returned.
    const TDatenStruktur copied = TakePasteRecord(table, message, answer);
    ReadRecord(copied);
    return answer;
}

int TReglerStellgroessenStatusAusgabe::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target,
                                                            std::string& message)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::WriteGlobalParameter");
    // -9 covers four cases: no table, no target, no own controller, or no controller record found
    // for the target.
    if (!table || !target)
        return -9;
    const TReglerFunktion* regler = GetReglerFunktion();
    if (!regler)
        return -9;
    TDatenStruktur zielRegler;
    if (!ReglerFunktionZugriff::FindTargetController(*table, *target, zielRegler))
        return -9;
    // A differing structure ends with 0 and the difference text as the message; nothing is
    // written.
    if (!ReglerFunktionZugriff::SameStructure(*regler, zielRegler)) {
        message = ReglerFunktionZugriff::StructureDifference(*regler, zielRegler);
        return 0;
    }
    // Heating and cooling: also the common actuating object.
    if (zielRegler.Param4 == 2 || zielRegler.Param4 == 5) {
        // Target modes 2 and 5 must also agree on the common object, which is Bool4 of the
        // target's controller record. The message shows our setting first, then the target's.
        if ((regler->GetValueOfStellgrHeizenKuehlenGemObjekt() != 0) != zielRegler.Bool4) {
            const auto answer = [](bool on) { return std::string(on ? "Ja" : "Nein"); };
            message = Sprclimalib::Text14131 + ": " + answer(regler->GetValueOfStellgrHeizenKuehlenGemObjekt() != 0)
                      + " (im Ger\xE4t: " + answer(zielRegler.Bool4) + ")";
            return 0;
        }
    }

    // Param8 (StatusRegler) and the Bool flags are not transferred, and the common members have no
    // field to write.
    WriteParameter(target->Param3, AutomatischesSendenBeiAenderung, tagAutomatischesSendenBeiAenderung);
    WriteParameter(target->Param4, Stellzykluszeit, tagStellzykluszeit);
    WriteParameter(target->Param5, ZykluszeitAutomatischesSenden, tagZykluszeitAutomatischesSenden);
    WriteParameter(target->Param6, AusgabeStellgroesseHeizen, tagAusgabeStellgroesseHeizen);
    WriteParameter(target->Param7, AusgabeStellgroesseKuehlen, tagAusgabeStellgroesseKuehlen);
    WriteParameter(target->Param9, EinzelStatus, tagEinzelStatus);
    WriteParameter(target->Param10, AusgabeStellgroesseHeizenRk2, tagAusgabeStellgroesseHeizenRk2);
    WriteParameter(target->Param11, AusgabeStellgroesseKuehlenRk2, tagAusgabeStellgroesseKuehlenRk2);
    WriteParameter(target->Param12, AusgabeStellgroesseGrundstufeHeizen, tagAusgabeStellgroesseGrundstufeHeizen);
    WriteParameter(target->Param13, AusgabeStellgroesseZusatzstufeHeizen, tagAusgabeStellgroesseZusatzstufeHeizen);
    WriteParameter(target->Param14, AusgabeStellgroesseGrundstufeKuehlen, tagAusgabeStellgroesseGrundstufeKuehlen);
    WriteParameter(target->Param15, AusgabeStellgroesseZusatzstufeKuehlen, tagAusgabeStellgroesseZusatzstufeKuehlen);
    // Success clears any earlier message and reports 4.
    message.clear();
    return 4;
}

std::vector<TDataBasis::TObjectRequest> TReglerStellgroessenStatusAusgabe::ObjectRequests(bool remove) const
{
    // The fixed order is heating message, cooling message, then status. CreateObjects,
    // DeleteObjects and GetOwnFacts all use this list.
    return {MeldungHeizenObjekt(remove), MeldungKuehlenObjekt(remove), StatusBetriebsmodusObjekt(remove)};
}

bool TReglerStellgroessenStatusAusgabe::CreateObjects()
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::CreateObjects");
    // Creating and deleting all objects passes false for asking, unlike the single Modify calls.
    return RequestObjects(ObjectRequests(false), false);
}

bool TReglerStellgroessenStatusAusgabe::DeleteObjects()
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::DeleteObjects");
    return RequestObjects(ObjectRequests(true), false);
}

TDataBasis::TObjectRequest TReglerStellgroessenStatusAusgabe::MeldungHeizenObjekt(bool remove) const
{
    // Variant 1 only when the message is Ja and the request is not a removal; otherwise 0. The
    // positions are -300 here, -200 for cooling and -100 for status.
    return {ObjektMeldungHeizen, !remove && MeldungHeizen == T_DB_EnumDataBasis::Ja ? 1 : 0, -300};
}

TDataBasis::TObjectRequest TReglerStellgroessenStatusAusgabe::MeldungKuehlenObjekt(bool remove) const
{
    return {ObjektMeldungKuehlen, !remove && MeldungKuehlen == T_DB_EnumDataBasis::Ja ? 1 : 0, -200};
}

TDataBasis::TObjectRequest TReglerStellgroessenStatusAusgabe::StatusBetriebsmodusObjekt(bool remove) const
{
    // Only the two status choices below become a variant, carrying their own value. Any other
    // value, or a removal, gives 0.
    int variant = 0;
    if (!remove && (StatusRegler == Enum::srReglerAllgemein || StatusRegler == Enum::srEinzelnerZustand))
        variant = StatusRegler;
    return {ObjektStatusRegler, variant, -100};
}

bool TReglerStellgroessenStatusAusgabe::ModifyMeldungHeizenObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyMeldungHeizenObjekt");
    return RequestObjects({MeldungHeizenObjekt(remove)}, ask);
}

bool TReglerStellgroessenStatusAusgabe::ModifyMeldungKuehlenObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyMeldungKuehlenObjekt");
    return RequestObjects({MeldungKuehlenObjekt(remove)}, ask);
}

bool TReglerStellgroessenStatusAusgabe::ModifyStatusBetriebsmodusObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyStatusBetriebsmodusObjekt");
    return RequestObjects({StatusBetriebsmodusObjekt(remove)}, ask);
}

bool TReglerStellgroessenStatusAusgabe::ModifyValueAusgabeStellgroessen()
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyValueAusgabeStellgroessen");
    // All eleven direction members, the common ones included, are set back to normal; the result
    // is always true.
    for (std::int8_t* ausgabe :
         {&AusgabeStellgroesse, &AusgabeStellgroesseHeizen, &AusgabeStellgroesseKuehlen, &AusgabeStellgroesseHeizenRk2,
          &AusgabeStellgroesseKuehlenRk2, &AusgabeStellgroesseGrundstufeHeizen, &AusgabeStellgroesseZusatzstufeHeizen,
          &AusgabeStellgroesseGrundstufeKuehlen, &AusgabeStellgroesseZusatzstufeKuehlen, &AusgabeStellgroesseGrundstufe,
          &AusgabeStellgroesseZusatzstufe})
        *ausgabe = Enum::agNormal;
    return true;
}

bool TReglerStellgroessenStatusAusgabe::ModifyValueMeldungHeizen(TEnumBool value, bool ask)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyValueMeldungHeizen");
    // The new value goes in with the switch of its object as the step tied to it. ask is passed on
    // to the object request.
    return SetMemberForStep(MeldungHeizen, value, [this, ask] { return ModifyMeldungHeizenObjekt(false, ask); });
}

bool TReglerStellgroessenStatusAusgabe::ModifyValueMeldungKuehlen(TEnumBool value, bool ask)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::ModifyValueMeldungKuehlen");
    return SetMemberForStep(MeldungKuehlen, value, [this, ask] { return ModifyMeldungKuehlenObjekt(false, ask); });
}

void TReglerStellgroessenStatusAusgabe::SetGlobalParameter()
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::SetGlobalParameter");
    // The map is rebuilt from empty on every call.
    ClearGlobalParameterMap();
    // A failed allocation ends the declaration there.
    for (const int tag : {tagAutomatischesSendenBeiAenderung, tagStellzykluszeit, tagZykluszeitAutomatischesSenden,
                          tagAusgabeStellgroesseHeizen, tagAusgabeStellgroesseKuehlen}) {
        if (!DeclareGlobalParameter(tag))
            return;
    }
    // A common tag is declared together with the heating and cooling tags it stands for. The base
    // and additional stage tags below follow the same pattern.
    if (!DeclareGlobalParameter(tagAusgabeStellgroesse, {tagAusgabeStellgroesseHeizen, tagAusgabeStellgroesseKuehlen}))
        return;
    for (const int tag : {tagEinzelStatus, tagAusgabeStellgroesseHeizenRk2, tagAusgabeStellgroesseKuehlenRk2,
                          tagAusgabeStellgroesseGrundstufeHeizen, tagAusgabeStellgroesseZusatzstufeHeizen,
                          tagAusgabeStellgroesseGrundstufeKuehlen, tagAusgabeStellgroesseZusatzstufeKuehlen}) {
        if (!DeclareGlobalParameter(tag))
            return;
    }
    if (!DeclareGlobalParameter(tagAusgabeStellgroesseGrundstufe,
                                {tagAusgabeStellgroesseGrundstufeHeizen, tagAusgabeStellgroesseGrundstufeKuehlen}))
        return;
    DeclareGlobalParameter(tagAusgabeStellgroesseZusatzstufe,
                           {tagAusgabeStellgroesseZusatzstufeHeizen, tagAusgabeStellgroesseZusatzstufeKuehlen});
}

void TReglerStellgroessenStatusAusgabe::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::GridComboBoxChange");
    int value = 0;
    if (!ReadComboValue(sender, value))
        return;
    // The combo value is narrowed to a byte for the int8 members. The yes/no cases use the
    // unnarrowed value.
    const auto byte = static_cast<std::int8_t>(value);
    // A common direction goes into the heating and the cooling member of its kind.
    const auto commonChoice = [&](std::int8_t& common, std::int8_t& heizen, std::int8_t& kuehlen) {
        ChangeMember<std::int8_t>(
            common, byte,
            [&](std::int8_t, TChangeMarks& marks) {
                // Copies the common value that was just set, so both directions match and
                // ReadRecord can later rebuild the common value from the heating one.
                heizen = kuehlen = common;
                marks = TChangeMarks::StoreOthers();
                return true;
            },
            column, row);
    };

    switch (cell.Tag) {
    case tagAusgabeStellgroesse:
        commonChoice(AusgabeStellgroesse, AusgabeStellgroesseHeizen, AusgabeStellgroesseKuehlen);
        break;
    case tagAusgabeStellgroesseGrundstufe:
        commonChoice(AusgabeStellgroesseGrundstufe, AusgabeStellgroesseGrundstufeHeizen,
                     AusgabeStellgroesseGrundstufeKuehlen);
        break;
    case tagAusgabeStellgroesseZusatzstufe:
        commonChoice(AusgabeStellgroesseZusatzstufe, AusgabeStellgroesseZusatzstufeHeizen,
                     AusgabeStellgroesseZusatzstufeKuehlen);
        break;
    case tagEinzelStatus:
        ChangeMember(EinzelStatus, byte, TChangeMarks::StoreOthers(), column, row);
        break;
    case tagMeldungHeizen:
        // Turning a message on or off also switches its object.
        ChangeMember(MeldungHeizen, ToEnumBool(value != 0), SwitchObjectsRule(this, &A::ModifyMeldungHeizenObjekt),
                     column, row);
        break;
    case tagMeldungKuehlen:
        ChangeMember(MeldungKuehlen, ToEnumBool(value != 0), SwitchObjectsRule(this, &A::ModifyMeldungKuehlenObjekt),
                     column, row);
        break;
    case tagStatusRegler:
        // The rebuilt grid shows or hides "Einzel Status"; its value stays.
        ChangeMember(StatusRegler, byte, SwitchObjectsRule(this, &A::ModifyStatusBetriebsmodusObjekt), column, row);
        break;
    default:
        // The remaining tags are per-direction output rows, or nothing when Ausgabe gives null.
        if (std::int8_t* ausgabe = Ausgabe(cell.Tag))
            ChangeMember(*ausgabe, byte, TChangeMarks::StoreOthers(), column, row);
        break;
    }
}

void TReglerStellgroessenStatusAusgabe::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column,
                                                     int row)
{
    LOG_FKT_START("TReglerStellgroessenStatusAusgabe::GridExitCell");
    if (!grid)
        return;
    // The spin value is read as 16 bits and widened to the int32 member.
    std::int16_t value = 0;
    std::int32_t* zeit = Zeit(cell.Tag);
    // Only the three time tags are handled; a failed read leaves the member unchanged.
    if (!zeit || !ReadSpinValue(sender, value))
        return;
    ChangeMember<std::int32_t>(*zeit, value, TChangeMarks::StoreOthers(), column, row);
}

TDataBasis::TOwnFacts TReglerStellgroessenStatusAusgabe::GetOwnFacts() const
{
    // The objects that the current settings create, with chain 0.
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(0)};
}
