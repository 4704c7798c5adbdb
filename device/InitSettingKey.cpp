/*
 * Builds settings keys and the default file path from a device's type-number text. ReadKey asks
 * the settings store whether the whole-number key exists in the ini file's initialisation section,
 * and only then tries the two-character key. A reader and WriteKey therefore agree, unless the
 * file holds only an entry written the older way.
 */
#include "device/InitSettingKey.h"

#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "device/SharedTextConstants.h"

namespace InitSetting {

std::string Word(const std::string& typeNumberText)
{
    return EXT_BU + typeNumberText;
}

std::string FormerWord(const std::string& typeNumberText)
{
    const std::size_t size = typeNumberText.size();
    // For "1234" the former word is EXT_BU + "34". For "7" or "12" it is the whole text, so both
    // words are the same and ReadKey probes one key twice.
    return EXT_BU + (size > 2 ? typeNumberText.substr(size - 2) : typeNumberText);
}

std::string ReadKey(const std::string& iniFile, std::string_view base, const std::string& typeNumberText)
{
    return ReadKey(TMyRegistry(), iniFile, base, typeNumberText);
}

std::string ReadKey(const TMyRegistry& settings, const std::string& iniFile, std::string_view base,
                    const std::string& typeNumberText)
{
    std::string whole = SuffixedKey(base, Word(typeNumberText));
    if (settings.IniValueExists(iniFile, SECTION_INITIALISIERUNG, whole))
        return whole;
    const std::string former = SuffixedKey(base, FormerWord(typeNumberText));
    // When neither key exists, the whole word's key is returned, so a later write under WriteKey's
    // key lands where the next read looks first.
    return settings.IniValueExists(iniFile, SECTION_INITIALISIERUNG, former) ? former : whole;
}

std::string WriteKey(std::string_view base, const std::string& typeNumberText)
{
    return SuffixedKey(base, Word(typeNumberText));
}

std::string DefaultFile(const std::string& programFolder, const std::string& typeNumberText)
{
    std::string folder = programFolder;
    // A separator is added only to a non-empty folder that lacks one; an empty folder gives a
    // relative path starting at "Init/".
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "Init/default." + Word(typeNumberText);
}

} // namespace InitSetting
