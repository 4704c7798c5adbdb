/*
 * Stores the key operation, which is the key count and, for each key pair, whether it is two keys
 * or one rocker, and moves it between the record and the property grid. Write and InitFromDB copy
 * the count to Param2 and the pair modes to Param3 onward, after the base fields. AddRows shows
 * one combo box per pair that the key count allows. ChangeValue checks a grid edit against the
 * same limit before it asks the device.
 */
#include "outside/keyplan/TsBetaetigung.h"

#include "texts/Sprlkextmodults.h"

#include <algorithm>
#include <cstdio>

using namespace T_DB_EnumTsBetaetigung;

namespace {

const TParameterObjekt::TClassInfo BetaetigungInfo{TTsBetaetigung::Typ, 9, 12190};

} // namespace

TTsBetaetigung::TTsBetaetigung(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                               const std::string& name, std::int32_t keys, std::int32_t handle)
    : TParameterObjekt(windowHandle, system, parent, name, handle, BetaetigungInfo), AnzahlTasten(keys)
{
}

TTsBetaetigung::~TTsBetaetigung() = default;

std::uint8_t TTsBetaetigung::GetValueOfTastenpaar(int pair) const
{
    // Pair numbers outside 1 to 5, such as 0 or 6, give 0, which is neither tpZweiTasten nor
    // tpWippe.
    return pair >= 1 && pair <= MaxTastenpaare ? Tastenpaar[pair - 1] : 0;
}

void TTsBetaetigung::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = AnzahlTasten;
    // All five pair slots are written whatever the key count, so unused pairs keep their stored
    // modes in the record.
    for (int p = 1; p <= MaxTastenpaare; ++p)
        record.ParamAt(2 + p) = Tastenpaar[p - 1];
}

void TTsBetaetigung::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    AnzahlTasten = record.Param2;
    // Each Param value is narrowed to a byte and taken as it stands, without checking it against
    // the two known modes.
    for (int p = 1; p <= MaxTastenpaare; ++p)
        Tastenpaar[p - 1] = static_cast<std::uint8_t>(record.ParamAt(2 + p));
}

void TTsBetaetigung::AddRows(TDrawGridSE& grid)
{
    using namespace Sprlkextmodults;
    // Two keys make one pair: 4 keys give 2 rows, 5 keys also give 2 rows by integer division, and
    // 12 keys give 5 because of the cap.
    const int pairs = std::min(MaxTastenpaare, AnzahlTasten / 2);
    for (int p = 1; p <= pairs; ++p) {
        char caption[64];
        std::snprintf(caption, sizeof caption, Text12195.c_str(), p);
        AddRowComboBox(&grid, caption, tagTastenpaar + p - 1, {{Text12201, tpZweiTasten}, {Text12202, tpWippe}},
                       Tastenpaar[p - 1], 0, false);
    }
}

bool TTsBetaetigung::ChangeValue(int tag, int value)
{
    // Tag 1 is pair 1. Tag 3 is pair 3, which is refused when the key count is 4 because only 2
    // pairs are shown.
    const int pair = tag - tagTastenpaar + 1;
    if (pair < 1 || pair > std::min(MaxTastenpaare, AnzahlTasten / 2))
        return false;
    if (value != tpZweiTasten && value != tpWippe)
        return false;
    // The lambda sends the modify request, and its result decides through ChangeAsking whether the
    // new mode stands.
    return ChangeAsking(Tastenpaar[pair - 1], static_cast<std::uint8_t>(value), [this] {
        tagWmUserDevice request = Requests.MakeRequest(UDM_MODIFY_TS_BETAETIGUNG);
        return Requests.Send(request);
    });
}
