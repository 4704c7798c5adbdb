/*
 * Turns what the fake device and window recorded into short trace strings, and gives tests helpers
 * to build the grid and to read and write the subject's record. Deliveries pairs each window
 * message, in order, with the device or transport request it carried. Trace renders those pairs
 * from mark_ onward. DeliveredTrace and TakeTrace first deliver posted messages, and TakeTrace
 * also moves the mark, so later traces show only newer activity.
 */
#include "tests/climalib/support/DataObjectFixtureBase.h"

#include "outside/datacore/DataBasis.h"

namespace climatest {

namespace {

std::string TransportText(const FakeDevice::TransportRequest& request)
{
    std::string text = "UDT" + std::to_string(request.Code);
    // An object switch renders as order=value/ask, e.g. display order 3280, value 2 and ask 1 give
    // "UDT8:3280=2/1".
    if (request.Code == UDT_ADD_ETS_OBJECT_BY_DISPLAY_ORDER)
        text += ":" + std::to_string(request.DisplayOrder) + "=" + std::to_string(request.Value) + "/"
                + std::to_string(request.Ask);
    if (request.Code == UDT_CHECK_IF_DELETE_OBJECTS_ALLOWED) {
        text += ":";
        for (const int number : request.ObjectNumbers)
            text += std::to_string(number) + " ";
        // Drops the space after the last number; with an empty list it removes the colon, leaving
        // just "UDT" and the code.
        text.pop_back();
    }
    return text;
}

} // namespace

TDatenStruktur* DataObjectFixtureBase::StoredRecord()
{
    // FindRecord does not create a record, so a null result means the subject has not been stored.
    return Device().FindRecord(System, subject_->GetHandle());
}

TDatenStruktur& DataObjectFixtureBase::WriteRecord(TDataBasis& object)
{
    // GetDatenSatz creates the record if missing, so the returned reference stays valid until that
    // record is deleted.
    TDatenStruktur* record = Device().GetDatenSatz(System, object.GetParentHandle(), object.GetHandle());
    object.Write(*record);
    return *record;
}

void DataObjectFixtureBase::Build(bool flag, int column, int row)
{
    // Clearing first keeps rows from an earlier build out of the new one.
    grid.Clear();
    subject_->BuildInfoWindow(&grid, nullptr, flag, column, row);
}

std::vector<DataObjectFixtureBase::Delivery> DataObjectFixtureBase::Deliveries() const
{
    // The device keeps the requests in the order they were sent, one per request message.
    const std::vector<FakeDevice::DeviceRequest>& deviceRequests = window.Device().DeviceRequests();
    const std::vector<FakeDevice::TransportRequest>& transportRequests = window.Device().TransportRequests();
    std::size_t device = 0;
    std::size_t transport = 0;
    std::vector<Delivery> deliveries;
    for (const FakeMainWindow::Message& message : window.Messages()) {
        Delivery delivery{&message};
        // Bounds checks leave a message without a request when the device recorded fewer requests
        // than messages.
        if (message.message == WM_USER_USERDEVICEMESSAGE && device < deviceRequests.size())
            delivery.device = &deviceRequests[device++];
        else if (message.message == WM_USER_DATENTRANSPORT && transport < transportRequests.size())
            delivery.transport = &transportRequests[transport++];
        deliveries.push_back(delivery);
    }
    return deliveries;
}

std::vector<std::string> DataObjectFixtureBase::Trace() const
{
    std::vector<std::string> trace;
    const std::vector<Delivery> deliveries = Deliveries();
    // Starts at mark_ so entries taken by TakeTrace are not repeated.
    for (std::size_t index = mark_; index < deliveries.size(); ++index) {
        const Delivery& delivery = deliveries[index];
        const FakeMainWindow::Message& m = *delivery.message;
        // wParam is cast to LPARAM so both halves print as signed numbers, e.g. "1,2" for column
        // 1, row 2.
        const std::string cell =
            std::to_string(static_cast<platform::LPARAM>(m.wParam)) + "," + std::to_string(m.lParam);
        if (delivery.device) {
            trace.push_back("UDM" + std::to_string(delivery.device->Code) + ":"
                            + std::to_string(delivery.device->Integer) + "/" + std::to_string(delivery.device->Byte));
            continue;
        }
        if (delivery.transport) {
            trace.push_back(TransportText(*delivery.transport));
            continue;
        }
        switch (m.message) {
        case WM_USER_GETDATENSATZ:
            // Record requests for other handles are left out, so only the subject's stores show.
            if (m.lParam == subject_->GetHandle())
                trace.push_back("store");
            break;
        case WM_USER_ABGLEICHFORMVERW:
            trace.push_back("post ABGLEICH " + cell);
            break;
        case WM_USER_UPDATEALLVIEWS:
            trace.push_back("post ALL " + cell);
            break;
        case WM_USER_UPDATEOTHERVIEWS:
            trace.push_back("post OTHER");
            break;
        case WM_USER_SETACTIVECELL:
            trace.push_back("post ACTIVE " + cell);
            break;
        // Other messages leave no trace line.
        default:
            break;
        }
    }
    return trace;
}

std::vector<std::string> DataObjectFixtureBase::DeliveredTrace()
{
    // Posted messages show up only once they are delivered, so this runs before reading the trace.
    window.DeliverPosted();
    return Trace();
}

std::vector<std::string> DataObjectFixtureBase::TakeTrace()
{
    std::vector<std::string> trace = DeliveredTrace();
    // Moves the mark so the next trace starts after what is returned here.
    Mark();
    return trace;
}

} // namespace climatest
