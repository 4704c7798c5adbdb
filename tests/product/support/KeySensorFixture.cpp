/*
 * Implements the fixture's doubles and helpers. A tree window records node additions and deletions
 * together with the update depth at each. Keys, key operations and device hooks answer from
 * scripts held by the fixture, or pass on to the library and product code. The fixture makes a
 * project database in a temporary folder and writes the character-set and device-text files. It
 * then wires link, main window, hub and tree together and builds the device on the project's
 * device record. The query helpers scan the device's object map, and each SQL helper opens the
 * project file anew.
 */
#include "tests/product/support/KeySensorFixture.h"

#include "product/DatenTyp.h"
#include "projectdb/DemoProject.h"
#include "projectdb/ProductTemplate.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/EibHandle.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace keysensortest {

TTreeNode* TreeWindow::AddChildNode2Data(TDataBasis* parent, TDataBasis* object, bool makeVisible)
{
    // Each addition is stored with the bracket depth at that moment, so tests can tell whether
    // nodes were added inside BeginUpdate. The method returns no node, so callers get nullptr.
    Added.push_back({parent, object, makeVisible, Depth});
    return nullptr;
}

void TreeWindow::DeleteNode(TTreeNode* /*node*/, TDataBasis* object)
{
    // The callback is optional and runs before the object is appended to Deleted.
    if (OnDelete)
        OnDelete(object);
    Deleted.push_back(object);
}

void TreeWindow::BeginUpdate()
{
    // Depth falls again in EndUpdate, while Brackets only grows, counting every bracket opened.
    ++Depth;
    ++Brackets;
}

void TreeWindow::EndUpdate()
{
    // Depth is not clamped, so an unmatched EndUpdate takes it below zero.
    --Depth;
}

void TestSystem::SetFunctions(bool keys, bool regler, bool nebenstelle, bool szenen, bool uhr1, bool uhr2)
{
    // Each switch is stored in the inherited field as 1 or 0.
    TastsensorFunktion = keys ? 1 : 0;
    ReglerFunktion = regler ? 1 : 0;
    ReglernebenstellenFunktion = nebenstelle ? 1 : 0;
    SzenenFunktion = szenen ? 1 : 0;
    Schaltuhr1 = uhr1 ? 1 : 0;
    Schaltuhr2 = uhr2 ? 1 : 0;
}

bool ScriptedTaste::CheckFunktion(bool& changeNeeded, bool apply)
{
    // Every call is logged with key number and apply flag, scripted or not, so tests see the order
    // of checks across keys.
    calls_.push_back({GetTastenNummer(), apply});
    const auto script = scripts_.find(GetTastenNummer());
    // A key without a script falls back to the library's own check.
    if (script == scripts_.end())
        return TTsTaste::CheckFunktion(changeNeeded, apply);
    // A scripted key writes ChangeNeeded into the out parameter and returns Result, e.g. {true,
    // false} reports a needed change and a failed check.
    changeNeeded = script->second.ChangeNeeded;
    return script->second.Result;
}

template <class TRequest, class TOwn>
bool KeyDevice::Hook(int number, TRequest* request, std::uint8_t& recognised, TOwn own)
{
    // The hook number is noted before the lookup, so unscripted hooks appear in Asked too.
    Asked.push_back(number);
    const auto script = Scripts.find(number);
    // own calls the base class handler, so only unscripted hooks reach the real manager.
    if (script == Scripts.end())
        return own();
    // Only device requests have an Integer field to overwrite. For data transport requests this
    // branch is compiled out, and a null request is left alone.
    if constexpr (std::is_same_v<TRequest, tagWmUserDevice>) {
        if (request)
            request->Integer = script->second.Integer;
    }
    recognised = script->second.Recognised;
    return script->second.Take;
}

// Each expansion overrides one handler and routes it through Hook with its number. The lambda
// captures the arguments, so an unscripted hook calls the TDeviceInstanzTalvo version with them
// unchanged.
#define PASS_HOOK(number, name, Request)                                                                               \
    bool KeyDevice::name(platform::HWND window, std::add_pointer_t<Request> request, std::uint8_t& recognised)         \
    {                                                                                                                  \
        return Hook(number, request, recognised,                                                                       \
                    [&] { return TDeviceInstanzTalvo::name(window, request, recognised); });                           \
    }

