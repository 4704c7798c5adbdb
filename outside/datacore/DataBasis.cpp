/*
 * Implements the common part of every data object. The main window is the only link to the device:
 * the handle table, the records and the requests for communication objects are all fetched or sent
 * as window messages to WindowHandle. Write and InitFromDB carry the common record fields, with
 * the position id kept in Param1. The global-parameter map is created on the first insertion and
 * holds the "Ändern" marks that WriteParameter checks before it writes a value. Every grid row
 * built here passes through AddValueRow, except the group title, and in global-parameter mode
 * AddValueRow adds a mark column.
 */
#include "outside/datacore/DataBasis.h"

#include "texts/Sprdatacore.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/datacore/RequestRecords.h"
#include "outside/tablebox/ComboBox.h"
#include "outside/tablebox/DrawGridSE.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// The window's reply to WM_USER_GETEIBHANDLE is read as a pointer, so a reply of 0 gives null and
// callers must check it.
TEibHandle* HandleTable(platform::HWND window)
{
    return reinterpret_cast<TEibHandle*>(platform::SendMessage(window, WM_USER_GETEIBHANDLE, 0, 0));
}

} // namespace

TDataBasis::TDataBasis(platform::HWND windowHandle, std::int32_t system, std::int32_t parent, const std::string& name,
                       std::int32_t handle)
    : Handle(handle), Parent(parent), System(system), Name(name), WindowHandle(windowHandle)
{
    // A handle of 0 means "take a new one". GetNewHandle throws E_Basis when no handle is free,
    // and that exception leaves the constructor, so no object is made.
    if (Handle == 0) {
        TEibHandle* table = HandleTable(WindowHandle);
        if (!table)
            throw E_Basis(1, "No handle table for a new data object.", Name, __FILE__, __LINE__, "E_Basis");
        Handle = table->GetNewHandle();
    }
}

TDataBasis::~TDataBasis() = default;

std::string TDataBasis::GetName(bool /*qualified*/) const
{
    return Name;
}

void TDataBasis::KonvertHandle(TEibHandle* /*table*/) {}

void TDataBasis::Write(TDatenStruktur& record)
{
    record.Handle = Handle;
    record.Name = Name;
    // GetTyp is narrowed to 16 bits, the width of the record's Typ that Einfuegen and Paste
    // compare against.
    record.Typ = static_cast<std::int16_t>(GetTyp());
    record.Parent = Parent;
    record.System = System;
    // Param1 carries the position id; InitFromDB reads it back from the same field.
    record.Param1 = PosId;
}

void TDataBasis::SetPosId(int posId)
{
    PosId = posId;
}

void TDataBasis::SetPosId(TDataBasis* other)
{
    if (other)
        PosId = other->GetPosId();
}

TDataBasis* TDataBasis::GetPointerFromHandle(int handle)
{
    return handle == Handle ? this : nullptr;
}

void TDataBasis::DeleteDBEntry() {}

void TDataBasis::DeleteDS() {}

void TDataBasis::InitFromDB(const TDatenStruktur& record)
{
    // Only Name and the position id are taken over; Handle, Parent and System keep the values from
    // construction.
    Name = record.Name;
    PosId = record.Param1;
}

bool TDataBasis::Einfuegen(TRecordMap& records)
{
    // An empty map gives false.
    for (const auto& [key, record] : records) {
        if (record.Typ == GetTyp())
            return true;
    }
    return false;
}

void TDataBasis::SorvImport(TRecordMap& /*records*/, bool /*withGroupAddresses*/) {}

bool TDataBasis::ModifyObject(int variant, int objectNumber, int position, bool ask)
{
    tagRecDatenTransport request;
    request.Handle = Handle;
    request.Code = UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER;
    request.Sender = this;
    // Only the low 16 bits of objectNumber reach the device.
    request.DisplayOrder = static_cast<std::uint16_t>(objectNumber);
    request.Value = variant;
    request.PositionBase = position;
    request.Ask = ask ? 1 : 0;
    const platform::LRESULT result =
        platform::SendMessage(WindowHandle, WM_USER_DATENTRANSPORT, 0, reinterpret_cast<platform::LPARAM>(&request));
    // Only the low byte of the reply counts: for example, a reply of 0x100 gives false.
    return static_cast<std::uint8_t>(result) != 0;
}

bool TDataBasis::Paste(TRecordTable* table, std::string& /*message*/)
{
    if (!table)
        return false;
    // FilterFeldName gives a separate table, which this method owns and deletes; a null result
    // counts as "not found".
    TRecordTable* own = table->FilterFeldName("Typ", static_cast<std::int16_t>(GetTyp()));
    if (!own)
        return false;
    const bool found = own->Count() > 0;
    delete own; // a child table of the pasted one
    return found;
}

