/*
 * Implements the mechanics that every data object of this library shares, each keyed by the class
 * constants held in info_. Requests to the device and data transports are built as request records
 * that carry the object's Handle, a code and the object itself as Sender, and they go out through
 * the main window link. Value changes end in FinishChange, which stores the record first and then
 * posts the view updates in the class's post order. The grid event handlers here only write a
 * trace entry.
 */
#include "climalib/ClimaDataObject.h"

#include "texts/Sprdatacore.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/LkSpinEdit.h"
#include "platform/TraceLog.h"

#include <algorithm>
#include <memory>
#include <new>

TClimaDataObject::TClimaDataObject(platform::HWND windowHandle, std::int32_t system, std::int32_t parent,
                                   const std::string& name, std::int32_t handle, const TClassInfo& info)
    : TDataBasis(windowHandle, system, parent, name, handle),
      QuickHelpIndexOffset(info.QuickHelpIndexOffset),
      info_(info),
      mainWindow_(windowHandle)
{
}

TClimaDataObject::~TClimaDataObject()
{
    // The entry reads like "TReglerFunktion::~TReglerFunktion", because QualifiedName puts the
    // class name before the operation as well.
    LOG_FKT_START(QualifiedName(std::string("~") + info_.Name));
}

void TClimaDataObject::GridEditChange(TObject* /*sender*/, TCell& /*cell*/, int /*column*/, int /*row*/)
{
    LOG_FKT_START(QualifiedName("GridEditChange"));
}

void TClimaDataObject::GridSpinEditChange(TObject* /*sender*/, TCell& /*cell*/, int /*column*/, int /*row*/)
{
    LOG_FKT_START(QualifiedName("GridSpinEditChange"));
}

void TClimaDataObject::GridSpinEditOverflow(TDrawGridSE* /*grid*/, TObject* /*sender*/, TCell& /*cell*/, int /*column*/,
                                            int /*row*/, double /*value*/)
{
    LOG_FKT_START(QualifiedName("GridSpinEditOverflow"));
}

void TClimaDataObject::GridSpinEditUnderflow(TDrawGridSE* /*grid*/, TObject* /*sender*/, TCell& /*cell*/,
                                             int /*column*/, int /*row*/, double /*value*/)
{
    LOG_FKT_START(QualifiedName("GridSpinEditUnderflow"));
}

void TClimaDataObject::GridExit(TDrawGridSE* /*grid*/, TObject* /*sender*/, TCell& /*cell*/, int /*column*/,
                                int /*row*/)
{
    LOG_FKT_START(QualifiedName("GridExit"));
}

void TClimaDataObject::GridEllipseClick(TObject* /*sender*/, TCell& /*cell*/, int /*column*/, int /*row*/)
{
    LOG_FKT_START(QualifiedName("GridEllipseClick"));
}

std::string TClimaDataObject::QualifiedName(std::string_view operation) const
{
    // With info_.Name "TReglerFunktion" and operation "AllowDrop", this builds
    // "TReglerFunktion::AllowDrop".
    std::string name(info_.Name);
    name += "::";
    name += operation;
    return name;
}

bool TClimaDataObject::AllowChild(int /*typ*/) const
{
    LOG_FKT_START(QualifiedName("AllowChild"));
    return false;
}

bool TClimaDataObject::AllowDrop(TDataBasis* /*source*/) const
{
    LOG_FKT_START(QualifiedName("AllowDrop"));
    return false;
}

void TClimaDataObject::Drop(TDataBasis* /*source*/)
{
    LOG_FKT_START(QualifiedName("Drop"));
}

std::string TClimaDataObject::GetName(bool /*qualified*/) const
{
    LOG_FKT_START(QualifiedName("GetName"));
    // The argument is dropped, so the base part is always asked for the unqualified name.
    return TDataBasis::GetName(false);
}

bool TClimaDataObject::DatenAbgleich(bool first, bool second)
{
    LOG_FKT_START(QualifiedName("DatenAbgleich"));
    // When the base alignment fails, no request is sent and the name stays as it was.
    if (!TDataBasis::DatenAbgleich(first, second))
        return false;
    std::string defaultName;
    tagRecDatenTransport request;
    request.Handle = Handle;
    request.Code = UDT_GET_DEFAULT_NAME;
    request.Sender = this;
    request.Payload = &defaultName;
    // The payload points at the local string, and SetName takes whatever the transport left in it.
    // A failed transport returns false and leaves the name untouched.
    if (!mainWindow_.DatenTransport(request))
        return false;
    SetName(defaultName);
    return true;
}

