/*
 * Routes the window messages of the main form. The model's data-object requests are answered
 * first, then the view, device and preview groups each get the message in turn, and the first
 * group that returns a value ends the search. What none claims falls to a final switch, where
 * unknown messages answer 0. Parameters carry numbers or pointers cast from WPARAM and LPARAM, so
 * each sender must pass the type its case expects. The groups share FormVerw, ListFormVerw,
 * PreviewManager and fSkipPreviewUpdate with the rest of the form.
 */
#include "app/FormMain.h"

#include "app/DataModule.h"
#include "app/FrameMessages.h"
#include "dialogs/project/GlobalParameterDialogServices.h"
#include "device/HubMessages.h"
#include "device/ModelMessageTarget.h"
#include "texts/Spredit.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/addrlink/ObjektFlag.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/keyplan/FunktionBasis.h"
#include "outside/progresslib/DlgProgress.h"
#include "outside/tablebox/Cell.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/viewkit/LoadS19.h"
#include "platform/CursorHourGlass.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"
#include "views/FormVerwBase.h"
#include "views/PreviewManagerServices.h"
#include "views/PreviewMessages.h"
#include "views/ViewMessages.h"

#include <optional>

namespace {

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

// The LPARAM is taken as the configuration window pointer its sender put there.
TFormVerwBase* WindowOf(LPARAM lParam)
{
    return reinterpret_cast<TFormVerwBase*>(lParam);
}

TDataBasis* ObjectOf(LPARAM lParam)
{
    return reinterpret_cast<TDataBasis*>(lParam);
}

// Device calls report true as 1 and false as 0.
LRESULT LowByte(bool answer)
{
    return answer ? 1 : 0;
}

// The communication object of the number changed by the change, then written into its record:
// 1, or 0 without device or object.
template <class TChange>
LRESULT ChangeCommObject(TDeviceInstanzTalvo* device, LPARAM objectNumber, const TChange& change)
{
    if (device == nullptr)
        return 0;
    TEtsObjekt* object = device->GetObjectFromObjectNr(static_cast<int>(objectNumber));
    if (object == nullptr)
        return 0;
    change(*object);
    // The change reaches the record only when the object has one; the answer is 1 either way.
    if (TDatenStruktur* record = device->GetDatenSatz(object))
        object->Write(*record);
    return 1;
}

} // namespace

