// The views follow every change a person makes in the running program on a demo device: made
// with clicks and keys on the focused widgets, after it the window's tree and grid are what a
// window built afresh from the device shows, and the selection stays on the node worked on.

#include "tests/tour/Tour.h"

#include "app/AutomationControls.h"
#include "app/AutomationEditing.h"
#include "app/AutomationInput.h"
#include "app/DataModule.h"
#include "app/FormMain.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/datacore/DataBasis.h"
#include "outside/tablebox/DrawGridSE.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/LkSpinEdit.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"
#include "views/DrawGridSEView.h"
#include "views/FormVerw.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tour::TTour;

// Builds the screenshot's file path by joining VIEWS_SCREENSHOT_DIR, the name and ".png"; for
// example, "new-function" becomes "<dir>/new-function.png". The fixture passes "unused" when no
// picture is wanted.
std::string Picture(const char* name)
{
    return std::string(VIEWS_SCREENSHOT_DIR) + "/" + name + ".png";
}

// The device's branch of the window's tree, one line per node: its depth, caption and icon. Only
// what the nodes show is read; a node's data object may be gone.
void BranchLines(const TTreeNode& node, int depth, std::vector<std::string>& lines,
                 std::vector<const TDataBasis*>& objects)
{
    // Each line is indented by two spaces per level of depth, then shows the caption, " #" and the
    // icon index. For example, a node at depth 1 with caption "Taste 3" and icon 5 gives "  Taste
    // 3 #5".
    lines.push_back(std::string(static_cast<std::size_t>(2 * depth), ' ') + node.Text() + " #"
                    + std::to_string(node.ImageIndex()));
    // Objects is filled in step with the lines, one pointer per line, so index i of both refers to
    // the same node. The pointer is only compared, never dereferenced.
    objects.push_back(node.Data());
    // A null child is skipped along with its whole subtree, so it adds no line.
    for (int i = 0; i < node.Count(); ++i)
        if (const TTreeNode* child = node.Item(i))
            BranchLines(*child, depth + 1, lines, objects);
}

// One window's state as the comparison sees it. Tree and Objects run in parallel, and Grid holds
// one "caption = value" line per row.
struct TView {
    std::vector<std::string> Tree;
    std::vector<const TDataBasis*> Objects;
    std::vector<std::string> Grid;
    const TDataBasis* Selected = nullptr;
};

// Walks only the top-level nodes that carry the device's object. The selection, however, is read
// from the whole tree, so it may lie outside that branch.
TView ViewOf(TFormVerw& window, const TDataBasis* device)
{
    TView view;
    for (const TTreeNode* node : window.Tree->TopLevelNodes())
        if (node->Data() == device)
            BranchLines(*node, 0, view.Tree, view.Objects);
    const TTreeNode* selected = window.Tree->Selected();
    view.Selected = selected ? selected->Data() : nullptr;
    // isVisibleTo asks whether the grid would show once the window is shown, so the unshown fresh
    // window from Afresh still yields its rows. When the grid is hidden, Grid stays empty.
    if (window.GridView->isVisibleTo(&window)) {
        const TDrawGridSE& grid = window.GridView->Grid();
        for (int row = 0; row < grid.GetRowCount(); ++row) {
            const TCell* caption = grid.GetCell(0, row);
            const TCell* value = grid.GetCell(1, row);
            // A missing caption or value cell counts as empty text, so a row with only a caption
            // reads "Caption = ".
            view.Grid.push_back((caption ? caption->Text : std::string()) + " = "
                                + (value ? value->Text : std::string()));
        }
    }
    return view;
}

// The first line where the two differ, for the message.
std::string FirstDifference(const std::vector<std::string>& shown, const std::vector<std::string>& fresh)
{
    for (std::size_t i = 0; i < std::max(shown.size(), fresh.size()); ++i) {
        const std::string a = i < shown.size() ? shown[i] : "(nothing)";
        const std::string b = i < fresh.size() ? fresh[i] : "(nothing)";
        if (a != b)
            return "line " + std::to_string(i + 1) + ": shown \"" + platform::ToQString(a).toStdString()
                   + "\", afresh \"" + platform::ToQString(b).toStdString() + "\"";
    }
    return {};
}

