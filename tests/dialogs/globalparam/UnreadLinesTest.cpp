#include "records/CommaText.h"
#include "device/BlobSection.h"
#include "device/RecordChains.h"
#include "device/RecordSectionReader.h"
#include "dialogs/project/DlgGlobalParameterStatus.h"
#include "dialogs/project/DlgSelectDevice.h"
#include "platform/Cp1252.h"
#include "tests/dialogs/globalparam/RunFixture.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace globalparamtest;

// The field of a record line at that index (0 the handle, 6 Param1, 25 Bool1) holding the text.
std::string WithField(const TDatenStruktur& record, std::size_t index, const std::string& text)
{
    std::vector<std::string> fields = SplitCommaText(record.ToString());
    fields.at(index) = text;
    return JoinCommaText(fields);
}

constexpr std::size_t Param3Field = 8;
constexpr std::size_t Param5Field = 10;
constexpr std::size_t Bool2Field = 26;

TDatenStruktur Record(std::int32_t handle, std::int16_t typ, std::int32_t parent, std::int32_t next)
{
    TDatenStruktur record;
    record.Handle = handle;
    record.Typ = typ;
    record.Parent = parent;
    record.Next = next;
    record.Param2 = 9;
    record.Bool2 = true;
    return record;
}

// Another function's settings: its record (50) and the chain 51, 52 behind it.
const TDatenStruktur Owner = Record(50, 6577, 0, 51);
const TDatenStruktur First = Record(51, 0, 50, 52);
const TDatenStruktur Second = Record(52, 0, 50, 0);

// The copy's target (100), its chained record (101) and the function at another position (102).
const std::vector<TDatenStruktur> Copied = [] {
    std::vector<TDatenStruktur> records;
    TDatenStruktur target = Record(100, TMarkedObject::Typ, 0, 101);
    target.Param1 = 1;
    records.push_back(target);
    records.push_back(Record(101, 0, 100, 0));
    TDatenStruktur other = Record(102, TMarkedObject::Typ, 0, 0);
    other.Param1 = 2;
    records.push_back(other);
    return records;
}();

struct LinesCase {
    const char* name;
    std::vector<std::string> lines;  // the record section, one record line each
    std::vector<std::string> unread; // lines the copy keeps byte for byte
    std::string reason;              // empty: the copy is written
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> Lines(std::vector<std::string> lines)
{
    for (const TDatenStruktur& record : Copied)
        lines.push_back(record.ToString());
    return lines;
}

// The copy into a device whose block holds lines that cannot be read, as the user runs it: the
// device chosen in step 2, "Weiter", "Ja"; then the report.
class UnreadLines : public RunFixture, public ::testing::WithParamInterface<LinesCase> {
protected:
    void Run(const std::string& block)
    {
        Store(4, block);
        dialog_ = std::make_unique<TDlgSelectDevice>(
            nullptr, &main_, &link_, &object_, 1, std::vector<std::string>{"+-+"},
            [this](TDlgSelectDevice& owner, const std::vector<SDeviceData*>& devices,
                   const std::vector<std::string>& table) {
                reported_ = devices;
                TDlgGlobalParameterStatus report(&owner, &main_, &object_, devices, table);
                report_ = platform::FromQString(report.RichEdit->toPlainText());
                return 1;
            });
        dialog_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get())) << "step 2 was not shown";
        QTreeWidget& list = *dialog_->lvProjectDevices;
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            if (list.topLevelItem(i)->text(1) == QStringLiteral("Bad"))
                item = list.topLevelItem(i);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        ASSERT_TRUE(dialog_->BtnNext->isEnabled()) << "the click chose no device";
        ui_.Answer({platform::IDYES});
        QTest::mouseClick(dialog_->BtnNext, Qt::LeftButton);
        ASSERT_EQ(reported_.size(), 1u) << "no report";
    }

    std::unique_ptr<TDlgSelectDevice> dialog_;
    std::vector<SDeviceData*> reported_;
    std::string report_;
};