// Numbers 0 to 5 and 10 to 15 follow the same order of functions, so hooks n and n + 10 belong to
// the same function.
PASS_HOOK(0, UserDeviceMessage_TastsensorFunktion, tagWmUserDevice)
PASS_HOOK(1, UserDeviceMessage_RaumtemperaturReglerFunktion, tagWmUserDevice)
PASS_HOOK(2, UserDeviceMessage_ReglernebenstellenFunktion, tagWmUserDevice)
PASS_HOOK(3, UserDeviceMessage_SzenenFunktion, tagWmUserDevice)
PASS_HOOK(4, UserDeviceMessage_Schaltuhr, tagWmUserDevice)
PASS_HOOK(5, UserDeviceMessage_IrFernbedienung, tagWmUserDevice)
PASS_HOOK(10, WmUserDatenTransport_TastsensorFunktion, tagRecDatenTransport)
PASS_HOOK(11, WmUserDatenTransport_RaumtemperaturReglerFunktion, tagRecDatenTransport)
PASS_HOOK(12, WmUserDatenTransport_ReglernebenstellenFunktion, tagRecDatenTransport)
PASS_HOOK(13, WmUserDatenTransport_SzenenFunktion, tagRecDatenTransport)
PASS_HOOK(14, WmUserDatenTransport_Schaltuhr, tagRecDatenTransport)
PASS_HOOK(15, WmUserDatenTransport_IrFernbedienung, tagRecDatenTransport)

#undef PASS_HOOK

std::unique_ptr<TTsBetaetigung> ScriptedKeyplan::CreateTsBetaetigung(platform::HWND window, std::int32_t system,
                                                                     std::int32_t parent, const std::string& name,
                                                                     std::int32_t keys, std::int32_t handle) const
{
    // Handle 0 marks a new operation: only then are pairs 1 to 5 given Modes[0] to Modes[4], while
    // a loaded operation keeps its own modes.
    auto operation = std::make_unique<ScriptedBetaetigung>(window, system, parent, name, keys, handle);
    if (handle == 0) {
        for (int p = 1; p <= 5; ++p)
            operation->SetMode(p, Modes[static_cast<std::size_t>(p - 1)]);
    }
    return operation;
}

std::unique_ptr<TTsTaste> ScriptedKeyplan::CreateTsTaste(platform::HWND window, std::int32_t system,
                                                         std::int32_t parent, const std::string& name,
                                                         std::int32_t number, std::int32_t handle) const
{
    // Every key holds references to the factory's Checks and Calls, so scripts set after creation
    // still apply and all keys log into one list; Calls is mutable because this method is const.
    return std::make_unique<ScriptedTaste>(window, system, parent, name, number, handle, Checks, Calls);
}

namespace {

// The demo project with the product's template, as etshost init makes it.
std::string MakeProject(const std::string& folder)
{
    // folder must end in a separator, since the file name is appended directly.
    const std::string path = folder + "demo.ets";
    // CreateFile hands the new database to the callback, which fills in the demo project and then
    // the product template with argument 1.
    host::TProjectDatabase::CreateFile(path, [&](host::TSqlDatabase& db) {
        host::FillDemoProject(db, folder);
        host::FillProductTemplate(db, 1);
    });
    return path;
}

} // namespace

KeySensorTest::KeySensorTest()
    : folder_(dir_.path().string() + "/"), path_(MakeProject(folder_)), dataModule_(folder_), link_(path_)
{
    // Both files are written to the names the data module gives before any device is created.
    platform::WriteFileAtomically(dataModule_.GetCharSetFileName(), testsupport::DeviceProject::CharSet());
    platform::WriteFileAtomically(dataModule_.GetDeviceTextFileName(), testsupport::DeviceProject::DeviceText());
    // The main window gets the link, the hub's handle and the tree as its only window. The hub
    // holds a reference to hubDevice_, which NewDevice points at each new device.
    main_.Link = &link_;
    main_.Handle = hub_.Handle();
    main_.Windows = {&tree_};
    // The project's record of KuecheDevice is read through the link into record_, which every
    // device is built on. A failed read is reported, but the fixture carries on.
    EXPECT_EQ(DAL_OK,
              link_.DalGetDeviceData(DAL_GET_BY_ID, KuecheDevice, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &record_));
    NewDevice();
}

