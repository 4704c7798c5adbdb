/*
 * Holds the rules for crash recovery: the keys and the list of devices whose editing did not end
 * cleanly, a host version check and the backup date's text. The list functions take the list by
 * value and return the new one, so the caller has to store the result back.
 */
#include "app/RecoveryRules.h"

#include "platform/Cp1252.h"

#include <algorithm>

std::string NotClosedKey(const std::string& projectFolder, int deviceId)
{
    return projectFolder + "/" + std::to_string(deviceId);
}

TNotClosedOpen NotClosedOnOpen(std::vector<std::string> list, const std::string& key,
                               const std::vector<std::string>& earlierKeys)
{
    TNotClosedOpen result;
    // Counted before the earlier keys are removed; earlier keys equal to the key are skipped
    // below, so no entry is counted twice.
    const auto keyed = std::count(list.begin(), list.end(), key);
    for (const std::string& earlierKey : earlierKeys) {
        if (earlierKey.empty() || earlierKey == key)
            continue;
        // Entries of an earlier form are removed, not renamed, and the key is appended below only
        // if it was absent. With ["5", "5"], key "p/5" and earlier key "5", the result is Found 2
        // and the list ["p/5"].
        const auto earlier = std::remove(list.begin(), list.end(), earlierKey);
        result.Found += static_cast<int>(list.end() - earlier);
        list.erase(earlier, list.end());
    }
    result.Found += static_cast<int>(keyed);
    if (keyed == 0) {
        // With 16 entries, 16 - 16 + 1 = 1 oldest entry is dropped before appending, so an
        // addition never leaves more than NotClosedLimit entries.
        if (list.size() >= NotClosedLimit)
            list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - NotClosedLimit + 1));
        list.push_back(key);
    }
    result.List = std::move(list);
    return result;
}

std::vector<std::string> NotClosedOnEnd(std::vector<std::string> list, const std::string& key)
{
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    return list;
}

bool HostVersionAtLeast(std::uint32_t version, std::uint32_t build, const std::array<std::uint16_t, 4>& minimum)
{
    const std::array<std::uint16_t, 4> host{
        static_cast<std::uint16_t>(version >> 16),
        static_cast<std::uint16_t>(version & 0xFFFF),
        static_cast<std::uint16_t>(build >> 16),
        static_cast<std::uint16_t>(build & 0xFFFF),
    };
    // std::array compares element by element, so the build decides only when the major and minor
    // versions are equal: 2.1 with build 0.0 is at least 2.0 with build 9.9.
    return host >= minimum;
}

std::string BackupDateText(const QDateTime& when, const QLocale& locale)
{
    // The leading space and the space before the comma are part of the text the restore question
    // shows.
    return platform::FromQString(locale.toString(when, QStringLiteral(" MMMM d, yyyy , hh:mm")));
}
