/*
 * Gives tests a folder with a demo project database. The default constructor makes a fresh
 * directory and creates and fills demo.ets in it; the other constructor only points at demo.ets in
 * a given folder. Each block read or write opens the project anew. The free helpers turn UTF-8
 * into CP1252 and build S1 record lines.
 */
#include "tests/support/DemoProjectFolder.h"

#include "projectdb/DemoProject.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "platform/Cp1252.h"
#include "platform/FileIo.h"

#include <cstdio>
#include <utility>

namespace testsupport {

namespace {

constexpr const char* DemoFile = "demo.ets";

std::string CreateDemoProject(const std::string& folder)
{
    const std::string path = folder + DemoFile;
    host::TProjectDatabase::CreateFile(path, [&](host::TSqlDatabase& db) { host::FillDemoProject(db, folder); });
    return path;
}

} // namespace

// Each initializer reads the member before it, so dir_, folder_ and projectPath_ must be declared
// in that order.
DemoProjectFolder::DemoProjectFolder()
    : dir_(std::in_place), folder_(dir_->path().string() + "/"), projectPath_(CreateDemoProject(folder_))
{
}

// folder is used as a prefix, so it must end with a separator.
DemoProjectFolder::DemoProjectFolder(std::string folder) : folder_(std::move(folder)), projectPath_(folder_ + DemoFile)
{
}

std::string DemoProjectFolder::StoredBlock(std::int32_t deviceId) const
{
    host::TProjectDatabase project(projectPath_);
    // A device without a stored block gives an empty string.
    return host::ReadDeviceBlob(project.Sql(), deviceId).value_or("");
}

bool DemoProjectFolder::StoreBlock(std::int32_t deviceId, std::string_view bytes) const
{
    host::TProjectDatabase project(projectPath_);
    return host::WriteDeviceBlob(project.Sql(), deviceId, bytes);
}

std::string DemoProjectFolder::WriteFile(const std::string& name, std::string_view bytes) const
{
    const std::string path = folder_ + name;
    platform::WriteFileAtomically(path, bytes);
    return path;
}

std::string Cp(std::string_view utf8)
{
    return platform::Utf8ToCp1252(utf8);
}

std::string S1(std::uint16_t address, std::span<const std::uint8_t> data)
{
    // The count covers the data, the two address bytes and the checksum. The checksum is the
    // complement of the low byte of their sum. For example, address 0x1000 with data 01 gives
    // S104100001EA.
    const auto count = static_cast<unsigned>(data.size() + 3);
    unsigned sum = count + (address >> 8) + (address & 0xFF);
    char text[16];
    std::snprintf(text, sizeof text, "S1%02X%04X", count, address);
    std::string line = text;
    for (const std::uint8_t byte : data) {
        sum += byte;
        std::snprintf(text, sizeof text, "%02X", byte);
        line += text;
    }
    std::snprintf(text, sizeof text, "%02X", ~sum & 0xFF);
    return line + text;
}

} // namespace testsupport
