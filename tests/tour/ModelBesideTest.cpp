// A model built beside the live one is a second object: built from another copy of a device while
// the person edits, it answers its own data objects, and the live model, its windows and the data
// module stay as they were, member by member, while it is built and judged and when it goes.
#include "tests/tour/PersonRoads.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "device/DeviceInstanz.h"
#include "device/LinkOnlyWindow.h"
#include "outside/datacore/DataBasis.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/hostlink/Ets2CdiExtended1.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/ProjectDatabase.h"
#include "platform/Cp1252.h"
#include "views/FormVerw.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tour;

// Set takes "caption=value", so the person's edit below sets this row of the live model to -30.
constexpr char NightCaption[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen) (-128..0) * 0.1 K";
// SecondDeviceEdited gives this device a stored block, so its StoredBlock is not empty.
constexpr std::int32_t OtherDevice = 2;

// Writes each cell followed by '|' and ends each row with a newline, then recurses under the row's
// first column. A tree therefore comes out depth first with each parent before its children; a row
// without children adds nothing more.
void Rows(const QAbstractItemModel& model, const QModelIndex& parent, std::ostream& out)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 0; column < model.columnCount(parent); ++column)
            out << model.index(row, column, parent).data().toString().toStdString() << '|';
        out << '\n';
        Rows(model, model.index(row, 0, parent), out);
    }
}

// What the live model, its windows and the data module hold, member by member, as text.
std::string LiveState(TTour& tour)
{
    std::ostringstream out;
    // Pointers and window handles are written as addresses, so a model beside that swapped or
    // rebuilt a live object changes this text even when its name stays the same.
    TDeviceInstanz& live = *tour.Main().AktDevInst;
    out << "records:\n";
    live.BlockStore().EachRecordToWrite([&out](const TDatenStruktur& record) { out << record.ToString() << '\n'; });
    out << "objects:\n";
    for (const auto& [handle, object] : live.GetDataPointerMap())
        out << handle << '@' << object << ' ' << object->GetName(true) << ' ' << object->GetWindowHandle() << '\n';
    out << "device " << live.GetDevice() << " handles " << live.EibHandle.get() << '\n';
    // The streams are compared by the hash of their bytes, which keeps the text short; equal
    // hashes of unequal bytes would hide a change.
    out << "block " << std::hash<std::string>{}(live.BlobStream.Bytes()) << " charset "
        << std::hash<std::string>{}(live.CharSetStream.Bytes()) << " text "
        << std::hash<std::string>{}(live.DeviceTextStream.Bytes()) << " comp "
        << std::hash<std::string>{}(live.CompDataStream.Bytes()) << " chars " << live.CharTable.size() << '\n';
    out << "marks " << live.BlockRead().Marks.SwCreatedVersion << ' ' << live.BlockRead().Marks.SwCreatedDate << ' '
        << live.BlockRead().Marks.fGlobalParamSection << live.BlockRead().Marks.fDatenKonvertiert << ' '
        << live.BlockRead().Marks.DeviceTextLcid << '\n';
    out << "damage " << live.BlockRead().Damage << '|' << live.BlockRead().Report << '|' << live.BlockRead().Warn
        << live.BlockRead().Whole << live.BlobFromBackup << live.BlockRead().MadeAnew << ' '
        << live.DeviceData().SetAsideLines().size() << ' ' << live.BlockStore().StoredStamp << ' '
        << live.BlockRead().Source << '\n';
    out << "windows " << live.MainForm << ' ' << live.ConfigWindow << '\n';
    TFormVerw& window = tour.Window();
    out << "selected " << window.GetSelData() << '\n';
    // Every item view of the window that has a model is dumped under its object name, so rows
    // pushed into the live tree or grid show up.
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->model() != nullptr) {
            out << view->objectName().toStdString() << ":\n";
            Rows(*view->model(), {}, out);
        }
    const TDM& dm = tour.Dm();
    out << "data module " << dm.fDataModified << ' ' << dm.MainWindowHandle << ' ' << dm.SettingsDocument() << ' '
        << dm.CharSetFileName << ' ' << dm.DeviceTextFileName << '\n';
    return out.str();
}

// The project is opened afresh for each read. A device with no stored block gives an empty string,
// which the asserts below reject.
std::string StoredBlock(TTour& tour, std::int32_t device)
{
    host::TProjectDatabase project(tour.Project());
    return host::ReadDeviceBlob(project.Sql(), device).value_or("");
}

