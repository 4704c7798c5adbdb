/*
 * Tests the dialog that picks a new target address for one row of the group-address check, and the
 * list and tree builders behind it. The fixture loads the project and fills one entry for 1/0/4,
 * of type 1 with status wrong type. Open() builds the dialog over that entry, the main and
 * middle/sub maps, the level count, the creation queue, the result and the name query, then shows
 * it. Type() and Enter() drive the address field with real key presses, while ui_ records the
 * message boxes and answers them from a script. The table tests feed ready lists and queues to
 * AddQueuedGroups and BuildGaTree and compare the ids and the indented tree lines.
 */
#include "dialogs/project/GaTree.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "dialogs/project/GrpAddrImages.h"
#include "outside/addrlink/SorvGrpAdrMain.h"
#include "platform/Cp1252.h"
#include "tests/dialogs/GrpAddrDialogSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>

namespace {

using namespace grpaddrtest;

// The text is in CP1252: \xFC is the one byte for u-umlaut, matched against the message box text
// byte for byte.
const std::string InvalidText = "Es wurde eine ung\xFCltige Gruppenadresse eingegeben!";

// result_ starts at -5, a value the dialog never answers, so any write by the dialog shows.
class GrpAddrChange : public GaDialogTest {
protected:
    GrpAddrChange()
    {
        Load();
        entry_.Current = Adr(1, 0, 4);
        entry_.Typ = 1;
        entry_.TypText = "1 Bit";
        entry_.StatusText = "falscher Typ";
    }