TEST_P(UnreadLines, AreKeptOrTheDeviceIsLeftWithTheReason)
{
    const LinesCase& c = GetParam();
    std::vector<TDatenStruktur> none;
    std::string block = Block(none);
    std::string section;
    for (const std::string& line : c.lines)
        section += line + "\r\n";
    block.insert(block.find("</DB>"), section);
    Run(block);
    const SDeviceData& device = *reported_.front();
    const std::string stored = Stored(4);
    if (!c.reason.empty()) {
        EXPECT_EQ(device.Status, gpsFehler);
        EXPECT_EQ(device.Message, c.reason);
        EXPECT_EQ(stored, block) << "the block stays as it was";
        const std::size_t unchanged = report_.find("Nicht ge\xE4nderte Produkte:");
        ASSERT_NE(unchanged, std::string::npos) << report_;
        EXPECT_NE(report_.find("Fehler  " + c.reason, unchanged), std::string::npos) << report_;
        return;
    }
    EXPECT_EQ(device.Status, gpsOk) << device.Message;
    for (const std::string& line : c.unread)
        EXPECT_NE(stored.find("\n" + line + "\r\n"), std::string::npos) << "not kept: " << line << "\n" << stored;
    const std::string note = std::to_string(c.unread.size()) + (c.unread.size() == 1 ? " Zeile" : " Zeilen")
                             + " im Datenblock nicht lesbar: unver\xE4ndert erhalten";
    EXPECT_EQ(device.Message, note);
    EXPECT_NE(report_.find("Ok  " + note), std::string::npos) << report_;
    // Read again as the editor's open reads it: the same lines set aside, none read as a record.
    const auto db = TBlobSection::Find(stored, "DB");
    ASSERT_TRUE(db.has_value());
    const TRecordSectionRead read =
        ReadRecordSection(std::string_view(stored).substr(db->ContentBegin, db->ContentSize()));
    EXPECT_EQ(read.SetAside, c.unread);
    bool written = false;
    for (const auto& [key, record] : read.Records)
        written = written || (record.Handle == 100 && record.Param2 == object_.Sollwert);
    EXPECT_TRUE(written) << "the copy's value";
    // The next open finds every chain whole but those that run into a line set aside, which it
    // holds: no settings move up into another record's place.
    const std::vector<std::int32_t> held =
        RepairRecordChains(read.Records, SetAsideHandles(read.SetAside), [](const TDatenStruktur&) { return 0; }).Held;
    for (const std::int32_t owner : UnwalkableChains(read.Records))
        EXPECT_NE(std::find(held.begin(), held.end(), owner), held.end()) << "the chain of " << owner;
}

// The copy's refusal of the function Messung in the target, with what stays.
std::string NotTaken(const std::string& why)
{
    return "Funktion \x84Messung\x93 nicht \xFC"
           "bernommen: "
           + why + "; der Datenblock bleibt unver\xE4ndert (Handle 100)";
}
const std::string Commented51 = "#" + First.ToString();
const std::string Tree60 = WithField(Record(60, 6578, 0, 0), Bool2Field, "tree");
const std::string Wide61 = WithField(Record(61, 6579, 0, 0), Param5Field, "2147483648");

INSTANTIATE_TEST_SUITE_P(
    GlobalParam, UnreadLines,
    ::testing::Values(
        LinesCase{"ACommentedRecordOfAnotherFunction",
                  Lines({Owner.ToString(), Commented51, Second.ToString()}),
                  {Commented51},
                  ""},
        LinesCase{"TreeInAYesNoField", Lines({Tree60}), {Tree60}, ""},
        LinesCase{"ANumberBeyond32Bits", Lines({Wide61}), {Wide61}, ""},
        LinesCase{"AllThree",
                  Lines({Owner.ToString(), Commented51, Second.ToString(), Tree60, Wide61}),
                  {Commented51, Tree60, Wide61},
                  ""},
        LinesCase{"ANumberBeyond32BitsInTheTarget",
                  {WithField(Copied[0], Param3Field, "2147483648"), Copied[1].ToString(), Copied[2].ToString()},
                  {},
                  NotTaken("ihr Datensatz ist nicht lesbar")},
        LinesCase{"TheTargetsChainedRecordCommented",
                  {Copied[0].ToString(), "#" + Copied[1].ToString(), Copied[2].ToString()},
                  {},
                  NotTaken("ihre Einstellungen sind besch\xE4"
                           "digt, unver\xE4ndert gelassen")},
        LinesCase{"TreeInTheTargetsChainedRecord",
                  {Copied[0].ToString(), WithField(Copied[1], Bool2Field, "tree"), Copied[2].ToString()},
                  {},
                  NotTaken("ihre Einstellungen sind besch\xE4"
                           "digt, unver\xE4ndert gelassen")},
        LinesCase{"TheTargetsChainBroken",
                  {Copied[0].ToString(), Record(103, 0, 100, 0).ToString(), Copied[2].ToString()},
                  {},
                  NotTaken("die Kette ihrer Einstellungen ist unterbrochen")},
        LinesCase{"TheTargetsHandleTwice",
                  {Copied[0].ToString(), Copied[1].ToString(), Copied[2].ToString(), Copied[0].ToString()},
                  {},
                  NotTaken("ein Datensatz ihrer Einstellungen steht doppelt im Datenblock")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