// The program on a demo device, its first window active as a person has it.
class ViewsFollow : public ::testing::Test {
protected:
    // tour_ is built before input_, because input_ is made from tour_.Main(). That order comes
    // from the member declarations, so tour_ must stay declared first. picture names the
    // screenshot file that a test may grab.
    explicit ViewsFollow(std::int32_t device = 1, const char* picture = "unused")
        : tour_(Start(device), Picture(picture)), input_(tour_.Main())
    {
        // The window fills the main window on whatever screen the test has.
        tour_.Main().setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        tour_.Window().parentWidget()->showMaximized();
        tour_.Main().activateWindow();
        // An EXPECT rather than an ASSERT: an inactive window is recorded as a failure and the
        // test runs on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&tour_.Main())) << "the main window did not become active";
        // Every modal dialog adds one to questions_ and is answered with answer_ as it stands when
        // the dialog opens. Tests therefore set answer_ and reset questions_ just before the
        // action that may ask.
        tour_.Ui().OnModal([this](QWidget&) {
            ++questions_;
            return answer_;
        });
        // Lets the queued events run, so each test starts on a settled window.
        TTour::Pump();
    }

    // Only the device number is set; every other start option keeps its default.
    static tour::TTourStart Start(std::int32_t device)
    {
        tour::TTourStart start;
        start.Device = device;
        return start;
    }

    TFormVerw& Window() { return tour_.Window(); }
    // Dereferences AktDevInst without a check, so the tour must have opened a device.
    TDeviceInstanzTalvo& Device() { return *tour_.Main().AktDevInst; }

    // A click on the node or, without one, on the value of the grid row with that caption.
    // A menu item or a dialog's control of that caption, else the node, else the value of the grid row.
    void Click(const std::string& caption)
    {
        // A found control yields its result as text, where empty means success. When none is
        // found, the caption is converted from UTF-8 to Cp1252 and handed to the node-or-grid
        // click.
        if (const auto clicked = AutomationControls::Click(input_, tour_.Main(), QString::fromStdString(caption)))
            EXPECT_EQ(*clicked, "") << caption;
        else
            EXPECT_EQ(AutomationEditing::Click(tour_.Main(), input_, platform::Utf8ToCp1252(caption)), "") << caption;
        // Every action is followed by a pump, so the views have caught up before the next step
        // reads them.
        TTour::Pump();
    }
    // "row=value" through the cell's editor: a choice picked from the opened list, a number
    // typed over the old one and Enter.
    void Set(const std::string& assignment)
    {
        // The whole "row=value" text is converted to Cp1252 before it is matched against the
        // grid's captions and choices.
        EXPECT_EQ(AutomationEditing::SetCell(tour_.Main(), input_, platform::Utf8ToCp1252(assignment)), "")
            << assignment;
        TTour::Pump();
    }
    void Key(const std::string& key)
    {
        // Key names are strings such as "Ctrl+A", "Escape" or "Backtab", and an empty result means
        // the key was sent.
        EXPECT_EQ(input_.Key(key), "") << key;
        TTour::Pump();
    }
    void Type(const char* text)
    {
        EXPECT_EQ(input_.Type(QString::fromUtf8(text)), "") << text;
        TTour::Pump();
    }

    // The view of a window built afresh from the device, with the node of the same object
    // selected; the grid is built as a click on the node builds it, without a cell opened.
    TView Afresh(const TDataBasis* selected)
    {
        // fTableAutoCellActivate is switched off while the fresh window is built and read, so that
        // no cell editor opens in it. It is then restored, so the shown window's behaviour is
        // unchanged.
        TDM& dm = tour_.Dm();
        const bool autoCell = dm.fTableAutoCellActivate;
        dm.fTableAutoCellActivate = false;
        // A parentless window that lives only inside this method. ViewOf copies what it needs
        // before the window is destroyed.
        TFormVerw fresh(nullptr, 99);
        fresh.resize(1000, 620);
        fresh.SetDeviceInstanz(&Device());
        fresh.InitData(Device().GetDataPointerMap(), tour_.Main().GetHandle());
        // GetNodeFromData takes a non-const pointer. When no node carries the object, for example
        // because nothing is selected, the fresh window keeps no selection and its grid is
        // whatever the build leaves.
        if (TTreeNode* node = fresh.GetNodeFromData(const_cast<TDataBasis*>(selected)))
            fresh.Tree->SetSelected(node);
        const TView view = ViewOf(fresh, Device().GetDevice());
        dm.fTableAutoCellActivate = autoCell;
        return view;
    }

