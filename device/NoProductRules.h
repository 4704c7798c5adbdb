#pragma once

// The rules of a device model without a product: it asks for no record type, reads every block
// as it stands and holds only what its held functions hold.

#include "device/ProductRules.h"

class TNoProductRules final : public TProductRules {
public:
    explicit TNoProductRules(TDeviceInstanz& model) : model_(model) {}

    std::int16_t SystemRecordTyp() const override { return 0; }
    bool WritesEverySection(const std::string& /*storedVersion*/) const override { return false; }
    std::string OtherProductVersion(const std::string& /*storedVersion*/) const override { return {}; }
    void NumberAsImported(TDatenManager<TDatenStruktur>& /*records*/,
                          const std::string& /*storedVersion*/) const override
    {
    }
    std::string RecordContradiction(const TRecordLines& /*records*/) const override { return {}; }
    std::string FunctionsWithoutTheirObjects() const override { return {}; }
    void SwitchOffUnknownObjects(std::vector<std::string>& /*names*/) const override {}
    std::string UnknownValueOf(const TDataBasis& /*object*/) const override { return {}; }
    TDataBasis* HeldFunctionOfRow(TDataBasis* object, int tag) const override;
    std::set<std::int32_t> HeldOwnersOf(std::string_view recordSection) const override;
    std::unique_ptr<TDeviceInstanz> MakeModelBeside(TMainWindowServices& /*window*/,
                                                    const DAL_DEVICE& /*device*/) const override
    {
        return nullptr;
    }
    std::unique_ptr<TUserRoad> BeginUserRoad() const override;

private:
    TDeviceInstanz& model_;
};
