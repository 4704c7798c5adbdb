/*
 * Keeps the controller functionality settings in Param3 to Param6 of a record: the mode after
 * reset, the presence detection, its kind and the comfort extension duration. It shows them as
 * grid rows and keeps the presence object in line with them. Combo changes go through
 * ChangeMember; for the presence settings, a callback adapts the key functions on the device and
 * sets the marks for what to store. ObjectRequests yields the single presence request used for
 * creating, deleting, modifying and in GetOwnFacts. WriteGlobalParameter writes into another
 * device's record only when that record's controller matches the parent controller function.
 */
#include "climalib/ReglerFunktionalitaet.h"

#include "texts/Sprclimalib.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionZugriff.h"
#include "platform/TraceLog.h"

namespace {

const TClimaDataObject::TClassInfo Info{"TReglerFunktionalitaet", TReglerFunktionalitaet::Typ,
                                        TReglerFunktionalitaet::Icon, TReglerFunktionalitaet::QuickHelpOffset};

} // namespace

TReglerFunktionalitaet::TReglerFunktionalitaet(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                               const std::string& name, std::int32_t handle)
    : TClimaDataObject(windowHandle, system, parent, name, handle, Info)
{
    LOG_FKT_START("TReglerFunktionalitaet::TReglerFunktionalitaet");
    // Declares the global parameters at construction, so the map is filled before any write.
    SetGlobalParameter();
}

TReglerFunktionalitaet::~TReglerFunktionalitaet() = default;

void TReglerFunktionalitaet::ReadSettings(const TDatenStruktur& record)
{
    // Narrows the stored values to the 8-bit members, while Param5 keeps its full width.
    // InitFromDB and Paste both use this, so they read the same fields.
    BetriebsmodusNachReset = static_cast<std::int8_t>(record.Param3);
    AnwesenheitsErfassung = static_cast<std::int8_t>(record.Param4);
    DauerKomfortverlaengerung = record.Param5;
    ArtPraesenzErfassung = static_cast<std::int8_t>(record.Param6);
}

void TReglerFunktionalitaet::Write(TDatenStruktur& record)
{
    LOG_FKT_START("TReglerFunktionalitaet::Write");
    // The base fields are written first, then the own settings are written over Param3 to Param6.
    TDataBasis::Write(record);
    record.Param3 = BetriebsmodusNachReset;
    record.Param4 = AnwesenheitsErfassung;
    record.Param6 = ArtPraesenzErfassung;
    record.Param5 = DauerKomfortverlaengerung;
}

void TReglerFunktionalitaet::InitFromDB(const TDatenStruktur& record)
{
    LOG_FKT_START("TReglerFunktionalitaet::InitFromDB");
    TDataBasis::InitFromDB(record);
    ReadSettings(record);
}

void TReglerFunktionalitaet::BuildInfoWindow(TDrawGridSE* grid, TListView* /*list*/, bool flag, int column, int row)
{
    LOG_FKT_START("TReglerFunktionalitaet::BuildInfoWindow");
    // When BeginInfoWindow declines, no rows are added and EndInfoWindow is not called.
    if (!BeginInfoWindow(grid))
        return;
    BindGridEvents(grid, this);
    using namespace Sprclimalib;
    using namespace T_DB_EnumReglerFunktionalitaet;
    // Only this row passes flag on; the other rows pass true.
    AddRowComboBox(grid, Text14048, tagBetriebsmodusNachReset,
                   {{Text14043, BetriebsmodusVorReset},
                    {Text14044, Komfortbetrieb},
                    {Text14045, StandbyBetrieb},
                    {Text14046, Nachtbetrieb},
                    {Text14047, FrostHitzeschutzbetrieb}},
                   BetriebsmodusNachReset, 0, flag);
    AddRowComboBox(grid, Text14052, tagAnwesenheitsErfassung, {{Text14049, Keine}, {Text14034, UeberObjekt}},
                   AnwesenheitsErfassung, 0, true);
    // The kind row appears only with presence over an object. Below it, the duration row appears
    // only for a presence key.
    if (AnwesenheitsErfassung == UeberObjekt) {
        AddRowComboBox(grid, Text14201, tagArtPraesenzErfassung,
                       {{Text14050, Praesenztaste}, {Text14051, Praesenzmelder}}, ArtPraesenzErfassung, 0, true);
        if (ArtPraesenzErfassung == Praesenztaste)
            AddRowSpinEdit(grid, Text14053, tagDauerKomfortverlaengerung, 255, 0, 1, DauerKomfortverlaengerung, 0,
                           true);
    }
    EndInfoWindow(column, row);
}

