// A device whose handle table has no free handle left: every change of the person's that needs a
// new one (a function switched on, a key's function chosen, a key pasted onto another) is refused
// with a box that names the cause; the project and the model stay as they were, and the program
// goes on.
#include "tests/tour/PersonRoads.h"

#include "app/FormMain.h"
#include "outside/datacore/EibHandle.h"
#include "platform/Cp1252.h"
#include "product/DeviceInstanzTalvo.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using tour::Person;
using tour::RoadDevice;
using tour::TTour;

constexpr const char* Written[] = {"device_blob", "device_parameter", "device_object", "sub_to_object"};
constexpr char Cause[] = "zu viele Datens\xE4tze";

class NoFreeHandle;

struct Road {
    const char* name;
    void (NoFreeHandle::*take)();
    // What the device has first, stored and opened again, while handles are still free.
    void (NoFreeHandle::*prepare)() = nullptr;
};

void PrintTo(const Road& road, std::ostream* out)
{
    *out << road.name;
}

class NoFreeHandle : public ::testing::TestWithParam<Road> {
public:
    void SwitchScenesOn()
    {
        Person person(tour());
        person.Click(deviceNode_);
        person.Set("Szenen-Funktion=Ja");
    }
    void KeyDims() { tour::KeyFunction(tour(), "Taste 3", "Dimmen"); }
    void Key3Dims()
    {
        KeyDims();
        tour::EndEdit(tour());
        Reopen();
    }
    void PasteKey3OntoKey1() { tour::PasteKeyOnto(tour(), "Taste 3", "Taste 1"); }

protected:
    void SetUp() override
    {
        tour_.emplace(tour::TTourStart{}, "unused");
        tour::Show(tour());
        tour().Ui().OnModal([this](QWidget& shown) {
            if (const auto* box = qobject_cast<QMessageBox*>(&shown))
                boxes_.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            return static_cast<int>(platform::IDYES);
        });
        tour::EndEdit(tour());
        Reopen();
    }
    void TearDown() override
    {
        if (tour_)
            tour().Ui().OnModal({});
    }

    TTour& tour() { return *tour_; }
    void Reopen()
    {
        ASSERT_EQ(tour().Raise("EditParameters", {RoadDevice}).value("result").toInt(), 1);
        tour::Show(tour());
        deviceNode_ = Device().GetDevice()->GetName(true);
    }
    TDeviceInstanzTalvo& Device() { return *tour().Main().AktDevInst; }

    // Every handle the table could still give out is taken.
    void UseEveryHandle()
    {
        TEibHandle& table = *Device().EibHandle;
        for (std::int32_t handle = 1; handle <= TEibHandle::MaxHandle; ++handle)
            table.Reserve(handle);
        ASSERT_FALSE(table.HasFree());
    }

    std::set<std::int32_t> ModelObjects()
    {
        std::set<std::int32_t> handles;
        for (const auto& [handle, object] : Device().GetDataPointerMap())
            handles.insert(handle);
        return handles;
    }

    std::vector<std::string> boxes_;
    std::string deviceNode_;

private:
    std::optional<TTour> tour_;
};

TEST_P(NoFreeHandle, AChangeThatNeedsAHandleIsRefusedAndNothingChanges)
{
    if (GetParam().prepare)
        (this->*GetParam().prepare)();
    UseEveryHandle();
    TTour::Pump();
    const std::string project = tour::ProjectRows(tour().Project(), Written);
    const std::set<std::int32_t> model = ModelObjects();
    boxes_.clear();

    (this->*GetParam().take)();
    TTour::Pump();

    EXPECT_EQ(tour::ProjectRows(tour().Project(), Written), project) << "the project or a block changed";
    EXPECT_EQ(ModelObjects(), model) << "the model's data objects changed";
    EXPECT_TRUE(std::any_of(boxes_.begin(), boxes_.end(), [](const std::string& text) {
        return text.find(Cause) != std::string::npos;
    })) << "no box names the cause";
    // The program goes on: the edit ends as usual and is handed back.
    boxes_.clear();
    tour::EndEdit(tour());
    EXPECT_TRUE(std::none_of(boxes_.begin(), boxes_.end(), [](const std::string& text) {
        return text.find(Cause) != std::string::npos;
    })) << "the end of the edit met the refusal again";
}

INSTANTIATE_TEST_SUITE_P(Roads, NoFreeHandle,
                         ::testing::Values(Road{"FunctionSwitch", &NoFreeHandle::SwitchScenesOn},
                                           Road{"KeySwitch", &NoFreeHandle::KeyDims},
                                           Road{"Paste", &NoFreeHandle::PasteKey3OntoKey1, &NoFreeHandle::Key3Dims}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
