/*
 * Writes and reads the host's links file, which names each link of a device's object by its group
 * address instead of a project's row id, and makes such links again in a project.
 * DeviceAddressLinks reads a device's links for LinksFileText. LinkDeviceObjects makes again what
 * ParseLinksFile reads back. Lines of an older form, object number and sub-group row id, are
 * turned into address links by AddressLinksOfRowIds.
 */
#include "host/ExportedLinks.h"

#include "host/HostDeviceRows.h"
#include "projectdb/GroupAddresses.h"
#include "projectdb/ObjectLinks.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>

namespace host {

namespace {

// Starts every file written; ParseLinksFile skips it like any line beginning with '#'.
constexpr const char* Header = "# object main/middle/sub sends|listens name\n";

// Only a whole field counts: from_chars takes an optional minus and decimal digits, no plus sign
// or blanks, and fails outside int32, so "12a", "+3", "" and "99999999999" all give none.
std::optional<std::int32_t> FieldNumber(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "M/m/s" into its three numbers.
bool ParseAddress(std::string_view text, TAddressLink& link)
{
    // Both slashes are needed; a third one stays in the sub field, which FieldNumber then refuses,
    // so "1/2/3/4" fails. The numbers are not range-checked, and the link is written only when all
    // three parse.
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos)
        return false;
    const auto main = FieldNumber(text.substr(0, first));
    const auto middle = FieldNumber(text.substr(first + 1, second - first - 1));
    const auto sub = FieldNumber(text.substr(second + 1));
    if (!main || !middle || !sub)
        return false;
    link.Main = *main;
    link.Middle = *middle;
    link.Sub = *sub;
    return true;
}

// The next word of the line from position on; position moves past it and the blank after it.
std::string_view Word(std::string_view line, std::size_t& position)
{
    // Only blanks separate words, not tabs; past the last word the word is empty and position
    // stays at the end. E.g. "5 1/2/3 sends Hall" from 0 gives "5" (position 2), then "1/2/3"
    // (position 8).
    const std::size_t start = std::min(line.find_first_not_of(' ', position), line.size());
    const std::size_t end = std::min(line.find(' ', start), line.size());
    position = std::min(end + 1, line.size());
    return line.substr(start, end - start);
}

// The link as the project-independent text names it, for messages.
std::string Described(const TAddressLink& link)
{
    std::string text = "object " + std::to_string(link.ObjectNumber) + " to " + link.AddressText();
    if (!link.Name.empty())
        text += " \"" + link.Name + "\"";
    return text + (link.Sending ? " (sending)" : "");
}

// 0 when there is no such device; LinkDeviceObjects passes it on to CreateGroupAddress as is.
std::int64_t ProjectOf(TSqlDatabase& db, std::int32_t deviceId)
{
    TSqlStatement query(db, "SELECT project_id FROM device WHERE id = ?1");
    query.Bind(1, deviceId);
    return query.Step() ? query.Int64(0) : 0;
}

} // namespace

std::string TAddressLink::AddressText() const
{
    return std::to_string(Main) + "/" + std::to_string(Middle) + "/" + std::to_string(Sub);
}

std::string LinksFileText(const std::vector<TAddressLink>& links)
{
    std::string text = Header;
    // Lines follow the order of the links given, so a file from DeviceAddressLinks keeps each
    // object's sending link first.
    for (const TAddressLink& link : links)
        text += std::to_string(link.ObjectNumber) + ' ' + link.AddressText() + ' '
                + (link.Sending ? "sends" : "listens") + ' ' + link.Name + '\n';
    return text;
}

TExportedLinks ParseLinksFile(const std::string& text)
{
    TExportedLinks links;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::size_t position = 0;
        const auto object = FieldNumber(Word(line, position));
        const std::string_view second = Word(line, position);
        TAddressLink link;
        // An address line needs an object number, an M/m/s address and sends or listens; all after
        // the one blank following the mark is the name, possibly empty. Otherwise exactly two
        // numbers with nothing after, e.g. "5 1234", form an older row-id line.
        if (object && ParseAddress(second, link)) {
            const std::string_view mark = Word(line, position);
            if (mark == "sends" || mark == "listens") {
                link.ObjectNumber = *object;
                link.Sending = mark == "sends";
                link.Name = line.substr(position);
                links.ByAddress.push_back(link);
                continue;
            }
        } else if (const auto id = FieldNumber(second); object && id && position >= line.size()) {
            links.ByRowId.emplace_back(*object, *id);
            continue;
        }
        links.Unreadable.push_back(line);
    }
    return links;
}

