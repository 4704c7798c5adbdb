// The import of device data: a saved data block replaces the edited device's data.
#include "product/DeviceInstanzTalvo.h"
#include "product/ImportRemap.h"
#include "product/ModelBeforeImport.h"

#include "texts/Spredit.h"
#include "records/TextLines.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "device/HeldGuard.h"
#include "product/DatenTyp.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/hostlink/HostRoad.h"
#include "outside/hostlink/HostReadSnapshot.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using TRecordTable = TDeviceInstanz::TRecordTable;

std::string OrUnknown(const std::string& value)
{
    return value.empty() ? DataBlockNames::ValueUnknown : value;
}

// Puts a field back when it goes, unless it is to be kept; none without a field.
template <typename T>
class TRestoreUnlessKept {
public:
    explicit TRestoreUnlessKept(T* field) : field_(field), saved_(field ? *field : T{}) {}
    ~TRestoreUnlessKept()
    {
        if (field_ && !kept_)
            *field_ = std::move(saved_);
    }
    TRestoreUnlessKept(const TRestoreUnlessKept&) = delete;
    TRestoreUnlessKept& operator=(const TRestoreUnlessKept&) = delete;

    void Keep() { kept_ = true; }

private:
    T* field_;
    T saved_;
    bool kept_ = false;
};

// The device's parameters read before an import's first write (ParametersBeforeImport), for
// the import's scope: forgotten when it ends, however.
class TParametersBeforeImport {
public:
    using TParameters = std::optional<std::map<std::int16_t, TEtsDeviceParam::TParamData>>;

    TParametersBeforeImport(TParameters& kept, TEtsDeviceParam* parameters, TEts2Cdi* link) : kept_(kept)
    {
        if (parameters) {
            const THostReadSnapshot snapshot(link);
            kept_ = parameters->AllDeviceParamData();
        }
    }
    ~TParametersBeforeImport() { kept_.reset(); }
    TParametersBeforeImport(const TParametersBeforeImport&) = delete;
    TParametersBeforeImport& operator=(const TParametersBeforeImport&) = delete;

private:
    TParameters& kept_;
};

bool ThreeLevels()
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    return !dataModule || dataModule->GetGrpAdrLevel() == 3;
}

} // namespace

std::int16_t TTalvoProductRules::SystemRecordTyp() const
{
    return static_cast<std::int16_t>(DT_TALVO_SYSTEM);
}

void RemapGroupAddresses(TDeviceInstanz::TRecordTable& records, const TUsedGroupAddrMap& used)
{
    const auto remap = [&used](TDatenStruktur& record) {
        const auto entry = used.find(static_cast<unsigned long>(static_cast<std::uint32_t>(record.Param15)));
        // An invalid value keeps itself: it is never linked.
        if (entry == used.end() || entry->second.Status == gsUngueltig || entry->second.Target == entry->second.Current)
            return;
        record.Param15 = static_cast<std::int32_t>(entry->second.Target);
        if (entry->second.Target == 0)
            record.Param14 = 0;
    };
    // Innermost tables first: each carries its changes back into its parent when it goes.
    std::unique_ptr<TDeviceInstanz::TRecordTable> objects(
        records.FilterFeldName("Typ", static_cast<std::int16_t>(DT_ETS_OBJEKT)));
    std::vector<std::int32_t> handles;
    for (TDatenStruktur* r = objects->First(); r; r = objects->Next()) {
        remap(*r);
        handles.push_back(r->Handle);
    }
    objects.reset();
    for (const std::int32_t handle : handles) {
        std::unique_ptr<TDeviceInstanz::TRecordTable> below(records.FilterFeldName("Parent", handle));
        for (TDatenStruktur* r = below->First(); r; r = below->Next()) {
            if (r->Typ != DT_ETS_OBJEKT)
                remap(*r);
        }
    }
}

