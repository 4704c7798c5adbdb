// Reset of the device and its alignment with the project.
#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/ConfigWindowServices.h"
#include "device/HeldGuard.h"
#include "device/MainWindowServices.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/addrlink/SorvEtsDevice.h"
#include "outside/datacore/DataBasis.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "platform/Concat.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <string>
#include <vector>

namespace {

// The progress dialog of a reset, open for the object's lifetime when asked for; each text
// advances the position by one.
class TResetProgress {
public:
    explicit TResetProgress(bool show) : shown_(show)
    {
        if (shown_)
            platform::Ui().StartProgress({Spredit::Text9227, Spredit::Text9227, StepCount}, [] {});
    }
    ~TResetProgress()
    {
        if (shown_)
            platform::Ui().StopProgress();
    }
    TResetProgress(const TResetProgress&) = delete;
    TResetProgress& operator=(const TResetProgress&) = delete;

    void Step(const std::string& text)
    {
        if (shown_)
            platform::Ui().SetProgress(++position_, {Spredit::Text9227, text, StepCount});
    }

private:
    static constexpr std::int32_t StepCount = 3;
    bool shown_;
    std::int32_t position_ = 0;
};

// Puts a value back when it goes out of scope.
template <typename T>
class TRestore {
public:
    explicit TRestore(T& field) : field_(field), saved_(field) {}
    ~TRestore() { field_ = saved_; }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

private:
    T& field_;
    T saved_;
};

// Each text on a line of its own, after a line break.
std::string JoinedLines(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "\n" + text;
    return joined;
}

constexpr char RestoredText[] = "Diese Kommunikationsobjekte fehlten im Projekt und wurden dort wieder angelegt:";
constexpr char SwitchedOffText[] = "Diese Kommunikationsobjekte hat das Ger\xE4t nicht mehr; sie wurden mit ihren "
                                   "Verbindungen zu Gruppenadressen aus dem Projekt entfernt:";
constexpr char KeptText[] = "Nicht im Projekt; bleiben erhalten, da der Datenblock besch\xE4"
                            "digt ist:";

// One message for all that an alignment changed; none when it changed nothing.
void ShowRealignment(const TDeviceInstanzTalvo::TRealignment& done)
{
    std::string text;
    if (!done.Removed.empty())
        text = Spredit::Text9103 + JoinedLines(done.Removed) + (done.Reason.empty() ? "" : "\n\n" + done.Reason);
    if (!done.Restored.empty() || !done.SwitchedOff.empty()) {
        text += (text.empty() ? "" : "\n\n") + Spredit::Text9035;
        if (!done.Restored.empty())
            text += "\n" + std::string(RestoredText) + JoinedLines(done.Restored);
        if (!done.SwitchedOff.empty())
            text +=
                (done.Restored.empty() ? "\n" : "\n\n") + std::string(SwitchedOffText) + JoinedLines(done.SwitchedOff);
    }
    if (!done.Kept.empty())
        text += (text.empty() ? "" : "\n\n") + std::string(KeptText) + JoinedLines(done.Kept);
    if (!text.empty())
        platform::MessageBox(text, Spredit::Text9098,
                             done.Removed.empty() ? platform::MB_ICONWARNING : platform::MB_ICONERROR);
}

} // namespace

bool TDeviceInstanzTalvo::DeviceRessourceCheckVerbindungen(std::int32_t /*subGroupId*/, bool /*check*/)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeviceRessourceCheckVerbindungen");
    return true;
}

int TDeviceInstanzTalvo::CheckForDeleteGlobalDeviceObjects(bool /*ask*/)
{
    LOG_FKT_START("TDeviceInstanzTalvo::CheckForDeleteGlobalDeviceObjects");
    return 0;
}

