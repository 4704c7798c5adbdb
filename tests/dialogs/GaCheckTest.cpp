/*
 * Tests the group-address check dialog and the helpers behind it: GetObjTypText names object type
 * codes, KonvertEtsGAId looks up an address for an object type among the sub groups, and
 * CompareGaRows orders the rows. The GaCheck fixture builds a new scripted dialog on each Check()
 * over the records added by the test. Its OnShow and OnChange callbacks press the buttons while
 * the window is up. CheckGaConsistence answers 1 when nothing needs a window or Ok is pressed, 3
 * on Cancel and 2 when the window is closed. Each checked address ends up as an entry in used_,
 * and addresses chosen for creation are queued in toCreate_.
 */
#include "dialogs/project/GaCheck.h"
#include "dialogs/project/GrpAddrImages.h"
#include "outside/addrlink/SorvGrpAdrSub.h"
#include "tests/dialogs/GrpAddrDialogSupport.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace grpaddrtest;

struct TypTextCase {
    int Typ;
    std::string Text;
};

class ObjTypTextTest : public ::testing::TestWithParam<TypTextCase> {};

TEST_P(ObjTypTextTest, NamesTheSizeOfTheCode)
{
    EXPECT_EQ(GetParam().Text, GetObjTypText(GetParam().Typ));
}

// 255 is named as -1, and -3 keeps its sign, so the code is read as a signed value; 20 is the
// first code past VARDATA that has no name.
INSTANTIATE_TEST_SUITE_P(Codes, ObjTypTextTest,
                         ::testing::Values(TypTextCase{0, "unsichtbar"}, TypTextCase{1, "1 Bit"},
                                           TypTextCase{7, "7 Bit"}, TypTextCase{8, "1 Byte"}, TypTextCase{11, "4 Byte"},
                                           TypTextCase{12, "6 Byte"}, TypTextCase{13, "8 Byte"},
                                           TypTextCase{14, "10 Byte"}, TypTextCase{15, "14 Byte"},
                                           TypTextCase{16, "VARDATA"}, TypTextCase{20, "unbekannter Objekttyp 20"},
                                           TypTextCase{255, "unbekannter Objekttyp -1"},
                                           TypTextCase{-3, "unbekannter Objekttyp -3"}));

// Load() runs in the constructor, so each test starts from the loaded project with no records
// added.
class GaCheck : public GaDialogTest {
protected:
    GaCheck() { Load(); }

    // The dialog is rebuilt on every call and copies onShow and onChange at that moment, so a
    // callback set before Check() applies to that run only.
    int Check()
    {
        dialog.emplace(nullptr, Mains(), MidSub(), true, used_, toCreate_);
        dialog->NameQuery = NameQuery();
        dialog->OnShow = onShow;
        dialog->OnChange = onChange;
        return dialog->CheckGaConsistence(&records_);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back(RowText(list->topLevelItem(i)));
        return rows;
    }
    std::string Header() const { return RowText(list->headerItem()); }

    // The default only remembers the list and presses Ok. The dialog stays alive in the optional
    // after Check() returns, so Rows() and Header() still read its list afterwards.
    std::function<void(TFDlgGaCheck&)> onShow = [this](TFDlgGaCheck& shown) {
        list = shown.ListView;
        shown.ButtonOk->click();
    };
    std::function<void(TFDlgGrpAddrChange&)> onChange;
    std::optional<ScriptedGaCheck> dialog;
    QTreeWidget* list = nullptr;
};

// Three ways to reach 1 without a window: no records, a record that is no communication object,
// and a null record pointer on a dialog that is not scripted.
TEST_F(GaCheck, NothingToCheckNeedsNoWindow)
{
    EXPECT_EQ(1, Check());
    AddChildRecord(5, 4, Adr(9, 0, 9)); // no communication object
    EXPECT_EQ(1, Check());
    EXPECT_EQ(0, dialog->Shown);
    TFDlgGaCheck without(nullptr, Mains(), MidSub(), true, used_, toCreate_);
    EXPECT_EQ(1, without.CheckGaConsistence(nullptr));
}