    // The window shows what a window built afresh shows: the same nodes with the same captions,
    // icons and objects in the same order, and the same grid rows.
    void ExpectAsAfresh(const std::string& change)
    {
        // Pumps first, so that updates still queued from the last action reach the shown window
        // before it is read.
        TTour::Pump();
        const TView shown = ViewOf(Window(), Device().GetDevice());
        // Passes the shown selection, so both grids show the rows of the same object's node.
        const TView fresh = Afresh(shown.Selected);
        EXPECT_EQ(shown.Tree, fresh.Tree)
            << change << ": the tree differs at " << FirstDifference(shown.Tree, fresh.Tree);
        // Objects are compared only when the tree lines match. Both Objects lists then have one
        // entry per line and equal length, so index i is valid in both.
        if (shown.Tree == fresh.Tree) {
            for (std::size_t i = 0; i < shown.Objects.size(); ++i)
                EXPECT_EQ(shown.Objects[i], fresh.Objects[i])
                    << change << ": the node " << platform::ToQString(shown.Tree[i]).toStdString()
                    << " carries another object";
        }
        EXPECT_EQ(shown.Grid, fresh.Grid)
            << change << ": the grid differs at " << FirstDifference(shown.Grid, fresh.Grid);
    }

    // Returns the first node in Nodes() order whose caption equals the given one after conversion
    // to Cp1252, or null when there is none. With duplicate captions the later nodes are never
    // found.
    TTreeNode* NodeNamed(const std::string& caption) const
    {
        for (TTreeNode* node : tour_.Window().Tree->Nodes())
            if (node->Text() == platform::Utf8ToCp1252(caption))
                return node;
        return nullptr;
    }

    TTour tour_;
    TAutomationInput input_;
    // The answer given to every dialog until a test changes it.
    int answer_ = platform::IDYES;
    // Counts the dialogs shown since a test last reset it to zero.
    int questions_ = 0;
};

// --- Every combo and spin row of the demo devices' functions ---

struct TArea {
    // Also serves as the instance's test-name suffix through AreaName.
    const char* Name;
    // The demo device number handed to the fixture's constructor.
    std::int32_t Device;
    // Switched on first through the device's grid, when the area needs it.
    std::vector<const char*> Switches;
    // The nodes whose rows are changed one after the other.
    std::vector<const char*> Nodes;
};

// gtest requires these names to be unique and made only of letters, digits and underscores, which
// the Name values meet.
std::string AreaName(const ::testing::TestParamInfo<TArea>& info)
{
    return info.param.Name;
}

class EveryRow : public ViewsFollow, public ::testing::WithParamInterface<TArea> {
protected:
    // GetParam is read in the constructor, so the device is chosen before the fixture starts the
    // tour.
    EveryRow() : ViewsFollow(GetParam().Device) {}

    // The next choice of a combo row, or a number within a spin row's range.
    static std::string OtherValue(const TDrawGridSE& grid, int row)
    {
        // Column 1 holds the value, and a row without a value cell gives no new value.
        const TCell* cell = grid.GetCell(1, row);
        if (!cell)
            return {};
        // Finds the current text among the choices and takes the next one, wrapping around. For
        // example, with {"Nein","Ja"} showing "Ja", the index is 1 and (1+1)%2 gives "Nein". When
        // the text is not among the choices, the index equals the size and the second choice is
        // taken.
        if (cell->Kind == TCell::ckComboBox && cell->Choices.size() > 1) {
            std::size_t index = 0;
            while (index < cell->Choices.size() && cell->Choices[index].Caption != cell->Text)
                ++index;
            return cell->Choices[(index + 1) % cell->Choices.size()].Caption;
        }
        // Steps the value by one and wraps to the minimum past the maximum; with 40 in the range 7
        // to 40 the result is "7". All three numbers are truncated to int.
        if (cell->Kind == TCell::ckSpinEdit) {
            const int value = static_cast<int>(cell->Value);
            const int max = static_cast<int>(cell->MaxValue);
            const int min = static_cast<int>(cell->MinValue);
            return std::to_string(value + 1 <= max ? value + 1 : min);
        }
        // Other kinds, ckSpinEditComma among them, return empty, and the test skips their rows.
        return {};
    }
};

