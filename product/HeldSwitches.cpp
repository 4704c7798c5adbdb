// The system object's switches of a function whose settings are held.
#include "texts/Sprclimalib.h"
#include "texts/Sprlkextmodults.h"
#include "texts/Sprscenefunc.h"
#include "device/RecordSectionReader.h"
#include "records/CommaText.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/keyplan/TsBetaetigung.h"
#include "outside/keyplan/TsTaste.h"
#include "outside/keyplan/TsWippe.h"
#include "outside/sysfunc/TalvoSystem.h"

namespace {

// Matches the child of that kind whose number is the one wanted.
template <class TChild>
auto Numbered(std::int32_t (TChild::*number)() const, int wanted)
{
    // The lambda holds the member pointer and the wanted number by value, so it can outlive the
    // call; a child of any other class never matches.
    return [number, wanted](TDataBasis& child) {
        const auto* found = dynamic_cast<const TChild*>(&child);
        return found && (found->*number)() == wanted;
    };
}

// The type and default name of the one function a system switch makes.
struct TSwitchedFunction {
    // Typ 0 marks a tag that makes no function here, and Name is then null.
    int Typ = 0;
    const std::string* Name = nullptr;
};

// Only four switches map to a function; the timers, the access and any other tag give the empty
// result, so KeptLineOfSwitch returns nullptr for them.
TSwitchedFunction SwitchedFunction(int tag)
{
    switch (tag) {
    case TTalvoSystem::tagTastsensorFunktion:
        return {DT_TASTSENSOR_FUNKTION, &Sprlkextmodults::Text12246};
    case TTalvoSystem::tagReglerFunktion:
        return {DT_REGLER_FUNKTION, &Sprclimalib::Text14206};
    case TTalvoSystem::tagReglernebenstellenFunktion:
        return {DT_REGLERNEBENSTELLEN_FUNKTION, &Sprclimalib::Text14217};
    case TTalvoSystem::tagSzenenFunktion:
        return {DT_SZENEN_FUNKTION, &Sprscenefunc::Text16028};
    default:
        return {};
    }
}

} // namespace

TDataBasis* TDeviceInstanzTalvo::KeptLineOfSwitch(int tag)
{
    const TSwitchedFunction switched = SwitchedFunction(tag);
    // Without set-aside lines there is nothing to search, and an unmapped tag has no type to
    // search by.
    if (switched.Typ == 0 || SetAsideLines.empty())
        return nullptr;
    constexpr std::size_t NameField = 1;
    constexpr std::size_t TypField = 2;
    const std::string typ = std::to_string(switched.Typ);
    for (const std::string& line : SetAsideLines) {
        // A leading '#' is dropped before splitting, so such a line is read like any other.
        const std::string_view text = !line.empty() && line.front() == '#' ? std::string_view(line).substr(1) : line;
        const std::vector<std::string> fields = SplitCommaText(text);
        // A line with fewer than three fields has no type field and is skipped.
        if (fields.size() <= TypField)
            continue;
        // A type field reads as a number when it is non-empty and holds only digits and minus
        // signs.
        const bool typReads =
            !fields[TypField].empty() && fields[TypField].find_first_not_of("-0123456789") == std::string::npos;
        // A line matches by its type field; only when that field does not read as a number is the
        // name field compared with the function's default name. Example: switched type 7 and a
        // type field "07" reads as a number but differs, so the line is skipped; a type field "x"
        // falls back to the name.
        if (fields[TypField] != typ && (typReads || fields[NameField] != *switched.Name))
            continue;
        // The kept line made of it: of its handle, else of its name.
        const std::int32_t handle = SetAsideLineHandle(line);
        // The first kept-line object whose key is the line's handle, or whose own name equals the
        // line's name field, is returned; when no object fits, the next matching line is tried.
        for (const auto& [at, object] : GetDataPointerMap())
            if (object && object->GetTyp() == DT_KEPT_LINE
                && (at == handle || object->TDataBasis::GetName(false) == fields[NameField]))
                return object;
    }
    return nullptr;
}