void TReglerFunktionalitaet::GridComboBoxChange(TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerFunktionalitaet::GridComboBoxChange");
    int value = 0;
    // A value that cannot be read leaves every member unchanged.
    if (!ReadComboValue(sender, value))
        return;
    const auto newValue = static_cast<std::int8_t>(value);
    switch (cell.Tag) {
    case tagBetriebsmodusNachReset:
        ChangeMember(BetriebsmodusNachReset, newValue, TChangeMarks::StoreOthers(), column, row);
        break;
    case tagAnwesenheitsErfassung:
        ChangeMember(
            AnwesenheitsErfassung, newValue,
            [this](std::int8_t, TChangeMarks& marks) { return ChangeAnwesenheitsErfassung(marks); }, column, row);
        break;
    case tagArtPraesenzErfassung:
        ChangeMember(
            ArtPraesenzErfassung, newValue,
            [this](std::int8_t, TChangeMarks& marks) {
                // A failure to adapt the key functions returns false; only a success marks
                // everything for storing.
                if (!CallModifyTastenWippenFunktionValues())
                    return false;
                marks = TChangeMarks::StoreAll();
                return true;
            },
            column, row);
        break;
    default:
        break;
    }
}

// The user's question about the presence object's links comes before the key functions are
// adapted, so that a refusal leaves them as they were. On the accepted path the device does the
// same as when it asks inside the object switch.
bool TReglerFunktionalitaet::ChangeAnwesenheitsErfassung(TChangeMarks& marks)
{
    // Asks about the presence object's links only when the member is not in object mode, that is,
    // when the object goes.
    const bool objectGoes = AnwesenheitsErfassung != T_DB_EnumReglerFunktionalitaet::UeberObjekt;
    if (objectGoes && !CheckIfDeleteObjectsAllowed({ObjektPraesenz}))
        return false;
    if (!CallModifyTastenWippenFunktionValues())
        return false;
    // ask is false because the question has already been put above, so it is not repeated inside
    // the object switch.
    if (!ModifyPraesenzObjekt(false, false))
        return false;
    marks = TChangeMarks::StoreObjects();
    return true;
}

void TReglerFunktionalitaet::GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column, int row)
{
    LOG_FKT_START("TReglerFunktionalitaet::GridExitCell");
    // Only the duration cell is handled on exit; other cells and a missing grid are ignored.
    if (!grid || cell.Tag != tagDauerKomfortverlaengerung)
        return;
    std::int16_t value = 0;
    if (!ReadSpinValue(sender, value))
        return;
    // The 16-bit spin value is stored into the 32-bit member.
    ChangeMember<std::int32_t>(DauerKomfortverlaengerung, value, TChangeMarks::StoreOthers(), column, row);
}

std::vector<TDataBasis::TObjectRequest> TReglerFunktionalitaet::ObjectRequests(bool remove) const
{
    // Requests 1 only with presence over an object and remove not set; there is always exactly one
    // request, for ObjektPraesenz at PositionPraesenz.
    const int value = !remove && AnwesenheitsErfassung == T_DB_EnumReglerFunktionalitaet::UeberObjekt ? 1 : 0;
    return {{ObjektPraesenz, value, PositionPraesenz}};
}

