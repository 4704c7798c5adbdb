// The alignment of an opened device with the project tells an object the project lacks from a
// project that could not be read: a failed read keeps every object and record with one message,
// an object the project lacks is made again there, one it cannot make goes.
#include "texts/Spredit.h"
#include "product/DatenTyp.h"
#include "projectdb/ProjectDatabase.h"
#include "projectdb/SqlStatement.h"
#include "outside/addrlink/EtsObjekt.h"
#include "platform/Clock.h"
#include "tests/product/support/ManagerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace managertest {
namespace {

using keysensortest::AligningDevice;

// The device made new by its first open, written, opened again and one key object linked.
class AlignSafeTest : public ManagerTest {
protected:
    // Opens twice with a write in between, so the second open reads back what the first one made.
    // It then links the first object of a key, writes again, and requires that no box has appeared
    // yet. At least three communication objects are needed so First, Middle and Last hit different
    // objects: with three, passes are 0, 1 and 2.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(device_->WriteBlob());
        ASSERT_NO_FATAL_FAILURE(Open());
        LinkFirstObject(Find(DT_TS_TASTE), 1);
        ASSERT_TRUE(device_->WriteBlob());
        ASSERT_TRUE(ui_.boxes().empty()) << ui_.boxes().front().text;
        objects_ = EtsObjects();
        ASSERT_GE(objects_.size(), 3u);
    }

    // Hands the factories, with sysfunc_ as Sysfunc, to UseDevice<AligningDevice> and then reads
    // the device through GetDataFromServer. A failing read reports the latest box text, or an
    // empty text when there is no box.
    void Open()
    {
        TObjectFactories factories;
        factories.Sysfunc = &sysfunc_;
        UseDevice<AligningDevice>(factories);
        ASSERT_TRUE(device_->GetDataFromServer(Window(), false))
            << (ui_.boxes().empty() ? "" : ui_.boxes().back().text);
    }

    // The device's communication objects in the order the alignment walks them (by handle).
    std::vector<TEtsObjekt*> EtsObjects() const
    {
        std::vector<TEtsObjekt*> objects;
        // An entry is kept only when the cast succeeds and the object also reports DT_ETS_OBJEKT,
        // so a derived object reporting another type is left out.
        for (const auto& [handle, object] : device_->GetDataPointerMap())
            if (auto* ets = dynamic_cast<TEtsObjekt*>(object); ets && object->GetTyp() == DT_ETS_OBJEKT)
                objects.push_back(ets);
        return objects;
    }
    std::int64_t ProjectObjects()
    {
        // Counts only this device's rows, so objects of other devices in the same project database
        // do not change the comparison.
        return Query("SELECT COUNT(*) FROM device_object WHERE device_id = "
                     + std::to_string(keysensortest::KuecheDevice));
    }
    std::int64_t ProjectLinks()
    {
        // Links are counted through the join, so a link counts only while its device_object row
        // exists; this is why deleting an object row alone brings the count to zero.
        return Query("SELECT COUNT(*) FROM sub_to_object s JOIN device_object d ON d.id = s.device_object_id "
                     "WHERE d.device_id = "
                     + std::to_string(keysensortest::KuecheDevice));
    }

    platform::TScopedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(12, 0))};
    SwitchSysfunc sysfunc_;
    // Snapshot taken in SetUp after the final write; the tests pick objects from it by position
    // and compare object counts against its size.
    std::vector<TEtsObjekt*> objects_;
};

// Where the read fails: at the first object, a middle one or the last.
enum class At { First, Middle, Last };

class ReadFailure : public AlignSafeTest, public ::testing::WithParamInterface<At> {};

TEST_P(ReadFailure, KeepsEveryObjectAndRecordWithOneMessage)
{
    const std::size_t count = objects_.size();
    // The number of device-object reads that succeed before the failure. With five objects, First
    // gives 0, Middle 5/2 = 2 and Last 4, so the failure hits the first, third or fifth read.
    const int passes = GetParam() == At::First    ? 0
                       : GetParam() == At::Middle ? static_cast<int>(count / 2)
                                                  : static_cast<int>(count - 1);
    // The device's objects and records, the project counts and the delete-question flag are all
    // taken before the alignment, so each can be compared after it.
    const std::vector<std::string> objects = Objects();
    const std::vector<std::string> records = Records();
    const std::int64_t projectObjects = ProjectObjects();
    const std::int64_t links = ProjectLinks();
    const bool question = device_->NoDeleteQuestion;

    // Heal comes straight after the alignment, so the later write and reopen read the project
    // normally.
    link_.FailReads(TDalKind::DeviceObject, DAL_ERR, passes);
    // A failed read still lets the alignment answer true.
    EXPECT_TRUE(device_->DatenAbgleich(true, false));
    link_.Heal();

    ASSERT_EQ(ui_.boxes().size(), 1u);
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // Text9134 and a newline.
    EXPECT_EQ(ui_.boxes()[0].text.rfind(Spredit::Text9134 + "\n", 0), 0u) << ui_.boxes()[0].text;
    EXPECT_EQ(ui_.boxes()[0].caption, Spredit::Text9098);
    // The text names the last object in walk order, even when the read already failed at the
    // first.
    EXPECT_NE(ui_.boxes()[0].text.find(objects_.back()->GetName(true)), std::string::npos);
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(ProjectObjects(), projectObjects);
    EXPECT_EQ(ProjectLinks(), links);
    EXPECT_EQ(device_->NoDeleteQuestion, question);

    // The next save writes what was read, and the next open finds all of it.
    ASSERT_TRUE(device_->WriteBlob());
    // Saving and reopening add no box: the count stays at the one message from the failed read.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(ui_.boxes().size(), 1u);
}