int TDeviceInstanzTalvo::Reset(bool showProgress)
{
    LOG_FKT_START("TDeviceInstanzTalvo::Reset");
    // The reset replaces the held settings as a whole.
    const THeldGuard::TReplacing replacing(*this);
    TResetProgress progress(showProgress);
    const TRestore<bool> restoreQuestion(NoDeleteQuestion);
    NoDeleteQuestion = true;

    TRecordTable records("", 0);
    {
        const TRestore<std::uint8_t> restoreSource(BlockStore().DataSrc);
        BlockStore().DataSrc = TDeviceBlockStore::dsDatabase;
        CopyStrukturDatenToDB(&records, nullptr);
    }

    progress.Step(Spredit::Text9148 + "\n" + Sprsysfunc::Text11054);
    const TEts2Cdi* const link = MainForm ? MainForm->GetEts2Cdi() : nullptr;
    for (const auto& [key, record] : records.GetRecords()) {
        if (record.Typ != DT_ETS_OBJEKT)
            continue;
        if (AddEtsObjectByDisplayOrder(static_cast<std::int16_t>(record.Param16), 0, 0, nullptr, false))
            continue;
        // A write the project refused takes the road back whole: it stops here, and its end says so.
        if (link && link->ChangesFailed())
            return 0;
        platform::MessageBox(platform::Concat({Sprsysfunc::Text11055, "\n", Spraddrlink::Text1020, ": ", record.Name,
                                               "\n", Spraddrlink::Text1019, ": ", std::to_string(record.Param4)}),
                             Spredit::Text9018, platform::MB_ICONWARNING);
    }

    progress.Step(Spredit::Text9173);
    const bool created = CreateNewDevice(ModelWindow()) != 0;

    if (auto* etsDevice = dynamic_cast<TSorvEtsDevice*>(Device)) {
        etsDevice->SetPhysAdr(GetPhysAdr(EtsDeviceId));
        etsDevice->Write(*GetDatenSatz(etsDevice));
    }

    // An import builds its own views.
    if (InitModus != INIT_MODUS_USER_DATEN && InitModus != INIT_MODUS_DATEN_IMPORT) {
        progress.Step(Spredit::Text9242);
        ReinitConfigWindows(ModelWindow());
    }
    return created ? 1 : 0;
}

bool TDeviceInstanzTalvo::DatenAbgleich(bool first, bool second)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DatenAbgleich");
    const TRestore<bool> restoreQuestion(NoDeleteQuestion);
    std::vector<TEtsObjekt*> missing;
    std::vector<std::string> unreadable;
    // Objects may go during the walk: it goes by the handles of the start, each looked up again.
    std::vector<std::int32_t> handles;
    handles.reserve(GetDataPointerMap().size());
    for (const auto& [handle, object] : GetDataPointerMap())
        handles.push_back(handle);
    // The objects' flags, and the realignment's list of the project's objects, come from one
    // read of the project's objects; an object made again in the project has it read anew.
    const TKeptDeviceObjectsScope kept = ProjectLinks().ObjectReads().KeepDeviceObjects();
    for (const std::int32_t handle : handles) {
        TDataBasis* object = FindHandle(handle);
        if (!object)
            continue;
        auto* etsObject = dynamic_cast<TEtsObjekt*>(object);
        const bool aligned = object->DatenAbgleich(first, second);
        if (aligned && etsObject) {
            const std::int8_t ident = etsObject->GetObjIdent();
            if (ident == 2 || ident == 3)
                SetObjIdent(ident);
            else
                SetObjIdentToData(etsObject->GetParentHandle(), ident);
        } else if (!aligned && etsObject && object->GetTyp() == DT_ETS_OBJEKT) {
            if (etsObject->GetProjektStand() == TEtsObjekt::psUnlesbar)
                unreadable.push_back(object->GetName(true));
            else
                missing.push_back(etsObject);
        }
    }
    bool result = true;
    if (!unreadable.empty()) {
        // The project could not tell: every object and record stays as it was read.
        platform::MessageBox(Spredit::Text9134 + JoinedLines(unreadable), Spredit::Text9098, platform::MB_ICONWARNING);
    } else {
        NoDeleteQuestion = true;
        if (!missing.empty())
            ProjectLinks().ObjectReads().ForgetKeptDeviceObjects(); // they are made again in the project
        // At an open the realignment's writes are one road: an open that the alignment refuses
        // drops the model read, and its project is then left as it was. Otherwise they are steps
        // of the road that realigns.
        TEts2Cdi* const link = BlockRead().Aligning && MainForm ? MainForm->GetEts2Cdi() : nullptr;
        TRealignment done;
        if (link) {
            // What the open's realignment could not make for want of a handle is not kept either.
            const std::uint64_t handlesRefused = DeviceData().HandleRefusals();
            THostRoad changes = BeginRoad(link);
            done = RealignWithProject(missing);
            result = changes.Finish(done.Removed.empty() && DeviceData().HandleRefusals() == handlesRefused);
        } else {
            done = RealignWithProject(missing);
            result = done.Removed.empty();
        }
        if (!result && BlockRead().Aligning) {
            done.Restored.clear();
            done.SwitchedOff.clear();
        }
        ProjectLinks().ObjectReads().ForgetKeptDeviceObjects(); // objects may have been switched off in the project
        ShowRealignment(done);
    }
    UpdatePreview();
    return result;
}

bool TDeviceInstanzTalvo::DeleteEtsObjekt(TEtsObjekt* object)
{
    LOG_FKT_START("TDeviceInstanzTalvo::DeleteEtsObjekt");
    if (!object)
        return false;
    const std::int32_t handle = object->GetHandle();
    return DeleteInstanz(object, false) && !FindHandle(handle);
}
