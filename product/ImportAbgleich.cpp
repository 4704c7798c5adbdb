// The matching of imported data with the project: the device's communication objects in the
// project are replaced by those of the imported records, which then become the device's data.
#include "product/DeviceInstanzTalvo.h"

#include "texts/Spraddrlink.h"
#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "device/BlockRecordWriter.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "product/DatenTyp.h"
#include "outside/hostdata/EtsDeviceParam.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "outside/progresslib/DlgProgress.h"
#include "platform/Concat.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using TRecordTable = TDeviceInstanz::TRecordTable;
using DataBlockNames::KeySwCreatedDate;
using DataBlockNames::KeySwCreatedVersion;
using DataBlockNames::KeyVersion;

// Empty sections of the data block are written as the tags with the line breaks.
void AppendSection(platform::TMemoryStream& block, const std::string& open, const std::string& close,
                   const platform::TMemoryStream& content)
{
    // Seeking to the end appends each section after what the block already holds, wherever the
    // stream's position was left.
    block.Seek(0, platform::TMemoryStream::Origin::End);
    block.Write(open + "\r\n");
    block.Write(content.Bytes());
    // The close tag also ends with a line break, so the next appended section starts on its own
    // line.
    block.Write("\r\n" + close + "\r\n");
}

} // namespace

