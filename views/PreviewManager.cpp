/*
 * Keeps a device's preview window alive. Init destroys any earlier window together with its
 * elements, makes a new MDI child, copies the character table and reads the stored position; Show
 * then places the window at that position. DestroyWindow, which the destructor also runs, writes
 * the position only when it differs from the one SetRegData saved last. Message routes the
 * window's messages to the pure event operations. The element list ties each identifier to a
 * button, an image, its object's handle and up to two owned display lines.
 */
#include "views/PreviewManager.h"

#include "settings/MyRegistry.h"
#include "settings/SettingKeys.h"
#include "device/DataModuleServices.h"
#include "device/DeviceInstanz.h"
#include "outside/datacore/DataBasis.h"
#include "platform/TraceLog.h"
#include "views/PreviewIds.h"
#include "views/PreviewMessages.h"

#include <QPrinter>

#include <algorithm>

namespace {

// The fallback for Top and Left when there is no settings file; it matches the members' initial
// values.
constexpr int DefaultPosition = 200;

// The settings file, or none without a data module.
std::string SettingsFile()
{
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    return dataModule ? dataModule->GetIniFileName() : std::string();
}

} // namespace

TPreviewManager::TPreviewManager(QWidget* owner, platform::HWND target, TDeviceInstanz* device)
    : TargetWindow(target), DeviceInstanz(device), Owner(owner)
{
    LOG_FKT_START("TPreviewManager::TPreviewManager");
}

TPreviewManager::~TPreviewManager()
{
    LOG_FKT_START("TPreviewManager::~TPreviewManager");
    DestroyWindow();
}

void TPreviewManager::DestroyWindow()
{
    if (!PreviewWindow)
        return;
    // A window still where it was last saved is not written again; with no save yet the optional
    // is empty and never equal, so the first close writes.
    if (savedPlace_ != PreviewWindow->pos())
        SetRegData();
    PreviewWindow->SetCloseAllowed(true);
    // Destroyed without a close request, which would post WM_USER_PREVIEWCLOSED once more.
    delete PreviewWindow.data();
}

bool TPreviewManager::Init(TDataBasis* /*selected*/)
{
    LOG_FKT_START("TPreviewManager::Init");
    // Without a device, nothing is made and an existing window stays as it is.
    if (!DeviceInstanz)
        return false;
    if (PreviewWindow) {
        // The old window goes first, with the elements whose lines drew into it.
        DestroyWindow();
        Elements.clear();
    }
    PreviewWindow = new TFDlgPreviewSensitive(Owner, TargetWindow);
    PreviewWindow->MakeMdiChild();
    SetCharData(DeviceInstanz->CharTable);
    GetRegData();
    return true;
}

void TPreviewManager::GetRegData()
{
    LOG_FKT_START("TPreviewManager::GetRegData");
    if (!PreviewWindow)
        return;
    // Set before the file check, so that without a settings file the window still opens at 200,
    // 200.
    Top = DefaultPosition;
    Left = DefaultPosition;
    const std::string file = SettingsFile();
    if (file.empty())
        return;
    const TMyRegistry registry = TDataModuleServices::SettingsStore();
    registry.ReadIniInteger(file, SECTION_WINDOW, KEY_PREVIEWPOSTOP, DefaultPosition, Top);
    registry.ReadIniInteger(file, SECTION_WINDOW, KEY_PREVIEWPOSLEFT, DefaultPosition, Left);
}

void TPreviewManager::SetRegData()
{
    // Writes into a fresh edit of this very file and saves it; the overload below does the writing
    // and records savedPlace_.
    const std::string file = SettingsFile();
    if (!PreviewWindow || file.empty())
        return;
    platform::TIniFileEdit settingsFile(file);
    SetRegData(settingsFile);
    settingsFile.Save();
}

void TPreviewManager::SetRegData(platform::TIniFileEdit& settingsFile)
{
    LOG_FKT_START("TPreviewManager::SetRegData");
    if (!PreviewWindow)
        return;
    const std::string file = SettingsFile();
    if (file.empty())
        return;
    const TMyRegistry registry(settingsFile);
    // y goes to the top key and x to the left key, as GetRegData reads them into Top and Left.
    registry.WriteIniInteger(file, SECTION_WINDOW, KEY_PREVIEWPOSTOP, PreviewWindow->y());
    registry.WriteIniInteger(file, SECTION_WINDOW, KEY_PREVIEWPOSLEFT, PreviewWindow->x());
    // Written into an edit of another file, the place is not saved yet.
    if (settingsFile.File() == file)
        savedPlace_ = PreviewWindow->pos();
}

void TPreviewManager::Show()
{
    LOG_FKT_START("TPreviewManager::Show");
    if (!PreviewWindow)
        return;
    PreviewWindow->RefreshImage(-1);
    PreviewWindow->SetWindowBounds(false, TRect{Left, Top, -1, -1});
    PreviewWindow->show();
}

void TPreviewManager::StayOnTop(bool stay)
{
    LOG_FKT_START("TPreviewManager::StayOnTop");
    if (PreviewWindow)
        PreviewWindow->SetStayOnTop(stay);
}

void TPreviewManager::BringToFront()
{
    LOG_FKT_START("TPreviewManager::BringToFront");
    if (PreviewWindow)
        PreviewWindow->raise();
}

