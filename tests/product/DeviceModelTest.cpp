/*
 * Exercises the device model TestDevice on its own. The fixture wires a FakeMainWindow and the
 * device to each other and registers ProbeObjects through SetPointer2List. Probes count themselves
 * in alive and record in Asked every handle they were asked about, so a test can see which objects
 * a handle look-up reached and in what order. Other tests check how WriteData fills a record that
 * FindRecord returns, how UpdatePreview posts rather than sends its message, and that the
 * per-function request and transport hooks return false for an empty request and clear the
 * recognised byte.
 */
#include "product/DatenTyp.h"
#include "outside/datacore/MainWindowMessages.h"
#include "outside/sysfunc/TalvoDisplay.h"
#include "tests/product/support/ProbeObject.h"
#include "tests/product/support/ProductDoubles.h"

#include <gtest/gtest.h>

#include <memory>

namespace producttest {
namespace {

class DeviceModel : public ::testing::Test {
protected:
    // Runs after all members are built, so device already exists when the window is given its
    // address.
    DeviceModel() { window.SetDevice(&device); }

    // Builds a probe with the given handle, counted in alive, and registers it with the device,
    // failing the test if registration is refused; the returned pointer is for scripting Answers
    // and reading Asked.
    ProbeObject* Add(std::int32_t handle)
    {
        auto* object = new ProbeObject(alive, 1, 0, 0, handle);
        EXPECT_TRUE(device.SetPointer2List(object));
        return object;
    }