TEST_P(EveryRow, EachChangeShowsAsAWindowBuiltAfresh)
{
    const TArea& area = GetParam();
    // Opens the project view and expands every node, so the area's nodes can be found by name and
    // clicked.
    Click("Projektierung");
    Click("Alles Ausklappen");
    // Each switch is applied in the order listed, through the device's own node (found by its
    // GetName(true) caption), and is checked on its own.
    for (const char* change : area.Switches) {
        Click(platform::ToQString(Device().GetDevice()->GetName(true)).toStdString());
        Set(change);
        ExpectAsAfresh(change);
    }
    for (const char* nodeName : area.Nodes) {
        ASSERT_NE(NodeNamed(nodeName), nullptr) << "no node " << nodeName;
        Click(nodeName);
        const TDrawGridSE& grid = Window().GridView->Grid();
        // Captions are collected before any change, taking only the rows whose value cell is
        // editable. Since a change may add or remove rows, each caption is looked up again below.
        std::vector<std::string> captions;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            if (const TCell* cell = grid.GetCell(0, row);
                cell && grid.GetCell(1, row) && grid.GetCell(1, row)->IsEditable())
                captions.push_back(cell->Text);
        for (const std::string& caption : captions) {
            // The node is found by name again for each caption, since a change may rebuild the
            // tree. Its object is what the selection must stay on afterwards.
            TTreeNode* node = NodeNamed(nodeName);
            ASSERT_NE(node, nullptr) << "the node " << nodeName << " went";
            const TDataBasis* worked = node->Data();
            // Clicks again only when the selection has moved off the node, so an unchanged grid is
            // not rebuilt by an extra click.
            if (Window().Tree->Selected() != node)
                Click(nodeName);
            // The first row whose caption matches, or -1 once it is gone.
            const int row = [&] {
                for (int r = 0; r < grid.GetRowCount(); ++r)
                    if (const TCell* cell = grid.GetCell(0, r); cell && cell->Text == caption)
                        return r;
                return -1;
            }();
            if (row < 0)
                continue; // a change before took the row away, as a fresh window shows too
            const std::string value = OtherValue(grid, row);
            if (value.empty())
                continue;
            const std::string what = std::string(nodeName) + ": " + platform::ToQString(caption).toStdString() + "="
                                     + platform::ToQString(value).toStdString();
            // Caption and value come straight from the grid, already in its encoding, so unlike
            // Set no conversion is applied. Only the failure message goes through ToQString.
            EXPECT_EQ(AutomationEditing::SetCell(tour_.Main(), input_, caption + "=" + value), "") << what;
            TTour::Pump();
            ExpectAsAfresh(what);
            const TTreeNode* selected = Window().Tree->Selected();
            EXPECT_TRUE(selected && selected->Data() == worked) << what << ": the selection left the node";
        }
    }
}

// Remote runs on demo device 3 and every other area on device 1. Within each area the Switches run
// before the Nodes.
INSTANTIATE_TEST_SUITE_P(
    DemoDevices, EveryRow,
    ::testing::Values(TArea{"KeySensor",
                            1,
                            {},
                            {"Sperren", "Taste 1", "Taste 2", "Taste 3", "Taste 4", "Bedienung", "Wippe 1", "Wippe 2"}},
                      TArea{"Controller", 1, {}, {"Raumtemperaturregler-Funktion", "Sollwerte"}},
                      TArea{"Scenes", 1, {"Szenen-Funktion=Ja"}, {"Szenen-Funktion", "Szene 1", "Szene 2"}},
                      TArea{"TimeSwitches", 1, {"Schaltuhr 1=Ja", "Schaltuhr 2=Ja"}, {"Schaltuhr 1", "Schaltuhr 2"}},
                      TArea{"ExtensionUnit",
                            1,
                            {"Raumtemperaturregler-Funktion=Nein", "Reglernebenstellen-Funktion=Ja"},
                            {"Reglernebenstellen-Funktion"}},
                      TArea{"Remote", 3, {}, {"IR-Fernbedienung"}},
                      TArea{"System", 1, {}, {"Talvo Tastsensor 2fach mit RTR + Display"}}),
    AreaName);

// --- Function switches of a key, with and without a linked object, answered Ja and Nein ---

struct TSwitchCase {
    const char* Name;
    // Whether an object of Taste 3 is linked to a group before the change.
    bool Linked;
    // The answer given to any dialog the change opens.
    int Answer;
    const char* Function;
    // The function the key has afterwards.
    const char* Expected;
};

// Names each instance after its Name, which must be unique.
std::string SwitchName(const ::testing::TestParamInfo<TSwitchCase>& info)
{
    return info.param.Name;
}

class FunctionSwitch : public ViewsFollow, public ::testing::WithParamInterface<TSwitchCase> {};

