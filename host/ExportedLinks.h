#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class TSqlDatabase;

// One link of a device's object by its group address, as the host's export keeps it: the same
// in any project.
struct TAddressLink {
    std::int32_t ObjectNumber = 0;
    int Main = 0;
    int Middle = 0;
    int Sub = 0;
    bool Sending = false;
    std::string Name; // the address's name, UTF-8 as the project holds it

    std::string AddressText() const;
};

// A links file as read: the links by address, and those of an older export by the sub group's
// row id in the project that wrote it (object number, row id), in the file's order.
struct TExportedLinks {
    std::vector<TAddressLink> ByAddress;
    std::vector<std::pair<std::int32_t, std::int32_t>> ByRowId;
    std::vector<std::string> Unreadable; // lines that are neither, as they stand
};

// The file's text: a comment line, then one line per link, each object's sending link first:
// "OBJECT MAIN/MIDDLE/SUB sends|listens NAME".
std::string LinksFileText(const std::vector<TAddressLink>& links);
TExportedLinks ParseLinksFile(const std::string& text);

// The links of the device's objects by object number, each object's sending link first.
// Throws E_Sql.
std::vector<TAddressLink> DeviceAddressLinks(TSqlDatabase& db, std::int32_t deviceId);

// The links of an older export by the row ids of this project's sub groups; the ids this
// project has no sub group of are added to missing. Throws E_Sql.
std::vector<TAddressLink> AddressLinksOfRowIds(TSqlDatabase& db,
                                               const std::vector<std::pair<std::int32_t, std::int32_t>>& links,
                                               std::vector<std::int32_t>& missing);

// Links the device's objects to the addresses, in the order given, each with its sending mark;
// an address the device's project lacks is made with the exported name. Every link is made or
// none (one transaction): the answer names each link that could not be made, empty when all
// were. Throws E_Sql.
std::vector<std::string> LinkDeviceObjects(TSqlDatabase& db, std::int32_t deviceId,
                                           const std::vector<TAddressLink>& links);

} // namespace host