bool TDeviceInstanzTalvo::SorvImportAbgleich(TRecordTable* records, bool withGroupAddresses,
                                             std::vector<TImportNotice>& notices)
{
    LOG_FKT_START("TDeviceInstanzTalvo::SorvImportAbgleich");
    // A null table returns false before the snapshot, the parameters or the project are touched.
    if (!records)
        return false;
    bool result = true;
    const platform::HWND mainWindow = ModelWindow();
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    // Three levels are assumed when no data module is current.
    const bool threeLevels = !dataModule || dataModule->GetGrpAdrLevel() == 3;
    const std::string loading = Spredit::Text9148 + "\n";

    platform::TMemoryStream snapshotStream;
    TRecordTable snapshot(&snapshotStream);
    TEtsDeviceParam* parameters = GetEtsDeviceParam();
    // The dialog has six steps, one for each step call below.
    RecDlgProgress progress = MakeDlgProgress(Spredit::Text9018, "", 6, mainWindow, 2);
    const TDlgProgressScope progressScope(progress);
    const auto step = [&progress](int number, const std::string& text) {
        progress.Text = text;
        SetDlgProgress(number, progress);
    };

    // The source is switched to the database only for the snapshot and put back at once, so the
    // snapshot holds the model as it stands before the import.
    const std::uint8_t source = BlockStore().DataSrc;
    BlockStore().DataSrc = TDeviceBlockStore::dsDatabase;
    CopyStrukturDatenToDB(&snapshot, nullptr);
    BlockStore().DataSrc = source;

    // A write the project refused takes the import back whole: it stops there, and says so once.
    const TEts2Cdi* const link = MainForm ? MainForm->GetEts2Cdi() : nullptr;
    const auto writesFailed = [link] { return link && link->ChangesFailed(); };

    step(1, loading + Sprsysfunc::Text11054);
    // Each communication object of the old model is added again by its display order; a failure
    // that is not a refused write queues a notice and the loop goes on.
    for (TDatenStruktur* r = snapshot.First(); r; r = snapshot.Next()) {
        if (r->Typ != DT_ETS_OBJEKT)
            continue;
        if (AddEtsObjectByDisplayOrder(static_cast<std::int16_t>(r->Param16), 0, 0, nullptr, false))
            continue;
        // A refused write returns at once with no notice of its own; the caller reports the write
        // failure.
        if (writesFailed())
            return false;
        notices.push_back({platform::Concat({Sprsysfunc::Text11055, "\n", Spraddrlink::Text1020, ": ", r->Name, "\n",
                                             Spraddrlink::Text1019, ": ", std::to_string(r->Param4)}),
                           Spredit::Text9018, platform::MB_OK | platform::MB_ICONWARNING});
    }

    step(2, loading + Spredit::Text9031);
    // This filtered table is released before the records are filtered again and written, so that
    // the changes made through it reach the records.
    std::unique_ptr<TRecordTable> objects(records->FilterFeldName("Typ", static_cast<std::int16_t>(DT_ETS_OBJEKT)));
    // Without parameters the code 1 is passed to CheckObjectParamResult unchanged.
    const auto setParameter = [&](const TDatenStruktur& r, std::list<tagDAL_OBJECT_INFO>& info) {
        const std::uint8_t code =
            parameters ? parameters->SetDeviceParamData(static_cast<std::int16_t>(r.Param16), r.Param17, info)
                       : std::uint8_t{1};
        return CheckObjectParamResult(code, static_cast<std::int16_t>(r.Param16), r.Param17);
    };
    // The parameters are set for every object first; the second pass sets them again and takes the
    // object info it returns.
    if (objects && objects->Count() > 0) {
        for (TDatenStruktur* r = objects->First(); r; r = objects->Next()) {
            std::list<tagDAL_OBJECT_INFO> info;
            if (!setParameter(*r, info))
                result = false;
            if (writesFailed())
                return false;
        }

        step(3, loading + Spredit::Text9029);
        std::vector<std::string> invalid;
        for (TDatenStruktur* r = objects->First(); r; r = objects->Next()) {
            std::list<tagDAL_OBJECT_INFO> info;
            if (!setParameter(*r, info)) {
                result = false;
                if (writesFailed())
                    return false;
                continue;
            }
            for (const tagDAL_OBJECT_INFO& object : info) {
                // Only the info entry whose object number equals the record's Param4 fills the
                // record's three ids.
                if (object.ObjectNumber != r->Param4)
                    continue;
                r->Param3 = object.CommObjectId;
                r->Param5 = object.ParameterId;
                r->Param10 = object.DeviceObjectId;
                // Without group addresses the object's link fields are cleared, so its chain is
                // neither followed nor linked.
                if (!withGroupAddresses) {
                    r->Next = 0;
                    r->Param14 = 0;
                    r->Param15 = 0;
                    continue;
                }
                step(3, loading + Spredit::Text9029 + ": " + r->Name);
                if (!LinkImportedChain(*records, *r, threeLevels, invalid, notices))
                    result = false;
                if (writesFailed())
                    return false;
            }
        }
        // The invalid values of all objects are gathered into one notice.
        if (!invalid.empty()) {
            std::string text = Spredit::Text9049;
            for (const std::string& line : invalid)
                text += "\n" + line;
            notices.push_back({text, Spredit::Text9018, platform::MB_OK | platform::MB_ICONWARNING});
            result = false;
        }
    }
    objects.reset();

    step(4, loading + Spredit::Text9117);
    {
        std::unique_ptr<TRecordTable> systems(
            records->FilterFeldName("Typ", static_cast<std::int16_t>(DT_TALVO_SYSTEM)));
        // Only the first system record takes the device id; without a system record nothing is
        // set.
        if (TDatenStruktur* system = systems->First())
            system->Param4 = EtsDeviceId;
    }

    step(5, loading + Spredit::Text9173);
    // The block is rebuilt from the changed records and read back from its start by InitData.
    WriteImportedBlock(*records);
    BlobStream.SetPosition(0);
    // A failed InitData queues a notice and the matching goes on; a built model with damage
    // returns false at once.
    if (!InitData()) {
        notices.push_back({Spredit::Text9102, Spredit::Text9018, platform::MB_OK});
        result = false;
    } else if (const std::string missing = CopyJudge().BuiltModelDamage(); !missing.empty()) {
        // Records no edit can have written: the project is never aligned with them.
        notices.push_back({Spredit::Text9125 + BlockRead().ImportFile + "\n" + missing, Spredit::Text9018,
                           platform::MB_OK | platform::MB_ICONWARNING});
        return false;
    }
    // The data alignment runs even after a failed InitData, and its failure only adds a notice.
    if (!DatenAbgleich(true, true)) {
        notices.push_back({Spredit::Text9113, Spredit::Text9018, platform::MB_OK});
        result = false;
    }
    // The objects show the link the project made the sending one first, marked.
    if (!ProjectLinks().FollowSendingLinks())
        result = false;

    step(6, loading + Spredit::Text9242);
    ReinitConfigWindows(mainWindow);
    // False can mean that some step failed even though all six steps ran.
    return result;
}

