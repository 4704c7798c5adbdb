// The project's group addresses as a tree of nodes: main groups with the device's data, middle
// and sub groups on first need; new addresses, address texts and the proposal of a free one.

#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "device/DataModuleServices.h"
#include "device/GrpAdrGroupNode.h"
#include "device/SharedTextConstants.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "outside/addrlink/SorvGrpAdrMiddle.h"
#include "outside/hostlink/Ets2Cdi.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace {

// The status-bar panel of the loading text.
constexpr int StatusPanelGrpAdr = 3;

} // namespace

// Reads the main groups from the host and then builds their nodes from what was read. LoadGrpAdr
// dereferences EtsGruppenAdressen straight after calling this, so this call must leave it set.
void TDeviceInstanz::GetGrpAdrFromServer()
{
    LOG_FKT_START("TDeviceInstanz::GetGrpAdrFromServer");
    mainNodes_.ReadFromServer();
    mainNodes_.Make();
}

// Builds the tree in two stages. The main groups are read only while EtsGruppenAdressen is empty.
// The middle and sub groups load only while GrpAdrLoaded is false. The returned pointer stays
// owned by the device.
TEtsGruppenAdressen* TDeviceInstanz::LoadGrpAdr()
{
    LOG_FKT_START_LEVEL("TDeviceInstanz::LoadGrpAdr", 256);
    platform::TCursorHourGlass hourGlass;
    if (!EtsGruppenAdressen)
        GetGrpAdrFromServer();
    if (!GrpAdrLoaded) {
        if (MainForm) {
            MainForm->SetStatusText(StatusPanelGrpAdr, Spredit::Text9175 + " " + Spredit::Text9225);
            // Lets the status text paint before the load blocks the window.
            MainForm->ProcessMessages();
        }
        // A failed load is tried again next time.
        const bool loaded = EtsGruppenAdressen->LoadMidSubGroups();
        // The sub nodes are rebuilt from whatever was loaded, even when the load failed.
        subNodes_.MakeMidSubAdrGrp();
        GrpAdrLoaded = loaded;
        if (MainForm)
            MainForm->SetStatusText(StatusPanelGrpAdr, "");
    }
    return EtsGruppenAdressen.get();
}

// A negative part, or no address tree yet, returns nullptr before the host is asked. After the
// host creates the address, its node is looked up by host id. If InsertGrpAddr left no
// TSorvGrpAdrSub under that id, the address exists in the project but the editor has no node for
// it.
TSorvGrpAdrSub* TDeviceInstanz::CreateGrpAddr(std::int16_t main, std::int16_t middle, std::int16_t sub,
                                              const std::string& name)
{
    LOG_FKT_START("TDeviceInstanz::CreateGrpAddr");
    if (main < 0 || middle < 0 || sub < 0 || !EtsGruppenAdressen)
        return nullptr;
    TEtsSubGroup* created = nullptr;
    if (!EtsGruppenAdressen->CreateGroupAddress(created, main, middle, sub, name) || !created)
        return nullptr;
    subNodes_.InsertGrpAddr(created->GetGrpAddr(), nullptr, nullptr, created);
    if (auto* node = dynamic_cast<TSorvGrpAdrSub*>(GrpAdrNodes.Find(created->GetEtsId())))
        return node;
    platform::MessageBox("Gruppenadresse nicht erstellt, neu starten", "FEHLER: TDeviceInstanz::CreateGrpAddr",
                         platform::MB_OK);
    return nullptr;
}

// The main group sits in bits 11 to 14. In three levels the middle group is bits 8 to 10 and the
// sub group is the low 8 bits. In two levels the rest is the low 11 bits. Example: 2565 gives main
// 1, middle 10&7 = 2, sub 5, so "1/2/5"; in two levels it gives "1/517".
std::string TDeviceInstanz::GetGroupAddressString(std::uint16_t address, bool threeLevels)
{
    LOG_FKT_START("TDeviceInstanz::GetGroupAddressString");
    const std::string main = std::to_string((address >> 11) & 15);
    if (threeLevels)
        return main + "/" + std::to_string((address >> 8) & 7) + "/" + std::to_string(address & 255);
    return main + "/" + std::to_string(address & 2047);
}

// A cached id answers without the host. Otherwise the group is read sub, then middle, then main,
// each by its parent's id. Each failure appends a line to message, leaves out as it was and caches
// nothing.
bool TDeviceInstanz::GetSubGroupAddressInfo(std::int32_t subGroupId, RecGroupAddress& out, std::string& message)
{
    LOG_FKT_START("TDeviceInstanz::GetSubGroupAddressInfo");
    if (const auto cached = SubGroupAddrCache.find(subGroupId); cached != SubGroupAddrCache.end()) {
        out = RecGroupAddress{subGroupId, cached->second};
        return true;
    }
    TEts2Cdi* link = GetEts2Cdi();
    DAL_SUBGROUP sub;
    if (!link || link->DalGetSubgroupData(DAL_GET_BY_ID, subGroupId, DAL_ANY, &sub) != DAL_OK) {
        message += "\nEts2Cdi->DalGetSubgroupData()--> SubGroup not found!";
        return false;
    }
    DAL_MIDDLEGROUP middle;
    if (link->DalGetMiddlegroupData(DAL_GET_BY_ID, sub.MiddleGroupId, DAL_ANY, &middle) != DAL_OK) {
        message += "\nEts2Cdi->DalGetMiddlegroupData()--> MiddleGroup not found!";
        return false;
    }
    DAL_MAINGROUP main;
    if (link->DalGetMaingroupData(DAL_GET_BY_ID, middle.MainGroupId, DAL_ANY, &main) != DAL_OK) {
        message += "\nEts2Cdi->DalGetMaingroupData()--> MainGroup not found!";
        return false;
    }
    // This is the layout GetGroupAddressString takes apart: main 1, middle 2, sub 5 gives 2048 +
    // 512 + 5 = 2565.
    const std::int32_t address = main.Number * 2048 + middle.Number * 256 + sub.Number;
    out = RecGroupAddress{subGroupId, address};
    SubGroupAddrCache.emplace(subGroupId, address);
    return true;
}

bool TDeviceInstanz::GetGrpAdrDataPointer(int hostGroupId, TSorvGrpAdrBasis*& out)
{
    LOG_FKT_START("TDeviceInstanz::GetGrpAdrDataPointer");
    // Loads the groups first so that middle and sub nodes can be found. On false, out is left
    // unchanged.
    LoadGrpAdr();
    TSorvGrpAdrBasis* node = GrpAdrNodes.Find(hostGroupId);
    if (!node)
        return false;
    out = node;
    return true;
}
