/*
 * Keeps the simulated bus in the tables sim_device and sim_config of the project file, and turns
 * physical addresses and forced outcomes into text and back. Each TSimulatedBus method runs its
 * own statement on the connection it was given. Devices are read through one column list and one
 * row reader, so every device query and ReadDevice must name the same columns in the same order.
 * Outcomes are stored as the names of one table, which both parsing and printing search. Only
 * ProgramAddress opens a transaction, so that its check of the new address and its write see the
 * same bus.
 */
#include "projectdb/SimulatedBus.h"

#include "projectdb/SqlDatabase.h"
#include "projectdb/SqlStatement.h"
#include "projectdb/SqlTransaction.h"

#include <array>
#include <charconv>
#include <ctime>

namespace host {

namespace {

// The time now, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills utc itself rather than a buffer shared between calls.
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    // strftime gives back the length it wrote, and the string is cut to that length; the 20
    // characters of this format fit the 32 bytes.
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

constexpr const char* DeviceColumns = "SELECT address, device_id, image, address_time, download_time FROM sim_device";

// The column indexes follow DeviceColumns. A NULL image or time comes back as an empty string,
// which stands for never programmed.
TBusDevice ReadDevice(const TSqlStatement& query)
{
    TBusDevice device;
    device.Address = static_cast<std::uint16_t>(query.Int(0));
    device.DeviceId = query.Int(1);
    device.Image = query.Blob(2);
    device.AddressTime = query.Text(3);
    device.DownloadTime = query.Text(4);
    return device;
}

// The one table behind ParseSimOutcome and SimOutcomeText, so each name turns back into the
// outcome it came from.
constexpr std::array<std::pair<TSimOutcome, const char*>, 4> OutcomeNames{{
    {TSimOutcome::Ok, "ok"},
    {TSimOutcome::Fail, "fail"},
    {TSimOutcome::PlatformException, "platform-exception"},
    {TSimOutcome::OtherException, "other-exception"},
}};

} // namespace

std::optional<std::uint16_t> ParsePhysicalAddress(std::string_view text)
{
    std::array<int, 3> parts{};
    const char* position = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (position == end || *position != '.')
                return std::nullopt;
            ++position;
        }
        // from_chars takes an optional minus sign but no plus or space. No digits, or a number too
        // big for int, gives an error.
        const auto [next, error] = std::from_chars(position, end, parts[i]);
        if (error != std::errc() || next == position)
            return std::nullopt;
        position = next;
    }
    // Trailing text fails here, so "1.1.3x" gives none. Example: "1.1.3" gives 1 << 12 | 1 << 8 |
    // 3 = 0x1103 = 4355.
    if (position != end || parts[0] < 0 || parts[0] > 15 || parts[1] < 0 || parts[1] > 15 || parts[2] < 0
        || parts[2] > 255)
        return std::nullopt;
    return static_cast<std::uint16_t>(parts[0] << 12 | parts[1] << 8 | parts[2]);
}

std::string PhysicalAddressText(std::uint16_t address)
{
    // Reverses ParsePhysicalAddress: 0x1103 splits into 1, 1 and 3, giving "1.1.3". Every 16-bit
    // value has a text.
    return std::to_string(address >> 12) + "." + std::to_string((address >> 8) & 0x0F) + "."
           + std::to_string(address & 0xFF);
}

std::optional<TSimOutcome> ParseSimOutcome(std::string_view text)
{
    for (const auto& [outcome, name] : OutcomeNames)
        if (text == name)
            return outcome;
    return std::nullopt;
}

std::string SimOutcomeText(TSimOutcome outcome)
{
    for (const auto& [value, name] : OutcomeNames)
        if (value == outcome)
            return name;
    // Reached only for a value outside the table.
    return {};
}

bool IsSimOperation(std::string_view name)
{
    for (const char* operation : SimOperations)
        if (name == operation)
            return true;
    return false;
}

std::vector<TBusDevice> TSimulatedBus::Devices() const
{
    std::vector<TBusDevice> devices;
    TSqlStatement query(db_, std::string(DeviceColumns) + " ORDER BY address");
    while (query.Step())
        devices.push_back(ReadDevice(query));
    return devices;
}