platform::LRESULT TFormMain::Dispatch(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    LOG_FKT_START_LEVEL("TFormMain::Dispatch", 256);
    // Read once, so every group sees the same device for this message.
    TDeviceInstanzTalvo* const device = AktDevInst;
    // The model's requests of data objects made with this window's handle, as the model answers them.
    if (device != nullptr)
        if (const std::optional<LRESULT> answer = AnswerModelRequest(*device, message, wParam, lParam))
            return *answer;
    // When two groups know a message, the earlier group's answer wins.
    if (const std::optional<LRESULT> answer = DispatchViewMessage(message, wParam, lParam))
        return *answer;
    if (const std::optional<LRESULT> answer = DispatchDeviceMessage(device, message, wParam, lParam))
        return *answer;
    if (const std::optional<LRESULT> answer = DispatchPreviewMessage(device, message, wParam, lParam))
        return *answer;
    switch (message) {
    case WM_CLOSE:
        ApplCloseOrHide(false, false, true, true, true);
        return 1;
    // These messages are accepted and do nothing.
    case WM_USER_IGNORED100:
    case WM_USER_IGNORED104:
    case WM_USER_INFOWINDOWBUILT:
    case WM_USER_IGNORED147:
    case WM_USER_IGNORED160:
        return 0;
    case WM_USER_SETMODIFIED:
        KeptDataChange();
        return 0;
    case WM_USER_TIMEOUTSTART:
        TimeOutStart(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_USER_PROGRESSCANCEL:
        // A zero LPARAM leaves the progress running; any other value sets the abort flag and stops
        // the progress dialog.
        if (lParam != 0) {
            fAbbruch = true;
            StopDlgProgress();
        }
        return 0;
    case WM_USER_LOADGRPADR:
        return LoadGrpAdr() ? 1 : 0;
    case WM_USER_GETACCESSMODE:
        return DM != nullptr && DM->HighAccess() ? 1 : 0;
    case WM_USER_GLOBALPARAMETERINITDATA:
        if (DlgGlobalParameter != nullptr) {
            // The hourglass lasts for the InitData call only, ending with this block.
            const platform::TCursorHourGlass hourGlass;
            DlgGlobalParameter->InitData(wParam, lParam);
        }
        return 0;
    case WM_USER_GETSHOWGLOBALPARAMETERTAG:
        return DM != nullptr && DM->fShowGlobalParameterTag ? 1 : 0;
    default:
        return 0;
    }
}

// The configuration windows: their views, trees and grids.
std::optional<LRESULT> TFormMain::DispatchViewMessage(platform::UINT message, platform::WPARAM wParam,
                                                      platform::LPARAM lParam)
{
    switch (message) {
    // Shows the message window host of each configuration window that has one; answers 1 when any
    // configuration window exists, else 0.
    case WM_QUERYOPEN:
        for (TFormVerwBase* window : ListFormVerw)
            if (window->HasMeldeFenster())
                if (QWidget* host = window->MeldeFensterHost())
                    host->show();
        return ListFormVerw.empty() ? 0 : 1;
    case WM_USER_NEWFORMVERW:
        if (DM != nullptr)
            DM->AProjektierungsfensterExecute();
        return 0;
    case WM_USER_UPDATEALLVIEWS: {
        // Only the active window gets the precise change with its two numbers; every other window
        // is refreshed in full with -1, -1.
        const platform::TCursorHourGlass hourGlass;
        for (TFormVerwBase* window : ListFormVerw) {
            if (window == FormVerw)
                window->ShowChange(static_cast<int>(wParam), static_cast<int>(lParam));
            else
                window->AktualisiereAnsicht(nullptr, -1, -1);
        }
        return 0;
    }
    case WM_USER_SHOWOBJECTINVIEW: {
        const platform::TCursorHourGlass hourGlass;
        // A zero LPARAM answers 0; otherwise the answer is 1 even with no active window, where
        // nothing is shown.
        if (lParam == 0)
            return 0;
        if (FormVerw != nullptr)
            ObjectOf(lParam)->ShowObjectInView(FormVerw->GetGrid(), FormVerw->GetListView());
        return 1;
    }
    case WM_USER_LOADCOLOR:
        if (DM != nullptr)
            for (TFormVerwBase* window : ListFormVerw)
                window->LoadColor(DM->GridColorCommon, DM->GridColorCell, DM->GridColorTitle, DM->GridColorCellReadOnly,
                                  DM->GridLineWidth);
        raise();
        return 0;
    case WM_USER_SETACTIVECELL:
        // With no active window the first listed one is activated, so the grid below has a window
        // to come from.
        if (FormVerw == nullptr && !ListFormVerw.empty())
            FormVerwActivated(ListFormVerw.front());
        if (FormVerw != nullptr)
            if (TDrawGridSE* grid = FormVerw->GetGrid(); grid != nullptr && FormVerw->IsGridVisible()) {
                // The resize runs between BeginUpdate and EndUpdate, then the repaint handler, if
                // set, runs once.
                grid->BeginUpdate();
                grid->ResizeAktivFeld();
                grid->EndUpdate();
                if (grid->OnRepaint)
                    grid->OnRepaint();
                // A cell the person opened since the grid was built stays theirs.
                int column = -1;
                int row = -1;
                const bool open = grid->GetActiveCell(column, row);
                // The cell from wParam and lParam is set when no cell is active or the active one
                // is that same cell: active cell 2,3 and a message for 4,5 leaves 2,3 in place.
                if (!open || (column == static_cast<int>(wParam) && row == static_cast<int>(lParam)))
                    grid->SetActiveCell(static_cast<int>(wParam), static_cast<int>(lParam));
            }
        return 0;
    case WM_USER_LOADSIZE:
        if (DM != nullptr)
            for (TFormVerwBase* window : ListFormVerw)
                window->LoadSize(DM->fGridAutoSize, DM->GridColDefWidth);
        return 0;
    case WM_USER_UPDATETREENAMES:
        for (TFormVerwBase* window : ListFormVerw) {
            const platform::TCursorHourGlass hourGlass;
            window->UpdateTreeNamesAndIcon();
            int column = -1;
            int row = -1;
            // Other windows with an active cell are refreshed at that cell; the active window and
            // windows without a grid or active cell only get names and icons.
            if (window != FormVerw && window->GetGrid() != nullptr && window->GetGrid()->GetActiveCell(column, row))
                window->AktualisiereAnsicht(nullptr, column, row);
        }
        return 0;
    case WM_USER_FORMVERWCREATED:
        FormVerwCreated(WindowOf(lParam));
        return 0;
    case WM_USER_FORMVERWDESTROYED:
        FormVerwDestroyed(WindowOf(lParam));
        return 0;
    case WM_USER_FORMVERWACTIVATED:
        FormVerwActivated(WindowOf(lParam));
        return 0;
    case WM_USER_ABGLEICHFORMVERW:
        // Always the active window, whatever the parameters hold.
        AbgleichFormVerw(FormVerw);
        return 0;
    case WM_USER_UPDATEOTHERVIEWS: {
        const platform::TCursorHourGlass hourGlass;
        for (TFormVerwBase* window : ListFormVerw)
            if (window != FormVerw)
                window->AktualisiereAnsicht(nullptr, -1, -1);
        return 0;
    }
    case WM_USER_TREEUPDATE:
        // wParam 1 opens a tree update on every window with an hourglass cursor; any other value
        // ends them and restores the cursor, so each opening needs a later closing message.
        if (wParam == 1) {
            platform::SetScreenCursor(platform::crHourGlass);
            for (TFormVerwBase* window : ListFormVerw)
                window->TreeBeginUpdate();
        } else {
            for (TFormVerwBase* window : ListFormVerw)
                window->TreeEndUpdate();
            platform::SetScreenCursor(platform::crDefault);
        }
        return 0;
    case WM_USER_UPDATEICON:
        for (TFormVerwBase* window : ListFormVerw) {
            // Both parameters name objects whose icons are refreshed in every window.
            window->UpdateIcon(reinterpret_cast<TDataBasis*>(wParam));
            window->UpdateIcon(ObjectOf(lParam));
        }
        return 0;
    case WM_USER_BUILDALLPROJECTFORMS:
        BuildAllProjectForms();
        return 0;
    case WM_USER_SELECTTREENODE:
        // Selecting sets fSkipPreviewUpdate, so the next WM_USER_UPDATEPREVIEW only resets the
        // flag; a node already selected sets nothing.
        if (FormVerw != nullptr && FormVerw->GetSelData() != ObjectOf(lParam)) {
            FormVerw->SelectNode(ObjectOf(lParam));
            fSkipPreviewUpdate = true;
        }
        return 0;
    case WM_USER_GRIDENTERCELL:
        if (FormVerw != nullptr && lParam != 0) {
            // GridEnterCell works on a local copy, not on the sender's cell.
            TCell copy(*reinterpret_cast<const TCell*>(lParam));
            FormVerw->GridEnterCell(&copy, -1, -1);
        }
        return 0;
    default:
        return std::nullopt;
    }
}

// The requests on the current model: its tree, group addresses and communication objects.
std::optional<LRESULT> TFormMain::DispatchDeviceMessage(TDeviceInstanzTalvo* device, platform::UINT message,
                                                        platform::WPARAM wParam, platform::LPARAM lParam)
{
    switch (message) {
    case WM_USER_UPDATEACTIVETREE: {
        if (device == nullptr)
            return 0;
        // The active window's names and icons are refreshed even when the update answers false.
        const bool answer = device->UpdateActiveTree(static_cast<int>(wParam), static_cast<int>(lParam));
        if (FormVerw != nullptr)
            FormVerw->UpdateTreeNamesAndIcon();
        return LowByte(answer);
    }
    case WM_USER_LINKTOSUBGROUP: {
        if (device == nullptr)
            return 0;
        const bool answer = device->LinkToSubGroup(static_cast<std::int32_t>(wParam), static_cast<int>(lParam), true);
        // Every window is refreshed after the link, whatever its answer.
        for (TFormVerwBase* window : ListFormVerw)
            window->AktualisiereAnsicht(nullptr, 0, 0);
        return LowByte(answer);
    }
    case WM_USER_UNLINKFROMSUBGROUP:
        if (device == nullptr)
            return 0;
        return LowByte(
            device->UnLinkFromSubGroup(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam)));
    case WM_USER_GETGRPADRNR:
        // A zero LPARAM has no string to fill and answers 0.
        if (device == nullptr || lParam == 0)
            return 0;
        return LowByte(device->GrpAdrNumbers().GetGrpAdrNr(static_cast<std::int32_t>(wParam),
                                                           *reinterpret_cast<std::string*>(lParam)));
    case WM_USER_GETGRPADRNRASZAHL:
        if (device == nullptr || lParam == 0)
            return 0;
        return LowByte(device->GrpAdrNumbers().GetGrpAdrNrAsZahl(static_cast<std::int32_t>(wParam),
                                                                 *reinterpret_cast<int*>(lParam)));
    case WM_USER_SETGRPADRSENDEND:
    case WM_USER_CLEARGRPADRSENDEND:
        if (device == nullptr)
            return 0;
        // Both messages share one call; the last argument is true only for the set message.
        return LowByte(device->GrpAdrSendend(static_cast<std::int32_t>(wParam), static_cast<std::int32_t>(lParam),
                                             message == WM_USER_SETGRPADRSENDEND));
    case WM_USER_OBJEKTFLAG:
        if (device == nullptr)
            return 0;
        try {
            const auto* request = reinterpret_cast<const RecObjektFlag*>(lParam);
            // wParam 0 changes the flag, any other value only checks it; an exception is shown as
            // a warning and answers 0.
            return LowByte(wParam == 0 ? device->ChangeObjektFlag(request) : device->CheckObjektFlag(request));
        } catch (const std::exception& failure) {
            platform::MessageBox(Spredit::Text9134 + "\n\n" + failure.what(), Spredit::Text9048,
                                 platform::MB_ICONWARNING);
            return 0;
        }
    case WM_USER_OBJEKTFLAGSLESEN:
        // Without a device the read error value is returned, not 0.
        if (device == nullptr)
            return OBJEKT_LESEN_FEHLER;
        // The answer is the object reads' own result, not a 1 or 0.
        return device->ProjectLinks().ObjectReads().LeseObjektFlags(reinterpret_cast<RecObjektFlagsLesen*>(lParam));
    case WM_USER_OPENDLGGRPADRTOOBJECT:
        if (device == nullptr)
            return 0;
        return LowByte(device->OpenDlgGrpAdrToObject(ObjectOf(lParam)));
    case WM_USER_GETPHYSADR:
        // The answer is always 0; the address goes back through the string LPARAM points to, left
        // untouched without device or pointer.
        if (device != nullptr && lParam != 0)
            *reinterpret_cast<std::string*>(lParam) = device->GetPhysAdr(static_cast<std::int32_t>(wParam));
        return 0;
    case WM_USER_ETSOBJEKTCHECK:
        if (device != nullptr)
            device->EtsObjektCheck();
        return 0;
    case WM_USER_SETNUMBERSELECTABLEGRPADR:
        return ChangeCommObject(device, lParam, [wParam](TEtsObjekt& object) {
            object.SetNumberSelectableGrpAdr(static_cast<int>(wParam));
        });
    case WM_USER_SETETSOBJEKTVALUE:
        return ChangeCommObject(
            device, lParam, [wParam](TEtsObjekt& object) { object.SetObjektWert(static_cast<std::int32_t>(wParam)); });
    case WM_USER_SETETSOBJEKTFLAG:
        return ChangeCommObject(device, lParam,
                                [wParam](TEtsObjekt& object) { object.SetEnableCellFlagStatus(wParam != 0); });
    case WM_USER_SETOBJIDENTTODATA:
        if (device == nullptr)
            return 0;
        // Only the low byte of LPARAM is passed: 0x1FF passes 0xFF, read as a signed byte.
        return LowByte(device->SetObjIdentToData(static_cast<int>(wParam), static_cast<std::int8_t>(lParam & 0xFF)));
    default:
        return std::nullopt;
    }
}

