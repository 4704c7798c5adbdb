/*
 * Keeps a key or rocker status object's number (Param2) and its read-status flag (Param3), and
 * offers the flag as a yes/no grid row. It also requests or releases one communication-object
 * parameter at the display order the concrete class computes. The key and rocker classes differ
 * only in type and display order. The rocker class can also ask the device to convert its group
 * addresses after a template import.
 */
#include "outside/keyplan/StatusObjekt.h"

#include "texts/Sprlkextmodults.h"

namespace {

// Both classes share the last two class-info fields; only the type differs.
const TParameterObjekt::TClassInfo TasteStatusInfo{TTsTasteStatus::Typ, 6, 12270};
const TParameterObjekt::TClassInfo WippeStatusInfo{TTsWippeStatus::Typ, 6, 12270};

} // namespace

TStatusObjekt::TStatusObjekt(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                             const std::string& name, std::int32_t number, std::int32_t handle, const TClassInfo& info)
    : TParameterObjekt(windowHandle, system, parent, name, handle, info), Nummer(number)
{
}

void TStatusObjekt::Write(TDatenStruktur& record)
{
    TDataBasis::Write(record);
    record.Param2 = Nummer;
    record.Param3 = StatusLesen;
}

void TStatusObjekt::InitFromDB(const TDatenStruktur& record)
{
    TDataBasis::InitFromDB(record);
    Nummer = record.Param2;
    StatusLesen = record.Param3;
}

// Copies only the flag, so a pasted status object keeps its own key or rocker number.
bool TStatusObjekt::Paste(TRecordTable* table, std::string& /*message*/)
{
    TDatenStruktur source;
    if (!table || !table->Find("Typ", GetTyp(), source))
        return false;
    StatusLesen = source.Param3;
    return true;
}

// The display order comes from the concrete class; for example, TTsTasteStatus with number 3 gives
// 4610 + 10 × 2 = 4630.
std::vector<TDataBasis::TObjectRequest> TStatusObjekt::ObjectRequests() const
{
    return {{static_cast<std::int16_t>(GetDisplayOrder()), 1, 0}};
}

bool TStatusObjekt::CreateObjects()
{
    return RequestObjects(ObjectRequests(), false);
}

bool TStatusObjekt::DeleteObjects()
{
    return RequestObjects(Removing(ObjectRequests()), false);
}

void TStatusObjekt::AddRows(TDrawGridSE& grid)
{
    AddRowComboBoxYes(&grid, Sprlkextmodults::Text12278, tagStatusLesen, StatusLesen, 0, false);
}

bool TStatusObjekt::ChangeValue(int tag, int value)
{
    // Any nonzero value is stored as 1, so the flag only ever holds 0 or 1.
    return tag == tagStatusLesen && Change(StatusLesen, value != 0 ? 1 : 0);
}

TTsTasteStatus::TTsTasteStatus(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                               const std::string& name, std::int32_t number, std::int32_t handle)
    : TStatusObjekt(windowHandle, system, parent, name, number, handle, TasteStatusInfo)
{
}

TTsTasteStatus::~TTsTasteStatus() = default;

TTsWippeStatus::TTsWippeStatus(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                               const std::string& name, std::int32_t number, std::int32_t handle)
    : TStatusObjekt(windowHandle, system, parent, name, number, handle, WippeStatusInfo)
{
}

TTsWippeStatus::~TTsWippeStatus() = default;

bool TTsWippeStatus::ConvertDBDataAfterTemplateImport()
{
    tagWmUserDevice request = Requests.MakeRequest(UDM_CONVERT_WIPPEN_STATUS_OBJECT_GRP_ADDR_AFTER_TEMPLATE_IMPORT);
    return Requests.Send(request);
}

TDataBasis::TOwnFacts TStatusObjekt::GetOwnFacts() const
{
    return {ObjectRequests(), ChainOf(0)};
}