bool TClimaDataObject::Einfuegen(TRecordMap& records)
{
    LOG_FKT_START(QualifiedName("Einfuegen"));
    // An empty map, or one with no record of this class's Typ, answers false without ever calling
    // the base part.
    const bool hasOwnType =
        std::any_of(records.begin(), records.end(), [this](const auto& entry) { return entry.second.Typ == GetTyp(); });
    return hasOwnType && TDataBasis::Einfuegen(records);
}

bool TClimaDataObject::GetAccessMode() const
{
    LOG_FKT_START(QualifiedName("GetAccessMode"));
    return mainWindow_.GetAccessMode();
}

bool TClimaDataObject::BeginInfoWindow(TDrawGridSE* grid) const
{
    if (!grid)
        return false;
    grid->ClearCellEvents();
    grid->SetColCount(GlobalParameterMode ? 3 : 2);
    return true;
}

void TClimaDataObject::EndInfoWindow(int column, int row) const
{
    // Either index being 0 or more is enough: (-1, 5) posts, while (-1, -1) posts nothing.
    if (column >= 0 || row >= 0)
        mainWindow_.PostSetActiveCell(column, row);
}

bool TClimaDataObject::IsGroupOpen(TCell::TEnumGroupTitleState state) const
{
    return state == TCell::gtsOpen || state == TCell::gtsAlwaysOpen || AllGroupsOpenMode;
}

void TClimaDataObject::ToggleGroupTitle(std::uint8_t& toggle, TCell::TEnumGroupTitleState* state, int column,
                                        int row) const
{
    // With the toggle at 0 the call acts and sets the toggle to 1. The next call only sets it back
    // to 0, so only every other call can switch the state. A view update is posted only when
    // ChangeGroupTitleState reports a change.
    if (toggle == 0 && state && ChangeGroupTitleState(*state))
        mainWindow_.PostUpdateAllViews(column, row);
    toggle = toggle == 0 ? 1 : 0;
}

bool TClimaDataObject::ReadComboValue(TObject* sender, int& value)
{
    // A null sender, or a sender that is not a combo box, makes the cast null, and the answer is
    // false.
    const auto* combo = dynamic_cast<const TDrawGridSEComboBox*>(sender);
    return combo && combo->ItemValue(value);
}

bool TClimaDataObject::ReadSpinValue(TObject* sender, std::int16_t& value)
{
    // The class name is checked first, so the static_cast below is reached only for a TLkSpinEdit.
    if (!sender || !sender->ClassNameIs("TLkSpinEdit"))
        return false;
    value = static_cast<const TLkSpinEdit*>(sender)->GetIntValue();
    return true;
}

bool TClimaDataObject::ReadSpinDouble(TObject* sender, double& value)
{
    if (!sender || !sender->ClassNameIs("TLkSpinEdit"))
        return false;
    value = static_cast<const TLkSpinEdit*>(sender)->Value;
    return true;
}

void TClimaDataObject::FinishChange(const TChangeMarks& marks, int column, int row)
{
    if (marks.Store) {
        StoreRecord();
        mainWindow_.SendSetModified();
    }
    // Each post runs only when its mark is set. StoreObjects with the default order posts the
    // alignment first and then the update of all views.
    for (const TPost post : info_.PostOrder) {
        switch (post) {
        case TPost::ObjectsChanged:
            if (marks.ObjectsChanged)
                mainWindow_.PostAbgleichFormVerw(column, row);
            break;
        case TPost::UpdateAllViews:
            if (marks.UpdateAllViews)
                mainWindow_.PostUpdateAllViews(column, row);
            break;
        case TPost::UpdateOtherViews:
            if (marks.UpdateOtherViews)
                mainWindow_.PostUpdateOtherViews();
            break;
        }
    }
}

