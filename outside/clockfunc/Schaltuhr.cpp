/*
 * Implements the time switch. Its settings go to the main record and its 14 switching times to two
 * chained records of seven packed slots each; InitFromDB reads them back in the same order.
 * Creation and deletion of its communication objects both work from the list ObjectRequests builds
 * from the current settings. Grid rows and their changes are handled by tag, and turning the lock
 * on or off also asks the device for the lock object.
 */
#include "outside/clockfunc/Schaltuhr.h"

#include "texts/Sprclockfunc.h"

using namespace T_DB_EnumSchaltuhr;

namespace {

const TParameterObjekt::TClassInfo SchaltuhrInfo{TSchaltuhr::Typ, 12, 16200};

// Each field keeps only its low byte and the value is not packed; it goes into the paired
// parameter. For example, day 3, format 1, 7:30 packs to 3·2^24 + 1·2^16 + 7·2^8 + 30 = 50399006.
std::int32_t Pack(const tagSchaltuhrDaten& zeit)
{
    if (zeit.Wochentag == wtUnbenutzt)
        return -1;
    return (static_cast<std::int32_t>(zeit.Wochentag & 0xFF) << 24) | ((zeit.DatenFormat & 0xFF) << 16)
           | ((zeit.Stunde & 0xFF) << 8) | (zeit.Minute & 0xFF);
}

tagSchaltuhrDaten Unpack(std::int32_t packed, std::int32_t value)
{
    tagSchaltuhrDaten zeit;
    // A negative word leaves the slot at its defaults and ignores the paired value.
    if (packed < 0)
        return zeit;
    zeit.Wochentag = static_cast<std::int16_t>((packed >> 24) & 0xFF);
    zeit.DatenFormat = static_cast<std::int16_t>((packed >> 16) & 0xFF);
    zeit.Stunde = static_cast<std::int16_t>((packed >> 8) & 0xFF);
    zeit.Minute = static_cast<std::int16_t>(packed & 0xFF);
    zeit.Wert = static_cast<std::int16_t>(value);
    return zeit;
}

} // namespace

TSchaltuhr::TSchaltuhr(platform::HWND windowHandle, std::int32_t system, std::int32_t parent, const std::string& name,
                       std::int32_t number, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, SchaltuhrInfo), Nummer(number)
{
    // Fills keys 1 to 14 so the editor finds every slot present from the start.
    ClearMapSchaltDaten();
}

TSchaltuhr::~TSchaltuhr() = default;

void TSchaltuhr::ClearMapSchaltDaten()
{
    MapSchaltDaten.clear();
    for (int key = 1; key <= AnzahlSchaltzeiten; ++key)
        MapSchaltDaten[key] = tagSchaltuhrDaten{};
}

void TSchaltuhr::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = DatenFormat;
    record.Param3 = Nummer;
    record.Param4 = WerteTyp;
    record.Param5 = Aktiv ? 1 : 0;
    record.Param6 = Polaritaet;
    record.Bool1 = SperrenUeberObjekt;
    // The switching times go into a new chain; the old one goes first.
    if (record.Next != 0) {
        Requests.DeleteNextDatenSatz(record.Next);
        record.Next = 0;
    }
    TDatenStruktur* previous = &record;
    // Runs for first = 1 and 8, each new record chained after the previous one; if a record can't
    // be made, the remaining slots are not written.
    for (int first = 1; first <= AnzahlSchaltzeiten && previous; first += SchaltzeitenJeDatensatz) {
        TDatenStruktur* chained = GetNewNebenDatensatz(previous);
        if (!chained)
            break;
        // Slot first+i goes to Param(2i+1) and its value to Param(2i+2): slot 9 is i = 1 of the
        // second record, Param3 and Param4. A key missing from the map is written as a default
        // slot.
        for (int i = 0; i < SchaltzeitenJeDatensatz; ++i) {
            const auto it = MapSchaltDaten.find(first + i);
            const tagSchaltuhrDaten zeit = it != MapSchaltDaten.end() ? it->second : tagSchaltuhrDaten{};
            chained->ParamAt(2 * i + 1) = Pack(zeit);
            chained->ParamAt(2 * i + 2) = zeit.Wert;
        }
        previous = chained;
    }
}

