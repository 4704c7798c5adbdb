#pragma once

#include "device/DataBlockNames.h"
#include "platform/FileIo.h"
#include "settings/MyRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class TIniFileEdit;
}

// The data module as the device model sees it. The one data module of the program derives from
// it and is the current one for its lifetime; the model asks Current() and copes with none.
class TDataModuleServices {
public:
    TDataModuleServices(const TDataModuleServices&) = delete;
    TDataModuleServices& operator=(const TDataModuleServices&) = delete;

    // The full path of the program file.
    virtual void GetLongExeName(std::string& out) const = 0;
    // The program's settings file.
    virtual std::string GetIniFileName() const = 0;
    // The folder of the blob files, ending with "/".
    virtual std::string GetBlobFileDir() const = 0;
    // The full paths of the character-set file and of the device-text file.
    virtual std::string GetCharSetFileName() const = 0;
    virtual std::string GetDeviceTextFileName() const = 0;
    // Sets the auto-save interval and runs the timer when start is set and auto-save is on.
    virtual void StartTimerAutoSave(bool start) = 0;
    // The project's group-address levels as the host's settings give them: 3 = main/middle/sub,
    // 2 = main/sub.
    virtual int GetGrpAdrLevel() const { return 3; }
    // The program's file version; empty when it has none.
    virtual void GetSwVersion(std::string& out) const { out.clear(); }

    // The settings file as the readers of option values see it during an open or the end of an
    // edit: one document, read once when the step begins and handed to every reader until the
    // step is done (a settings store made on it reads and writes that copy; what it writes is
    // saved by its Save or at the step's end). None outside them: a reader reads the file itself.
    platform::TIniFileEdit* SettingsDocument() const { return settingsDocument_.get(); }
    // Reads the settings file for the step that begins (the document of one under way ended).
    void BeginSettingsDocument();
    // Writes what the step's readers changed (the file read again only when another program
    // wrote it since) and lets the document go; false when the changes could not be written.
    bool EndSettingsDocument(platform::TDurability durability = platform::TDurability::Lasting);
    // The step is over, but its document is written later, by EndDeferredSettingsDocument (or
    // by the next BeginSettingsDocument or EndSettingsDocument): until then it still serves
    // every reader and writer of option values.
    void DeferSettingsDocument(platform::TDurability durability);
    // Writes a deferred document as EndSettingsDocument does; true when none waits.
    bool EndDeferredSettingsDocument();

    // The person changed the edited device's data (WM_USER_SETMODIFIED): its end marks the device
    // changed for the host. A road of the person's that is taken back puts it back as it was.
    bool fDataModified = false;

    // The data module alive now (the latest made, while it lives), or null.
    static TDataModuleServices* Current();
    // A settings store for a reader of option values: on the current data module's document of
    // the open under way, else on the files.
    static TMyRegistry SettingsStore();

protected:
    TDataModuleServices();
    ~TDataModuleServices();

private:
    std::unique_ptr<platform::TIniFileEdit> settingsDocument_;
    // How a deferred document is to be written; none while no document waits.
    std::optional<platform::TDurability> deferred_;
};

// The data module's group-address levels; 3 without a data module.
int CurrentGrpAdrLevel();