// The name generator turns each parameter into First, Middle or Last, so each case gets a readable
// name.
INSTANTIATE_TEST_SUITE_P(Objects, ReadFailure, ::testing::Values(At::First, At::Middle, At::Last),
                         [](const ::testing::TestParamInfo<At>& info) {
                             return std::string(info.param == At::First    ? "First"
                                                : info.param == At::Middle ? "Middle"
                                                                           : "Last");
                         });

TEST_F(AlignSafeTest, ReadsTheProjectsObjectsInOneWalk)
{
    // Reads are counted cumulatively, so taking the difference leaves only the reads of this one
    // alignment.
    const int before = link_.Reads(TDalKind::DeviceObject);

    EXPECT_TRUE(device_->DatenAbgleich(true, false));

    // Every object of the device once, and the end of the walk.
    EXPECT_EQ(link_.Reads(TDalKind::DeviceObject) - before, ProjectObjects() + 1);
    // The streamed text is only evaluated when the check fails, so front() is only reached when
    // the list is not empty.
    EXPECT_TRUE(ui_.boxes().empty()) << ui_.boxes().front().text;
}

TEST_F(AlignSafeTest, TheNextAlignmentReadsTheProjectAgain)
{
    TEtsObjekt* object = objects_.front();
    // GetFlags fills all six out-parameters; only the read flag is returned.
    const auto readFlag = [object] {
        bool read = false, write = false, communication = false, transmit = false, update = false, onInit = false;
        object->GetFlags(read, write, communication, transmit, update, onInit);
        return read;
    };
    // A first alignment brings device and project into step, so the flag read next is the one the
    // project holds.
    ASSERT_TRUE(device_->DatenAbgleich(true, false));
    const bool read = readFlag();
    // Writes the opposite of the device's read flag straight into the project row, bypassing the
    // device.
    Execute("UPDATE device_object SET read_flag = " + std::string(read ? "0" : "1")
            + " WHERE id = " + std::to_string(object->GetDeviceObjectId()));

    EXPECT_TRUE(device_->DatenAbgleich(true, false));

    // The flipped value can only arrive by reading the project again during the second alignment.
    EXPECT_EQ(readFlag(), !read);
    EXPECT_TRUE(ui_.boxes().empty()) << ui_.boxes().front().text;
}

TEST_F(AlignSafeTest, AnObjectTheProjectLacksIsMadeAgainWithItsLinkInOneMessage)
{
    TEtsObjekt* linked = nullptr;
    // The loop does not stop at the first match, so the last object that has group addresses is
    // chosen.
    for (TEtsObjekt* object : objects_)
        if (!object->GetGrpAdrIdList().empty())
            linked = object;
    ASSERT_NE(linked, nullptr);
    const std::string name = linked->GetName(true);
    const std::int64_t projectObjects = ProjectObjects();
    const std::vector<std::string> objects = Objects();
    Execute("DELETE FROM device_object WHERE id = " + std::to_string(linked->GetDeviceObjectId()));
    // Zero links confirms that the chosen object carried every link of the device, so the single
    // link seen afterwards can only be the recreated one.
    ASSERT_EQ(ProjectLinks(), 0);

    EXPECT_TRUE(device_->DatenAbgleich(true, false));

    ASSERT_EQ(ui_.boxes().size(), 1u);
    // The text is Text9035, the fixed line and exactly one name, so only the deleted object was
    // recreated.
    EXPECT_EQ(ui_.boxes()[0].text,
              Spredit::Text9035 + "\nDiese Kommunikationsobjekte fehlten im Projekt und wurden dort wieder angelegt:\n"
                  + name);
    EXPECT_EQ(Objects(), objects);
    EXPECT_EQ(ProjectObjects(), projectObjects);
    EXPECT_EQ(ProjectLinks(), 1);
    // The row comes back under its old id, not under a new one.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM device_object WHERE id = " + std::to_string(linked->GetDeviceObjectId())), 1);
    EXPECT_FALSE(device_->NoDeleteQuestion);
}

TEST_F(AlignSafeTest, AnObjectTheProjectCannotMakeIsRemovedAloneWithOneMessage)
{
    TEtsObjekt* gone = objects_[objects_.size() / 2];
    const std::string name = gone->GetName(true);
    const std::int32_t handle = gone->GetHandle();
    const std::int32_t commObject = gone->GetCommObjectId();
    // The device_object rows go first, then the comm_object row itself, so the project has nothing
    // left to make the object from.
    Execute("DELETE FROM device_object WHERE comm_object_id = " + std::to_string(commObject));
    Execute("DELETE FROM comm_object WHERE id = " + std::to_string(commObject));

    // Removing an object makes the alignment answer false.
    EXPECT_FALSE(device_->DatenAbgleich(true, false));

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text, Spredit::Text9103 + "\n" + name);
    // Only this handle goes; the count one below the snapshot shows that every other object
    // stayed.
    EXPECT_EQ(device_->FindHandle(handle), nullptr);
    EXPECT_EQ(EtsObjects().size(), objects_.size() - 1);
    EXPECT_FALSE(device_->NoDeleteQuestion);
}

} // namespace
} // namespace managertest