TEST_P(FunctionSwitch, TheChosenFunctionIsMadeAndShownAtOnce)
{
    const TSwitchCase& change = GetParam();
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Taste 3");
    TTreeNode* key = NodeNamed("Taste 3");
    ASSERT_NE(key, nullptr);
    TDataBasis* keyObject = key->Data();
    if (change.Linked) {
        TEtsObjekt* object = nullptr;
        // Takes the last communication object, in map order, whose parent is the key.
        for (const auto& [handle, data] : Device().GetDataPointerMap())
            if (auto* candidate = dynamic_cast<TEtsObjekt*>(data);
                candidate && candidate->GetParentHandle() == keyObject->GetHandle())
                object = candidate;
        ASSERT_NE(object, nullptr) << "the key has no object";
        // Both the link and its check must succeed, or the linked cases test nothing.
        ASSERT_TRUE(Device().LinkToSubGroup(2, object->GetHandle(), true));
        ASSERT_TRUE(Device().CheckObjectVerbunden(object));
    }
    // Sets the answer and clears the count just before the change, so only its own dialogs are
    // counted.
    answer_ = change.Answer;
    questions_ = 0;
    Set(std::string("Funktion der Taste=") + change.Function);
    // A question is expected exactly when a linked key goes to "Keine Funktion". Switching to
    // "Dimmen" asks nothing, even when linked.
    EXPECT_EQ(questions_ > 0, change.Linked && std::string(change.Function) == "Keine Funktion")
        << "a question only before linked objects go";
    ExpectAsAfresh(change.Name);
    const TTreeNode* selected = Window().Tree->Selected();
    EXPECT_TRUE(selected && selected->Data() == keyObject) << "the selection stays on the key";
    EXPECT_NE(NodeNamed(change.Expected), nullptr) << "no node " << change.Expected;
    const TDrawGridSE& grid = Window().GridView->Grid();
    // Reads the key's function from the row FindRow(1) returns; that row must exist.
    const int row = grid.FindRow(1);
    ASSERT_GE(row, 0);
    EXPECT_EQ(platform::ToQString(grid.GetCell(1, row)->Text).toStdString(), change.Expected);
}

// Only LinkedToNoFunctionNein keeps "Schalten": its "No" answer refuses dropping the linked
// object, while the other Nein case is never asked.
INSTANTIATE_TEST_SUITE_P(
    KeyThree, FunctionSwitch,
    ::testing::Values(TSwitchCase{"ToDimming", false, platform::IDYES, "Dimmen", "Dimmen"},
                      TSwitchCase{"LinkedToDimmingJa", true, platform::IDYES, "Dimmen", "Dimmen"},
                      TSwitchCase{"LinkedToDimmingNein", true, platform::IDNO, "Dimmen", "Dimmen"},
                      TSwitchCase{"ToNoFunction", false, platform::IDYES, "Keine Funktion", "Keine Funktion"},
                      TSwitchCase{"LinkedToNoFunctionJa", true, platform::IDYES, "Keine Funktion", "Keine Funktion"},
                      TSwitchCase{"LinkedToNoFunctionNein", true, platform::IDNO, "Keine Funktion", "Schalten"}),
    SwitchName);

// --- The children of every key and rocker in one order ---

// The kinds of a key's or rocker's children in tree order, a run of one kind written once:
// "Objekt" (communication objects), "Status", "Funktion"; an object's caption out of number order
// is named.
std::string ChildKinds(const TTreeNode& key)
{
    std::string kinds;
    std::string lastKind;
    std::string lastObject;
    for (int i = 0; i < key.Count(); ++i) {
        const TTreeNode* child = key.Item(i);
        const TDataBasis* object = child ? child->Data() : nullptr;
        // Children without a data object are skipped and leave no mark.
        if (!object)
            continue;
        // Any child that is neither a communication object nor a status counts as a function.
        std::string kind = "Funktion";
        if (dynamic_cast<const TEtsObjekt*>(object)) {
            kind = "Objekt";
            // The captions are compared as strings, character by character. For children "Obj 2"
            // then "Obj 1", kinds becomes "Objekt(Obj 1 after Obj 2)", which the test's pattern
            // rejects, naming the pair.
            if (!lastObject.empty() && child->Text() < lastObject)
                kinds += "(" + child->Text() + " after " + lastObject + ")";
            lastObject = child->Text();
        } else if (object->GetTyp() == DT_TS_TASTE_STATUS || object->GetTyp() == DT_TS_WIPPE_STATUS) {
            kind = "Status";
        }
        // A run of one kind is written once: Objekt, Objekt, Status, Funktion gives
        // "Objekt,Status,Funktion", while Objekt, Funktion, Objekt gives "Objekt,Funktion,Objekt".
        if (kind != lastKind)
            kinds += (kinds.empty() ? "" : ",") + kind;
        lastKind = kind;
    }
    return kinds;
}

