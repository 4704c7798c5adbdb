/*
 * Adapts the shared room-temperature measurement base to the controller extension unit. It hands
 * the base its class info and forwards object creation, deletion and both value updates to the
 * base unchanged. Its overrides report a circuit count of 0, offer two sensor choices and accept
 * any global-parameter target.
 */
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"

#include "texts/Sprclimalib.h"

namespace {

// Icon and quick-help offset come from the class's own constants; no post list is given here.
const TClimaDataObject::TClassInfo Info{
    "TReglernebenstellenRaumtemperaturMessung", TReglernebenstellenRaumtemperaturMessung::Typ,
    TReglernebenstellenRaumtemperaturMessung::Icon, TReglernebenstellenRaumtemperaturMessung::QuickHelpOffset};

} // namespace

TReglernebenstellenRaumtemperaturMessung::TReglernebenstellenRaumtemperaturMessung(
    platform::HWND windowHandle, std::int32_t system, std::int32_t parent, const std::string& name, std::int32_t handle)
    : TRaumtemperaturMessungBasis(windowHandle, system, parent, name, handle, Info)
{
}

TReglernebenstellenRaumtemperaturMessung::~TReglernebenstellenRaumtemperaturMessung() = default;

bool TReglernebenstellenRaumtemperaturMessung::CreateObjects()
{
    return TRaumtemperaturMessungBasis::CreateObjects();
}

bool TReglernebenstellenRaumtemperaturMessung::DeleteObjects()
{
    return TRaumtemperaturMessungBasis::DeleteObjects();
}

bool TReglernebenstellenRaumtemperaturMessung::ModifyValueExternerTempFuehler(bool ask)
{
    return TRaumtemperaturMessungBasis::ModifyValueExternerTempFuehler(ask);
}

bool TReglernebenstellenRaumtemperaturMessung::ModifyValueTemperaturErfassung(bool unused)
{
    return TRaumtemperaturMessungBasis::ModifyValueTemperaturErfassung(unused);
}

// The extension unit has one measuring circuit.
bool TReglernebenstellenRaumtemperaturMessung::GetRegelkreise(std::uint8_t& circuits) const
{
    // Always answers true with 0, whatever state the object is in.
    circuits = 0;
    return true;
}

std::vector<TComboWert> TReglernebenstellenRaumtemperaturMessung::TemperaturErfassungItems() const
{
    using namespace T_DB_EnumReglernebenstellenRaumtemperaturMessung;
    // ExternerFuehler is left out of the offer; each item carries the base enum value it stores.
    return {{Sprclimalib::Text14054, InternerFuehler}, {Sprclimalib::Text14055, InternerUndExternerFuehler}};
}

// Any record of the type fits: the extension unit has no controller structure to compare.
int TReglernebenstellenRaumtemperaturMessung::CheckGlobalParameterTarget(const TRecordTable& /*table*/,
                                                                         const TDatenStruktur& /*target*/,
                                                                         std::string& /*message*/) const
{
    // Returning 1 for every target rejects none and leaves message as it was.
    return 1;
}