    // emplace replaces a dialog opened earlier in the same test. threeLevels false gives the
    // main/sub layout with no middle groups.
    TFDlgGrpAddrChange& Open(bool threeLevels = true)
    {
        dialog_.emplace(nullptr, &entry_, Mains(), MidSub(), threeLevels, toCreate_, result_, NameQuery());
        dialog_->show();
        return *dialog_;
    }
    // Answers null unless exactly one item has the text, so a duplicated node fails a test instead
    // of picking one of them.
    QTreeWidgetItem* Item(const std::string& text) const
    {
        const QList<QTreeWidgetItem*> found =
            dialog_->TreeView->findItems(QString::fromLatin1(text.c_str()), Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    std::string Current() const
    {
        const QTreeWidgetItem* item = dialog_->TreeView->currentItem();
        // An empty string stands for no current item.
        return item ? platform::FromQString(item->text(0)) : "";
    }
    // The field is cleared first, so each call enters a whole address. keyClicks sends each
    // character as a key press, and every edit disables Ok until the address is looked up.
    void Type(const std::string& text)
    {
        dialog_->EditSollGa->clear();
        QTest::keyClicks(dialog_->EditSollGa, QString::fromLatin1(text.c_str()));
    }
    void Enter() { QTest::keyClick(dialog_->EditSollGa, Qt::Key_Return); }
    QImage IconOf(const QTreeWidgetItem* item) const { return item->icon(0).pixmap(16, 16).toImage(); }

    TRecGroupAddrInfo entry_;
    int result_ = -5;
    std::optional<TFDlgGrpAddrChange> dialog_;
};

// With a target of 1/0/1, the dialog selects that sub group, expands each of its ancestors up to
// the root, fills the field with the target and puts the focus in the tree.
TEST_F(GrpAddrChange, OpensWithTheTargetSelectedAndExpanded)
{
    entry_.Target = Adr(1, 0, 1);
    Open();
    EXPECT_EQ("Flur Licht", Current());
    const QTreeWidgetItem* middle = dialog_->TreeView->currentItem()->parent();
    EXPECT_TRUE(middle->isExpanded());
    EXPECT_TRUE(middle->parent()->isExpanded());
    EXPECT_TRUE(dialog_->TreeView->topLevelItem(0)->isExpanded());
    EXPECT_EQ("1/0/1", dialog_->EditSollGa->text());
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    EXPECT_EQ(dialog_->TreeView, dialog_->focusWidget());
    EXPECT_EQ("Adresse: 1/0/4", dialog_->lblIstGa->text());
    EXPECT_EQ("Status: falscher Typ", dialog_->lblSatusIstGa->text());
    EXPECT_EQ("Adresse (Typ: 1 Bit):", dialog_->lblGrpAddrEditText->text());
    EXPECT_EQ("Gruppenadresse wechseln", dialog_->windowTitle());
    EXPECT_EQ(QSize(469, 478), dialog_->size());
}

// Without a target nothing is selected and the focus goes to the field. The search button stays
// off while the field is empty. The tree has one root holding all groups.
TEST_F(GrpAddrChange, WithoutTargetTheFocusIsInTheAddressField)
{
    Open();
    EXPECT_EQ("", Current());
    EXPECT_EQ(dialog_->EditSollGa, dialog_->focusWidget());
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    EXPECT_FALSE(dialog_->btnSearchAdd->isEnabled());
    EXPECT_EQ("Gruppenadressen", dialog_->TreeView->topLevelItem(0)->text(0));
    EXPECT_EQ(1, dialog_->TreeView->topLevelItemCount());
}

// Kitchen is 3/4/20, so main group 3 holds middle groups 0 and 4, with 4 second. Every main group
// under the root has a higher Number than the one before it.
TEST_F(GrpAddrChange, TheTreeIsSortedByNumber)
{
    Open();
    const QTreeWidgetItem* kitchen = Item("K\xFC"
                                          "che Jalousie Auf/Ab"); // 3/4/20
    ASSERT_NE(nullptr, kitchen);
    const QTreeWidgetItem* main3 = kitchen->parent()->parent();
    ASSERT_EQ(2, main3->childCount());
    EXPECT_EQ(kitchen->parent(), main3->child(1)); // middle 4 after middle 0
    const QTreeWidgetItem* root = dialog_->TreeView->topLevelItem(0);
    for (int i = 1; i < root->childCount(); ++i)
        EXPECT_LT(dialog_->NodeOf(root->child(i - 1))->Number, dialog_->NodeOf(root->child(i))->Number);
}

// Images 2, 3 and 4 mark main, middle and sub groups. 1/1/10 has sub type 3, which does not suit
// the 1-bit entry, so image 0 is laid over its icon. Selecting it still fills the field but leaves
// Ok off, and a middle group also leaves Ok off.
TEST_F(GrpAddrChange, AnUnsuitableSubGroupIsCrossedAndCannotBeChosen)
{
    Open();
    const std::vector<QPixmap> images = MakeGaChangeImages();
    QTreeWidgetItem* crossed = Item("Kind Licht dimmen"); // 1/1/10, type 3
    QTreeWidgetItem* plain = Item("Flur Licht Status");   // 1/0/4, type 0
    EXPECT_EQ(WithOverlay(images[4], images[0]).toImage(), IconOf(crossed));
    EXPECT_EQ(images[4].toImage(), IconOf(plain));
    EXPECT_EQ(images[3].toImage(), IconOf(plain->parent()));
    EXPECT_EQ(images[2].toImage(), IconOf(plain->parent()->parent()));
    dialog_->TreeView->setCurrentItem(crossed);
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
    EXPECT_EQ("1/1/10", dialog_->EditSollGa->text());
    dialog_->TreeView->setCurrentItem(plain);
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    dialog_->TreeView->setCurrentItem(plain->parent()); // a middle group
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
}

// 0/0/0 is refused with one message box before any look-up, so no name is asked.
TEST_F(GrpAddrChange, AddressZeroIsRefused)
{
    Open();
    Type("0/0/0");
    Enter();
    ASSERT_EQ(1u, ui_.boxes().size());
    EXPECT_EQ(InvalidText, ui_.boxes()[0].text);
    EXPECT_EQ(0, nameQueries_);
}

// Dots work as separators too. Enter and the search button both select the sub group found, but
// 1/1/10 leaves Ok off because its type does not suit. An address found in the project asks
// nothing.
TEST_F(GrpAddrChange, ATypedAddressOfTheProjectIsSelected)
{
    Open();
    Type("1.0.4");
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled()); // every key press
    EXPECT_TRUE(dialog_->btnSearchAdd->isEnabled());
    Enter();
    EXPECT_EQ("Flur Licht Status", Current());
    EXPECT_EQ(dialog_->TreeView, dialog_->focusWidget());
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    Type("1/1/10");
    dialog_->btnSearchAdd->click();
    EXPECT_EQ("Kind Licht dimmen", Current());
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
    EXPECT_TRUE(ui_.boxes().empty());
}

// The first Yes creates 2/3/4 under the existing main group 2, with a new middle group 3. The
// second Yes creates 5/3/4 and also makes main group 5, which sorts in as the last child. Each
// creation asks for a name once, so the count is 2, and the name answered is Neue Untergruppe.
TEST_F(GrpAddrChange, AMissingAddressIsAddedAndQueued)
{
    Open();
    const int mains = dialog_->TreeView->topLevelItem(0)->childCount();
    ui_.Answer({platform::IDYES, platform::IDYES});
    Type("2/3/4");
    Enter();
    ASSERT_EQ(1u, ui_.boxes().size());
    EXPECT_EQ("Die Gruppenadresse [2/3/4] wurde nicht gefunden!\n\nSoll diese angelegt werden?", ui_.boxes()[0].text);
    EXPECT_EQ("Hinweis", ui_.boxes()[0].caption);
    EXPECT_EQ(platform::MB_YESNO | platform::MB_ICONQUESTION, ui_.boxes()[0].style);
    EXPECT_EQ("[4]Neue Untergruppe", Current());
    EXPECT_EQ("[3] Neue Mittelgruppe", platform::FromQString(dialog_->TreeView->currentItem()->parent()->text(0)));
    EXPECT_EQ(mains, dialog_->TreeView->topLevelItem(0)->childCount()); // main group 2 exists
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    EXPECT_EQ("2/3/4", dialog_->EditSollGa->text());

    Type("5/3/4");
    Enter();
    EXPECT_EQ("[4]Neue Untergruppe", Current());
    const QTreeWidgetItem* newMain = dialog_->TreeView->currentItem()->parent()->parent();
    EXPECT_EQ("[5] Neue Hauptgruppe", newMain->text(0));
    EXPECT_EQ(mains + 1, dialog_->TreeView->topLevelItem(0)->childCount());
    EXPECT_EQ(newMain, dialog_->TreeView->topLevelItem(0)->child(mains)); // sorted in after main 3

    ASSERT_EQ(2u, toCreate_.size());
    EXPECT_EQ(Adr(2, 3, 4), toCreate_.front().Address);
    EXPECT_EQ("Neue Untergruppe", toCreate_.front().Name);
    EXPECT_EQ(0, toCreate_.front().SubAdrTyp);
    EXPECT_EQ(Adr(5, 3, 4), toCreate_.back().Address);
    EXPECT_EQ(2, nameQueries_);

    // Found now, without a question; Cancel keeps the queue.
    Type("5/3/4");
    // 5/3/4 is now in the tree, so no third box opens. Cancel answers 3 but leaves the two queued
    // creations.
    Enter();
    EXPECT_EQ(2u, ui_.boxes().size());
    dialog_->ButtonCancel->click();
    EXPECT_EQ(3, dialog_->result());
    EXPECT_EQ(2u, toCreate_.size());
}

// The first box is answered No, so no name is asked. The second is answered Yes, but the name
// query has no answer and counts as cancelled, so nothing is queued and no node is added.
TEST_F(GrpAddrChange, NoOrACancelledNameAddsNothing)
{
    Open();
    ui_.Answer({platform::IDNO, platform::IDYES});
    Type("2/3/4");
    Enter();
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
    nameAnswer_.reset();
    dialog_->btnSearchAdd->click();
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
    EXPECT_EQ(1, nameQueries_);
    EXPECT_TRUE(toCreate_.empty());
    EXPECT_EQ(nullptr, Item("[4]Neue Untergruppe"));
}

// With two levels the sub number takes the low 11 bits: Adr(1,1,1) = 2048+256+1 = 2305 shows as
// 1/257, and 1/300 is 2048+300 = 2348. Sub groups hang directly under the main groups. Ok answers
// the created address as the result.
TEST_F(GrpAddrChange, TwoLevelsPutTheSubGroupsBelowTheMainGroups)
{
    dataModule_.Level = 2;
    device_->GetGrpAdrFromServer();
    Load();
    entry_.Target = Adr(1, 1, 1); // 1/257
    Open(false);
    EXPECT_EQ("Bad Licht", Current());
    EXPECT_EQ(dialog_->TreeView->topLevelItem(0), dialog_->TreeView->currentItem()->parent()->parent());
    EXPECT_EQ("1/257", dialog_->EditSollGa->text());
    ui_.Answer({platform::IDYES});
    nameAnswer_ = "Test";
    Type("1/300");
    Enter();
    EXPECT_EQ("[300]Test", Current());
    EXPECT_EQ(dialog_->TreeView->topLevelItem(0), dialog_->TreeView->currentItem()->parent()->parent());
    EXPECT_EQ("Die Gruppenadresse [1/300] wurde nicht gefunden!\n\nSoll diese angelegt werden?", ui_.boxes()[0].text);
    ASSERT_EQ(1u, toCreate_.size());
    EXPECT_EQ(1 * 2048 + 300, static_cast<int>(toCreate_.front().Address));
    dialog_->ButtonOk->click();
    EXPECT_EQ(1 * 2048 + 300, result_);
}

// Queued addresses show up when the dialog opens. 5/0/1 gets a new main group 5 and a new middle
// group 0. 1/0/9 joins the project's 1/0 middle group as its last child.
TEST_F(GrpAddrChange, QueuedAddressesAreInTheTree)
{
    toCreate_.push_back({Adr(5, 0, 1), "Neue Untergruppe", 0});
    toCreate_.push_back({Adr(1, 0, 9), "Neue Untergruppe", 0});
    Open();
    const QTreeWidgetItem* queued = Item("[1]Neue Untergruppe");
    ASSERT_NE(nullptr, queued);
    EXPECT_EQ("[0] Neue Mittelgruppe", queued->parent()->text(0));
    EXPECT_EQ("[5] Neue Hauptgruppe", queued->parent()->parent()->text(0));
    const QTreeWidgetItem* nine = Item("[9]Neue Untergruppe");
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(Item("Flur Licht")->parent(), nine->parent()); // 1/0
    EXPECT_EQ(nine, nine->parent()->child(nine->parent()->childCount() - 1));
}

// The half-typed 1 turns Ok off. No address clears the field and the selection, sets result_ to 0
// at once and leaves the dialog open, so Ok then closes it with 1 and the 0.
TEST_F(GrpAddrChange, NoAddressThenOkAnswersZero)
{
    entry_.Target = Adr(1, 0, 1);
    Open();
    Type("1");
    EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
    dialog_->btnNoGroupAddr->click();
    EXPECT_EQ("", dialog_->EditSollGa->text());
    EXPECT_EQ(nullptr, dialog_->TreeView->currentItem());
    EXPECT_EQ(0, result_);
    EXPECT_TRUE(dialog_->ButtonOk->isEnabled());
    EXPECT_TRUE(dialog_->isVisible());
    dialog_->ButtonOk->click();
    EXPECT_EQ(1, dialog_->result());
    EXPECT_EQ(0, result_);
}

// Ok with the root selected does nothing and the dialog stays open. With a sub group selected, Ok
// closes the dialog with 1 and answers that address.
TEST_F(GrpAddrChange, OkAnswersTheSelectedAddressButNotForTheRoot)
{
    Open();
    dialog_->TreeView->setCurrentItem(dialog_->TreeView->topLevelItem(0));
    dialog_->ButtonOk->click();
    EXPECT_TRUE(dialog_->isVisible());
    dialog_->TreeView->setCurrentItem(Item("Flur Licht Status"));
    dialog_->ButtonOk->click();
    EXPECT_EQ(1, dialog_->result());
    EXPECT_EQ(Adr(1, 0, 4), result_);
}

// Calling InitTreeView again, or hiding and showing the dialog, neither rebuilds the tree nor adds
// a second root, so the node created for 2/3/4 survives.
TEST_F(GrpAddrChange, TheTreeIsBuiltOnce)
{
    Open();
    ui_.Answer({platform::IDYES});
    Type("2/3/4");
    Enter();
    const std::vector<std::string> before = TreeLines(dialog_->TreeView->topLevelItem(0));
    dialog_->InitTreeView();
    dialog_->hide();
    dialog_->show();
    EXPECT_EQ(1, dialog_->TreeView->topLevelItemCount());
    EXPECT_EQ(before, TreeLines(dialog_->TreeView->topLevelItem(0)));
}

TEST_F(GrpAddrChange, CancelAndClose)
{
    Open();
    dialog_->ButtonCancel->click();
    EXPECT_EQ(3, dialog_->result());
    Open();
    dialog_->close();
    EXPECT_EQ(2, dialog_->result());
}

// A null entry throws from the constructor. FAIL() is reached only if no exception is thrown.
TEST_F(GrpAddrChange, WithoutAnEntryThereIsNoDialog)
{
    try {
        TFDlgGrpAddrChange dialog(nullptr, nullptr, Mains(), MidSub(), true, toCreate_, result_, NameQuery());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("TFDlgGrpAddrChange::TFDlgGrpAddrChange: FEHLER, Gruppenadress-Daten sind leer!", e.what());
    }
}

// Find takes a number and a parent and answers the id: {2,7,4} gives Find(4,7) = 2. FreeId is the
// smallest unused positive id, 4 after ids 1 to 3. Append writes that id into the vector it was
// given. In the gap list, 2 and 4 are filled first, then 5, while 70000 and -2 are not counted as
// used.
TEST(GaLists, FreeIdsAndLookUps)
{
    std::vector<RecGA> list{{1, 0, 4, "a", 0, 0}, {3, 0, 5, "b", 0, 0}, {2, 7, 4, "c", 0, 0}};
    TGaList groups(list, 2);
    EXPECT_EQ(4, groups.FreeId());
    EXPECT_EQ(2, groups.Find(4, 7));
    EXPECT_EQ(1, groups.Find(4, 0));
    EXPECT_EQ(std::nullopt, groups.Find(5, 7));
    EXPECT_EQ(4, groups.Append({0, 7, 5, "d", 0, 0}));
    EXPECT_EQ(4, groups.Find(5, 7));
    EXPECT_EQ(5, groups.FreeId());
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ(4, list.back().Id);

    std::vector<RecGA> none;
    EXPECT_EQ(1, TGaList(none, 0).FreeId());
    std::vector<RecGA> gap{{1, 0, 0, "", 0, 0}, {3, 0, 0, "", 0, 0}, {70000, 0, 0, "", 0, 0}, {-2, 0, 0, "", 0, 0}};
    TGaList withGap(gap, 3);
    EXPECT_EQ(2, withGap.Append({}));
    EXPECT_EQ(4, withGap.Append({}));
    EXPECT_EQ(5, withGap.Append({}));
}

// The demo project's main and sub groups count their ids up from 1 without a gap: queued groups
// get the next ones, in queue order, as they always did. Its middle groups' host ids leave 1 and
// 2 free: the queued middle groups take them, as they always did.
class GaListsOfTheProject : public GaDialogTest {
protected:
    GaListsOfTheProject() { Load(); }
};

// Three queued groups: 4/0/1 needs a new main group, id 5, and a new middle group, id 1. 1/0/9
// joins the project's 1/0. 4/2/3 needs middle group 2. This gives 18 project subs plus 3, numbered
// 1 to 21. With two levels no middle group is added, so 9 remain and the subs hang below main 5.
TEST_F(GaListsOfTheProject, QueuedGroupsTakeTheIdsAfterTheProjects)
{
    const TNewGroupAddrList queued{{Adr(4, 0, 1), "A", 0}, {Adr(1, 0, 9), "B", 1}, {Adr(4, 2, 3), "C", -1}};
    TGaLists lists;
    ASSERT_TRUE(BuildGaLists(Mains(), MidSub(), true, queued, lists));
    ASSERT_EQ(5u, lists.Main.size());
    ASSERT_EQ(11u, lists.Middle.size());
    ASSERT_EQ(21u, lists.Sub.size());
    for (std::size_t i = 0; i < lists.Sub.size(); ++i)
        EXPECT_EQ(static_cast<std::int32_t>(i + 1), lists.Sub[i].Id);
    const RecGA& main = lists.Main.back();
    EXPECT_EQ((std::vector<std::int32_t>{5, 0, 4}), (std::vector<std::int32_t>{main.Id, main.Parent, main.Number}));
    EXPECT_EQ("[4] Neue Hauptgruppe", main.Text);
    EXPECT_EQ(1, lists.Middle[9].Id);
    EXPECT_EQ(5, lists.Middle[9].Parent);
    EXPECT_EQ(2, lists.Middle[10].Id);
    EXPECT_EQ(2, lists.Middle[10].Number);
    EXPECT_EQ(1, lists.Sub[18].Parent);
    EXPECT_EQ("[1]A", lists.Sub[18].Text);
    EXPECT_EQ(lists.Middle[0].Id, lists.Sub[19].Parent); // 1/0 of the project
    EXPECT_EQ(2, lists.Sub[20].Parent);
    EXPECT_EQ(Adr(4, 2, 3), lists.Sub[20].Address);

    TGaLists twoLevels;
    ASSERT_TRUE(BuildGaLists(Mains(), MidSub(), false, queued, twoLevels));
    EXPECT_EQ(9u, twoLevels.Middle.size());
    EXPECT_EQ(5, twoLevels.Sub[18].Parent); // below the new main group
    EXPECT_EQ(19, twoLevels.Sub[18].Id);
    EXPECT_EQ(21, twoLevels.Sub[20].Id);
}

// The lists of a project and a queue, the ids the queued groups get and the tree made of them.
struct GaTreeCase {
    std::string Name;
    bool ThreeLevels = true;
    TGaLists Project;
    TNewGroupAddrList Queued;
    std::vector<std::int32_t> MainIds; // of the whole lists after the queue
    std::vector<std::int32_t> MiddleIds;
    std::vector<std::int32_t> SubIds;
    std::vector<std::string> Tree; // indented by depth; sub groups with "=" and their address
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const GaTreeCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Depth first, two spaces per level. Sub nodes add " =" and their address in decimal, so 1/0/1
// prints as =2049.
std::vector<std::string> NodeLines(const TGaNode& node, int depth = 0)
{
    std::vector<std::string> lines{std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.Text
                                   + (node.IsSub() ? " =" + std::to_string(node.Address) : "")};
    for (const auto& child : node.Children)
        for (std::string& line : NodeLines(*child, depth + 1))
            lines.push_back(std::move(line));
    return lines;
}

std::vector<std::int32_t> Ids(const std::vector<RecGA>& list)
{
    std::vector<std::int32_t> ids;
    ids.reserve(list.size());
    for (const RecGA& group : list)
        ids.push_back(group.Id);
    return ids;
}

class GaTreeTable : public testing::TestWithParam<GaTreeCase> {};

// The queue is added to a copy of the case's lists, so every case starts from its own project.
TEST_P(GaTreeTable, QueuedGroupsAndTree)
{
    const GaTreeCase& c = GetParam();
    TGaLists lists = c.Project;
    AddQueuedGroups(c.Queued, c.ThreeLevels, lists);
    EXPECT_EQ(c.MainIds, Ids(lists.Main));
    EXPECT_EQ(c.MiddleIds, Ids(lists.Middle));
    EXPECT_EQ(c.SubIds, Ids(lists.Sub));
    EXPECT_EQ(c.Tree, NodeLines(*BuildGaTree(lists, c.ThreeLevels)));
}

// The field after the text is always 0 here, and the address defaults to 0 for main and middle
// groups.
RecGA Group(std::int32_t id, std::int32_t parent, std::int16_t number, std::string text, std::uint16_t address = 0)
{
    return {id, parent, number, std::move(text), 0, address};
}

// DenseIds: 1/0/3 joins EG with sub id 3, and 2/5/7 = 4096+1280+7 = 5383 gets main and middle id 2
// and sub id 4. Subs sort by number, so b comes before a. SixteenBitEdges: 0x10800 keeps only
// 0x0800 = 2048, which is 1/0/0. 0xFFFF lands at 15/7/255 beside 0x7FFF but keeps 65535 as its
// address. TwoLevels: 15/7/255 becomes sub number 7*256+255 = 2047.
INSTANTIATE_TEST_SUITE_P(
    GaLists, GaTreeTable,
    testing::Values(
        GaTreeCase{"DenseIds",
                   true,
                   {{Group(1, 0, 1, "L")},
                    {Group(1, 1, 0, "EG")},
                    {Group(1, 1, 2, "a", Adr(1, 0, 2)), Group(2, 1, 1, "b", Adr(1, 0, 1))}},
                   {{Adr(1, 0, 3), "c", 0}, {Adr(2, 5, 7), "", 0}},
                   {1, 2},
                   {1, 2},
                   {1, 2, 3, 4},
                   {"Gruppenadressen", "  L", "    EG", "      b =2049", "      a =2050", "      [3]c =2051",
                    "  [2] Neue Hauptgruppe", "    [5] Neue Mittelgruppe", "      [7] =5383"}},
        GaTreeCase{
            "GapsAreFilledFromTheSmallestId",
            true,
            {{Group(2, 0, 1, "L"), Group(5, 0, 3, "J")},
             {Group(3, 2, 0, "EG"), Group(7, 5, 0, "EG")},
             {Group(1, 3, 1, "a", Adr(1, 0, 1)), Group(4, 7, 1, "b", Adr(3, 0, 1)), Group(9, 3, 2, "c", Adr(1, 0, 2))}},
            {{Adr(4, 0, 1), "d", 0}, {Adr(6, 1, 1), "e", 0}, {Adr(3, 0, 2), "f", 0}},
            {2, 5, 1, 3},
            {3, 7, 1, 2},
            {1, 4, 9, 2, 3, 5},
            {"Gruppenadressen", "  L", "    EG", "      a =2049", "      c =2050", "  J", "    EG", "      b =6145",
             "      [2]f =6146", "  [4] Neue Hauptgruppe", "    [0] Neue Mittelgruppe", "      [1]d =8193",
             "  [6] Neue Hauptgruppe", "    [1] Neue Mittelgruppe", "      [1]e =12545"}},
        GaTreeCase{"DuplicatesKeepTheirOrderAndTheFirstGroupTakesTheQueue",
                   true,
                   {{Group(1, 0, 1, "L1"), Group(2, 0, 1, "L2"), Group(1, 0, 0, "Z")},
                    {Group(1, 1, 0, "EG")},
                    {Group(1, 1, 4, "a", Adr(1, 0, 4))}},
                   {{Adr(1, 0, 4), "x", 0}, {Adr(1, 0, 4), "y", 0}},
                   {1, 2, 1},
                   {1},
                   {1, 2, 3},
                   {"Gruppenadressen", "  Z", "    EG", "      a =2052", "      [4]x =2052", "      [4]y =2052", "  L1",
                    "    EG", "      a =2052", "      [4]x =2052", "      [4]y =2052", "  L2"}},
        GaTreeCase{"SixteenBitEdges",
                   true,
                   {{Group(65535, 0, 15, "H")},
                    {Group(65536, 65535, 7, "M")},
                    {Group(65535, 65536, 255, "top", 0x7FFF), Group(65536, 65536, 254, "z", 0x7FFE)}},
                   {{0xFFFF, "wrapped", 0}, {0x7FFF, "again", 0}, {0x0001, "low", 0}, {0x10800, "over", 0}},
                   {65535, 1, 2},
                   {65536, 1, 2},
                   {65535, 65536, 1, 2, 3, 4},
                   {"Gruppenadressen", "  [0] Neue Hauptgruppe", "    [0] Neue Mittelgruppe", "      [1]low =1",
                    "  [1] Neue Hauptgruppe", "    [0] Neue Mittelgruppe", "      [0]over =2048", "  H", "    M",
                    "      z =32766", "      top =32767", "      [255]wrapped =65535", "      [255]again =32767"}},
        GaTreeCase{"TwoLevels",
                   false,
                   {{Group(1, 0, 1, "L"), Group(3, 0, 15, "T")}, {}, {Group(2, 1, 300, "a", Adr(1, 1, 44))}},
                   {{Adr(1, 0, 5), "b", 0}, {Adr(15, 7, 255), "c", 0}, {Adr(2, 3, 0), "d", 0}},
                   {1, 3, 2},
                   {},
                   {2, 1, 3, 4},
                   {"Gruppenadressen", "  L", "    [5]b =2053", "    a =2348", "  [2] Neue Hauptgruppe",
                    "    [768]d =4864", "  T", "    [2047]c =32767"}}),
    [](const testing::TestParamInfo<GaTreeCase>& info) { return info.param.Name; });

// A main node built with a null last argument makes BuildGaLists fail, and the one entry pushed
// before stays as it was.
TEST(GaLists, AGroupWithoutHostRecordLeavesNoTree)
{
    TGrpAdrNodes mains;
    mains.Insert(mains.Make<TSorvGrpAdrMain>(0, 0, 0, "", 1, nullptr));
    TGrpAdrNodes none;
    TGaLists lists;
    lists.Main.push_back({});
    EXPECT_FALSE(BuildGaLists(mains.Map(), none.Map(), true, {}, lists));
    EXPECT_EQ(1u, lists.Main.size()); // untouched
}

} // namespace