// Two objects on 1/0/4 give one entry listing both objects, separated by CR LF. Type -1 on 1/0/1
// suits an object of type 1 just as type 0 does, so no row is wrong.
TEST_F(GaCheck, AllWellNeedsNoWindowAndEachAddressIsItsOwnTarget)
{
    AddObjectRecord(1, 12, "Schalten", 1, Adr(1, 0, 4)); // type 0
    AddObjectRecord(2, 13, "Status", 1, Adr(1, 0, 4));
    AddObjectRecord(3, 14, "Licht", 1, Adr(1, 0, 1)); // type -1
    EXPECT_EQ(1, Check());
    EXPECT_EQ(0, dialog->Shown);
    ASSERT_EQ(2u, used_.size());
    EXPECT_EQ(Adr(1, 0, 4), used_.at(Adr(1, 0, 4)).Target);
    EXPECT_EQ(Adr(1, 0, 1), used_.at(Adr(1, 0, 1)).Target);
    EXPECT_EQ("Ok", used_.at(Adr(1, 0, 4)).StatusText);
    EXPECT_EQ("Im Ger\xE4t verkn\xFCpfte Objekte:\r\nObjekt12: Schalten\r\nObjekt13: Status",
              used_.at(Adr(1, 0, 4)).ObjectsText);
}

// The rows come out in address order, 1/0/4 = 2052 before 1/1/10 = 2314, and the header marks
// column 0 as the sort column. The tooltip uses plain line breaks where the entry's text has CR
// LF. Image 4 marks a wrong type and image 3 an Ok row.
TEST_F(GaCheck, AWrongTypeIsListedWithItsHint)
{
    AddObjectRecord(1, 12, "Schalten", 1, Adr(1, 1, 10)); // type 3
    AddObjectRecord(2, 13, "Wert", 9, Adr(1, 1, 10));     // its type does not count
    AddChildRecord(3, 1, Adr(1, 0, 4));
    EXPECT_EQ(1, Check());
    EXPECT_EQ(1, dialog->Shown);
    ASSERT_EQ((std::vector<std::string>{"1/0/4|1/0/4|1 Bit|Ok", "1/1/10||1 Bit|falscher Typ"}), Rows());
    EXPECT_EQ("Ist-Adresse *|Soll-Adresse|Typ|Status", Header());
    const QTreeWidgetItem* row = list->topLevelItem(1);
    EXPECT_EQ(QString::fromUtf8("Im Ger\u00e4t verkn\u00fcpfte Objekte:\nObjekt12: Schalten\nObjekt13: Wert"),
              row->toolTip(0));
    EXPECT_EQ(MakeGaCheckImages()[4].toImage(), row->icon(0).pixmap(16, 16).toImage());
    EXPECT_EQ(MakeGaCheckImages()[3].toImage(), list->topLevelItem(0)->icon(0).pixmap(16, 16).toImage());
    EXPECT_EQ(gsFalscherTyp, dialog->EntryOf(row)->Status);
}