KeySensorTest::~KeySensorTest()
{
    // The device is destroyed first and hubDevice_ cleared afterwards, so the hub, destroyed
    // later, is left with no pointer to the freed device.
    device_.reset();
    hubDevice_ = nullptr;
}

void KeySensorTest::NewDevice()
{
    // The old device goes before the new one is built, and clearing system_ makes SystemObject
    // fall back to the new device's own object.
    device_.reset();
    system_ = nullptr;
    TObjectFactories factories;
    // Only the keyplan factory is replaced, so keys and key operations are the scripted ones.
    factories.Keyplan = &keyplan_;
    device_ = std::make_unique<KeyDevice>(&main_, &record_, &tree_, factories);
    hubDevice_ = device_.get();
    // Each new device starts with an empty handle table.
    device_->NewHandleTable(std::list<int>{});
}

TestSystem& KeySensorTest::MakeSystem(int keys)
{
    // The system is made for KuecheDevice with the given key count and handed to the device by
    // release; a refused registration is reported by EXPECT_TRUE.
    auto system = std::make_unique<TestSystem>(Window(), KuecheDevice);
    system->SetAnzahlTasten(keys);
    system_ = system.get();
    EXPECT_TRUE(device_->SetPointer2List(system.release()));
    // Once registered, the system becomes the device's current object and is written into its
    // record, so the record holds the test's settings.
    device_->SetDevice(system_);
    system_->Write(*device_->GetDatenSatz(system_));
    return *system_;
}

TDataBasis* KeySensorTest::SystemObject() const
{
    return system_ ? static_cast<TDataBasis*>(system_) : device_->GetDevice();
}

std::uint8_t KeySensorTest::BuildFunction()
{
    return device_->CreateTastsensorFunktion(Window(), SystemObject(), true);
}

TDataBasis* KeySensorTest::First(int typ)
{
    // The search starts at SystemObject, so after NewDevice without MakeSystem it begins at the
    // device's own object.
    return device_->GetFirstFromDatenTyp(SystemObject(), static_cast<std::int16_t>(typ));
}

std::vector<TDataBasis*> KeySensorTest::Children(const TDataBasis* parent, int typ) const
{
    std::vector<TDataBasis*> children;
    // A null parent yields an empty list, so a null result from First can be passed in directly.
    if (!parent)
        return children;
    // The whole object map is scanned on every call, and results come in the map's key order.
    for (const auto& [handle, object] : device_->GetDataPointerMap()) {
        if (object->GetParentHandle() == parent->GetHandle() && object->GetTyp() == typ)
            children.push_back(object);
    }
    return children;
}

std::vector<std::string> KeySensorTest::PairLayout()
{
    std::vector<TDataBasis*> children;
    TDataBasis* operation = First(DT_TS_BETAETIGUNG);
    // Keys and rockers are gathered together and then sorted by position id, with the handle
    // breaking ties, so two children on one position keep a fixed order.
    for (const int typ : {DT_TS_TASTE, DT_TS_WIPPE})
        for (TDataBasis* child : Children(operation, typ))
            children.push_back(child);
    std::sort(children.begin(), children.end(), [](const TDataBasis* a, const TDataBasis* b) {
        return std::tuple(a->GetPosId(), a->GetHandle()) < std::tuple(b->GetPosId(), b->GetHandle());
    });
    std::vector<std::string> layout;
    for (const TDataBasis* child : children) {
        // Each entry is name@position followed by +name for each rocker-status child, e.g. a child
        // W at position 2 with status S gives "W@2+S".
        std::string entry = child->GetName(false) + "@" + std::to_string(child->GetPosId());
        for (const TDataBasis* status : Children(child, DT_TS_WIPPE_STATUS))
            entry += "+" + status->GetName(false);
        layout.push_back(entry);
    }
    return layout;
}

std::vector<TEtsObjekt*> KeySensorTest::EtsObjects(const TDataBasis* parent) const
{
    std::vector<TEtsObjekt*> objects;
    // The dynamic_cast keeps only objects of this type that really are TEtsObjekt.
    for (TDataBasis* object : Children(parent, DT_ETS_OBJEKT))
        if (auto* etsObject = dynamic_cast<TEtsObjekt*>(object))
            objects.push_back(etsObject);
    // stable_sort keeps the map order among objects with equal display order.
    std::stable_sort(objects.begin(), objects.end(), [](const TEtsObjekt* a, const TEtsObjekt* b) {
        return a->GetDisplayOrder() < b->GetDisplayOrder();
    });
    return objects;
}

