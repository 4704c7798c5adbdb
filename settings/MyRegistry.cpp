/*
 * Sends each settings read and write either to the in-memory edit, when it covers the named file,
 * or straight to the file through the platform's profile functions, keeping both routes' results
 * alike.
 */
#include "settings/MyRegistry.h"

#include "platform/IniFile.h"

namespace {

// GetPrivateProfileString fills a buffer of this size; longer values are cut.
constexpr std::uint32_t IniStringBufferSize = 1024;
// GetPrivateProfileSection fills a buffer of this size.
constexpr std::uint32_t IniSectionBufferSize = 32000;
// Read as the default of a key whose presence is tested.
constexpr char NoEntry[] = "##kein Eintrag gefunden##";

} // namespace

bool TMyRegistry::ReadIniString(const std::string& file, std::string_view section, std::string_view key,
                                const std::string& defaultValue, std::string& out) const
{
    if (const platform::TIniFileEdit* edit = EditOf(file)) {
        out = edit->Value(section, key).value_or(defaultValue);
        // Cut as the file route's buffer cuts, leaving room for its NUL, so a value reads the same
        // through either route.
        if (out.size() > IniStringBufferSize - 1)
            out.resize(IniStringBufferSize - 1);
    } else {
        out = platform::GetPrivateProfileString(section, key, defaultValue, IniStringBufferSize, file);
    }
    // An empty value and a missing key with an empty default both give false.
    return !out.empty();
}

bool TMyRegistry::ReadIniBool(const std::string& file, std::string_view section, std::string_view key,
                              bool defaultValue, bool& out) const
{
    std::int32_t value = 0;
    // The default goes in as 1 or 0 so a missing key yields it unchanged; a present value such as
    // "2" reads as true.
    ReadIniInteger(file, section, key, defaultValue ? 1 : 0, value);
    out = value != 0;
    return true;
}

bool TMyRegistry::ReadIniInteger(const std::string& file, std::string_view section, std::string_view key,
                                 std::int32_t defaultValue, std::int32_t& out) const
{
    const platform::TIniFileEdit* edit = EditOf(file);
    out = edit != nullptr ? platform::ProfileInt(edit->Value(section, key), defaultValue)
                          : platform::GetPrivateProfileInt(section, key, defaultValue, file);
    return true;
}

bool TMyRegistry::WriteIniString(const std::string& file, std::string_view section, std::string_view key,
                                 std::string_view value) const
{
    // Through the edit the value changes only in its copy; the file sees it when the edit is
    // saved.
    if (platform::TIniFileEdit* edit = EditOf(file))
        return edit->SetValue(section, key, value);
    return platform::WritePrivateProfileString(section, key, value, file);
}

bool TMyRegistry::WriteIniInteger(const std::string& file, std::string_view section, std::string_view key,
                                  std::int32_t value) const
{
    return WriteIniString(file, section, key, std::to_string(value));
}

bool TMyRegistry::WriteIniBool(const std::string& file, std::string_view section, std::string_view key,
                               bool value) const
{
    return WriteIniString(file, section, key, value ? "1" : "0");
}

bool TMyRegistry::IniValueExists(const std::string& file, std::string_view section, std::string_view key) const
{
    if (const platform::TIniFileEdit* edit = EditOf(file))
        return edit->Value(section, key).has_value();
    // A missing key returns the sentinel default; any other text, even an empty one, means the key
    // is present.
    return platform::GetPrivateProfileString(section, key, NoEntry, IniStringBufferSize, file) != NoEntry;
}

bool TMyRegistry::ReadIniSection(const std::string& file, std::string_view section) const
{
    if (const platform::TIniFileEdit* edit = EditOf(file))
        return !edit->SectionEntries(section).empty();
    std::vector<std::string> entries;
    return platform::GetPrivateProfileSection(section, entries, IniSectionBufferSize, file) > 0;
}

bool TMyRegistry::ReadRegBool(HKEY rootKey, const std::string& keyPath, bool defaultValue, bool& out,
                              const std::string& valueName)
{
    out = defaultValue;
    try {
        // RootKey is shared member state and is set anew on every call before opening.
        Registry.RootKey = rootKey;
        if (Registry.OpenKeyReadOnly(keyPath)) {
            out = Registry.ReadBool(valueName);
            Registry.CloseKey();
        }
        // A key that does not open leaves out at the default and still counts as success.
        return true;
    } catch (const ERegistryException&) {
        // ReadBool threw before the key was closed above, so it is closed here.
        Registry.CloseKey();
        out = defaultValue;
        return false;
    }
}