TEST_F(ViewsFollow, EveryKeysChildrenStandInOneOrderAlsoAfterAFunctionChange)
{
    Click("Projektierung");
    Click("Alles Ausklappen");
    // Checks every key and rocker, found by data type, and counts them, so a tree that lost its
    // keys fails too.
    const auto expectOneOrder = [this](const std::string& when) {
        int keys = 0;
        for (const TTreeNode* node : Window().Tree->Nodes()) {
            const TDataBasis* object = node->Data();
            if (!object || (object->GetTyp() != DT_TS_TASTE && object->GetTyp() != DT_TS_WIPPE))
                continue;
            ++keys;
            // The objects first, then the status where there is one, then the function.
            const std::string kinds = ChildKinds(*node);
            // Every part is optional, so an empty string or "Status,Funktion" matches, but
            // "Funktion,Objekt" does not.
            EXPECT_TRUE(std::regex_match(kinds, std::regex("(Objekt)?(,?Status)?(,?Funktion)?")))
                << when << ": " << node->Text() << ": " << kinds;
        }
        EXPECT_GE(keys, 4) << "the demo device's keys and rockers";
    };
    expectOneOrder("opened");
    Click("Taste 3");
    Set("Funktion der Taste=Dimmen");
    // The same check runs again after the function change, and the whole tree is then compared
    // with a fresh window.
    expectOneOrder("after Taste 3's change to Dimmen");
    ExpectAsAfresh("Taste 3 to Dimmen");
}

// --- Browsing a key's functions with the arrow keys ---

// Key 3 with its first object linked, the cell of its function opened with a click and its list
// closed again.
class FunctionBrowsing : public ViewsFollow {
protected:
    // Uses EXPECT rather than ASSERT and returns early when the key is missing, so linked_ then
    // stays null.
    FunctionBrowsing()
    {
        Click("Projektierung");
        Click("Alles Ausklappen");
        Click("Taste 3");
        TTreeNode* key = NodeNamed("Taste 3");
        EXPECT_NE(key, nullptr);
        if (key == nullptr)
            return;
        // Unlike FunctionSwitch, this keeps the first matching object in map order, because
        // linked_ stops changing once it is set.
        for (const auto& [handle, data] : Device().GetDataPointerMap())
            if (auto* candidate = dynamic_cast<TEtsObjekt*>(data);
                candidate && candidate->GetParentHandle() == key->Data()->GetHandle() && linked_ == nullptr)
                linked_ = candidate;
        EXPECT_NE(linked_, nullptr) << "the key has no object";
        if (linked_ != nullptr) {
            EXPECT_TRUE(Device().LinkToSubGroup(2, linked_->GetHandle(), true));
        }
        // Questions from the setup are not counted in the tests.
        questions_ = 0;
        // The click opens the list; Escape closes it, the cell stays open.
        Click("Funktion der Taste");
        // After this the combo box editor holds the focus with its list closed, and the tests
        // start from there.
        Key("Escape");
    }
    // Null when no editor is open or when the editor is not a combo box.
    QComboBox* Box() const { return qobject_cast<QComboBox*>(tour_.Window().GridView->EditorWidget()); }
    // Returns the committed function from the grid cell, not the box's current text, so browsing
    // shows there only once a choice is made. Empty when FindRow(1) finds no row.
    std::string Function() const
    {
        const TDrawGridSE& grid = tour_.Window().GridView->Grid();
        const int row = grid.FindRow(1);
        return row < 0 ? std::string() : platform::ToQString(grid.GetCell(1, row)->Text).toStdString();
    }
    // The object is still there and linked; it goes with the function that had it.
    bool Linked()
    {
        // linked_ is dereferenced only once it is found still in the device's data map. Returns
        // false when it is gone or when linked_ is null.
        for (const auto& [handle, data] : Device().GetDataPointerMap())
            if (data == linked_)
                return linked_ != nullptr && Device().CheckObjectVerbunden(linked_);
        return false;
    }

    TEtsObjekt* linked_ = nullptr;
};

TEST_F(FunctionBrowsing, ArrowsOnTheClosedListAskNothingAndEscapeKeepsTheLinks)
{
    ASSERT_NE(Box(), nullptr) << "no combo box on the key's function";
    ASSERT_EQ(QApplication::focusWidget(), Box()) << "the closed list has no focus";
    ASSERT_EQ(Function(), "Schalten");
    // Two down and three up end one above the start, on "Keine Funktion".
    Key("Down");
    Key("Down");
    Key("Up");
    Key("Up");
    Key("Up");
    EXPECT_EQ(Box()->currentText().toStdString(), "Keine Funktion");
    // Browsing must neither ask nor commit, and must keep the link.
    EXPECT_EQ(questions_, 0) << "an arrow key asked";
    EXPECT_EQ(Function(), "Schalten") << "an arrow key made a function";
    EXPECT_TRUE(Linked());
    // Escape now closes the cell itself; it must still leave both the function and the link
    // unchanged.
    Key("Escape");
    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(Function(), "Schalten");
    EXPECT_TRUE(Linked()) << "the links went although the person escaped";
    ExpectAsAfresh("browsed and escaped");
}