TTsTaste* KeySensorTest::Key(int number)
{
    // Only direct children of the first key operation are searched; without an operation the loop
    // is empty and the result is nullptr.
    for (TDataBasis* child : Children(First(DT_TS_BETAETIGUNG), DT_TS_TASTE))
        if (auto* key = dynamic_cast<TTsTaste*>(child); key && key->GetTastenNummer() == number)
            return key;
    return nullptr;
}

TTsWippe* KeySensorTest::Rocker(int number)
{
    for (TDataBasis* child : Children(First(DT_TS_BETAETIGUNG), DT_TS_WIPPE))
        if (auto* rocker = dynamic_cast<TTsWippe*>(child); rocker && rocker->GetWippenNummer() == number)
            return rocker;
    return nullptr;
}

std::uint8_t KeySensorTest::Send(TDataBasis* sender, std::uint8_t code, std::int32_t integer, std::uint8_t byte,
                                 void* result, tagWmUserDevice* out)
{
    tagWmUserDevice request;
    // A request without a sender carries handle 0.
    request.Handle = sender ? sender->GetHandle() : 0;
    request.Code = code;
    request.Sender = sender;
    request.Integer = integer;
    request.Byte = byte;
    request.Result = result;
    // The window's answer is cut to a byte.
    const auto answer = static_cast<std::uint8_t>(
        platform::SendMessage(Window(), WM_USER_USERDEVICEMESSAGE, 0, reinterpret_cast<platform::LPARAM>(&request)));
    // The handler may change Result and Integer in the request; they are copied back only when out
    // is given.
    if (out) {
        out->Result = request.Result;
        out->Integer = request.Integer;
    }
    return answer;
}

std::int32_t KeySensorTest::SubGroup(int main, int middle, int sub)
{
    // Group addresses are fetched and loaded on the first call only.
    if (!device_->GrpAdrLoaded) {
        device_->GetGrpAdrFromServer();
        device_->LoadGrpAdr();
    }
    // The id comes from joining sub, middle and main group by their numbers; when no row matches,
    // Query's -99 comes back through the cast.
    return static_cast<std::int32_t>(
        Query("SELECT s.id FROM sub_group s JOIN middle_group mi ON mi.id = s.middle_group_id JOIN main_group mg ON "
              "mg.id = mi.main_group_id WHERE mg.number = "
              + std::to_string(main) + " AND mi.number = " + std::to_string(middle)
              + " AND s.number = " + std::to_string(sub)));
}

void KeySensorTest::Link(TDataBasis* object, std::int32_t subGroupId)
{
    ASSERT_NE(object, nullptr);
    // In this void helper a failed ASSERT returns from the helper only, and the calling test goes
    // on.
    ASSERT_TRUE(device_->LinkToSubGroup(subGroupId, object->GetHandle(), true));
}

std::int64_t KeySensorTest::ParameterValue(int displayOrder)
{
    return Query("SELECT dp.value FROM device_parameter dp JOIN parameter p ON p.id = dp.parameter_id WHERE "
                 "dp.device_id = "
                 + std::to_string(KuecheDevice) + " AND p.display_order = " + std::to_string(displayOrder));
}

std::int64_t KeySensorTest::ProjectLinks(std::int32_t deviceObjectId, std::int32_t subGroupId)
{
    std::string sql = "SELECT COUNT(*) FROM sub_to_object WHERE device_object_id = " + std::to_string(deviceObjectId);
    // A sub-group id of 0 counts the links to any group.
    if (subGroupId != 0)
        sql += " AND sub_group_id = " + std::to_string(subGroupId);
    return Query(sql);
}

void KeySensorTest::Execute(const std::string& sql)
{
    // Each call opens and closes its own connection to the project file.
    host::TProjectDatabase project(path_);
    project.Sql().Execute(sql);
}

std::int64_t KeySensorTest::Query(const std::string& sql)
{
    host::TProjectDatabase project(path_);
    host::TSqlStatement query(project.Sql(), sql);
    // -99 is answered when the query yields no row.
    return query.Step() ? query.Int64(0) : -99;
}

} // namespace keysensortest