// The second click on create must not queue 5/0/1 again, because the row is already Ok. The
// wrong-type row keeps its status and its target 0, since creating only covers missing addresses.
// Image 5 marks a missing row.
TEST_F(GaCheck, AMissingAddressIsQueuedOnceForCreation)
{
    AddObjectRecord(1, 12, "Schalten", 1, Adr(5, 0, 1));
    AddObjectRecord(2, 13, "Wert", 1, Adr(1, 1, 10));
    onShow = [this](TFDlgGaCheck& shown) {
        list = shown.ListView;
        EXPECT_EQ((std::vector<std::string>{"1/1/10||1 Bit|falscher Typ", "5/0/1||1 Bit|fehlt"}), Rows());
        EXPECT_EQ(MakeGaCheckImages()[5].toImage(), list->topLevelItem(1)->icon(0).pixmap(16, 16).toImage());
        shown.ButtonCreateFailedGa->click();
        shown.ButtonCreateFailedGa->click();
        EXPECT_EQ((std::vector<std::string>{"1/1/10||1 Bit|falscher Typ", "5/0/1|5/0/1|1 Bit|Ok"}), Rows());
        EXPECT_TRUE(list->topLevelItem(0)->isSelected());
        shown.ButtonOk->click();
    };
    EXPECT_EQ(1, Check());
    ASSERT_EQ(1u, toCreate_.size());
    EXPECT_EQ(Adr(5, 0, 1), toCreate_.front().Address);
    EXPECT_EQ("Neue Untergruppe", toCreate_.front().Name);
    EXPECT_EQ(0, toCreate_.front().SubAdrTyp);
    EXPECT_EQ(0u, used_.at(Adr(1, 1, 10)).Target); // the wrong type stays
}

// A sub group of an address and id of the test's choice (the host project keeps addresses unique,
// maps made elsewhere need not).
class LooseSub final : public TSorvGrpAdrSub {
public:
    // The base is built with zeros, an empty name and a null last argument; only the address, the
    // id and the sub type the test passes matter to the look-up.
    LooseSub(std::int32_t id, std::uint16_t address, int subAdrTyp)
        : TSorvGrpAdrSub(0, 0, 0, "", 1, nullptr), id_(id), address_(address)
    {
        SetSubAdrTyp(subAdrTyp);
    }
    std::uint16_t GetGroupAddress(std::int32_t) const override { return address_; }
    std::int32_t GetEtsId() const override { return id_; }

private:
    std::int32_t id_;
    std::uint16_t address_;
};

struct DuplicateCase {
    int FirstTyp;
    int SecondTyp;
    int ObjTyp;
    TEnumGaStatus Status;
    std::int32_t Id;
};

class DuplicateTest : public ::testing::TestWithParam<DuplicateCase> {};

// Two sub groups share 1/0/4, with ids 7 and 9, and the one at 1/0/5 must never be picked. Which
// id is answered depends on which of the two sub types suits the object type.
TEST_P(DuplicateTest, AnySuitableSubGroupWithTheAddressMakesItOk)
{
    TGrpAdrNodes nodes;
    nodes.Insert(nodes.Make<LooseSub>(7, Adr(1, 0, 4), GetParam().FirstTyp));
    nodes.Insert(nodes.Make<LooseSub>(3, Adr(1, 0, 5), 0));
    nodes.Insert(nodes.Make<LooseSub>(9, Adr(1, 0, 4), GetParam().SecondTyp));
    std::int32_t id = 0;
    EXPECT_EQ(GetParam().Status, KonvertEtsGAId(nodes.Map(), Adr(1, 0, 4), GetParam().ObjTyp, id));
    EXPECT_EQ(GetParam().Id, id);
}

// Traces: {0,7,1} gives id 7 because sub type 0 suits a 1-bit object; {7,0,1} gives 9; {7,5,1}
// finds neither suitable, so the status is wrong type and id stays 0; {7,-1,1} gives 9 through
// type -1; {0,7,8} gives 9 because type 7 suits the 1-byte code 8 and type 0 does not.
INSTANTIATE_TEST_SUITE_P(Orders, DuplicateTest,
                         ::testing::Values(DuplicateCase{0, 7, 1, gsOk, 7}, DuplicateCase{7, 0, 1, gsOk, 9},
                                           DuplicateCase{7, 5, 1, gsFalscherTyp, 0}, DuplicateCase{7, -1, 1, gsOk, 9},
                                           DuplicateCase{0, 7, 8, gsOk, 9}));