struct TBrowsedChoice {
    const char* Name;
    const char* Leave; // the key that leaves the cell
    // The answer to the one question that dropping the linked object asks.
    int Answer;
    const char* Expected;
    // Whether linked_ is expected to still exist and be linked afterwards.
    bool Linked;
};

class FunctionBrowsedChoice : public FunctionBrowsing, public ::testing::WithParamInterface<TBrowsedChoice> {};

TEST_P(FunctionBrowsedChoice, LeavingTheCellMakesTheShownChoiceAfterOneQuestion)
{
    const TBrowsedChoice& choice = GetParam();
    ASSERT_NE(Box(), nullptr) << "no combo box on the key's function";
    ASSERT_EQ(QApplication::focusWidget(), Box()) << "the closed list has no focus";
    // One step up shows "Keine Funktion" without committing it.
    Key("Up");
    ASSERT_EQ(Box()->currentText().toStdString(), "Keine Funktion");
    answer_ = choice.Answer;
    // Leaving the cell commits the choice shown. A Yes answer makes "Keine Funktion" and removes
    // the object; a No answer keeps "Schalten" and the link.
    Key(choice.Leave);
    EXPECT_EQ(questions_, 1) << "one choice, one question";
    EXPECT_EQ(Function(), choice.Expected);
    EXPECT_EQ(Linked(), choice.Linked);
    ExpectAsAfresh(choice.Name);
}

INSTANTIATE_TEST_SUITE_P(KeyThree, FunctionBrowsedChoice,
                         ::testing::Values(TBrowsedChoice{"EnterJa", "Enter", platform::IDYES, "Keine Funktion", false},
                                           TBrowsedChoice{"EnterNein", "Enter", platform::IDNO, "Schalten", true},
                                           TBrowsedChoice{"TabJa", "Tab", platform::IDYES, "Keine Funktion", false},
                                           TBrowsedChoice{"TabNein", "Tab", platform::IDNO, "Schalten", true}),
                         [](const ::testing::TestParamInfo<TBrowsedChoice>& info) {
                             return std::string(info.param.Name);
                         });

class FunctionSwitchPicture : public ViewsFollow {
protected:
    // Device 1, with "new-function" naming the screenshot file.
    FunctionSwitchPicture() : ViewsFollow(1, "new-function") {}
};

TEST_F(FunctionSwitchPicture, TheNewFunctionsNodeAndRowsRightAfterTheSwitch)
{
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Taste 3");
    Set("Funktion der Taste=Dimmen");
    // Clicks the node that the switch made, so its rows fill the grid.
    Click("Dimmen");
    // FindRow(2) must find a row in the new function's grid.
    EXPECT_NE(Window().GridView->Grid().FindRow(2), -1) << "the new function's rows";
    // Grabs the window's parent, the frame that was shown maximized.
    tour_.Grab(*Window().parentWidget());
}

// --- Paste, reset and restore ---

TEST_F(ViewsFollow, APastedKeyShowsItsFunction)
{
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Taste 1");
    Set("Funktion der Taste=Dimmen");
    // Taste 1 is clicked again after the cell edit, so that Ctrl+C is sent with the key's node
    // selected.
    Click("Taste 1");
    Key("Ctrl+C");
    Click("Taste 3");
    Key("Ctrl+V");
    ExpectAsAfresh("paste onto Taste 3");
    const TTreeNode* selected = Window().Tree->Selected();
    // A plain byte compare is enough here, since the caption is ASCII.
    EXPECT_TRUE(selected && selected->Text() == "Taste 3") << "the selection stays on the key";
}

TEST_F(ViewsFollow, AResetShowsTheDefaults)
{
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Taste 3");
    Set("Funktion der Taste=Dimmen");
    // Confirms the reset's question, should it ask one.
    answer_ = platform::IDYES;
    // Trigger must report the action as run.
    ASSERT_TRUE(tour_.Trigger("ADefault"));
    TTour::Pump();
    ExpectAsAfresh("reset");
}

TEST_F(ViewsFollow, ARestoredBackupShowsItsFunction)
{
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Taste 3");
    Set("Funktion der Taste=Dimmen");
    // The backup now holds Taste 3 as "Dimmen".
    ASSERT_TRUE(tour_.Trigger("AAutoSave"));
    TTour::Pump();
    Click("Taste 3");
    Set("Funktion der Taste=Schalten");
    // The Dimmen node must be gone before the restore, so that its return below shows the restore
    // took effect.
    ASSERT_EQ(NodeNamed("Dimmen"), nullptr);
    answer_ = platform::IDYES;
    ASSERT_TRUE(tour_.Trigger("ARestoreSaveCopy"));
    TTour::Pump();
    ExpectAsAfresh("restore");
    EXPECT_NE(NodeNamed("Dimmen"), nullptr) << "the restored function shows";
}