bool TReglerFunktionalitaet::CreateObjects()
{
    LOG_FKT_START("TReglerFunktionalitaet::CreateObjects");
    return RequestObjects(ObjectRequests(false), false);
}

bool TReglerFunktionalitaet::DeleteObjects()
{
    LOG_FKT_START("TReglerFunktionalitaet::DeleteObjects");
    return RequestObjects(ObjectRequests(true), false);
}

bool TReglerFunktionalitaet::ModifyPraesenzObjekt(bool remove, bool ask)
{
    LOG_FKT_START("TReglerFunktionalitaet::ModifyPraesenzObjekt");
    return RequestObjects(ObjectRequests(remove), ask);
}

bool TReglerFunktionalitaet::CallModifyTastenWippenFunktionValues()
{
    LOG_FKT_START("TReglerFunktionalitaet::CallModifyTastenWippenFunktionValues");
    return CallDevice(UDM_MODIFY_TASTEN_WIPPEN_FUNKTION_VALUES, 0);
}

std::int8_t TReglerFunktionalitaet::GetValueOfAnwesenheitsErfassung() const
{
    LOG_FKT_START("TReglerFunktionalitaet::GetValueOfAnwesenheitsErfassung");
    return AnwesenheitsErfassung;
}

std::int8_t TReglerFunktionalitaet::GetValueOfArtPraesenzErfassung() const
{
    LOG_FKT_START("TReglerFunktionalitaet::GetValueOfArtPraesenzErfassung");
    return ArtPraesenzErfassung;
}

bool TReglerFunktionalitaet::Paste(TRecordTable* table, std::string& message)
{
    LOG_FKT_START("TReglerFunktionalitaet::Paste");
    bool answer = false;
    // TakePasteRecord sets answer, and the settings are read from the copied record whatever
    // answer becomes.
    const TDatenStruktur copied = TakePasteRecord(table, message, answer);
    ReadSettings(copied);
    return answer;
}

void TReglerFunktionalitaet::SetGlobalParameter()
{
    LOG_FKT_START("TReglerFunktionalitaet::SetGlobalParameter");
    ClearGlobalParameterMap();
    // The duration is declared only when declaring the mode after reset succeeds.
    if (DeclareGlobalParameter(tagBetriebsmodusNachReset))
        DeclareGlobalParameter(tagDauerKomfortverlaengerung);
}

int TReglerFunktionalitaet::WriteGlobalParameter(TRecordTable* table, TDatenStruktur* target, std::string& message)
{
    LOG_FKT_START("TReglerFunktionalitaet::WriteGlobalParameter");
    if (!table || !target)
        return -9;
    const TReglerFunktion* controller = ReglerFunktionZugriff::AsReglerFunktion(GetParentObject());
    // Any result other than 1 is passed straight on: -9 when there is no controller or no record
    // for it, and 0 with the structure difference in message.
    if (const int fits = ReglerFunktionZugriff::CompareTargetController(controller, *table, *target, message);
        fits != 1)
        return fits;
    WriteParameter(target->Param3, BetriebsmodusNachReset, tagBetriebsmodusNachReset);
    // A duration only fits a target whose kind is the presence key. Otherwise the write stops with
    // a message and -9, after WriteParameter has already handled Param3.
    if (ChangeParameter(tagDauerKomfortverlaengerung)) {
        if (target->Param6 != T_DB_EnumReglerFunktionalitaet::Praesenztaste) {
            message = Sprclimalib::Text14215;
            return -9;
        }
        target->Param5 = DauerKomfortverlaengerung;
    }
    // On success, message is cleared and the function returns 4.
    message.clear();
    return 4;
}

TDataBasis::TOwnFacts TReglerFunktionalitaet::GetOwnFacts() const
{
    // Pairs the presence request with ChainOf(0).
    return {ObjectsMadeBy(ObjectRequests(false)), ChainOf(0)};
}
