/*
 * Helpers for a road through the running program in which one function's settings are held: Hold
 * runs the prepare step, ends the edit so the block is stored, finds the chosen function and the
 * record its link column names, damages that line, writes the block back and opens the device
 * again. Every modal box shown meanwhile is collected by the handler installed in the constructor
 * and taken with TakeBoxes. owner, damaged and storedBefore are set only by Hold, so Owner, State
 * comparisons and ExpectBlockAsRead depend on Hold having run first.
 */
#include "tests/held/HeldRoads.h"

#include "app/FormMain.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "records/CommaText.h"
#include "outside/datacore/DataBasis.h"
#include "platform/Cp1252.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"
#include "tests/support/DeviceInvariants.h"
#include "tests/support/ProjectDump.h"

#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace heldtest {

using tour::TTour;
using tour::TTourUi;

namespace {

constexpr std::int16_t AdditionalRecord = 0;

} // namespace

// Finds the field by counting commas: for "7,a,b" and column 1, start is 2 and end is 3, giving
// "7," + value + ",b".
std::string WithField(const std::string& line, std::size_t column, const std::string& value)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < column; ++i)
        start = line.find(',', start) + 1;
    const std::size_t end = line.find(',', start);
    return line.substr(0, start) + value + line.substr(end);
}

void ExpectState(const TState& now, const TState& before)
{
    EXPECT_EQ(now.Model, before.Model) << "the model changed";
    EXPECT_EQ(now.Project, before.Project) << "the project changed";
}

// Each number that more than one active row of the device carries is appended as "12 (2 times) ";
// no such number gives an empty string.
std::string NumbersOwnedTwice(THeldRoad& road)
{
    host::TProjectDatabase project(road.tour.Project());
    host::TSqlStatement twice(project.Sql(), R"sql(
        SELECT number, COUNT(*) FROM device_object WHERE device_id = ?1 AND active > 0
        GROUP BY number HAVING COUNT(*) > 1 ORDER BY number)sql");
    twice.Bind(1, EditedDevice);
    std::string numbers;
    while (twice.Step())
        numbers += std::to_string(twice.Int64(0)) + " (" + std::to_string(twice.Int64(1)) + " times) ";
    return numbers;
}

// All three fragments must occur; the function's name counts only when framed by the two bytes
// around it.
bool NamesRefusal(const std::string& text, const std::string& function)
{
    return text.find("\x84" + function + "\x93") != std::string::npos
           && text.find("kann nicht ge\xE4ndert werden") != std::string::npos
           && text.find("besch\xE4"
                        "digt")
                  != std::string::npos;
}

THeldRoad::THeldRoad()
{
    // Collecting boxes starts at construction; any other modal window is closed with Escape until
    // a handler is set.
    OnDialog({});
}

void THeldRoad::OnDialog(std::function<int(QWidget&)> handler)
{
    // Replaces any earlier handler; the handler is captured by value, so the caller's copy may go.
    tour.Ui().OnModal([this, handler](QWidget& shown) {
        if (auto* box = dynamic_cast<QMessageBox*>(&shown)) {
            boxes.push_back(platform::FromQString(box->text()));
            // The backup offered in place of a damaged block is declined.
            if (box->standardButtons().testFlag(QMessageBox::No))
                return static_cast<int>(answerYes ? platform::IDYES : platform::IDNO);
            // A box without a No button is closed with OK.
            return static_cast<int>(platform::IDOK);
        }
        return handler ? handler(shown) : TTourUi::Escape;
    });
}

std::string THeldRoad::Stored()
{
    host::TProjectDatabase project(tour.Project());
    // A device with no stored blob reads as an empty block.
    return host::ReadDeviceBlob(project.Sql(), EditedDevice).value_or("");
}

TDataBasis* THeldRoad::Owner()
{
    return tour.Main().AktDevInst ? tour.Main().AktDevInst->FindHandle(owner) : nullptr;
}