void TDataBasis::Reset(std::string& /*message*/) {}

void TDataBasis::Import(TRecordTable* /*table*/, bool /*first*/, bool /*second*/, std::string& /*message*/,
                        int /*value*/)
{
}

void TDataBasis::SetGlobalParameterValue(int tag, tagEnumGlobalParameterValue value)
{
    TGlobalParameter* parameter = FindGlobalParameter(tag);
    if (!parameter)
        return;
    parameter->Value = value;
    // The new mark is passed on to the parameter's direct dependents as well.
    SetGlobalParameterDependenciesToValue(tag, value);
}

void TDataBasis::SetGlobalParameterValue(int tag, TComboBox* comboBox)
{
    // An ItemIndex below 0 means nothing is selected and leaves the mark as it is.
    if (!comboBox || comboBox->ItemIndex < 0)
        return;
    // Index 0 gives gpvNichtAendern and any other index gives gpvAendern, matching the choice
    // order that AddValueRow puts in column 2.
    SetGlobalParameterValue(tag, comboBox->ItemIndex == 0 ? gpvNichtAendern : gpvAendern);
}

bool TDataBasis::ChangeGlobalParameter() const
{
    if (!globalParameters_)
        return false;
    for (const auto& [tag, parameter] : *globalParameters_) {
        if (parameter->Value == gpvAendern)
            return true;
    }
    return false;
}

TDatenStruktur* TDataBasis::GetNewNebenDatensatz(TDatenStruktur* previous)
{
    if (!previous)
        return nullptr;
    TEibHandle* table = HandleTable(WindowHandle);
    if (!table)
        return nullptr;
    std::int32_t handle = 0;
    try {
        handle = table->GetNewHandle();
    } catch (const E_Basis&) {
        return nullptr; // none left: the table has told its owner
    }
    // The device is asked for the record under the new handle. previous is linked only after a
    // record arrives, so a null reply leaves the existing chain untouched.
    auto* record = reinterpret_cast<TDatenStruktur*>(
        platform::SendMessage(WindowHandle, WM_USER_GETDATENSATZ, MakeSystemParentParam(System, Handle), handle));
    if (!record)
        return nullptr;
    record->Handle = handle;
    record->Parent = Handle;
    record->System = System;
    record->Typ = 0; // no loader takes an additional record for a data object
    record->Next = 0;
    previous->Next = handle;
    return record;
}

TDatenStruktur* TDataBasis::GetDatensatz(std::int32_t system, std::int32_t handle)
{
    // Only a handle that the device knows can have a record; the look-up finds it in the System
    // asked for and never creates one.
    const TEibHandle* table = HandleTable(WindowHandle);
    // Handles of 0 or below are turned away before any message is sent. Handles outside the
    // bitset's range are checked through the table's sorted list.
    if (!table || handle <= 0 || !table->IsInUse(handle))
        return nullptr;
    return reinterpret_cast<TDatenStruktur*>(
        platform::SendMessage(WindowHandle, WM_USER_FINDDATENSATZ, static_cast<platform::WPARAM>(system), handle));
}

int TDataBasis::MakeDoubleToInt(double value, int decimals)
{
    // Rounds half away from zero: MakeDoubleToInt(2.5, 0) gives 3 and MakeDoubleToInt(-2.5, 0)
    // gives -3; MakeDoubleToInt(21.46, 1) gives lround(214.6), which is 215.
    return static_cast<int>(std::lround(value * std::pow(10.0, decimals)));
}

double TDataBasis::MakeIntToDouble(int value, int decimals)
{
    // The reverse of MakeDoubleToInt, without rounding: MakeIntToDouble(215, 1) gives 21.5.
    return value / std::pow(10.0, decimals);
}

void TDataBasis::ClearGlobalParameterMap()
{
    // Destroys the map together with every parameter it owns. Lookups then give null until an
    // insertion creates a new map.
    globalParameters_.reset();
}

void TDataBasis::InsertGlobalParameterDataIntoMap(int tag, std::unique_ptr<TGlobalParameter> parameter)
{
    // A null parameter is ignored. A tag that is already present has its old parameter replaced
    // and destroyed.
    if (!parameter)
        return;
    if (!globalParameters_)
        globalParameters_ = std::make_unique<TGlobalParameterMap>();
    (*globalParameters_)[tag] = std::move(parameter);
}

