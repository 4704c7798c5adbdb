// Typing into the grid on a real X server: Tab and Shift+Tab leave the next row's value selected,
// so typing replaces it; arrow keys on a closed list show another choice and Enter makes it; a
// German keyboard types the minus of its main and of its keypad keys.

#include "tests/x11/XFixture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using xtest::RecordField;

// The records of demo device 1 the cases read: key 1 and its switching function, the set points.
constexpr int FirstKey = 10;
constexpr int FirstKeySwitching = 11;
constexpr int SetPoints = 37;

// One field of a record as the stored block holds it afterwards.
struct TField {
    int Handle;
    std::size_t Field;
    const char* Value;
};

struct TTabCase {
    const char* Name;
    const char* Node;              // typed into the tree
    int Row;                       // clicked, counted from the node's first row
    std::vector<const char*> Keys; // xdotool key names and, after "type:", typed text
    std::vector<TField> Stored;
};

void Press(const xtest::TXPerson& person, const std::vector<const char*>& keys)
{
    const std::string typed = "type:";
    for (const std::string key : keys) {
        if (key.rfind(typed, 0) == 0)
            person.Type(key.substr(typed.size()));
        else
            person.Keys(key);
    }
}

std::ostream& operator<<(std::ostream& out, const TTabCase& tabCase)
{
    return out << tabCase.Name;
}

class TabThenTypingOnX : public xtest::XFixture, public ::testing::WithParamInterface<TTabCase> {};

TEST_P(TabThenTypingOnX, TypingReplacesTheValueOfTheRowTabbedTo)
{
    const TTabCase& tabCase = GetParam();
    ASSERT_TRUE(screen_->ChooseNode(tabCase.Node)) << "choosing " << tabCase.Node << " marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(tabCase.Row)) << "the click did not open row " << tabCase.Row;
    Picture("clicked");
    Press(person_, tabCase.Keys);
    Picture("typed");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    const std::string block = editor_->StoredBlock();
    for (const TField& field : tabCase.Stored) {
        EXPECT_EQ(RecordField(block, field.Handle, field.Field), field.Value)
            << "record " << field.Handle << ", field " << field.Field;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TabThenTypingOnX,
                         ::testing::Values(
                             // A key's values: leaving one shows the key's rows again after Tab opened the next.
                             TTabCase{"KeyValuesTab",
                                      "Schalten",
                                      1,
                                      {"ctrl+a", "type:5", "Tab", "type:7", "Return"},
                                      {{FirstKeySwitching, 7, "5"}, {FirstKeySwitching, 8, "7"}}},
                             TTabCase{"KeyValuesShiftTab",
                                      "Schalten",
                                      2,
                                      {"ctrl+a", "type:5", "shift+Tab", "type:7", "Return"},
                                      {{FirstKeySwitching, 7, "7"}, {FirstKeySwitching, 8, "5"}}},
                             // The set points: from a spin box to the next one, and onto a list.
                             TTabCase{"SetPointsTab",
                                      "Sollw",
                                      12,
                                      {"ctrl+a", "type:-5", "Tab", "type:-35", "Return"},
                                      {{SetPoints, 19, "-5"}, {SetPoints, 20, "-35"}}},
                             TTabCase{"SetPointsShiftTab",
                                      "Sollw",
                                      13,
                                      {"ctrl+a", "type:-35", "shift+Tab", "type:-5", "Return"},
                                      {{SetPoints, 19, "-5"}, {SetPoints, 20, "-35"}}},
                             TTabCase{"OntoAList",
                                      "Sollw",
                                      1,
                                      {"ctrl+a", "type:22", "Tab", "type:J", "Return"},
                                      {{SetPoints, 8, "220"}, {SetPoints, 28, "true"}}}),
                         [](const ::testing::TestParamInfo<TTabCase>& info) { return std::string(info.param.Name); });

// True when the block holds a record of the name below the parent.
bool HasRecord(const std::string& block, const std::string& name, int parent)
{
    const std::regex line("(^|\n)[0-9]+," + name + ",[0-9]+," + std::to_string(parent) + ",");
    return std::regex_search(block, line);
}

struct TListCase {
    const char* Name;
    std::vector<const char*> Keys;
    const char* Function; // of key 1 afterwards
};

std::ostream& operator<<(std::ostream& out, const TListCase& listCase)
{
    return out << listCase.Name;
}

// Key 1's function list, closed: Up shows "Keine Funktion", Down the switching again, and Enter
// takes what is shown, so nothing changes and no question comes; Down alone, then Enter, makes
// the key dim.
class ClosedListOnX : public xtest::XFixture, public ::testing::WithParamInterface<TListCase> {};

TEST_P(ClosedListOnX, ArrowKeysShowAChoiceThatEnterMakes)
{
    const TListCase& listCase = GetParam();
    ASSERT_TRUE(screen_->ChooseNode("Taste 1")) << "choosing key 1 marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(0)) << "the click did not open key 1's function";
    Press(person_, listCase.Keys);
    Picture("chosen");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    const std::string block = editor_->StoredBlock();
    EXPECT_TRUE(HasRecord(block, listCase.Function, FirstKey)) << "key 1 does not " << listCase.Function;
    if (std::string(listCase.Function) == "Schalten") {
        EXPECT_EQ(RecordField(block, FirstKeySwitching, 1), "Schalten") << "key 1's switching was made anew";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ClosedListOnX,
                         ::testing::Values(TListCase{"UpDownEnter", {"Up", "Down", "Return"}, "Schalten"},
                                           TListCase{"DownEnter", {"Down", "Return"}, "Dimmen"}),
                         [](const ::testing::TestParamInfo<TListCase>& info) { return std::string(info.param.Name); });

// A German keyboard: the minus of the main keys and of the keypad types a minus into the set
// points.
class GermanKeyboardOnX : public xtest::XFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.KeyboardLayout("de")) << "setxkbmap de failed";
        Start({});
    }
};

TEST_F(GermanKeyboardOnX, BothMinusKeysTypeAMinus)
{
    ASSERT_TRUE(screen_->ChooseNode("Sollw")) << "choosing the set points marked no grid row";
    ASSERT_TRUE(screen_->ClickRow(13)) << "the click did not open the night setback";
    Press(person_, {"ctrl+a", "minus", "type:30", "Return"});
    ASSERT_TRUE(screen_->ClickRow(12)) << "the click did not open the standby setback";
    Press(person_, {"ctrl+a", "KP_Subtract", "type:5", "Return"});
    Picture("typed");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    const std::string block = editor_->StoredBlock();
    EXPECT_EQ(RecordField(block, SetPoints, 20), "-30");
    EXPECT_EQ(RecordField(block, SetPoints, 19), "-5");
}

// A group address named with an umlaut, typed on the German keyboard into the link dialog that
// the object's menu opens: the project holds the name.
TEST_F(GermanKeyboardOnX, AnUmlautIsTypedIntoAName)
{
    ASSERT_TRUE(screen_->OpenLinkDialog("Taste 1 [Objekt 1"));
    Press(person_, {"ctrl+a", "type:1/2/3", "Tab", "type:K\u00fcche S\u00fcd", "Return"});
    Picture("linked");
    screen_->DeviceMenu("z");
    ASSERT_TRUE(editor_->AwaitEnd(EndMs));
    const std::string dump = editor_->Dump();
    EXPECT_NE(dump.find("object 0 -> 1/2/3 K\u00fcche S\u00fcd"), std::string::npos) << dump;
}

} // namespace
