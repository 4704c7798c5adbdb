// The auto-save timer while a value is typed into an open cell editor: the backup copy it writes
// holds the typed value, as the menu command's does.

#include "tests/focus/FocusTour.h"

#include "app/DataModule.h"
#include "app/FormMain.h"
#include "app/Timer.h"
#include "records/DatenStruktur.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/datacore/DataBasis.h"
#include "outside/funcbase/DeviceRequests.h"
#include "platform/FileIo.h"
#include "tests/support/RecordLineFields.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tour::TTour;

constexpr char NightCaption[] = "Absenken der Solltemperatur im Nacht-Betrieb (Heizen)";
constexpr int NightParam = 15; // the record's field of the night setback, in tenths of a kelvin

// The night setback in the set points' line of a block.
std::optional<std::int32_t> NightInBlock(const std::string& block)
{
    // Handle, name, type, system, parent, next, then the integer fields.
    const auto fields = testsupport::RecordLineFields(block, "Sollwerte");
    if (!fields || fields->size() <= 6 + NightParam)
        return std::nullopt;
    return std::stoi((*fields)[5 + NightParam]);
}

class AutoSaveTimer : public ::testing::Test {
protected:
    AutoSaveTimer() { program_.tour.Select("Sollwerte"); }

    std::int32_t NightInRecord()
    {
        TDataBasis* setPoints = program_.tour.Object("Sollwerte");
        const TDatenStruktur* record = setPoints ? TDeviceRequests(*setPoints).GetOwnRecord() : nullptr;
        return record ? record->ParamAt(NightParam) : 0;
    }

    focustest::TFocusTour program_;
};

TEST_F(AutoSaveTimer, TheBackupOfTheTimerHoldsTheValueTypedIntoTheOpenEditor)
{
    TTour& tour = program_.tour;
    ASSERT_EQ(NightInRecord(), -40);
    QWidget* editor = program_.Open(NightCaption);
    ASSERT_NE(qobject_cast<QDoubleSpinBox*>(editor), nullptr);
    program_.Key(Qt::Key_A, Qt::ControlModifier);
    program_.Type(QStringLiteral("-30"));
    ASSERT_EQ(qobject_cast<QDoubleSpinBox*>(editor)->cleanText(), QStringLiteral("-30"));

    const TTimer& timer = tour.Dm().GetTimerAutoSave();
    ASSERT_TRUE(timer.Running()) << "the auto-save timer runs while the device is edited";
    ASSERT_TRUE(timer.OnTimer);
    timer.OnTimer(); // its tick, as it comes after the interval
    TTour::Pump();

    EXPECT_EQ(NightInRecord(), -30) << "the editor's value was taken";
    const std::string saved = platform::ReadWholeFile(tour.Main().AktDevInst->AutoSaveFile);
    EXPECT_EQ(NightInBlock(saved), -30) << "the timer's backup copy holds the typed value";
}

} // namespace