TGlobalParameter* TDataBasis::FindGlobalParameter(int tag) const
{
    if (!globalParameters_)
        return nullptr;
    const auto it = globalParameters_->find(tag);
    return it == globalParameters_->end() ? nullptr : it->second.get();
}

const TGlobalParameter* TDataBasis::GetGlobalParameter(int tag) const
{
    return FindGlobalParameter(tag);
}

bool TDataBasis::ChangeParameter(int tag) const
{
    if (!globalParameters_)
        return false;
    // A marked parameter also covers the tags it lists as dependents. For example, if tag 5 is
    // marked and lists tag 7, then ChangeParameter(7) is true even when 7 has no entry of its own.
    for (const auto& [ownTag, parameter] : *globalParameters_) {
        if (parameter->Value != gpvAendern)
            continue;
        if (ownTag == tag || parameter->HasDependentCellTag(tag))
            return true;
    }
    return false;
}

void TDataBasis::SetGlobalParameterDependenciesToValue(int tag, tagEnumGlobalParameterValue value)
{
    const TGlobalParameter* parameter = FindGlobalParameter(tag);
    if (!parameter)
        return;
    // Only direct dependents change, not dependents of dependents. A self-reference is skipped,
    // and a dependent tag with no entry is ignored.
    for (const int dependent : parameter->DependentCellTags) {
        if (dependent == tag)
            continue;
        if (TGlobalParameter* other = FindGlobalParameter(dependent))
            other->Value = value;
    }
}

void TDataBasis::WriteParameter(std::int32_t& field, std::int32_t value, int tag) const
{
    // Unmarked fields keep their current value, so a global-parameter copy overwrites only what
    // was marked "Ändern".
    if (ChangeParameter(tag))
        field = value;
}

void TDataBasis::WriteParameter(bool& field, bool value, int tag) const
{
    if (ChangeParameter(tag))
        field = value;
}

void TDataBasis::AddRowCaption(TDrawGridSE* grid, int tag, const std::string& caption, const std::string& text,
                               TCell::TEnumGroupTitleState state, bool flag)
{
    if (!grid)
        return;
    // The row gets exactly two cells and no mark column, even in global-parameter mode.
    const int row = grid->AddRow();
    TCell title;
    title.Kind = TCell::ckGroupTitle;
    title.Text = caption;
    title.Tag = tag;
    title.HelpNumber = GetQuickHelpIndexOffset() + tag;
    title.GroupTitleState = state;
    title.Flag = flag;
    grid->SetCell(0, row, title);
    // The text cell copies the title's tag, help number and flag. Its state is set to gtsNone so
    // that only column 0 toggles open and closed.
    TCell rest = title;
    rest.Kind = TCell::ckText;
    rest.Text = text;
    rest.GroupTitleState = TCell::gtsNone;
    grid->SetCell(1, row, rest);
}

void TDataBasis::AddValueRow(TDrawGridSE* grid, const std::string& caption, TCell value)
{
    // There is no null check here; every caller checks the grid before calling.
    const int row = grid->AddRow();
    value.HelpNumber = GetQuickHelpIndexOffset() + value.Tag;
    value.ReadOnly = false;
    // The shown text is derived from Value, so callers set only Value.
    value.Text = value.FormatValue(value.Value);

    TCell label;
    label.Text = caption;
    label.Tag = value.Tag;
    label.HelpNumber = value.HelpNumber;
    label.Flag = value.Flag;
    grid->SetCell(0, row, label);
    grid->SetCell(1, row, value);

    // Column 2 appears only in global-parameter mode and only for tags declared in the map.
    if (!GlobalParameterMode)
        return;
    const TGlobalParameter* parameter = GetGlobalParameter(value.Tag);
    if (!parameter)
        return;
    TCell mark;
    mark.Kind = TCell::ckComboBox;
    mark.ReadOnly = false;
    mark.Tag = value.Tag;
    mark.HelpNumber = value.HelpNumber;
    // Index 0 must stay "Nicht ändern" and index 1 "Ändern"; the TComboBox overload of
    // SetGlobalParameterValue depends on that order.
    mark.Choices = {{Sprdatacore::Text211, gpvNichtAendern}, {Sprdatacore::Text212, gpvAendern}};
    mark.Value = parameter->Value;
    mark.Text = mark.FormatValue(mark.Value);
    grid->SetCell(2, row, mark);
}

void TDataBasis::AddRowComboBox(TDrawGridSE* grid, const std::string& caption, int tag,
                                const std::vector<TComboWert>& items, int value, int style, bool flag)
{
    if (!grid)
        return;
    TCell cell;
    cell.Kind = TCell::ckComboBox;
    cell.Tag = tag;
    cell.Choices = items;
    cell.Value = value;
    cell.Style = style;
    cell.Flag = flag;
    AddValueRow(grid, caption, cell);
}

