#pragma once

#include "climalib/ClimaDataObject.h"
#include "outside/datacore/EnumDataBasis.h"

#include <cstdint>
#include <string>
#include <vector>

// The function of the controller extension unit: it gives the device the extension unit's
// communication objects, among them on request the fan-stage display, whose use and object type
// are its one setting (group "Allgemein"). It takes no part in the global-parameter copy.
class TReglernebenstellenFunktion final : public TClimaDataObject {
public:
    static constexpr int Typ = 6593; // DT_REGLERNEBENSTELLEN_FUNKTION
    enum TTag : int { tagAllgemein = 0, tagLuefterstufenAnzeige = 1, tagObjekttypLuefterstufen = 2 };

    TReglernebenstellenFunktion(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                const std::string& name, std::int32_t handle);
    ~TReglernebenstellenFunktion() override;

    void Write(TDatenStruktur& record) override;
    void InitFromDB(const TDatenStruktur& record) override;
    void BuildInfoWindow(TDrawGridSE* grid, TListView* list, bool flag, int column, int row) override;
    // Takes the setting from the first record of the type in the table; switches no object.
    bool Paste(TRecordTable* table, std::string& message) override;

    TOwnFacts GetOwnFacts() const override;
    // The requests of its eleven objects for the current values (each value 0 with remove), in
    // the order CreateObjects and DeleteObjects set them.
    std::vector<TObjectRequest> ObjectRequests(bool remove) const;
    // All eleven object operations in order; the first that fails ends with false.
    bool CreateObjects();
    bool DeleteObjects();
    bool ModifyIstTemperaturObjekt(bool remove, bool ask);
    bool ModifyBetriebsmodusUmschaltungObjekte(bool remove, bool ask);
    bool ModifyBetriebsmodusZwangsObjekte(bool remove, bool ask);
    bool ModifyAktuelleSollwertverschiebungObjekte(bool remove, bool ask);
    bool ModifySollwertverschiebungObjekte(bool remove, bool ask);
    bool ModifyPraesenzObjekt(bool remove, bool ask);
    bool ModifyStatusBetriebsmodusObjekt(bool remove, bool ask);
    bool ModifyMeldungHeizenObjekt(bool remove, bool ask);
    bool ModifyMeldungKuehlenObjekt(bool remove, bool ask);
    bool ModifySollTemperaturObjekt(bool remove, bool ask);
    bool ModifyLuefterstufenAnzeigeObjekte(bool remove, bool ask);
    // Has the device enable (or disable) the flag cells of the communication object with that
    // number in the device's object list.
    bool CallModifyEnableCellFlagStatus(std::int32_t number, bool enable);

    void GridComboBoxChange(TObject* sender, TCell& cell, int column, int row);
    void GridExitCell(TDrawGridSE* grid, TObject* sender, TCell& cell, int column, int row);
    void GridGroupTitleClick(TObject* sender, TCell& cell, int column, int row, int phase);

    std::uint8_t GroupTitleToggle = 0;
    T_DB_EnumDataBasis::TEnumBool LuefterstufenAnzeige = T_DB_EnumDataBasis::Nein;
    std::int8_t ObjekttypLuefterstufen = 0; // 0 "3 x 1 Bit", 1 "1 Byte"
    TCell::TEnumGroupTitleState GruppeAllgemein = TCell::gtsOpen;

private:
    // Sets the request's object and, when not removing, has the device enable the flag cells of
    // the object when it has some.
    bool Request(const TObjectRequest& request, bool remove, bool ask);
    // The same for the object of that number as its statement has it.
    bool ModifyOne(std::int16_t objectNumber, bool remove, bool ask);
    void ReadRecord(const TDatenStruktur& record);
};