std::vector<TAddressLink> DeviceAddressLinks(TSqlDatabase& db, std::int32_t deviceId)
{
    std::vector<TAddressLink> links;
    // Inner joins keep only links whose sub group has its middle and main group; send_flag > 0
    // comes back as 0 or 1 and puts each object's sending links before its listening ones, then
    // orders by link row.
    TSqlStatement query(db, "SELECT o.number, mg.number, md.number, sg.number, l.send_flag > 0, sg.name "
                            "FROM sub_to_object l JOIN device_object o ON o.id = l.device_object_id "
                            "JOIN sub_group sg ON sg.id = l.sub_group_id "
                            "JOIN middle_group md ON md.id = sg.middle_group_id "
                            "JOIN main_group mg ON mg.id = md.main_group_id WHERE o.device_id = ?1 "
                            "ORDER BY o.number, l.send_flag > 0 DESC, l.id");
    query.Bind(1, deviceId);
    while (query.Step())
        links.push_back({query.Int(0), query.Int(1), query.Int(2), query.Int(3), query.Int(4) != 0, query.Text(5)});
    return links;
}

std::vector<TAddressLink> AddressLinksOfRowIds(TSqlDatabase& db,
                                               const std::vector<std::pair<std::int32_t, std::int32_t>>& links,
                                               std::vector<std::int32_t>& missing)
{
    std::vector<TAddressLink> found;
    // The older export wrote each object's sending link first.
    std::optional<std::int32_t> lastObject;
    // The first row of each run of one object number is taken as sending, the rest as listening:
    // "5 10", "5 11", "6 12" give 10 sending, 11 listening, 12 sending. A missing row id leaves
    // lastObject unchanged, so the next row of that object is then taken as sending.
    for (const auto& [object, id] : links) {
        TSqlStatement query(db, "SELECT mg.number, md.number, sg.number, sg.name FROM sub_group sg "
                                "JOIN middle_group md ON md.id = sg.middle_group_id "
                                "JOIN main_group mg ON mg.id = md.main_group_id WHERE sg.id = ?1");
        query.Bind(1, id);
        if (!query.Step()) {
            missing.push_back(id);
            continue;
        }
        found.push_back({object, query.Int(0), query.Int(1), query.Int(2), lastObject != object, query.Text(3)});
        lastObject = object;
    }
    return found;
}

std::vector<std::string> LinkDeviceObjects(TSqlDatabase& db, std::int32_t deviceId,
                                           const std::vector<TAddressLink>& links)
{
    // Every link is tried even after one fails, so the answer names all the links that cannot be
    // made, not just the first; the transaction commits only when none failed.
    TSqlTransaction transaction(db);
    const std::int64_t project = ProjectOf(db, deviceId);
    std::vector<std::string> unmade;
    for (const TAddressLink& link : links) {
        const auto object = DeviceObjectId(db, deviceId, link.ObjectNumber);
        if (!object) {
            unmade.push_back(Described(link) + ": the device has no object " + std::to_string(link.ObjectNumber));
            continue;
        }
        const auto subGroup =
            CreateGroupAddress(db, static_cast<std::int32_t>(project), link.Main, link.Middle, link.Sub, link.Name);
        if (!subGroup) {
            unmade.push_back(Described(link) + ": no group address of the project can have that value");
            continue;
        }
        const TLinkResult result =
            LinkObjectToSubGroup(db, *object, *subGroup, link.Sending ? TSendingLink::Make : TSendingLink::WhenNoneYet);
        if (result == TLinkResult::TypeUnfit) {
            unmade.push_back(Described(link) + ": the project's address carries objects of another type");
            continue;
        }
        // Results other than TypeUnfit and Linked are given one general reason.
        if (result != TLinkResult::Linked) {
            unmade.push_back(Described(link) + ": the project refused the link");
            continue;
        }
        // A listening link stays one, also where the object has no sending link (yet).
        if (!link.Sending) {
            TSqlStatement listen(db, "UPDATE sub_to_object SET send_flag = 0 "
                                     "WHERE device_object_id = ?1 AND sub_group_id = ?2");
            listen.Bind(1, *object).Bind(2, *subGroup);
            listen.Run();
        }
    }
    if (unmade.empty())
        transaction.Commit();
    return unmade;
}

} // namespace host
