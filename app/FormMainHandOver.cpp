#include "app/FormMain.h"
#include "app/HostEventRoad.h"

#include "app/DataModule.h"
#include "app/DeviceModelFactory.h"
#include "device/DataBlockNames.h"
#include "device/InitSettingKey.h"
#include "settings/MyRegistry.h"
#include "settings/ReplaceAllOccurrences.h"
#include "settings/SettingKeys.h"
#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/progresslib/DlgProgress.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "views/FormVerwBase.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

const TDeviceModelFactory DefaultDeviceModels;

// The hand-over's progress dialog, closed on every way out of it.
class TProgressScope {
public:
    explicit TProgressScope(platform::HWND owner)
        : progress_(MakeDlgProgress(Spredit::Text9240, Spredit::Text9174, 6, owner, 1)), open_(progress_)
    {
    }
    // The next step; a cancel of the user posted meanwhile reaches the main window.
    void Next()
    {
        SetDlgProgress(++step_, progress_);
        QCoreApplication::processEvents();
    }

private:
    RecDlgProgress progress_;
    TDlgProgressScope open_;
    int step_ = 0;
};

std::string ProgramFolder()
{
    const std::string program = DM != nullptr ? DM->LongExeName : std::string();
    return program.substr(0, program.find_last_of('/') + 1);
}

} // namespace

DAL_DEVICE TFormMain::ReadDeviceRecord(int id, bool* found)
{
    DAL_DEVICE record;
    record.Size = DAL_DEVICE::RecordSize;
    const bool read =
        Ets2Cdi && Ets2Cdi->DalGetDeviceData(DAL_GET_BY_ID, id, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY, &record) == DAL_OK;
    if (!read) {
        record = DAL_DEVICE();
        record.DeviceId = id;
    }
    if (found != nullptr)
        *found = read;
    return record;
}

std::unique_ptr<TDeviceInstanzTalvo> TFormMain::MakeDeviceModel(const DAL_DEVICE& record)
{
    const TDeviceModelFactory& factory =
        Factories.DeviceModels != nullptr ? *Factories.DeviceModels : DefaultDeviceModels;
    return factory.Create(this, &record, FormVerw);
}

bool TFormMain::FindOrCreateDevice(const DAL_DEVICE& record)
{
    const auto found = MapDevInst.find(record.DeviceId);
    if (found != MapDevInst.end()) {
        AktDevInst = found->second.get();
        return AktDevInst != nullptr;
    }
    std::unique_ptr<TDeviceInstanzTalvo> model = MakeDeviceModel(record);
    TDeviceInstanzTalvo* made = model.get();
    if (made == nullptr || !MapDevInst.emplace(record.DeviceId, std::move(model)).second)
        return false;
    AktDevInst = made;
    return true;
}

TFormVerwBase* TFormMain::NewActiveFormVerw()
{
    TFormVerwBase* window = NewFormVerw();
    FormVerw = window;
    return window;
}

bool TFormMain::SetDevice(int id, bool show)
{
    LOG_FKT_START("TFormMain::SetDevice");
    fAbbruch = false;
    TProgressScope progress(GetHandle());
    if (fAbbruch)
        return false;
    progress.Next();
    GetEtsRegData();
    const DAL_DEVICE record = ReadDeviceRecord(id, nullptr);
    if (!FindOrCreateDevice(record))
        return false;
    std::string name;
    try {
        SetInitDataToDevice(AktDevInst);
        name = AktDevInst->GetDeviceName();
    } catch (const std::runtime_error&) {
        // A device the host does not know has no type number; the model said so in its box.
        return false;
    }
    SetApplicationTitle(name);
    if (!record.Description.empty())
        name += " [" + ReplaceAllOccurrences(record.Description, "\r\n", " ") + "]";
    setWindowTitle(platform::ToQString(name));
    if (show) {
        if (FormVerw == nullptr) {
            if (fAbbruch)
                return false;
            progress.Next();
            NewActiveFormVerw();
            AktDevInst->ConfigWindow = FormVerw;
        }
        std::string caption = Spredit::Text9246;
        if (const int number = FormVerw->GetWindowNumber(); number > 0)
            caption += ":" + std::to_string(number);
        FormVerw->setWindowTitle(platform::ToQString(caption));
        if (fAbbruch)
            return false;
        progress.Next();
        FormVerw->SetDeviceInstanz(AktDevInst);
        if (fAbbruch)
            return false;
        progress.Next();
        if (DM != nullptr)
            FormVerw->LoadColor(DM->GridColorCommon, DM->GridColorCell, DM->GridColorTitle, DM->GridColorCellReadOnly,
                                DM->GridLineWidth);
        FormVerw->BindResize(true);
    }
    if (fAbbruch)
        return false;
    progress.Next();
    // A device whose id the project does not take is not handed over, and nothing of it is
    // written.
    if (!SetParamDeviceIdToEts(id))
        return false;
    // A model the configuration window shows (a host event on the device being edited) is rebuilt
    // with the window: its tree never holds data objects the rebuild freed.
    const bool shown = !show && FormVerw != nullptr && FormVerw->Shows(AktDevInst);
    if (shown) {
        FormVerw->ClearGrid();
        FormVerw->DeleteTreeViewNodes();
    }
    const bool windows = show || shown;
    if (!AktDevInst->GetDataFromServer(GetHandle(), windows))
        return false;
    // The objects take their links from the project, also where the host links them itself
    // (fCdiLinkToSubGroup): the block never holds links the project does not.
    const bool associated = AktDevInst->UpdateObjectAssociations();
    if (windows && FormVerw != nullptr)
        FormVerw->UpdateTreeNamesAndIcon();
    return associated;
}

