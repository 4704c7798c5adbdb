#pragma once

#include "device/DataModuleServices.h"
#include "platform/Color.h"
#include "platform/WindowMessages.h"

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class TImageList;

// The data module as the configuration windows and the options dialog see it: the paths and
// option values they read and set, the commands they show and run, and the images of their
// trees. The one data module of the program derives from it and is the current one while it
// lives (as DM is).
//
// Texts are Windows-1252 bytes; folder texts end with "/".
class TDataModuleWindowServices : public TDataModuleServices {
public:
    // The commands the configuration windows run from their keys.
    virtual void APrintExecute() = 0;
    virtual void A_DeviceHelpExecute() = 0;
    virtual void ACollapseAllExecute() = 0;
    virtual void AExpandAllExecute() = 0;
    virtual void ACopyExecute() = 0;
    virtual void APasteExecute() = 0;
    virtual void ADownloadRs232OptionsStartExecute() = 0;

    // Every command of the command list, for the shortcut test.
    virtual const std::vector<QAction*>& CommandList() const = 0;
    // The images of the function tree and the child list, by the icon index of a data object.
    virtual TImageList& TreeImages() = 0;

    // Paths and files.
    std::string LongExeName;
    std::string IniFileName;
    std::string QuickHelpFileName;
    std::string CharSetFileName;
    std::string DeviceTextFileName;

    // Option values.
    TColor GridColorCommon = clBtnFace;
    TColor GridColorTitle = clWhite;
    TColor GridColorCell = clWhite;
    TColor GridColorCellReadOnly = clBtnFace;
    std::int32_t GridLineWidth = 1;
    bool fGridAutoSize = true;
    std::int32_t GridColDefWidth = 0;
    bool fTableAutoCellActivate = true;
    std::int32_t TableAutoCellActivateRow = 0;
    bool fAutoSave = false;
    std::int32_t AutoSaveMinutes = 0;
    bool fEnableGlobalParameter = false;
    bool fShowGlobalParameterTag = false;
    std::int16_t Rs232Key = 123; // virtual-key code, F12

    // The receiver of the configuration windows' and the options dialog's messages.
    platform::HWND MainWindowHandle = 0;

    // The commands of the configuration windows' pop-up menu and those they enable.
    QAction* ACopy = nullptr;
    QAction* AExpand = nullptr;
    QAction* ACollapse = nullptr;
    QAction* ALinkObjToGrpAddr = nullptr;
    QAction* AGlobalParameter = nullptr;

protected:
    TDataModuleWindowServices();
    ~TDataModuleWindowServices();
};

// The data module alive now (the latest made, until it goes), or null.
TDataModuleWindowServices* CurrentDataModule();