TDataBasis* TDeviceInstanzTalvo::FunctionOfSwitch(int tag)
{
    // Without a system object no switch has a function, the timers included.
    TTalvoSystem* system = GetPointerFromSystem();
    if (!system)
        return nullptr;
    switch (tag) {
    case TTalvoSystem::tagTastsensorFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_TASTSENSOR_FUNKTION);
    case TTalvoSystem::tagReglerFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLER_FUNKTION);
    case TTalvoSystem::tagReglernebenstellenFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLERNEBENSTELLEN_FUNKTION);
    case TTalvoSystem::tagSzenenFunktion:
        return GetFirstFromDatenTyp(GetDevice(), DT_SZENEN_FUNKTION);
    // The timers come from the system object by number, not by a type lookup under the device.
    case TTalvoSystem::tagSchaltuhr1:
        return GetPointerSchaltuhr(system, 1);
    case TTalvoSystem::tagSchaltuhr2:
        return GetPointerSchaltuhr(system, 2);
    case TTalvoSystem::tagZugriffAufBedienebenen:
        // The controller's set points follow the access.
        return GetFirstFromDatenTyp(GetDevice(), DT_REGLER_SOLLWERTE);
    default:
        return nullptr;
    }
}

std::string TTalvoProductRules::UnknownValueOf(const TDataBasis& object) const
{
    // Asked of every object an open builds: only keys and rockers look further.
    const auto* key = dynamic_cast<const TTsTaste*>(&object);
    // An object that is a key is never tested as a rocker, and the system is fetched only for keys
    // and rockers.
    const auto* rocker = key ? nullptr : dynamic_cast<const TTsWippe*>(&object);
    const TTalvoSystem* system = key || rocker ? model_.GetPointerFromSystem() : nullptr;
    if (!system)
        return {};
    // Key numbers must lie in 1 to the number of keys, and rocker numbers in 1 to half of it.
    // Example: with 6 keys, key 7 gives "Tastennummer 7" and rocker 4 gives "Wippennummer 4";
    // rocker 3 gives empty.
    const int keys = system->GetAnzahlTasten();
    if (key && (key->GetTastenNummer() < 1 || key->GetTastenNummer() > keys))
        return "Tastennummer " + std::to_string(key->GetTastenNummer());
    if (rocker && (rocker->GetWippenNummer() < 1 || rocker->GetWippenNummer() > keys / 2))
        return "Wippennummer " + std::to_string(rocker->GetWippenNummer());
    return {};
}

TDataBasis* TDeviceInstanzTalvo::HeldKeyOfPair(TDataBasis* keyOperation, int pair)
{
    const TTalvoSystem* system = GetPointerFromSystem();
    const int keys = system ? system->GetAnzahlTasten() : 0;
    // A held child belongs to pair p when it is key 2p-1 or 2p, or rocker p; a number outside the
    // valid range matches every pair. Example: pair 2 takes keys 3 and 4 and rocker 2; with 6
    // keys, key 9 matches any pair.
    const auto ofThePair = [this, pair, keys](TDataBasis& child) {
        if (!HeldFunctions().HeldFunctionOf(&child, true))
            return false;
        if (const auto* key = dynamic_cast<const TTsTaste*>(&child)) {
            const int number = key->GetTastenNummer();
            return number == 2 * pair - 1 || number == 2 * pair || number < 1 || number > keys;
        }
        if (const auto* rocker = dynamic_cast<const TTsWippe*>(&child)) {
            const int number = rocker->GetWippenNummer();
            return number == pair || number < 1 || number > keys / 2;
        }
        return false;
    };
    // Keys are searched before rockers, and the held function of the first match is returned.
    if (TDataBasis* key = FindChild(keyOperation, DT_TS_TASTE, ofThePair))
        return HeldFunctions().HeldFunctionOf(key, true);
    if (TDataBasis* rocker = FindChild(keyOperation, DT_TS_WIPPE, ofThePair))
        return HeldFunctions().HeldFunctionOf(rocker, true);
    return nullptr;
}