void THeldRoad::Hold(int typ, std::size_t link, const std::function<void()>& prepare,
                     const std::function<void(std::string&)>& edit, const std::function<void(std::string&)>& damage)
{
    if (prepare)
        prepare();
    ASSERT_TRUE(tour.Trigger("ABeenden"));
    std::vector<std::string> lines = BlockLines(Stored());
    std::int32_t first = 0;
    // Counts matches down: with heldNth 1, the first function of the type takes skip from 1 to 0
    // and the second one is taken.
    std::size_t skip = heldNth;
    for (const std::string& line : lines)
        if (const auto record = RecordOfLine(line); record && record->Typ == typ && skip-- == 0) {
            owner = record->Handle;
            // With OwnLine the owner's own line is damaged; otherwise the link field is parsed as
            // a number, and std::stoi throws if it is not one.
            first = link == OwnLine ? owner : std::stoi(SplitCommaText(line).at(link));
            break;
        }
    ASSERT_GT(first, 0) << "the device has no function of type " << typ << " with settings";
    // Every line carrying that handle is damaged, and damaged keeps the last of them.
    for (std::string& line : lines)
        if (const auto record = RecordOfLine(line); record && record->Handle == first) {
            if (edit)
                edit(line);
            if (damage) {
                damage(line);
            } else {
                const std::size_t at = line.find(",false,");
                ASSERT_NE(at, std::string::npos) << "the first record of the settings has no Bool false: " << line;
                // The default damage replaces the first ",false," (7 characters) with ",tree,".
                line.replace(at, 7, ",tree,");
            }
            damaged = line;
        }
    ASSERT_FALSE(damaged.empty()) << "the device has no record " << first;
    // Runs after the damage, so a caller may use damaged, as when the test erases that line.
    if (alsoStored)
        alsoStored(lines);
    {
        host::TProjectDatabase project(tour.Project());
        host::WriteDeviceBlob(project.Sql(), EditedDevice, JoinedBlock(lines));
    }
    // Read back after the write, so storedBefore holds the damaged block.
    storedBefore = Stored();
    tour.Raise("EditParameters", {EditedDevice});
    tour.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tour.Main())) << "the main window did not become active";
    ASSERT_NE(tour.Main().AktDevInst, nullptr) << "the device did not open";
    // With holds false the function has no data object, so only the open is checked.
    if (!holds)
        return;
    ASSERT_NE(Owner(), nullptr) << "the held function has no data object";
    ASSERT_TRUE(tour.Main().AktDevInst->DeviceData().HeldSettings().HoldsOwner(owner))
        << "the function's settings are not held";
    // Boxes shown while opening are dropped, so callers see only those of their own steps.
    TakeBoxes();
}

TState THeldRoad::State()
{
    TState state;
    TDeviceInstanzTalvo* device = tour.Main().AktDevInst;
    if (device)
        for (const auto& [handle, object] : device->GetDataPointerMap()) {
            state.Model += std::to_string(handle) + " " + (object ? object->GetName(false) : "-") + "\n";
            std::set<std::int32_t> seen;
            // seen ends the walk when a Next link leads back to a record already shown; a Next of
            // zero or less ends it too.
            for (const TDatenStruktur* record = object ? device->FindDatenSatz(object->GetSystem(), handle) : nullptr;
                 record && seen.insert(record->Handle).second;
                 record = record->Next > 0 ? device->FindDatenSatz(record->System, record->Next) : nullptr) {
                TDatenStruktur shown = *record;
                // A chain written again takes new handles for the same content.
                shown.Handle = record->Typ == AdditionalRecord ? 0 : shown.Handle;
                // Next is cleared for every record, so a chain written again with new numbers
                // still compares equal.
                shown.Next = 0;
                state.Model += "  " + shown.ToString() + "\n";
            }
        }
    state.Project = testsupport::DeviceInProject(tour.Project(), EditedDevice);
    return state;
}

void THeldRoad::ExpectBlockAsRead()
{
    // The open model is checked against the block before the edit ends; the project is checked
    // after.
    if (TDeviceInstanzTalvo* device = tour.Main().AktDevInst) {
        EXPECT_DEVICE_INVARIANTS(*device, storedBefore);
    }
    ASSERT_TRUE(tour.Trigger("ABeenden"));
    EXPECT_DEVICE_INVARIANTS(tour.Project(), EditedDevice, storedBefore);
    const std::string after = Stored();
    EXPECT_NE(after.find(damaged), std::string::npos) << "the damaged line was not written back as it was";
    for (const std::string& line : BlockLines(storedBefore)) {
        const auto record = RecordOfLine(line);
        // The owner's line and every record of the AdditionalRecord type whose parent is the owner
        // must reappear word for word.
        if (record && (record->Handle == owner || (record->Typ == AdditionalRecord && record->Parent == owner))) {
            EXPECT_NE(after.find(line), std::string::npos) << "changed: " << line;
        }
    }
}

void THeldRoad::ClickNode(TDataBasis* object)
{
    person.ClickNode(object);
}

void THeldRoad::Choose(const std::string& caption, const QString& choice)
{
    QWidget* editor = person.Open(caption);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, choice);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    TTour::Pump();
}

std::vector<std::string> THeldRoad::TakeBoxes()
{
    std::vector<std::string> taken;
    // The swap leaves boxes empty for the next call.
    taken.swap(boxes);
    return taken;
}

} // namespace heldtest