TEST(ModelBeside, TwoModelsOfTwoCopiesLeaveTheLiveModelAsItWas)
{
    TTour tour(TTourStart{}, "unused");
    std::vector<std::string> boxes;
    // The answer is set before the setup, so each modal raised by the edits is answered and its
    // box text collected.
    AnswerYesKeepingBoxes(tour, boxes);
    SecondDeviceEdited(tour);
    const std::string ownCopy = StoredBlock(tour, RoadDevice);
    const std::string otherCopy = StoredBlock(tour, OtherDevice);
    ASSERT_FALSE(ownCopy.empty());
    ASSERT_FALSE(otherCopy.empty());
    // The stand-in host's return of an edit ended in a test process is no box of the models'.
    std::erase(boxes, "return fehlgeschlagen");
    // The message is streamed only when the assertion fails, so front() is never read from an
    // empty vector.
    ASSERT_TRUE(boxes.empty()) << boxes.front();

    // The person edits the live model.
    Person person(tour);
    person.ExpandAll();
    person.Click("Sollwerte");
    person.Set(std::string(NightCaption) + "=-30");
    TDeviceInstanz& live = *tour.Main().AktDevInst;
    // The snapshot is taken after the edit, so the person's unsaved value is part of what must
    // stay.
    const std::string before = LiveState(tour);

    // The models beside are built against a window that carries only the live main form's link to
    // the host, not the live model's windows.
    TLinkOnlyWindow window(live.MainForm->GetEts2Cdi());
    DAL_DEVICE otherRecord{};
    // The second device's host record is fetched by id, because ModelBeside needs a record; the
    // first model uses the live device's own record.
    ASSERT_EQ(window.GetEts2Cdi()->DalGetDeviceData(DAL_GET_BY_ID, OtherDevice, DAL_ANY, DAL_ANY, DAL_ANY, DAL_ANY,
                                                    &otherRecord),
              DAL_OK);
    std::unique_ptr<TDeviceInstanz> own = live.CopyJudge().ModelBeside(window, live.EtsDevice);
    std::unique_ptr<TDeviceInstanz> other = live.CopyJudge().ModelBeside(window, otherRecord);
    ASSERT_TRUE(own && other);
    // Each model gets its copy's stored bytes before InitData, so it reads that copy rather than
    // the live block.
    own->BlobStream = platform::TMemoryStream(ownCopy);
    other->BlobStream = platform::TMemoryStream(otherCopy);
    ASSERT_TRUE(own->InitData());
    ASSERT_TRUE(other->InitData());
    // An empty string means every function of the product found its objects.
    EXPECT_EQ(own->Product().FunctionsWithoutTheirObjects(), "");
    EXPECT_EQ(other->Product().FunctionsWithoutTheirObjects(), "");

    // Each model's data objects reach that model, and no other.
    for (TDeviceInstanz* model : {own.get(), other.get()}) {
        ASSERT_FALSE(model->GetDataPointerMap().empty());
        for (const auto& [handle, object] : model->GetDataPointerMap()) {
            // An object's window must be neither the main window nor the live model's window, and
            // asking that window for the handle must give back the same object pointer.
            EXPECT_NE(object->GetWindowHandle(), tour.Main().GetHandle());
            EXPECT_NE(object->GetWindowHandle(), live.ModelWindow());
            EXPECT_EQ(platform::SendMessage(object->GetWindowHandle(), WM_USER_GETDATAPOINTER,
                                            static_cast<platform::WPARAM>(handle), 0),
                      reinterpret_cast<platform::LRESULT>(object))
                << object->GetName(true);
        }
    }
    EXPECT_EQ(LiveState(tour), before) << "while the models beside stand";
    // The live state is checked again after the models are destroyed, because their teardown could
    // touch live objects or windows.
    own.reset();
    other.reset();
    EXPECT_EQ(LiveState(tour), before) << "after the models beside went";
    EXPECT_TRUE(boxes.empty()) << "the models beside told the person: " << boxes.front();

    // The person's edit goes on, and is kept.
    EndEdit(tour);
    // The stored block differs from the copy read before, so the person's edit reached the
    // database after the models beside were gone.
    EXPECT_NE(StoredBlock(tour, RoadDevice), ownCopy) << "the edit was not kept";
}

} // namespace