void TSchaltuhr::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    DatenFormat = static_cast<std::uint8_t>(record.Param2);
    Nummer = record.Param3;
    WerteTyp = static_cast<std::uint8_t>(record.Param4);
    Aktiv = record.Param5 != 0;
    Polaritaet = record.Param6;
    SperrenUeberObjekt = record.Bool1;
    // Reset first, so slots the chain doesn't reach keep their defaults instead of earlier values.
    ClearMapSchaltDaten();
    std::int32_t next = record.Next;
    // Reads at most two records; stops at a Next of 0 or less or a record that isn't found.
    for (int first = 1; first <= AnzahlSchaltzeiten && next > 0; first += SchaltzeitenJeDatensatz) {
        const TDatenStruktur* chained = GetDatensatz(System, next);
        if (!chained)
            break;
        for (int i = 0; i < SchaltzeitenJeDatensatz; ++i)
            MapSchaltDaten[first + i] = Unpack(chained->ParamAt(2 * i + 1), chained->ParamAt(2 * i + 2));
        next = chained->Next;
    }
}

std::vector<TDataBasis::TObjectRequest> TSchaltuhr::ObjectRequests() const
{
    std::vector<TObjectRequest> requests{{static_cast<std::int16_t>(DisplayOrderSchaltobjekt()), 1, 0}};
    if (SperrenUeberObjekt)
        requests.push_back({static_cast<std::int16_t>(DisplayOrderSperrobjekt()), 1, 0});
    return requests;
}

bool TSchaltuhr::RequestEvery(const std::vector<TObjectRequest>& requests)
{
    bool done = true;
    for (const TObjectRequest& request : requests)
        done = ModifyObject(request.Value, request.DisplayOrder, request.PositionBase, false) && done;
    return done;
}

bool TSchaltuhr::CreateObjects()
{
    return RequestEvery(ObjectRequests());
}

bool TSchaltuhr::DeleteObjects()
{
    // Deletes what the current settings would create, so the lock object is only included while
    // SperrenUeberObjekt is set.
    return RequestEvery(Removing(ObjectRequests()));
}

void TSchaltuhr::AddRows(TDrawGridSE& grid)
{
    using namespace Sprclockfunc;
    AddRowComboBoxYes(&grid, Text16208, tagAktiv, Aktiv ? 1 : 0, 0, false);
    AddRowComboBox(&grid, Text16202, tagDatenFormat,
                   {{Text16216, dfSchalten}, {Text16217, dfWert}, {Text16212, dfSzenenabruf}}, DatenFormat, 0, false);
    if (DatenFormat == dfWert)
        AddRowComboBox(&grid, Text16203, tagWerteTyp, {{Text16206, wtyProzent}, {Text16209, wtyByte}}, WerteTyp, 0,
                       false);
    AddRowComboBoxYes(&grid, Text16213, tagSperren, SperrenUeberObjekt ? 1 : 0, 0, false);
    if (SperrenUeberObjekt)
        AddRowComboBox(&grid, Text16214, tagPolaritaet, {{Text16218, 1}, {Text16215, 0}}, Polaritaet, 0, false);
}

bool TSchaltuhr::ChangeValue(int tag, int value)
{
    // Each case checks its range first; an illegal value returns false without calling Change.
    switch (tag) {
    case tagAktiv:
        return Change(Aktiv, value != 0);
    case tagDatenFormat:
        return value >= dfSchalten && value <= dfSzenenabruf && Change(DatenFormat, static_cast<std::uint8_t>(value));
    case tagWerteTyp:
        return (value == wtyProzent || value == wtyByte) && Change(WerteTyp, static_cast<std::uint8_t>(value));
    case tagSperren:
        // The callback reads SperrenUeberObjekt and so relies on the new setting already being in
        // place: 1 asks for the lock object, 0 for its removal.
        return ChangeAsking(SperrenUeberObjekt, value != 0, [this] {
            return ModifyObject(SperrenUeberObjekt ? 1 : 0, DisplayOrderSperrobjekt(), 0, true);
        });
    case tagPolaritaet:
        // Any non-zero value is stored as 1, matching the combo's two entries.
        return Change(Polaritaet, value != 0 ? 1 : 0);
    default:
        return false;
    }
}

TDataBasis::TOwnFacts TSchaltuhr::GetOwnFacts() const
{
    // Ceiling division: (14 + 7 − 1) / 7 = 2 chained records, the number Write makes.
    constexpr int Chained = (AnzahlSchaltzeiten + SchaltzeitenJeDatensatz - 1) / SchaltzeitenJeDatensatz;
    return {ObjectRequests(), ChainOf(Chained, "Die Schaltzeiten")};
}