// In the project, 1/0/4 has sub type 0, so object type 1 suits it and 2 does not. 1/0/1 has type
// -1 and accepts type 9. 9/0/4 is not in the project at all.
TEST_F(GaCheck, TheLookUpGoesByAddressAndType)
{
    std::int32_t id = 0;
    EXPECT_EQ(gsOk, KonvertEtsGAId(MidSub(), Adr(1, 0, 4), 1, id));
    EXPECT_EQ(SubGroupId(1, 0, 4), id);
    EXPECT_EQ(gsFalscherTyp, KonvertEtsGAId(MidSub(), Adr(1, 0, 4), 2, id));
    EXPECT_EQ(gsOk, KonvertEtsGAId(MidSub(), Adr(1, 0, 1), 9, id)); // type -1
    EXPECT_EQ(gsFehlt, KonvertEtsGAId(MidSub(), Adr(9, 0, 4), 1, id));
}

TEST_F(GaCheck, AnUnknownTypeCodeShowsItsNumber)
{
    // Type code 20 has no name, so its row shows the number; there is no sub group at 5/0/1, so
    // the status is missing.
    AddObjectRecord(1, 12, "Seltsam", 20, Adr(5, 0, 1));
    EXPECT_EQ(1, Check());
    EXPECT_EQ((std::vector<std::string>{"5/0/1||unbekannter Objekttyp 20|fehlt"}), Rows());
}

// Two clicks on the status column leave it as the marked column, with missing first and Ok last.
// Sorting by type code then keeps equal codes in their previous order. Creating 5/0/1 sorts by
// address again, and the header mark returns to column 0.
TEST_F(GaCheck, SortingThenCreatingBringsBackTheAddressOrder)
{
    AddObjectRecord(1, 12, "A", 1, Adr(5, 0, 1));  // missing
    AddObjectRecord(2, 13, "B", 1, Adr(1, 1, 10)); // wrong type
    AddObjectRecord(3, 14, "C", 8, Adr(1, 0, 4));  // wrong type
    AddObjectRecord(4, 15, "D", 1, Adr(1, 0, 1));  // Ok
    onShow = [this](TFDlgGaCheck& shown) {
        list = shown.ListView;
        shown.ColumnClick(3);
        shown.ColumnClick(3);
        EXPECT_EQ((std::vector<std::string>{"5/0/1||1 Bit|fehlt", "1/0/4||1 Byte|falscher Typ",
                                            "1/1/10||1 Bit|falscher Typ", "1/0/1|1/0/1|1 Bit|Ok"}),
                  Rows());
        EXPECT_EQ("Ist-Adresse|Soll-Adresse|Typ|Status *", Header());
        shown.ColumnClick(2); // by type code, ascending; equal codes keep their order
        EXPECT_EQ((std::vector<std::string>{"5/0/1||1 Bit|fehlt", "1/1/10||1 Bit|falscher Typ", "1/0/1|1/0/1|1 Bit|Ok",
                                            "1/0/4||1 Byte|falscher Typ"}),
                  Rows());
        shown.ButtonCreateFailedGa->click();
        EXPECT_EQ((std::vector<std::string>{"1/0/1|1/0/1|1 Bit|Ok", "1/0/4||1 Byte|falscher Typ",
                                            "1/1/10||1 Bit|falscher Typ", "5/0/1|5/0/1|1 Bit|Ok"}),
                  Rows());
        EXPECT_EQ("Ist-Adresse *|Soll-Adresse|Typ|Status", Header());
        shown.ButtonOk->click();
    };
    EXPECT_EQ(1, Check());
}

