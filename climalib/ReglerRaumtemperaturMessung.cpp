/*
 * Room temperature measurement for the room-temperature controller, built on
 * TRaumtemperaturMessungBasis. Object creation, deletion and the two value changes go straight to
 * the base class. What it adds is the controller link: the parent object is resolved as controller
 * function on every call, and supplies the number of circuits and the check of a global-parameter
 * target. It also provides the three sensor choices for the grid.
 */
#include "climalib/ReglerRaumtemperaturMessung.h"

#include "texts/Sprclimalib.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionZugriff.h"

namespace {

// Passed to the base constructor; ties the class name to its type, icon and quick-help offset.
const TClimaDataObject::TClassInfo Info{"TReglerRaumtemperaturMessung", TReglerRaumtemperaturMessung::Typ,
                                        TReglerRaumtemperaturMessung::Icon,
                                        TReglerRaumtemperaturMessung::QuickHelpOffset};

} // namespace

TReglerRaumtemperaturMessung::TReglerRaumtemperaturMessung(platform::HWND windowHandle, std::int32_t system,
                                                           std::int32_t parent, const std::string& name,
                                                           std::int32_t handle)
    : TRaumtemperaturMessungBasis(windowHandle, system, parent, name, handle, Info)
{
}

TReglerRaumtemperaturMessung::~TReglerRaumtemperaturMessung() = default;

bool TReglerRaumtemperaturMessung::CreateObjects()
{
    return TRaumtemperaturMessungBasis::CreateObjects();
}

bool TReglerRaumtemperaturMessung::DeleteObjects()
{
    return TRaumtemperaturMessungBasis::DeleteObjects();
}

bool TReglerRaumtemperaturMessung::ModifyValueExternerTempFuehler(bool ask)
{
    return TRaumtemperaturMessungBasis::ModifyValueExternerTempFuehler(ask);
}

bool TReglerRaumtemperaturMessung::ModifyValueTemperaturErfassung(bool unused)
{
    return TRaumtemperaturMessungBasis::ModifyValueTemperaturErfassung(unused);
}

TReglerFunktion* TReglerRaumtemperaturMessung::GetReglerFunktion() const
{
    // Looked up anew on each call instead of being kept, so a changed or missing parent shows at
    // once.
    return ReglerFunktionZugriff::AsReglerFunktion(GetParentObject());
}

bool TReglerRaumtemperaturMessung::GetRegelkreise(std::uint8_t& circuits) const
{
    const TReglerFunktion* controller = GetReglerFunktion();
    // Without a controller, circuits is left untouched.
    if (!controller)
        return false;
    circuits = controller->GetValueOfRegelkreise();
    return true;
}

std::vector<TComboWert> TReglerRaumtemperaturMessung::TemperaturErfassungItems() const
{
    using namespace T_DB_EnumReglerRaumtemperaturMessung;
    // Order of the combo: internal, external, then internal and external; the value, not the
    // position, is stored.
    return {{Sprclimalib::Text14054, InternerFuehler},
            {Sprclimalib::Text14056, ExternerFuehler},
            {Sprclimalib::Text14055, InternerUndExternerFuehler}};
}

int TReglerRaumtemperaturMessung::CheckGlobalParameterTarget(const TRecordTable& table, const TDatenStruktur& target,
                                                             std::string& message) const
{
    // A missing controller is passed on as null; the comparison decides the result and message.
    return ReglerFunktionZugriff::CompareTargetController(GetReglerFunktion(), table, target, message);
}