void TDataBasis::AddTwoItemRow(TDrawGridSE* grid, const std::string& caption, int tag, int value, int style, bool flag,
                               const std::string& captionNo, const std::string& captionYes)
{
    // Any value other than 0 selects the second item: for example, a value of 5 shows captionYes.
    AddRowComboBox(grid, caption, tag, {{captionNo, 0}, {captionYes, 1}}, value != 0 ? 1 : 0, style, flag);
}

void TDataBasis::AddRowComboBoxYes(TDrawGridSE* grid, const std::string& caption, int tag, int value, int style,
                                   bool flag)
{
    AddTwoItemRow(grid, caption, tag, value, style, flag, Sprdatacore::Text200, Sprdatacore::Text201);
}

void TDataBasis::AddRowComboBoxYesList(TDrawGridSE* grid, const std::string& caption, int tag, int value, int style,
                                       bool flag)
{
    // Builds the same row as AddRowComboBoxYes, with the same two texts.
    AddTwoItemRow(grid, caption, tag, value, style, flag, Sprdatacore::Text200, Sprdatacore::Text201);
}

void TDataBasis::AddRowComboBoxOnList(TDrawGridSE* grid, const std::string& caption, int tag, int value, int style,
                                      bool flag)
{
    AddTwoItemRow(grid, caption, tag, value, style, flag, Sprdatacore::Text202, Sprdatacore::Text203);
}

void TDataBasis::AddRowSpinEdit(TDrawGridSE* grid, const std::string& caption, int tag, int maximum, int minimum,
                                int step, int value, int style, bool flag)
{
    if (!grid)
        return;
    TCell cell;
    cell.Kind = TCell::ckSpinEdit;
    cell.Tag = tag;
    cell.MaxValue = maximum;
    cell.MinValue = minimum;
    cell.Step = step;
    cell.Value = value;
    cell.Style = style;
    cell.Flag = flag;
    AddValueRow(grid, caption, cell);
}

void TDataBasis::AddRowSpinEditComma(TDrawGridSE* grid, const std::string& caption, int tag, double maximum,
                                     double minimum, int step, double value, int decimals, int style, bool flag)
{
    if (!grid)
        return;
    TCell cell;
    cell.Kind = TCell::ckSpinEditComma;
    cell.Tag = tag;
    cell.MaxValue = maximum;
    cell.MinValue = minimum;
    cell.Step = step;
    cell.Value = value;
    cell.Decimals = decimals;
    cell.Style = style;
    cell.Flag = flag;
    AddValueRow(grid, caption, cell);
}

bool TDataBasis::ChangeGroupTitleState(TCell::TEnumGroupTitleState& state)
{
    switch (state) {
    case TCell::gtsClosed:
        state = TCell::gtsOpen;
        return true;
    case TCell::gtsOpen:
        state = TCell::gtsClosed;
        return true;
    // Any other state is returned unchanged, with false.
    default:
        return false;
    }
}

TDataBasis::TChainLayout TDataBasis::ChainOf(int additional, std::string_view holds) const
{
    // The own type comes first, followed by one 0 for each additional record. ChainOf(2) gives
    // {GetTyp(), 0, 0}, and a negative count is treated as 0.
    TChainLayout layout{{static_cast<std::int16_t>(GetTyp())}, false, holds};
    layout.Types.resize(1 + static_cast<std::size_t>(std::max(additional, 0)), 0);
    return layout;
}

std::vector<TDataBasis::TObjectRequest> TDataBasis::ObjectsMadeBy(const std::vector<TObjectRequest>& requests)
{
    std::vector<TObjectRequest> made;
    // Keeps the original order and drops only requests whose value is 0.
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(made),
                 [](const TObjectRequest& request) { return request.Value != 0; });
    return made;
}

std::vector<TDataBasis::TObjectRequest> TDataBasis::Removing(std::vector<TObjectRequest> requests)
{
    // The parameter is a copy, so the caller's vector is left unchanged.
    for (TObjectRequest& request : requests)
        request.Value = 0;
    return requests;
}

bool TDataBasis::RequestObjects(const std::vector<TObjectRequest>& requests, bool ask)
{
    // all_of stops at the first refusal: later requests are never sent, and earlier ones stay
    // applied. An empty list gives true.
    return std::all_of(requests.begin(), requests.end(), [this, ask](const TObjectRequest& request) {
        return ModifyObject(request.Value, request.DisplayOrder, request.PositionBase, ask);
    });
}