    // Count of live probes, passed by reference to each ProbeObject.
    int alive = 0;
    FakeMainWindow window;
    // Declared after window, so the window is already constructed when its address is passed here.
    TestDevice device{&window, nullptr, nullptr};
};

TEST_F(DeviceModel, ANewModelHasTheDataVersionAndNoInitialisationSettings)
{
    EXPECT_EQ(device.DatenVersionMajor, 0);
    EXPECT_EQ(device.DatenVersionMinor, 5);
    // With major 0 and minor 5 this format yields "SX Version:0.05 Typ:..." because %02d pads the
    // minor number to two digits.
    EXPECT_EQ(device.DatenVersionFormat, "SX Version:%d.%02d Typ:%s");
    // A new model starts in default initialisation mode with both template file names empty.
    EXPECT_EQ(device.GetInitModus(), INIT_MODUS_DEFAULT);
    EXPECT_EQ(device.GetInitFileCreate(), "");
    EXPECT_EQ(device.GetInitFileCreateUser(), "");
}

TEST_F(DeviceModel, KeepsTheInitialisationSettings)
{
    device.SetInitModus(INIT_MODUS_DATEN_IMPORT);
    device.SetInitFileCreate("/daten/vorlage.bu116");
    device.SetInitFileCreateUser("/daten/benutzer.bu116");
    // INIT_MODUS_DATEN_IMPORT is stored and read back as the plain number 2.
    EXPECT_EQ(device.GetInitModus(), 2);
    EXPECT_EQ(device.GetInitFileCreate(), "/daten/vorlage.bu116");
    EXPECT_EQ(device.GetInitFileCreateUser(), "/daten/benutzer.bu116");
    device.SetInitModus(7); // any value is kept; CreateNewDevice decides what it means
    EXPECT_EQ(device.GetInitModus(), 7);
}

TEST_F(DeviceModel, AHandleOfZeroOrLessAsksNoObject)
{
    ProbeObject* object = Add(5);
    object->Answers = 0;
    // Handles of 0 and below return nullptr before any registered object is asked, so Asked stays
    // empty even though the probe is set to answer 0.
    EXPECT_EQ(device.GetPointerFromHandle(0), nullptr);
    EXPECT_EQ(device.GetPointerFromHandle(-1), nullptr);
    EXPECT_TRUE(object->Asked.empty());
}

TEST_F(DeviceModel, AHandleIsAnsweredByTheFirstObjectThatKnowsIt)
{
    // Objects are asked in registration order: low is asked and declines, middle answers 99 (a
    // handle other than its own), and high is never reached. For 100 nobody answers, so all three
    // are asked and the result is nullptr.
    ProbeObject* low = Add(5);
    ProbeObject* middle = Add(6);
    ProbeObject* high = Add(7);
    middle->Answers = 99; // e.g. one of its additional records
    high->Answers = 99;
    EXPECT_EQ(device.GetPointerFromHandle(99), middle);
    EXPECT_EQ(low->Asked, std::vector<int>{99});
    EXPECT_TRUE(high->Asked.empty());
    EXPECT_EQ(device.GetPointerFromHandle(100), nullptr);
    EXPECT_EQ(high->Asked, std::vector<int>{100});
}

TEST_F(DeviceModel, ALookUpSurvivesAnObjectThatDeletesAnotherWhenAsked)
{
    int removed = 0;
    // Registered first, Remover deletes the probe with handle 6 from the device's list while the
    // look-up is walking it. The walk must still reach the probe with handle 7 and return it, and
    // removed shows that exactly one deletion succeeded.
    class Remover final : public TDataBasis {
    public:
        TOwnFacts GetOwnFacts() const override { return OwnRecordAlone(); }
        Remover(TestDevice& device, int& removed)
            : TDataBasis(0, 0, 0, "Remover", 5), device_(device), removed_(removed)
        {
        }
        int GetQuickHelpIndexOffset() const override { return 0; }
        int GetTyp() const override { return 1; }
        int ListStyle() const override { return 0; }
        int GetIcon() const override { return 0; }
        bool AllowChild(int) const override { return false; }
        bool AllowDrop(TDataBasis*) const override { return false; }
        void Drop(TDataBasis*) override {}
        void BuildInfoWindow(TDrawGridSE*, TListView*, bool, int, int) override {}
        TDataBasis* GetPointerFromHandle(int) override
        {
            // Deletes the object whose handle is 6 and counts only a successful deletion.
            removed_ += device_.DeletePointerFromList(device_.FindHandle(6)) ? 1 : 0;
            return nullptr;
        }

    private:
        TestDevice& device_;
        int& removed_;
    };
    ASSERT_TRUE(device.SetPointer2List(new Remover(device, removed)));
    // This probe would answer 99 but is removed before its turn.
    Add(6)->Answers = 99;
    ProbeObject* last = Add(7);
    last->Answers = 99;
    EXPECT_EQ(device.GetPointerFromHandle(99), last);
    EXPECT_EQ(removed, 1);
}

TEST_F(DeviceModel, WritesAnObjectIntoItsRecord)
{
    TTalvoDisplay* display = new TTalvoDisplay(window.GetHandle(), 2, 1, "Anzeige", 8);
    ASSERT_TRUE(device.SetPointer2List(display));
    display->SetPosId(2);
    // After SetPosId(2), WriteData copies the display's type, parent 1, name and position into the
    // record that FindRecord(2, 8) returns; a null object writes nothing and returns false.
    ASSERT_TRUE(device.WriteData(display));
    const TDatenStruktur* record = device.FindRecord(2, 8);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Typ, DT_TALVO_DISPLAY);
    EXPECT_EQ(record->Parent, 1);
    EXPECT_EQ(record->Name, "Anzeige");
    EXPECT_EQ(record->Param1, 2);
    EXPECT_FALSE(device.WriteData(nullptr));
}

TEST_F(DeviceModel, WritingNeedsTheMainWindow)
{
    // A device built without a main window refuses to write, so no record is created.
    TestDevice alone{nullptr, nullptr, nullptr};
    TTalvoDisplay display(0, 2, 1, "Anzeige", 8);
    EXPECT_FALSE(alone.WriteData(&display));
    EXPECT_EQ(alone.FindRecord(2, 8), nullptr);
}

TEST_F(DeviceModel, UpdatePreviewPostsTheWholeRebuild)
{
    // Returns 1 at once; the message reaches the window only when DeliverPosted runs, and it
    // arrives as a posted message with wParam 1 and lParam 0.
    EXPECT_EQ(device.UpdatePreview(), 1);
    EXPECT_TRUE(window.Posted().empty());
    window.DeliverPosted();
    const auto posted = window.Received(WM_USER_UPDATEPREVIEW);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(posted[0].posted);
    EXPECT_EQ(posted[0].wParam, 1u);
    EXPECT_EQ(posted[0].lParam, 0);
}

TEST_F(DeviceModel, TheFunctionManagersHooksTakeNoRequestYet)
{
    tagWmUserDevice request;
    tagRecDatenTransport transport;
    std::uint8_t recognised = 9;
    using D = TDeviceInstanzTalvo;
    // Every hook, given an empty request or transport, returns false and sets recognised to 0;
    // recognised is reset to 9 before each call, so a hook that left it untouched would fail the
    // check.
    for (auto hook : {&D::UserDeviceMessage_TastsensorFunktion, &D::UserDeviceMessage_RaumtemperaturReglerFunktion,
                      &D::UserDeviceMessage_ReglernebenstellenFunktion, &D::UserDeviceMessage_SzenenFunktion,
                      &D::UserDeviceMessage_Schaltuhr, &D::UserDeviceMessage_IrFernbedienung}) {
        recognised = 9;
        EXPECT_FALSE((device.*hook)(window.GetHandle(), &request, recognised));
        EXPECT_EQ(recognised, 0);
    }
    for (auto hook :
         {&D::WmUserDatenTransport_TastsensorFunktion, &D::WmUserDatenTransport_RaumtemperaturReglerFunktion,
          &D::WmUserDatenTransport_ReglernebenstellenFunktion, &D::WmUserDatenTransport_SzenenFunktion,
          &D::WmUserDatenTransport_Schaltuhr, &D::WmUserDatenTransport_IrFernbedienung}) {
        recognised = 9;
        EXPECT_FALSE((device.*hook)(window.GetHandle(), &transport, recognised));
        EXPECT_EQ(recognised, 0);
    }
    // The resource check with these arguments passes, and the delete check reports no global
    // objects.
    EXPECT_TRUE(device.DeviceRessourceCheckVerbindungen(1, true));
    EXPECT_EQ(device.CheckForDeleteGlobalDeviceObjects(true), 0);
}

} // namespace
} // namespace producttest