std::optional<TBusDevice> TSimulatedBus::Device(std::uint16_t address) const
{
    TSqlStatement query(db_, std::string(DeviceColumns) + " WHERE address = ?1");
    query.Bind(1, address);
    if (!query.Step())
        return std::nullopt;
    return ReadDevice(query);
}

void TSimulatedBus::PutDevice(std::uint16_t address, std::int32_t deviceId)
{
    // The upsert keeps a device that is already at the address, with its image and times.
    TSqlStatement insert(db_, "INSERT INTO sim_device (address, device_id) VALUES (?1, ?2) "
                              "ON CONFLICT (address) DO NOTHING");
    insert.Bind(1, address).Bind(2, deviceId);
    insert.Run();
}

void TSimulatedBus::PutProjectDevices()
{
    // The address is built as in ParsePhysicalAddress. SQLite needs a WHERE clause on an upsert's
    // SELECT, here the always-true one, so that ON CONFLICT is not read as the ON of a join.
    TSqlStatement insert(db_, "INSERT INTO sim_device (address, device_id) "
                              "SELECT (a.number << 12) | (l.number << 8) | d.device_number, d.id FROM device d "
                              "JOIN line l ON l.id = d.line_id JOIN area a ON a.id = l.area_id WHERE true "
                              "ON CONFLICT (address) DO NOTHING");
    insert.Run();
}

bool TSimulatedBus::ProgramAddress(std::uint16_t oldAddress, std::uint16_t newAddress, std::int32_t deviceId)
{
    // The check and the write run in one transaction. Returning false leaves it uncommitted, and
    // its destructor rolls it back.
    TSqlTransaction transaction(db_);
    // Moving a device to its own address skips the check, so the device only gets the device id
    // and a new time.
    if (oldAddress != newAddress && Device(newAddress))
        return false;
    // One timestamp is taken for whichever branch writes.
    const std::string now = NowText();
    if (Device(oldAddress)) {
        TSqlStatement move(db_, "UPDATE sim_device SET address = ?2, device_id = ?3, address_time = ?4 "
                                "WHERE address = ?1");
        move.Bind(1, oldAddress).Bind(2, newAddress).Bind(3, deviceId).Bind(4, now);
        move.Run();
    } else {
        TSqlStatement insert(db_, "INSERT INTO sim_device (address, device_id, address_time) VALUES (?1, ?2, ?3)");
        insert.Bind(1, newAddress).Bind(2, deviceId).Bind(3, now);
        insert.Run();
    }
    transaction.Commit();
    return true;
}

bool TSimulatedBus::StoreImage(std::uint16_t address, std::int32_t deviceId, std::string_view image)
{
    // The host device id is written again with the image, so a device put on the bus by address
    // alone gets its owner here.
    TSqlStatement store(db_, "UPDATE sim_device SET image = ?2, device_id = ?3, download_time = ?4 WHERE address = ?1");
    store.Bind(1, address).BindBlob(2, image).Bind(3, deviceId).Bind(4, NowText());
    store.Run();
    // The address is the conflict key, so at most one row matches. No device at the address means
    // 0 changed rows and false.
    return db_.ChangedRows() == 1;
}

TSimOutcome TSimulatedBus::Outcome(std::string_view operation) const
{
    TSqlStatement query(db_, "SELECT outcome FROM sim_config WHERE operation = ?1");
    query.Bind(1, operation);
    // No row, or a text that names no outcome, counts as Ok.
    if (!query.Step())
        return TSimOutcome::Ok;
    return ParseSimOutcome(query.TextView(0)).value_or(TSimOutcome::Ok);
}

void TSimulatedBus::SetOutcome(std::string_view operation, TSimOutcome outcome)
{
    // Replaces any outcome forced earlier on the same operation.
    TSqlStatement store(db_, "INSERT INTO sim_config (operation, outcome) VALUES (?1, ?2) "
                             "ON CONFLICT (operation) DO UPDATE SET outcome = excluded.outcome");
    store.Bind(1, operation).Bind(2, SimOutcomeText(outcome));
    store.Run();
}

} // namespace host