// The preview and the character table.
std::optional<LRESULT> TFormMain::DispatchPreviewMessage(TDeviceInstanzTalvo* device, platform::UINT message,
                                                         platform::WPARAM wParam, platform::LPARAM lParam)
{
    switch (message) {
    case WM_USER_CHARTABCLOSED:
        // The table reports its own closing, so OpenCharTab then builds a new table instead of
        // raising a closed one.
        ZeichentabelleFenster = nullptr;
        return 0;
    case WM_USER_PREVIEWCLOSED:
        // Later preview messages then find no manager and do nothing or answer 0.
        PreviewManager.reset();
        return 0;
    case WM_USER_UPDATEPREVIEW:
        // A skipped update still clears the flag below, so one selection skips only one update.
        if (PreviewManager && !fSkipPreviewUpdate) {
            TDataBasis* object = ObjectOf(lParam);
            // A function object is previewed through its parent, found by its parent handle.
            if (dynamic_cast<TFunktionBasis*>(object) != nullptr && device != nullptr) {
                TDataBasis* parent = nullptr;
                device->GetDataPointer(object->GetParentHandle(), parent);
                object = parent;
            }
            PreviewManager->UpdateData(object, wParam != 0, true);
        }
        fSkipPreviewUpdate = false;
        return 0;
    case WM_USER_CHARTABOPENED:
        // The table's widget pointer arrives in LPARAM and is kept until WM_USER_CHARTABCLOSED
        // clears it.
        ZeichentabelleFenster = reinterpret_cast<QWidget*>(lParam);
        return 0;
    case WM_USER_UPDATEPREVIEWCHARDATA: {
        LOG_FKT_START_TEXT("TFormMain::Dispatch", 256, "WM_USER_UPDATEPREVIEWCHARDATA");
        if (device == nullptr || device->CharSetStream.Size() == 0)
            return 0;
        // Rewound so the whole set is read into the map; the preview changes only when the load
        // succeeds and a preview exists.
        device->CharSetStream.SetPosition(0);
        TCharacterMap characters;
        if (LoadS19StreamToMap(&device->CharSetStream, characters) && PreviewManager)
            PreviewManager->UpdateCharacterSet(characters);
        return 0;
    }
    case WM_USER_PREVIEWIMAGECLICK:
    case WM_USER_PREVIEWIMAGEDBLCLICK:
    case WM_USER_PREVIEWIMAGEMOUSEDOWN:
    case WM_USER_PREVIEWIMAGEMOUSEUP:
    case WM_USER_PREVIEWBUTTONCLICK:
    case WM_USER_PREVIEWBUTTONDBLCLICK:
    case WM_USER_PREVIEWBUTTONMOUSEDOWN:
    case WM_USER_PREVIEWBUTTONMOUSEUP:
        // The eight preview mouse and click messages pass on with the manager's answer; without a
        // preview they answer 0.
        return PreviewManager ? PreviewManager->Message(message, wParam, lParam) : 0;
    default:
        return std::nullopt;
    }
}