bool TFormMain::CreateDevice(const DAL_DEVICE* record)
{
    LOG_FKT_START("TFormMain::CreateDevice");
    if (record == nullptr)
        return false;
    if (FormVerw == nullptr)
        NewActiveFormVerw();
    ProcessMessages();
    std::unique_ptr<TDeviceInstanzTalvo> model = MakeDeviceModel(*record);
    TDeviceInstanzTalvo* made = model.get();
    if (made == nullptr)
        return false;
    // A model left in the map for the id gives way to the new one.
    ForgetDeviceModel(record->DeviceId);
    MapDevInst.emplace(record->DeviceId, std::move(model));
    AktDevInst = made;
    SetInitDataToDevice(AktDevInst);
    // The new device's writes are one step. Its id is written after the questions of the
    // creation (which file to take), so that the project is not held while the user chooses.
    // A device without its id, its objects or its block is not made: the host takes it back.
    THostEventRoad changes(*this, record->DeviceId);
    if (!changes.Finish(AktDevInst->CreateNewDevice(GetHandle()) && SetParamDeviceIdToEts(record->DeviceId)
                        && WriteBack()))
        return false;
    ApplCloseOrHide(false, false, false, false, false);
    return true;
}

void TFormMain::ForgetDeviceModel(std::int32_t id)
{
    const auto found = MapDevInst.find(id);
    if (found == MapDevInst.end())
        return;
    for (TFormVerwBase* window : ListFormVerw)
        if (window != nullptr)
            window->SetDeviceInstanz(nullptr);
    if (AktDevInst == found->second.get())
        AktDevInst = nullptr;
    MapDevInst.erase(found);
}

bool TFormMain::DeleteDevice(const DAL_DEVICE* record)
{
    LOG_FKT_START("TFormMain::DeleteDevice");
    if (record == nullptr)
        return false;
    if (MapDevInst.find(record->DeviceId) == MapDevInst.end())
        return false;
    ForgetDeviceModel(record->DeviceId);
    AktDevInst = nullptr;
    return true;
}

void TFormMain::SetInitDataToDevice(TDeviceInstanzTalvo* device)
{
    LOG_FKT_START("TFormMain::SetInitDataToDevice");
    if (device == nullptr || DM == nullptr)
        return;
    const std::string type = device->GetDeviceEtsInfo().TypeNumberText;
    const std::string defaultFile = InitSetting::DefaultFile(ProgramFolder(), type);
    const TMyRegistry settings = TDataModuleServices::SettingsStore();
    const std::string& ini = DM->IniFileName;
    std::int32_t mode = 0;
    settings.ReadIniInteger(ini, SECTION_INITIALISIERUNG, InitSetting::ReadKey(settings, ini, KEY_MODUS, type), 0,
                            mode);
    device->SetInitModus(static_cast<std::uint8_t>(mode & 0xFF));
    std::string file;
    settings.ReadIniString(ini, SECTION_INITIALISIERUNG, InitSetting::ReadKey(settings, ini, KEY_INITFILECREATE, type),
                           defaultFile, file);
    device->SetInitFileCreate(file);
    settings.ReadIniString(ini, SECTION_INITIALISIERUNG,
                           InitSetting::ReadKey(settings, ini, KEY_INITFILECREATEUSER, type), defaultFile, file);
    device->SetInitFileCreateUser(file);
}
