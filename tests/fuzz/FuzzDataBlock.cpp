// The section reader of a device's data block: the block is taken into the device model
// (records, character set, device text, tree nodes, global-parameter mark, the conversion of
// predecessor data and the data objects made from the records) or refused, never more. A block
// taken keeps all its records (the damaged lines set aside as they were), and what the section
// writer then writes is taken as well, with the same records, field for field, and the same
// lines set aside.
#include "device/BlobSection.h"
#include "records/DatenManager.h"
#include "device/E_InstVerw.h"
#include "device/RecordSectionReader.h"
#include "product/DatenTyp.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/DeviceProject.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

testsupport::DeviceProject& Project()
{
    static testsupport::DeviceProject project;
    return project;
}

// Reads the block into a new device model; false when it was refused.
bool Take(std::unique_ptr<testsupport::ProjectDevice>& device, std::string_view block)
{
    device = Project().MakeDevice();
    device->BlobStream.Write(block);
    try {
        return device->InitData();
    } catch (const E_InstVerw&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Posted messages travel on the Qt event loop, which needs an application object.
    static QCoreApplication application(*argc, *argv);
    Project();
    return 0;
}

namespace {

// Whether the block's record section holds a whole device record.
bool HasWholeDeviceRecord(std::string_view block)
{
    const auto section = TBlobSection::Find(block, "DB");
    if (!section)
        return false;
    const TRecordSectionRead read = ReadRecordSection(block.substr(section->ContentBegin, section->ContentSize()));
    return std::any_of(read.Records.begin(), read.Records.end(),
                       [](const auto& entry) { return entry.second.Typ == DT_TALVO_SYSTEM; });
}

// The lines of the block's record section that hold a record, whole or damaged, and the device
// record the open adds when no whole one is there.
std::size_t RecordLinesIn(std::string_view block)
{
    const auto section = TBlobSection::Find(block, "DB");
    if (!section)
        return 0;
    std::size_t count = 0;
    for (const std::string_view line :
         SplitRecordTextLines(block.substr(section->ContentBegin, section->ContentSize())))
        if (!line.empty() && (line.front() != '#' || IsCommentedRecord(line)))
            ++count;
    return HasWholeDeviceRecord(block) ? count : count + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<testsupport::ProjectDevice> device;
    if (!Take(device, block) || !device->GetDevice())
        return 0;
    // Every line that holds a record is a record of the device or set aside to be written back;
    // a record held in the place of a line set aside (a function whose own line still reads, or
    // a line kept as such) is both. The device record made for a damaged device line is counted
    // as added.
    const std::size_t keptAside = device->RecordsStandingForLines();
    FUZZ_CHECK(device->RecordCount() + device->DeviceData().SetAsideLines().size() - keptAside == RecordLinesIn(block));
    platform::TMemoryStream written;
    device->CopyStrukturDatenToDB(nullptr, &written);
    std::unique_ptr<testsupport::ProjectDevice> again;
    FUZZ_CHECK(Take(again, written.Bytes()));
    FUZZ_CHECK(again->RecordLines() == device->RecordLines());
    FUZZ_CHECK(again->DeviceData().SetAsideLines() == device->DeviceData().SetAsideLines());
    return 0;
}
