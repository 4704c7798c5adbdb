/*
 * Reads registry values from an ini file: opening a key checks that its section has entries and
 * remembers it, and ReadBool then reads a value from that section.
 */
#include "settings/Registry.h"

#include "settings/ProgramPath.h"
#include "platform/IniFile.h"

#include <charconv>
#include <filesystem>
#include <vector>

namespace {

const char* RootKeyName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
        return "HKEY_USERS";
    default:
        // Any other root has no section name, so OpenKeyReadOnly refuses it.
        return nullptr;
    }
}

} // namespace

TRegistry::TRegistry() : TRegistry(DefaultFile()) {}

TRegistry::TRegistry(std::string file) : File(std::move(file)) {}

std::string TRegistry::DefaultFile()
{
    const std::filesystem::path program = ProgramModulePath();
    // With an empty program path this is the bare "registry.ini".
    return (program.parent_path() / "registry.ini").string();
}

bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    // Closing first means a failed open leaves no key open.
    CloseKey();
    const char* root = RootKeyName(RootKey);
    if (root == nullptr)
        return false;
    std::string path = key;
    // Outer backslashes are stripped: "Software\Vendor\" below HKEY_LOCAL_MACHINE opens the
    // section "HKEY_LOCAL_MACHINE\Software\Vendor".
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    while (!path.empty() && path.front() == '\\')
        path.erase(0, 1);
    std::string section = path.empty() ? std::string(root) : std::string(root) + "\\" + path;
    std::vector<std::string> entries;
    // A section with no entries reads as zero and counts as missing.
    if (platform::GetPrivateProfileSection(section, entries, 1024, File) == 0)
        return false;
    CurrentKey = std::move(section);
    return true;
}

void TRegistry::CloseKey()
{
    CurrentKey.clear();
}

bool TRegistry::ReadBool(const std::string& name) const
{
    if (CurrentKey.empty())
        throw ERegistryException("No registry key is open");
    // A stored value never holds a line break, so this default tells a missing value.
    const std::string value = platform::GetPrivateProfileString(CurrentKey, name, "\n", 1024, File);
    if (value == "\n")
        throw ERegistryException("Registry value not found: " + name);
    std::int64_t number = 0;
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars rejects a leading plus, so it is skipped: "+1" reads as 1; "-3" is true, while
    // "yes" or a number beyond 64 bits throws.
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        throw ERegistryException("Invalid data type for '" + name + "'");
    return number != 0;
}