// --- The grid after a committed change: the click lands, the keys follow, Tab moves ---

TEST_F(ViewsFollow, AClickOnTheNextRowAfterATypedSceneNumberOpensThatRow)
{
    // Scenes are switched on through the device's node before the tree is expanded, so "Szene 1"
    // exists to be clicked.
    Click(platform::ToQString(Device().GetDevice()->GetName(true)).toStdString());
    Set("Szenen-Funktion=Ja");
    Click("Projektierung");
    Click("Alles Ausklappen");
    Click("Szene 1");
    // The number of expanded nodes before the edit. The same count afterwards shows that none of
    // the typed keys ran a tree command.
    const int expanded = [&] {
        int count = 0;
        for (const TTreeNode* node : Window().Tree->Nodes())
            count += node->isExpanded() ? 1 : 0;
        return count;
    }();
    Click("Szenennummer (1..64)");
    Key("Ctrl+A");
    // The 7 is typed without Enter. The click on the next row must both commit it and open that
    // row.
    Type("7");
    Click("Wert Ausgang 1");
    TDrawGridSEView& view = *Window().GridView;
    int column = -1;
    int row = -1;
    // GetActiveCell fills in column and row and returns false when no cell is active.
    ASSERT_TRUE(view.Grid().GetActiveCell(column, row)) << "an editor is open";
    EXPECT_EQ(view.Grid().GetCell(0, row)->Text, "Wert Ausgang 1") << "the clicked row is the active one";
    ASSERT_NE(view.EditorWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view.EditorWidget()) << "the keys go into the clicked row's editor";
    Key("Ctrl+A");
    Type("42");
    Key("Enter");
    int count = 0;
    for (const TTreeNode* node : Window().Tree->Nodes())
        count += node->isExpanded() ? 1 : 0;
    EXPECT_EQ(count, expanded) << "no tree command ran";
    const TView shown = ViewOf(Window(), Device().GetDevice());
    // Both typed values must show in the grid's "caption = value" lines.
    EXPECT_NE(std::find(shown.Grid.begin(), shown.Grid.end(), "Szenennummer (1..64) = 7"), shown.Grid.end());
    EXPECT_NE(std::find(shown.Grid.begin(), shown.Grid.end(), "Wert Ausgang 1 = 42"), shown.Grid.end());
}

TEST_F(ViewsFollow, TabAndShiftTabMoveToTheNextAndThePreviousRow)
{
    // Clicks "Sollwerte" without expanding first, so that node must be reachable from the start.
    Click("Sollwerte");
    TDrawGridSEView& view = *Window().GridView;
    const TDrawGridSE& grid = view.Grid();
    std::vector<int> editable;
    std::size_t firstSpin = 0;
    bool spinFound = false;
    // editable lists the grid rows with editable values in order. firstSpin is the index, within
    // that list, of the first numeric spin row.
    for (int row = 0; row < grid.GetRowCount(); ++row)
        if (const TCell* cell = grid.GetCell(1, row); cell && cell->IsEditable()) {
            if (!spinFound && (cell->Kind == TCell::ckSpinEditComma || cell->Kind == TCell::ckSpinEdit)) {
                spinFound = true;
                firstSpin = editable.size();
            }
            editable.push_back(row);
        }
    ASSERT_TRUE(spinFound);
    // Needs the first spin row and two editable rows after it for the two Tabs.
    ASSERT_GE(editable.size(), firstSpin + 3);
    Click(grid.GetCell(0, editable[firstSpin])->Text);
    Key("Ctrl+A");
    // "22" replaces the selected old value and is left open when Tab moves on.
    Type("22");
    Key("Tab");
    int column = -1;
    int row = -1;
    ASSERT_TRUE(view.Grid().GetActiveCell(column, row)) << "Tab leaves an editor open";
    EXPECT_EQ(row, editable[firstSpin + 1]) << "Tab goes to the next row";
    EXPECT_EQ(QApplication::focusWidget(), view.EditorWidget()) << "the focus is in the next row's editor";
    Key("Tab");
    ASSERT_TRUE(view.Grid().GetActiveCell(column, row));
    EXPECT_EQ(row, editable[firstSpin + 2]);
    // Backtab is the key Shift+Tab sends, and it must move back to the middle row with the focus
    // in its editor.
    Key("Backtab");
    ASSERT_TRUE(view.Grid().GetActiveCell(column, row));
    EXPECT_EQ(row, editable[firstSpin + 1]) << "Shift+Tab goes back a row";
    EXPECT_EQ(QApplication::focusWidget(), view.EditorWidget());
}

} // namespace