// Column 0 compares Current as unsigned: 0x8001 = 32769 > 2 gives 1 ascending and -1 descending.
// Column 1 compares Target, 0 < 5. Column 2 compares Typ as signed, -1 < 3. Column 3 ranks a
// missing status above b's default status. A null row compares equal.
TEST_F(GaCheck, RowsCompareByTheirKeys)
{
    TRecGroupAddrInfo a;
    a.Current = 0x8001; // above 32767 as unsigned
    a.Typ = -1;
    a.Status = gsFehlt;
    TRecGroupAddrInfo b;
    b.Current = 2;
    b.Target = 5;
    b.Typ = 3;
    EXPECT_EQ(1, CompareGaRows(&a, &b, 0, true));
    EXPECT_EQ(-1, CompareGaRows(&a, &b, 0, false));
    EXPECT_EQ(-1, CompareGaRows(&a, &b, 1, true));
    EXPECT_EQ(-1, CompareGaRows(&a, &b, 2, true)); // signed
    EXPECT_EQ(1, CompareGaRows(&a, &b, 3, true));
    EXPECT_EQ(0, CompareGaRows(&a, &a, 3, false));
    EXPECT_EQ(0, CompareGaRows(nullptr, &b, 0, true));
}

// The first change picks 1/0/4 for the wrong-type row, so the row shows it as its target with
// image 3 and turns Ok. A double click then opens the change dialog again, and its Keine Adresse
// answer puts the row back to wrong type with target 0. seen holds one label because the second
// callback records nothing.
TEST_F(GaCheck, AChangedAddressBecomesTheRowsTarget)
{
    AddObjectRecord(1, 12, "Schalten", 1, Adr(1, 1, 10)); // wrong type
    AddObjectRecord(2, 13, "Status", 1, Adr(5, 0, 1));    // missing
    std::vector<std::string> seen;
    onChange = [&seen](TFDlgGrpAddrChange& change) {
        seen.push_back(change.lblIstGa->text().toStdString());
        const QList<QTreeWidgetItem*> found =
            change.TreeView->findItems("Flur Licht Status", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(1, found.size());
        change.TreeView->setCurrentItem(found.front());
        change.ButtonOk->click();
    };
    onShow = [this](TFDlgGaCheck& shown) {
        list = shown.ListView;
        shown.ButtonChange->click(); // the first row is selected on show
        EXPECT_EQ((std::vector<std::string>{"1/1/10|1/0/4|1 Bit|Ok", "5/0/1||1 Bit|fehlt"}), Rows());
        EXPECT_EQ(MakeGaCheckImages()[3].toImage(), list->topLevelItem(0)->icon(0).pixmap(16, 16).toImage());
        EXPECT_EQ(Adr(1, 0, 4), shown.EntryOf(list->topLevelItem(0))->Target);
        // "Keine Adresse": the state comes from the current address again, without copying it.
        onChange = [](TFDlgGrpAddrChange& change) {
            change.btnNoGroupAddr->click();
            change.ButtonOk->click();
        };
        // Check() copied onChange when the dialog was made, so the open dialog only sees the new
        // callback when it is assigned to the dialog as well.
        dialog->OnChange = onChange;
        emit list->itemDoubleClicked(list->topLevelItem(0), 0);
        EXPECT_EQ((std::vector<std::string>{"1/1/10||1 Bit|falscher Typ", "5/0/1||1 Bit|fehlt"}), Rows());
        shown.ButtonOk->click();
    };
    EXPECT_EQ(1, Check());
    EXPECT_EQ((std::vector<std::string>{"Adresse: 1/1/10"}), seen);
    EXPECT_EQ(0u, used_.at(Adr(1, 1, 10)).Target);
    EXPECT_EQ(0u, used_.at(Adr(5, 0, 1)).Target);
}

// Cancel answers 3 and closing the window answers 2. used_ is cleared so the second run starts
// without the entries left by the first.
TEST_F(GaCheck, CancelAndCloseStopTheImport)
{
    AddObjectRecord(1, 12, "A", 1, Adr(5, 0, 1));
    onShow = [](TFDlgGaCheck& shown) { shown.ButtonCancel->click(); };
    EXPECT_EQ(3, Check());
    used_.clear();
    onShow = [](TFDlgGaCheck& shown) { shown.close(); };
    EXPECT_EQ(2, Check());
}

} // namespace
