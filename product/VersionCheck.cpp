// The version check of stored data, of the character set and of the device texts.
#include "texts/Spredit.h"
#include "device/DataModuleServices.h"
#include "device/SharedTextConstants.h"
#include "product/DeviceInstanzTalvo.h"
#include "product/FormattedScan.h"
#include "outside/viewkit/LoadS19.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr unsigned WarningBox = platform::MB_OK | platform::MB_ICONWARNING;

// The type word of the predecessor program's data, followed by "_" and the type number.
constexpr char DATEN_VERSION_TYP_ALT[] = "sorv/Talvo";

// What follows the version of a block that this program cannot read or convert.
constexpr char UnreadableVersionText[] = " Dieses Programm kann die Einstellungen dieses Datenblocks nicht lesen.";

// The device code of a device text of this product.
constexpr char DEVICE_TEXT_DEVICE[] = "Vantu";
constexpr std::int32_t DEVICE_TEXT_MAJOR = 1;
constexpr std::int32_t DEVICE_TEXT_MINOR = 0;

std::string VersionNumber(int major, int minor)
{
    return std::to_string(major) + "." + std::to_string(minor);
}

// The first line of the text, without its line break.
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

} // namespace

int TDeviceInstanzTalvo::VersionCheck(TRecordTable* records, const std::string& storedVersion, bool withMessages)
{
    LOG_FKT_START("TDeviceInstanzTalvo::VersionCheck");
    const std::string typeNumber = GetDeviceEtsInfo().TypeNumberText;
    const std::string currentTyp = std::string("SORV/") + DIR_PRODUCT + "_" + typeNumber;
    const std::string formerTyp = std::string(DATEN_VERSION_TYP_ALT) + "_" + typeNumber;

    const auto refuse = [&](const std::string& text) {
        if (withMessages)
            platform::MessageBox(text, Spredit::Text9244, WarningBox);
        return 0;
    };

    if (storedVersion.empty() || storedVersion == "0")
        return refuse(Spredit::Text9129 + "\n" + Spredit::Text9143 + ":\n" + GetVersion());

    const TFormattedScan scan(storedVersion, DatenVersionFormat);
    if (scan.Count() < 3)
        return refuse(Spredit::Text9128 + "\n" + storedVersion + "\n" + Spredit::Text9143 + ":\n" + GetVersion());
    int major = scan.Int(0);
    int minor = scan.Int(1);
    const std::string storedTyp = scan.Text(2);
    // The message names the version as it was stored.
    const std::string stored = VersionNumber(major, minor);

    if (storedTyp == currentTyp) {
        if (major == DatenVersionMajor && minor == DatenVersionMinor)
            return 1;
        if (VersionConvertDBData(records, major, minor))
            return 1;
        return refuse(Spredit::Text9132 + ": " + stored + "\n" + Spredit::Text9143 + ":\n" + GetVersion());
    }
    if (storedTyp == formerTyp) {
        if (VersionConvertTalvoDBData(records, major, minor)) {
            BlockRead().Marks.fDatenKonvertiert = true;
            return 1;
        }
        return refuse(Spredit::Text9132 + ": " + stored + "\n" + Spredit::Text9143 + ":" + GetVersion());
    }
    return refuse(Spredit::Text9139 + "\n" + Spredit::Text9143 + ":\n" + GetVersion());
}

bool TTalvoProductRules::WritesEverySection(const std::string& storedVersion) const
{
    // The version text this program writes: its writer is this one. A newer version's writer is
    // not known, and its block is refused by the version check, never taken as damaged.
    const TFormattedScan scan(storedVersion, model_.DatenVersionFormat);
    if (scan.Count() < 3 || scan.Int(0) != model_.DatenVersionMajor || scan.Int(1) != model_.DatenVersionMinor)
        return false;
    const std::optional<std::string> currentTyp = model_.CurrentVersionTyp();
    return currentTyp && scan.Text(2) == *currentTyp;
}