void TDeviceInstanzTalvo::WriteImportedBlock(TRecordTable& records)
{
    ClearDatenStream();
    // The version section takes the current version and the creation stamps set in the block-read
    // marks, and opens the DB section.
    const std::vector<std::string> leading = {TagVersionOpen,
                                              std::string(KeyVersion) + "=" + GetVersion(),
                                              std::string(KeySwCreatedVersion) + "="
                                                  + BlockRead().Marks.SwCreatedVersion,
                                              std::string(KeySwCreatedDate) + "=" + BlockRead().Marks.SwCreatedDate,
                                              TagVersionClose,
                                              TagDBOpen};
    const std::vector<std::string> trailing = {TagDBClose};
    {
        // The imported records, read whole: nothing held, nothing set aside.
        const THeldSettings none;
        const std::vector<std::string> noLines;
        // The writer gets no held settings and no set-aside lines, and the filter passed to it
        // accepts every record.
        const TBlockRecordWriter writer(none, noLines);
        std::string text;
        writer.Append(
            text,
            [&records](const TBlockRecordWriter::TEach& each) {
                for (const auto& [key, record] : records.GetRecords())
                    each(record);
            },
            [](const TDatenStruktur&) { return true; }, leading, trailing, true);
        // The written text replaces the whole previous blob.
        BlobStream = platform::TMemoryStream(std::move(text));
    }
    // The character set and the device text follow the DB section in that order; the
    // global-parameter section is added only when its mark is set, and always empty.
    AppendSection(BlobStream, TagCharSetOpen, TagCharSetClose, CharSetStream);
    AppendSection(BlobStream, TagDeviceTextOpen, TagDeviceTextClose, DeviceTextStream);
    if (BlockRead().Marks.fGlobalParamSection)
        AppendSection(BlobStream, TagGlobalParamOpen, TagGlobalParamClose, platform::TMemoryStream());
}

bool TDeviceInstanzTalvo::LinkImportedChain(TRecordTable& records, TDatenStruktur& object, bool threeLevels,
                                            std::vector<std::string>& invalid, std::vector<TImportNotice>& notices)
{
    bool result = true;
    TEts2Cdi_Extended1* link = MainForm ? MainForm->GetEts2Cdi() : nullptr;
    // The visited set ends the walk at the first handle seen twice, so a looping Next chain stops.
    std::set<std::int32_t> visited;
    // The chain's records are changed in place; the object's own record is the first of it.
    TDatenStruktur* record = &object;
    std::unique_ptr<TRecordTable> chained;
    while (record && visited.insert(record->Handle).second) {
        // A nonzero value that is no group address zeroes Param14 and goes to the invalid list
        // with the object's name; Param15 keeps the value.
        if (record->Param15 != 0 && !IsGroupAddress(record->Param15)) {
            // No group address: the value stays as it was read, unlinked.
            record->Param14 = 0;
            invalid.push_back(object.Name + ": " + std::to_string(record->Param15));
        } else if (record->Param15 > 0) {
            std::int32_t subGroupId = 0;
            std::string message;
            if (KonvertEtsGAId(subGroupId, static_cast<std::uint16_t>(record->Param15), message, object.Param8)) {
                record->Param14 = subGroupId;
                const std::int32_t linked =
                    link ? link->CoLinkObjectToSubGroup(object.Param10, subGroupId, -1, false, true, true) : -1;
                if (linked == -1 || linked == -2)
                    notices.push_back(
                        {(linked == -1 ? Spredit::Text9050 : Spredit::Text9071) + "\n" + Spredit::Text9141 + ": "
                             + object.Name + "\n"
                             + GetGroupAddressString(static_cast<std::uint16_t>(record->Param15), threeLevels),
                         Spredit::Text9070, platform::MB_OK | platform::MB_ICONWARNING});
            } else {
                // A failed conversion clears both link fields, queues the converter's message and
                // makes the result false; the walk still goes on.
                record->Param14 = 0;
                record->Param15 = 0;
                notices.push_back({platform::Concat({Spredit::Text9116, "\n", message}), Spredit::Text9018,
                                   platform::MB_OK | platform::MB_ICONWARNING});
                result = false;
            }
        }
        const std::int32_t next = record->Next;
        chained.reset(); // carries the changes of the last chained record back
        record = nullptr;
        // A Next of 0 or less ends the chain, as does a handle that no record has.
        if (next > 0) {
            chained.reset(records.FilterFeldName("Handle", next));
            record = chained->First();
        }
    }
    return result;
}