void TDeviceInstanzTalvo::GetMainMiddleAndSubGroupAddr(int value, bool threeLevels, short& main, short& middle,
                                                       short& sub)
{
    if (value == 0) {
        main = middle = sub = 0;
        return;
    }
    main = static_cast<short>((value >> 11) & 15);
    middle = threeLevels ? static_cast<short>((value >> 8) & 7) : short{0};
    sub = static_cast<short>(threeLevels ? value & 255 : value & 2047);
}

bool TDeviceInstanzTalvo::ImportCreateNewGroupAddresses(const TNewGroupAddrList& list)
{
    LOG_FKT_START("TDeviceInstanzTalvo::ImportCreateNewGroupAddresses");
    for (const RecNewGroupAddr& entry : list) {
        short main = 0;
        short middle = 0;
        short sub = 0;
        GetMainMiddleAndSubGroupAddr(static_cast<int>(entry.Address), true, main, middle, sub);
        if (!CreateGrpAddr(main, middle, sub, entry.Name)) {
            const std::string address = GetGroupAddressString(static_cast<std::uint16_t>(entry.Address), ThreeLevels());
            std::vector<char> text(Spredit::Text9065.size() + address.size() + 1);
            std::snprintf(text.data(), text.size(), Spredit::Text9065.c_str(), address.c_str());
            platform::MessageBox(text.data(), Spredit::Text9017, platform::MB_OK | platform::MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

bool TDeviceInstanzTalvo::SorvImport(platform::TMemoryStream* data, bool withGroupAddresses)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SorvImport");
    // The import of a whole block replaces the held settings as a whole.
    const THeldGuard::TReplacing replacing(*this);
    ImportCancelled = false;
    ImportWriteFailure.clear();
    // The whole file is checked before anything changes: a damaged one changes nothing.
    if (!data || Open().Damage().RefuseDamagedBlock(*data, Spredit::Text9018))
        return false;
    // What an import that fails once it changed the model puts back.
    std::optional<TModelBeforeImport> before;
    bool changing = false;
    try {
        before.emplace(*this);
        // The import replaces the model whole: the judge judges what it brings, not the model it
        // replaces. A model the judge refuses is never the one the project is aligned with: a
        // failed import rebuilds it without a write.
        if (!DataJudge().OwnWriteRefusal(BlobStream.Bytes()).empty())
            before->RefusedByTheJudge();
        BlockRead().Marks.fDatenKonvertiert = false; // a flag left by reading the device's own block
        platform::TMemoryStream versionSection;
        ParseData(data, &versionSection, SectionVersion);
        const std::string createdVersion =
            OrUnknown(KeyValue(versionSection.Bytes(), DataBlockNames::KeySwCreatedVersion));
        const std::string createdDate = OrUnknown(KeyValue(versionSection.Bytes(), DataBlockNames::KeySwCreatedDate));
        // The device's own stamps and character table, which an import that ends before the
        // matching leaves it.
        TRestoreUnlessKept<std::string> ownVersion(&BlockRead().Marks.SwCreatedVersion);
        TRestoreUnlessKept<std::string> ownDate(&BlockRead().Marks.SwCreatedDate);
        TRestoreUnlessKept<TCharTable> ownCharTable(&CharTable);
        BlockRead().Marks.SwCreatedVersion = createdVersion;
        BlockRead().Marks.SwCreatedDate = createdDate;
        const std::string version = KeyValue(versionSection.Bytes(), DataBlockNames::KeyVersion);
        platform::TMemoryStream dbSection;
        ParseData(data, &dbSection, SectionDB);
        TRecordTable records(&dbSection);

        if (!VersionCheck(&records, version, true))
            return false;

        // Character set and device text are taken only once the check has passed.
        platform::TMemoryStream charSet;
        platform::TMemoryStream deviceText;
        LoadCharSetData(data, &charSet);
        if (!LoadDeviceText(data, &deviceText))
            return false;
        if (!LoadGrpAdr())
            return false;

        TUsedGroupAddrMap used;
        TNewGroupAddrList toCreate;
        if (withGroupAddresses) {
            std::unique_ptr<TGaCheckServices> check =
                MainForm ? MainForm->CreateGaCheck(MainGroupNodes, GrpAdrNodes, ThreeLevels(), used, toCreate)
                         : nullptr;
            if (check && check->CheckGaConsistence(&records) != 1) {
                ImportCancelled = true;
                return false;
            }
        }
        // The global-parameter mark goes with the data, as when the device reads its own block.
        {
            platform::TMemoryStream globalParam;
            BlockRead().Marks.fGlobalParamSection = ParseData(data, &globalParam, SectionGlobalParam);
        }
        // The model built from the imported data is judged against the project as it stands now,
        // before the import's first write.
        const TParametersBeforeImport asFound(ParametersBeforeImport, GetEtsDeviceParam(),
                                              MainForm ? MainForm->GetEts2Cdi() : nullptr);
        // The project's writes from here on are one step with the alignment: taken back, and the
        // model put back as it was, when any of it fails.
        THostRoad changes = BeginRoad(MainForm ? MainForm->GetEts2Cdi() : nullptr);
        changing = true; // NOLINT(clang-analyzer-deadcode.DeadStores): read after the handlers below
        // Told once the project is free again: nobody waits for the user while it is held.
        std::vector<TImportNotice> notices;
        const auto tell = [&notices] {
            for (const TImportNotice& notice : notices)
                platform::MessageBox(notice.Text, notice.Caption, notice.Style);
        };
        const auto failed = [this, &changes, &before, &tell] {
            // A refused write took everything back: what was told of on the way is undone too,
            // and the caller's box names the cause.
            const TEts2Cdi* link = MainForm ? MainForm->GetEts2Cdi() : nullptr;
            const bool refused = link && link->ChangesFailed();
            if (refused)
                ImportWriteFailure = link->WriteFailure();
            changes.Drop();
            before->Restore();
            if (!refused)
                tell();
            return false;
        };
        CharSetStream.Clear();
        CharSetStream.Write(charSet.Bytes());
        CharSetStream.SetPosition(0);
        DeviceTextStream.Clear();
        DeviceTextStream.Write(deviceText.Bytes());
        DeviceTextStream.SetPosition(0);

        if (MainForm) {
            for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
                if (window)
                    window->ClearTree();
            }
        }
        bool addressesFailed = false;
        if (withGroupAddresses) {
            addressesFailed = !toCreate.empty() && !ImportCreateNewGroupAddresses(toCreate);
            if (!used.empty())
                RemapGroupAddresses(records, used);
        }

        ownVersion.Keep();
        ownDate.Keep();
        ownCharTable.Keep();
        // The device's data are the imported ones from here on: what was set aside of its own
        // damaged block goes with the rest of it.
        Data().ClearSetAsideLines();
        BlockRead().Whole = true;
        if (!SorvImportAbgleich(&records, withGroupAddresses, notices))
            return failed();

        CompDataStream.Clear();
        if (BlockRead().Marks.fDatenKonvertiert) {
            if (!ConvertDBDataAfterTemplateImport())
                return failed();
            platform::PostMessage(ModelWindow(), WM_USER_UPDATETREENAMES,
                                  static_cast<platform::WPARAM>(static_cast<platform::LPARAM>(-1)), -1);
            BlockRead().Marks.SwCreatedVersion = createdVersion + " (imported from Template)";
            BlockRead().Marks.SwCreatedDate = createdDate;
            BlockRead().Marks.fDatenKonvertiert = false;
        }
        CleanUpBlob(true);
        // The block goes into the project with the rest, or nothing does.
        if (!changes.Finish(WriteBlob()))
            return failed();
        tell();
        if (addressesFailed)
            platform::MessageBox(Spredit::Text9068, Spredit::Text9018, platform::MB_OK | platform::MB_ICONWARNING);
        return true;
    } catch (const std::exception&) {
    } catch (const E_DatenManager&) {
    }
    // The project's writes went with the transaction as the exception left it.
    if (changing)
        before->Restore();
    return false;
}