bool TDeviceInstanzTalvo::PairChanges(TTsBetaetigung& keyOperation, int pair)
{
    // The pair's rocker and its two keys are looked up by number, e.g. pair 3 looks for rocker 3
    // and keys 5 and 6.
    const bool rocker = FindChild(&keyOperation, DT_TS_WIPPE, Numbered(&TTsWippe::GetWippenNummer, pair)) != nullptr;
    const auto key = [this, &keyOperation](int number) {
        return FindChild(&keyOperation, DT_TS_TASTE, Numbered(&TTsTaste::GetTastenNummer, number)) != nullptr;
    };
    const bool first = key(2 * pair - 1);
    const bool second = key(2 * pair);
    // True when the children do not fit the set mode: two-key mode wants both keys and no rocker,
    // rocker mode wants the rocker and neither key, and any other value wants none of them.
    switch (keyOperation.GetValueOfTastenpaar(pair)) {
    case T_DB_EnumTsBetaetigung::tpZweiTasten:
        return rocker || !first || !second;
    case T_DB_EnumTsBetaetigung::tpWippe:
        return !rocker || first || second;
    default:
        return rocker || first || second;
    }
}

std::string TDeviceInstanzTalvo::PairWithLineSetAside(TTsBetaetigung& keyOperation, int pair)
{
    // With no set-aside lines nothing is refused.
    if (SetAsideLines.empty())
        return {};
    const bool rocker = FindChild(&keyOperation, DT_TS_WIPPE, Numbered(&TTsWippe::GetWippenNummer, pair)) != nullptr;
    const auto key = [this, &keyOperation](int number) {
        return FindChild(&keyOperation, DT_TS_TASTE, Numbered(&TTsTaste::GetTastenNummer, number)) != nullptr;
    };
    const bool first = key(2 * pair - 1);
    const bool second = key(2 * pair);
    // The pair passes when it holds exactly both keys or exactly the rocker; any other mix, none
    // at all included, gives the message.
    if ((first && second && !rocker) || (rocker && !first && !second))
        return {};
    return "Tastenpaar " + std::to_string(pair)
           + " kann nicht umgeschaltet werden: Eine seiner Tasten oder seine Wippe steht im Datenblock "
             "nur als besch\xE4"
             "digte Zeile, die so erhalten bleibt, wie sie gelesen wurde. Beim Umschalten ginge sie verloren.";
}

TDataBasis* TTalvoProductRules::HeldFunctionOfRow(TDataBasis* object, int tag) const
{
    // The object's own held function wins over its parent's and over the pair and switch rules
    // below.
    if (TDataBasis* held = model_.HeldFunctions().HeldFunctionOf(object, false))
        return held;
    // The function a held key or rocker carries is part of its settings: read-only with it.
    if (TDataBasis* parent = object ? model_.FindHandle(object->GetParentHandle()) : nullptr;
        parent && parent != object && (parent->GetTyp() == DT_TS_TASTE || parent->GetTyp() == DT_TS_WIPPE))
        if (TDataBasis* held = model_.HeldFunctions().HeldFunctionOf(parent, false))
            return held;
    // A pair's switch removes its two keys or its rocker, whichever of them is held.
    if (object && object->GetTyp() == DT_TS_BETAETIGUNG) {
        // The pair follows from the tag: tagTastenpaar gives pair 1, the next tag pair 2, up to
        // MaxTastenpaare; any tag outside that range gives nullptr.
        const int pair = tag - TTsBetaetigung::tagTastenpaar + 1;
        return pair >= 1 && pair <= TTsBetaetigung::MaxTastenpaare ? model_.HeldKeyOfPair(object, pair) : nullptr;
    }
    // Past this point only the system object's switches are answered.
    if (!object || object != model_.GetPointerFromSystem())
        return nullptr;
    // A switch removes the whole function, its keys or pages with it; the access changes the
    // set points only.
    // A function kept only as its damaged line is held by it.
    TDataBasis* function = model_.FunctionOfSwitch(tag);
    if (!function)
        return model_.HeldFunctions().HeldFunctionOf(model_.KeptLineOfSwitch(tag), false);
    // The flag passed is false only for the access switch.
    return model_.HeldFunctions().HeldFunctionOf(function, tag != TTalvoSystem::tagZugriffAufBedienebenen);
}