void TPreviewManager::Print()
{
    LOG_FKT_START("TPreviewManager::Print");
    if (!PreviewWindow)
        return;
    QPrinter printer;
    PrintTo(printer);
}

void TPreviewManager::PrintTo(QPrinter& printer)
{
    if (PreviewWindow)
        PreviewWindow->Print(printer);
}

void TPreviewManager::UpdateCharacterSet(TCharacterMap characters)
{
    LOG_FKT_START("TPreviewManager::UpdateCharacterSet");
    // The manager's copy changes first, so display lines made after this call take the new table
    // as well.
    SetCharData(characters);
    for (TPreviewData& element : Elements) {
        for (TDisplayZeile* line : {element.Line.get(), element.Line2.get()}) {
            if (!line)
                continue;
            line->SetCharData(characters);
            // Without a window the lines only take the table; drawing and the button refresh need
            // the window.
            if (PreviewWindow)
                line->Draw();
        }
        if (PreviewWindow)
            PreviewWindow->RefreshButton(element.ButtonId);
    }
}

platform::LRESULT TPreviewManager::Message(platform::UINT message, platform::WPARAM wParamWord,
                                           platform::LPARAM lParamWord)
{
    LOG_FKT_START("TPreviewManager::Message");
    const auto wParam = static_cast<int>(wParamWord);
    const auto lParam = static_cast<int>(lParamWord);
    // For image messages wParam is the image id and lParam a value. For button messages wParam is
    // the button id and lParam the element identifier, and the image id is looked up from the
    // button.
    const int imageId = PreviewWindow ? GetImageIdOfButton(wParam) : -1;
    switch (message) {
    case WM_USER_PREVIEWIMAGECLICK:
        return OnImageClick(wParam, lParam);
    case WM_USER_PREVIEWIMAGEDBLCLICK:
        return OnImageDblClick(wParam, lParam);
    case WM_USER_PREVIEWIMAGEMOUSEDOWN:
        return OnImageMouseDown(wParam, lParam);
    case WM_USER_PREVIEWIMAGEMOUSEUP:
        return OnImageMouseUp(wParam, lParam);
    case WM_USER_PREVIEWBUTTONCLICK:
        return OnButtonClick(imageId, wParam, lParam);
    case WM_USER_PREVIEWBUTTONDBLCLICK:
        return OnButtonDblClick(imageId, wParam, lParam);
    case WM_USER_PREVIEWBUTTONMOUSEDOWN:
        return OnButtonMouseDown(imageId, wParam, lParam);
    case WM_USER_PREVIEWBUTTONMOUSEUP:
        return OnButtonMouseUp(imageId, wParam, lParam);
    default:
        return 0;
    }
}

TPreviewData* TPreviewManager::GetPreviewData(int identifier)
{
    const auto found = std::find_if(Elements.begin(), Elements.end(), [identifier](const TPreviewData& element) {
        return element.Identifier == identifier;
    });
    // The pointer into the std::list stays valid while other elements come and go, but not after
    // this element is erased.
    return found == Elements.end() ? nullptr : &*found;
}

void TPreviewManager::ChangeOrAddPreviewData(TDataBasis* object, int identifier, int buttonId, int imageId,
                                             TDisplayZeile* line, TDisplayZeile* line2)
{
    LOG_FKT_START("TPreviewManager::ChangeOrAddPreviewData");
    TPreviewData* element = GetPreviewData(identifier);
    if (imageId < 0) {
        if (!PreviewWindow) {
            // Nothing is stored: lines that no element holds go.
            if (!element || element->Line.get() != line)
                delete line;
            if (!element || element->Line2.get() != line2)
                delete line2;
            return;
        }
        imageId = GetImageIdOfButton(buttonId);
    }
    if (!element) {
        // An existing identifier is always reused, so each identifier has at most one element.
        Elements.emplace_back();
        element = &Elements.back();
    }
    element->Object = object;
    // The handle lets ElementObject find the object again through the device model.
    element->Handle = object ? object->GetHandle() : 0;
    element->ButtonId = buttonId;
    element->ImageId = imageId;
    element->Identifier = identifier;
    // Resetting with the same pointer would free the line still in use; a different pointer, or
    // null, frees the old line.
    if (element->Line.get() != line)
        element->Line.reset(line);
    if (element->Line2.get() != line2)
        element->Line2.reset(line2);
}

void TPreviewManager::DeletePreviewDataByIdentifier(int identifier)
{
    LOG_FKT_START("TPreviewManager::DeletePreviewDataByIdentifier");
    const auto found = std::find_if(Elements.begin(), Elements.end(), [identifier](const TPreviewData& element) {
        return element.Identifier == identifier;
    });
    if (found != Elements.end())
        Elements.erase(found);
}

void TPreviewManager::SelectTreeNode(TDataBasis* object)
{
    LOG_FKT_START("TPreviewManager::SelectTreeNode");
    // The message is posted, so the main window handles it later from its queue; the object passed
    // in lParam must still be alive then.
    platform::PostMessage(TargetWindow, WM_USER_SELECTTREENODE, 0, reinterpret_cast<platform::LPARAM>(object));
}

TDataBasis* TPreviewManager::ElementObject(const TPreviewData& element) const
{
    TDataBasis* object = nullptr;
    // A handle of 0 means no object was stored; object starts as null, and the lookup's bool
    // result is not used.
    if (DeviceInstanz && element.Handle != 0)
        DeviceInstanz->GetDataPointer(element.Handle, object);
    return object;
}
