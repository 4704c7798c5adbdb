#pragma once

#include "climalib/RaumtemperaturMessungBasis.h"

#include <cstdint>

// ExternerFuehler is not offered here; a stored or pasted 1 acts as the external sensor.
namespace T_DB_EnumReglernebenstellenRaumtemperaturMessung = T_DB_EnumRaumtemperaturMessung;

// "Raumtemperaturmessung" of the controller extension unit: the twin of the controller's
// measurement that depends on no other data object. Its sensor row offers the internal sensor
// and both sensors; the external sensor's object follows the sensor choice alone.
class TReglernebenstellenRaumtemperaturMessung final : public TRaumtemperaturMessungBasis {
public:
    static constexpr int Typ = 6594; // DT_REGLERNEBENSTELLEN_RAUMTEMPERATUR_MESSUNG
    static constexpr int Icon = 41;
    static constexpr int QuickHelpOffset = 1650;

    TReglernebenstellenRaumtemperaturMessung(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                             const std::string& name, std::int32_t handle);
    ~TReglernebenstellenRaumtemperaturMessung() override;

    // The device creates and deletes the object's communication objects.
    bool CreateObjects();
    bool DeleteObjects();
    // The external sensor's object after a change of the controller.
    bool ModifyValueExternerTempFuehler(bool ask);
    // The sensor choice falls back to the internal sensor.
    bool ModifyValueTemperaturErfassung(bool unused);

protected:
    bool GetRegelkreise(std::uint8_t& circuits) const override;
    std::vector<TComboWert> TemperaturErfassungItems() const override;
    int CheckGlobalParameterTarget(const TRecordTable& table, const TDatenStruktur& target,
                                   std::string& message) const override;
};
