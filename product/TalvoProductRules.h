#pragma once

// What this product tells its device model about its blocks, records and functions.

#include "device/ProductRules.h"

class TDeviceInstanzTalvo;

class TTalvoProductRules : public TProductRules {
public:
    explicit TTalvoProductRules(TDeviceInstanzTalvo& model) : model_(model) {}

    std::int16_t SystemRecordTyp() const override;
    // Every version but the predecessor's: its blocks keep their own rules.
    bool WritesEverySection(const std::string& storedVersion) const override;
    std::string OtherProductVersion(const std::string& storedVersion) const override;
    void NumberAsImported(TDatenManager<TDatenStruktur>& records, const std::string& storedVersion) const override;
    // A block of the device record alone while the project holds objects of the device, or a
    // function whose records hold none of the communication objects it always has.
    std::string RecordContradiction(const TRecordLines& records) const override;
    std::string FunctionsWithoutTheirObjects() const override;
    // Switches off every parameter whose active objects the device knows none of; appends
    // their objects' numbers and names.
    void SwitchOffUnknownObjects(std::vector<std::string>& names) const override;
    // A key's or rocker's number that the device has no key or rocker of.
    std::string UnknownValueOf(const TDataBasis& object) const override;
    TDataBasis* HeldFunctionOfRow(TDataBasis* object, int tag) const override;
    std::set<std::int32_t> HeldOwnersOf(std::string_view recordSection) const override;
    // A model of this product with the model's factories.
    std::unique_ptr<TDeviceInstanz> MakeModelBeside(TMainWindowServices& window,
                                                    const DAL_DEVICE& device) const override;
    std::unique_ptr<TUserRoad> BeginUserRoad() const override;

private:
    TDeviceInstanzTalvo& model_;
};
