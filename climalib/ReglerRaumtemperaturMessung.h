#pragma once

#include "climalib/RaumtemperaturMessungBasis.h"

#include <cstdint>

class TReglerFunktion;

namespace T_DB_EnumReglerRaumtemperaturMessung = T_DB_EnumRaumtemperaturMessung;

// "Raumtemperaturmessung" of the room-temperature controller. With two control circuits the
// second circuit measures with the external sensor: the sensor choice is hidden and the external
// sensor's object exists whatever the choice. The controller function is asked on every use.
class TReglerRaumtemperaturMessung final : public TRaumtemperaturMessungBasis {
public:
    static constexpr int Typ = 6579; // DT_REGLER_RAUMTEMPERATUR_MESSUNG
    static constexpr int Icon = 41;
    static constexpr int QuickHelpOffset = 990;

    TReglerRaumtemperaturMessung(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                 const std::string& name, std::int32_t handle);
    ~TReglerRaumtemperaturMessung() override;

    // The device creates and deletes the object's communication objects.
    bool CreateObjects();
    bool DeleteObjects();
    // The external sensor's object after a change of the controller.
    bool ModifyValueExternerTempFuehler(bool ask);
    // The sensor choice falls back to the internal sensor.
    bool ModifyValueTemperaturErfassung(bool unused);

protected:
    // False without a controller function.
    bool GetRegelkreise(std::uint8_t& circuits) const override;
    std::vector<TComboWert> TemperaturErfassungItems() const override;
    // -9 without own controller or without the target's controller record; 0 when the two
    // controllers differ in circuits or operating type.
    int CheckGlobalParameterTarget(const TRecordTable& table, const TDatenStruktur& target,
                                   std::string& message) const override;

private:
    TReglerFunktion* GetReglerFunktion() const;
};