bool TClimaDataObject::StoreRecord()
{
    // The record is looked up by System, Parent and Handle. When there is none, nothing is
    // written.
    TDatenStruktur* record = mainWindow_.GetDatenSatz(System, Parent, Handle);
    if (!record)
        return false;
    Write(*record);
    return true;
}

bool TClimaDataObject::CallDevice(TEnumUserDeviceMessage code, std::uint8_t byte, std::int32_t integer,
                                  std::int32_t* answer, void* result)
{
    tagWmUserDevice request;
    request.Handle = Handle;
    request.Code = code;
    request.Sender = this;
    request.Text.clear();
    request.Result = result;
    request.Integer = integer;
    request.Byte = byte;
    // Integer travels both ways. The answer is copied out even when the request reports failure.
    const bool done = mainWindow_.UserDeviceMessage(request);
    if (answer)
        *answer = request.Integer;
    return done;
}

bool TClimaDataObject::CheckIfDeleteObjectsAllowed(const std::list<int>& objectNumbers)
{
    // The list is copied because the payload takes a non-const pointer.
    std::list<int> going = objectNumbers;
    tagRecDatenTransport request;
    request.Handle = Handle;
    request.Code = UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED;
    request.Sender = this;
    request.Payload = &going;
    return mainWindow_.DatenTransport(request);
}

bool TClimaDataObject::ModifyObjects(const std::vector<TObjectSetting>& objects, int positionBase, bool ask,
                                     TAskMode mode)
{
    bool passOnAsk = ask;
    // With PassOn, the ask flag goes on to each ModifyObject call. Any other mode asks once here
    // and passes false on, so nothing is asked twice.
    if (mode != TAskMode::PassOn) {
        passOnAsk = false;
        if (ask) {
            std::list<int> concerned;
            for (const TObjectSetting& object : objects) {
                // Objects {5 → 0, 6 → 2} ask about {5} under AskWhenRemoving and about {5, 6}
                // under AskAlways. When the list is empty, nothing is asked.
                if (mode == TAskMode::AskAlways || object.Value == 0)
                    concerned.push_back(object.ObjectNumber);
            }
            if (!concerned.empty() && !CheckIfDeleteObjectsAllowed(concerned))
                return false;
        }
    }
    for (const TObjectSetting& object : objects) {
        // The loop stops at the first failure. Objects set before it keep their new values.
        if (!ModifyObject(object.Value, object.ObjectNumber, positionBase, passOnAsk))
            return false;
    }
    return true;
}

TDataBasis* TClimaDataObject::GetParentObject() const
{
    return mainWindow_.GetDataPointer(GetParentHandle());
}

TDatenStruktur TClimaDataObject::TakePasteRecord(TRecordTable* table, std::string& message, bool& answer)
{
    const std::string prefix = GetName(true) + ":\n";
    // A null table takes the same path as an empty filter result and throws with text 208.
    TRecordTable* own = table ? table->FilterFeldName("Typ", static_cast<std::int16_t>(GetTyp())) : nullptr;
    if (!own)
        throw E_DataBasis(3, prefix + Sprdatacore::Text208, ObjectText, __FILE__, __LINE__);
    // The filtered table belongs to the pasted one; free it before anything is thrown or returned.
    std::unique_ptr<TRecordTable> ownTable(own);
    const TDatenStruktur* first = ownTable->Count() > 0 ? ownTable->First() : nullptr;
    if (!first)
        throw E_DataBasis(3, prefix + Sprdatacore::Text209, ObjectText, __FILE__, __LINE__);
    // The record is copied because first points into the filtered table, which is freed on the
    // next line, before the base paste runs.
    const TDatenStruktur copied = *first;
    ownTable.reset();
    answer = TDataBasis::Paste(table, message);
    return copied;
}

bool TClimaDataObject::DeclareGlobalParameter(int tag, std::initializer_list<int> dependentTags)
{
    try {
        auto parameter = std::make_unique<TGlobalParameter>();
        parameter->Flag = 1;
        parameter->Tag = tag;
        for (const int dependent : dependentTags)
            parameter->AddDependentCellTag(dependent);
        // The map takes ownership. A bad_alloc from the allocation, the dependent tags or the
        // insert answers false.
        InsertGlobalParameterDataIntoMap(tag, std::move(parameter));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
