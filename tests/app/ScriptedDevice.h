/*
 * Stands in for the device model in frame tests: each test sets the answers and lines in the
 * public fields before driving the window, then reads the counters and Pasted to see which device
 * calls happened and with what.
 */
#pragma once

#include "product/DeviceInstanzTalvo.h"
#include "outside/hostlink/HostRecords.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace frametest {

// A device model whose copy, paste, version and reset answer as the test says and are counted.
class ScriptedDevice final : public TDeviceInstanzTalvo {
public:
    ScriptedDevice(TMainWindowServices* main, const DAL_DEVICE* record, std::string version)
        : TDeviceInstanzTalvo(main, record, nullptr), Version(std::move(version))
    {
    }

    std::string GetVersion() const override { return Version; }
    int GetCopyData(TDataBasis*, std::vector<std::string>& lines) override
    {
        ++Copies;
        // Every copy hands out the same CopyLines, replacing whatever the caller passed in.
        lines = CopyLines;
        return CopyAnswer;
    }
    bool Einfuegen(TDataBasis*, const std::vector<std::string>& lines) override
    {
        Pasted.push_back(lines);
        return PasteAnswer;
    }
    int Reset(bool) override
    {
        // Counted before the throw, so a broken reset still shows in Resets.
        ++Resets;
        if (ThrowOnReset)
            throw std::runtime_error("reset broken");
        return ResetAnswer;
    }

    std::string Version;
    std::vector<std::string> CopyLines;
    int CopyAnswer = 1;
    bool PasteAnswer = true;
    int ResetAnswer = 1;
    bool ThrowOnReset = false;
    int Copies = 0;
    int Resets = 0;
    std::vector<std::vector<std::string>> Pasted;
};

} // namespace frametest
