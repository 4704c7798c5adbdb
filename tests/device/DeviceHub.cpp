/*
 * Stands in for the main window in device tests. A recording window passes each message to Answer,
 * which forwards it to the current device: first to the shared model request handler, then to the
 * few messages handled here. RecordLinks renders the link fields of an object's record and of its
 * Next chain as one text for comparison.
 */
#include "tests/device/DeviceHub.h"

#include "device/ModelMessageTarget.h"

#include "texts/Spredit.h"
#include "outside/addrlink/ObjektFlag.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "platform/UiService.h"

#include <exception>
#include <set>

namespace devicetest {

// The hub holds a reference to the caller's pointer, so it follows whatever device the test puts
// there. While that pointer is null, every message gets zero.
TDeviceHub::TDeviceHub(TDeviceInstanz*& device) : device_(device)
{
    window_.AnswerWith([this](const testsupport::RecordingWindow::Message& message) { return Answer(message); });
}

platform::LRESULT TDeviceHub::Answer(const testsupport::RecordingWindow::Message& m)
{
    if (!device_)
        return 0;
    TDeviceInstanz& device = *device_;
    // Messages that AnswerModelRequest knows never reach the switch below.
    if (const auto answer = AnswerModelRequest(device, m.message, m.wParam, m.lParam))
        return *answer;
    switch (m.message) {
    case WM_USER_GETGRPADRNRASZAHL:
        return device.GrpAdrNumbers().GetGrpAdrNrAsZahl(static_cast<std::int32_t>(m.wParam),
                                                        *reinterpret_cast<int*>(m.lParam));
    case WM_USER_OBJEKTFLAGSLESEN:
        return device.ProjectLinks().ObjectReads().LeseObjektFlags(reinterpret_cast<RecObjektFlagsLesen*>(m.lParam));
    case WM_USER_OBJEKTFLAG: {
        const auto* request = reinterpret_cast<const RecObjektFlag*>(m.lParam);
        try {
            // A wParam of zero changes the flag and any other value only checks it. An exception
            // is shown in a box and answered with zero.
            return m.wParam == 0 ? device.ChangeObjektFlag(request) : device.CheckObjektFlag(request);
        } catch (const std::exception& e) {
            platform::MessageBox(Spredit::Text9134 + "\n\n" + e.what(), Spredit::Text9048,
                                 platform::MB_ICONEXCLAMATION);
            return 0;
        }
    }
    default:
        return 0;
    }
}

std::string TDeviceHub::RecordLinks(TDeviceInstanz& device, TDataBasis* object)
{
    std::string text;
    const auto add = [&text](const TDatenStruktur& record) {
        // A record with Param14 zero and Param15 at most zero adds nothing. Any other record adds
        // Param14:Param15:Bool10, with entries joined by semicolons, for example 3:7:1;4:2:0.
        if (record.Param14 == 0 && record.Param15 <= 0)
            return;
        if (!text.empty())
            text += ';';
        text +=
            std::to_string(record.Param14) + ':' + std::to_string(record.Param15) + ':' + (record.Bool10 ? '1' : '0');
    };
    const TDatenStruktur* record = device.GetDatenSatz(object);
    add(*record);
    // The walk stops at a Next of zero or below, or at the first handle already seen, so a chain
    // that loops back ends.
    std::set<std::int32_t> seen{record->Handle};
    for (std::int32_t next = record->Next; next > 0 && seen.insert(next).second;) {
        const TDatenStruktur* chained = device.GetDatenSatz(object->GetSystem(), -1, next);
        add(*chained);
        next = chained->Next;
    }
    return text;
}

} // namespace devicetest
