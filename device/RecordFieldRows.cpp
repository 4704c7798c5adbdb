/*
 * Finds the grid row text for a yes/no field "BoolN" of a record type, and turns a doubt message
 * about such fields into a phrase naming those settings. BoolFieldRow reads N from the field name,
 * builds a numbered row for a scene's outputs and otherwise looks the pair up in a static table.
 * DoubtedSettings cuts the field list out of the doubt, asks BoolFieldRow for each field and joins
 * the rows that exist.
 */
#include "device/RecordFieldRows.h"

#include "texts/Sprclimalib.h"
#include "texts/Sprclockfunc.h"
#include "texts/Sprremotefunc.h"
#include "texts/Sprscenefunc.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/remotefunc/IrFernbedienung.h"
#include "outside/scenefunc/Szene.h"
#include "outside/scenefunc/SzenenFunktion.h"

#include <cstdio>
#include <vector>

namespace {

// The controller's types (its library sits above the device model).
constexpr int ReglerFunktionTyp = 6576;
constexpr int ReglerSollwerteTyp = 6577;
constexpr int ReglerRaumtemperaturMessungTyp = 6579;
constexpr int ReglerStellgroessenStatusAusgabeTyp = 6580;
constexpr int RaumtemperaturSchaltuhrTyp = 6581;
constexpr int ReglernebenstellenRaumtemperaturMessungTyp = 6594;

// One table entry: a record type, the N of its field BoolN, and the row shown for that field.
struct TBoolRow {
    int Typ;
    int Bool;
    const std::string* Row;
};

const std::vector<TBoolRow>& BoolRows()
{
    // Built on the first call. The lookup scans it in order and takes the first matching entry.
    static const std::vector<TBoolRow> rows{
        {TSchaltuhr::Typ, 1, &Sprclockfunc::Text16213},
        {TSzenenFunktion::Typ, 1, &Sprscenefunc::Text16013},
        {TIrFernbedienung::Typ, 1, &Sprremotefunc::Text16541},
        {ReglerFunktionTyp, 3, &Sprclimalib::Text14189},
        {ReglerFunktionTyp, 4, &Sprclimalib::Text14131},
        {ReglerFunktionTyp, 5, &Sprclimalib::Text14133},
        {ReglerSollwerteTyp, 1, &Sprclimalib::Text14172},
        {ReglerSollwerteTyp, 3, &Sprclimalib::Text14080},
        {ReglerSollwerteTyp, 4, &Sprclimalib::Text14074},
        {ReglerRaumtemperaturMessungTyp, 3, &Sprclimalib::Text14202},
        {ReglernebenstellenRaumtemperaturMessungTyp, 3, &Sprclimalib::Text14202},
        {ReglerStellgroessenStatusAusgabeTyp, 4, &Sprclimalib::Text14107},
        {ReglerStellgroessenStatusAusgabeTyp, 5, &Sprclimalib::Text14108},
        {RaumtemperaturSchaltuhrTyp, 3, &Sprclimalib::Text14188},
        {RaumtemperaturSchaltuhrTyp, 4, &Sprclimalib::Text14214},
    };
    return rows;
}

// The number of a field "BoolN"; 0 for any other name.
int BoolNumber(std::string_view field)
{
    constexpr std::string_view Prefix = "Bool";
    // At least one character must follow the prefix, so "Bool" alone gives 0.
    if (field.size() <= Prefix.size() || field.substr(0, Prefix.size()) != Prefix)
        return 0;
    int number = 0;
    for (const char c : field.substr(Prefix.size())) {
        // Any non-digit gives 0: "Bool12" gives 12, "Bool1a" gives 0. "Bool0" also gives 0 and
        // counts as no field.
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

constexpr std::string_view BoolDoubt = "kein Wahrheitswert in ";

} // namespace

std::string BoolFieldRow(int typ, std::string_view field)
{
    const int number = BoolNumber(field);
    if (number == 0)
        return {};
    // A scene's outputs are its yes/no fields, one row each.
    if (typ == TSzene::Typ && number <= TSzene::MaxAusgaenge) {
        char row[128];
        // snprintf cuts the row off at 127 characters.
        std::snprintf(row, sizeof row, Sprscenefunc::Text16000.c_str(), number);
        return row;
    }
    for (const TBoolRow& entry : BoolRows())
        if (entry.Typ == typ && entry.Bool == number)
            return *entry.Row;
    return {};
}

std::string DoubtedSettings(int typ, std::string_view doubts)
{
    const auto at = doubts.find(BoolDoubt);
    if (at == std::string_view::npos)
        return {};
    // Only the first marker counts, and the list starts right after it.
    std::string_view fields = doubts.substr(at + BoolDoubt.size());
    // The list ends at the first ';', '(' or newline; with none of them, it runs to the end.
    fields = fields.substr(0, fields.find_first_of(";(\n"));
    std::vector<std::string> rows;
    while (!fields.empty()) {
        const auto comma = fields.find(',');
        std::string_view field = fields.substr(0, comma);
        while (!field.empty() && field.front() == ' ')
            field.remove_prefix(1);
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        // A field without a row of its own is dropped.
        if (std::string row = BoolFieldRow(typ, field); !row.empty())
            rows.push_back("\x84" + row + "\x93");
        // With no comma left, this segment was the last one.
        fields = comma == std::string_view::npos ? std::string_view() : fields.substr(comma + 1);
    }
    if (rows.empty())
        return {};
    // Rows A, B, C give "Einstellungen A, B und C"; a single row gives "Einstellung A".
    std::string text = rows.size() == 1 ? "Einstellung " : "Einstellungen ";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i == 0 ? "" : i + 1 == rows.size() ? " und " : ", ") + rows[i];
    return text;
}