std::string TTalvoProductRules::OtherProductVersion(const std::string& storedVersion) const
{
    // None is the version check's to tell (a block without its version).
    if (storedVersion.empty())
        return {};
    const std::optional<std::string> current = model_.CurrentVersionTyp();
    if (!current)
        return {};
    const std::string& currentTyp = *current;
    const std::string formerTyp =
        std::string(DATEN_VERSION_TYP_ALT) + "_" + currentTyp.substr(currentTyp.rfind('_') + 1);
    const TFormattedScan scan(storedVersion, model_.DatenVersionFormat);
    if (scan.Count() < 3)
        return Spredit::Text9128 + " (" + storedVersion + ")." + UnreadableVersionText;
    const std::string storedTyp = scan.Text(2);
    const int major = scan.Int(0);
    const int minor = scan.Int(1);
    // The versions the version check takes: this one, and the predecessor's it converts.
    if ((storedTyp == currentTyp && major == model_.DatenVersionMajor && minor == model_.DatenVersionMinor)
        || (storedTyp == formerTyp && (major == 0 || minor == 1)))
        return {};
    // A newer program's data: the version check refuses it, and nothing offers to replace it.
    if (storedTyp == currentTyp
        && std::pair(major, minor) > std::pair(model_.DatenVersionMajor, model_.DatenVersionMinor))
        return {};
    if (storedTyp == currentTyp || storedTyp == formerTyp)
        return Spredit::Text9132 + ": " + VersionNumber(major, minor) + " (" + Spredit::Text9143 + ": "
               + VersionNumber(model_.DatenVersionMajor, model_.DatenVersionMinor) + ")." + UnreadableVersionText;
    return "Der Datenblock geh\xF6rt zu einem Ger\xE4t eines anderen Typs (" + storedTyp
           + "), nicht zu diesem Ger\xE4t (" + currentTyp + ").";
}

void TTalvoProductRules::NumberAsImported(TDatenManager<TDatenStruktur>& records,
                                          const std::string& storedVersion) const
{
    // The version check converts only the predecessor's records.
    const TFormattedScan scan(storedVersion, model_.DatenVersionFormat);
    if (scan.Count() < 3 || scan.Text(2).rfind(std::string(DATEN_VERSION_TYP_ALT) + "_", 0) != 0)
        return;
    int major = scan.Int(0);
    int minor = scan.Int(1);
    model_.VersionConvertTalvoDBData(&records, major, minor);
}

std::optional<std::string> TDeviceInstanzTalvo::CurrentVersionTyp() const
{
    try {
        return std::string("SORV/") + DIR_PRODUCT + "_" + std::to_string(ReadTypeNumber());
    } catch (const std::runtime_error&) {
        // The read told why; the version check refuses the block then.
        return std::nullopt;
    }
}

bool TDeviceInstanzTalvo::VersionCheckCharData(platform::TMemoryStream* charSet)
{
    LOG_FKT_START("TDeviceInstanzTalvo::VersionCheckCharData");
    if (!charSet)
        return false;
    if (LoadS19StreamToMap(charSet, CharTable))
        return true;
    platform::ShowDetailMessageBox(Spredit::Text9118, GetDeviceName(), Spredit::Text9127, __FILE__, __LINE__,
                                   "TDeviceInstanzTalvo::VersionCheckCharData", platform::MB_ICONWARNING);
    return false;
}

bool TDeviceInstanzTalvo::VersionCheckDeviceText(platform::TMemoryStream* deviceText)
{
    LOG_FKT_START("TDeviceInstanzTalvo::VersionCheckDeviceText");
    if (!deviceText)
        return false;
    const std::string header = FirstLine(deviceText->Bytes());
    if (header.empty())
        return false;

    const TFormattedScan scan(header, DEVICE_TEXT_VERSION_FORMAT);
    if (scan.Count() < 6) {
        platform::MessageBox(Spredit::Text9128 + "\n" + header, Spredit::Text9263, WarningBox);
        return false;
    }
    const std::int32_t major = scan.Int(0);
    const std::int32_t minor = scan.Int(1);
    const std::string type = scan.Text(2);
    const std::string device = scan.Text(3);

    if (device == DEVICE_TEXT_DEVICE) {
        if (type != DEVICE_TEXT_TYPE) {
            platform::MessageBox(Spredit::Text9139 + "\n" + Spredit::Text9143 + ":\n" + GetVersion(), Spredit::Text9244,
                                 WarningBox);
            return false;
        }
        if (major != DEVICE_TEXT_MAJOR || minor != DEVICE_TEXT_MINOR) {
            platform::MessageBox(Spredit::Text9132 + ": " + VersionNumber(major, minor) + "\n" + Spredit::Text9143
                                     + ":\n" + GetVersion(),
                                 Spredit::Text9244, WarningBox);
            return false;
        }
        BlockRead().Marks.DeviceTextLcid = scan.Int(4);
        return true;
    }
    if (device == PRODUCT_NAME) {
        // The predecessor's device text: dropped, so that the default file takes its place.
        deviceText->SetPosition(0);
        deviceText->Clear();
        return false;
    }
    platform::MessageBox(Spredit::Text9142 + "\n", Spredit::Text9263, WarningBox);
    return false;
}
