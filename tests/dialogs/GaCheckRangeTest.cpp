// Values out of the group-address range in imported records: listed as invalid with their raw
// number, never shown as a wrapped address, never queued for creation.
#include "dialogs/project/GaCheck.h"
#include "tests/dialogs/GrpAddrDialogSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace grpaddrtest;

// Load() runs in the constructor, so each test starts from the loaded project with no records
// added.
class GaCheckRange : public GaDialogTest {
protected:
    GaCheckRange() { Load(); }

    // Puts the value under test in Param15 unchecked and uses the handle as Param4. Only records
    // below parent 10 get Typ 806, so record 3, below parent 1 with Typ 0, checks that the range
    // rule also holds there.
    void AddRaw(std::int32_t handle, std::int32_t parent, std::int32_t value)
    {
        TDatenStruktur record;
        record.Handle = handle;
        record.Typ = parent == 10 ? 806 : 0;
        record.Parent = parent;
        record.Name = "Objekt " + std::to_string(handle);
        record.Param4 = handle;
        record.Param8 = 1;
        record.Param15 = value;
        records_.Add(record);
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back(RowText(list->topLevelItem(i)));
        return rows;
    }

    // Kept in an optional so the dialog is built only after the records are added; list is set in
    // OnShow while the window is up.
    std::optional<ScriptedGaCheck> dialog;
    QTreeWidget* list = nullptr;
};

TEST_F(GaCheckRange, OutOfRangeValuesAreListedRawAndNeverQueued)
{
    AddRaw(1, 10, 70000);
    AddRaw(2, 10, -1);
    AddRaw(3, 1, 0x8801);        // bit 15 set, on a record below object 1
    AddRaw(4, 10, Adr(5, 0, 1)); // missing in the project
    const std::string invalid = std::string("||1 Bit|") + ImportedInvalidAddressText;
    dialog.emplace(nullptr, Mains(), MidSub(), true, used_, toCreate_);
    dialog->OnShow = [&](TFDlgGaCheck& shown) {
        list = shown.ListView;
        // 34817 is 0x8801 printed as a plain decimal number, not split into main, middle and sub
        // group. Invalid rows show no target address.
        const std::vector<std::string> listed{"5/0/1||1 Bit|fehlt", "34817" + invalid, "70000" + invalid,
                                              "-1" + invalid};
        EXPECT_EQ(Rows(), listed);
        shown.ButtonCreateFailedGa->click();
        EXPECT_EQ(Rows(), (std::vector<std::string>{"5/0/1|5/0/1|1 Bit|Ok", "34817" + invalid, "70000" + invalid,
                                                    "-1" + invalid}));
        shown.ButtonOk->click();
    };
    EXPECT_EQ(1, dialog->CheckGaConsistence(&records_));
    ASSERT_EQ(toCreate_.size(), 1u);
    EXPECT_EQ(toCreate_.front().Address, Adr(5, 0, 1));
    // Each entry stays keyed by its raw value cast to unsigned, so -1 is looked up as 4294967295.
    // Its target stays 0 even after the create button was pressed.
    for (const std::int32_t value : {70000, -1, 0x8801}) {
        const TRecGroupAddrInfo& entry = used_.at(static_cast<std::uint32_t>(value));
        EXPECT_EQ(entry.Status, gsUngueltig) << value;
        EXPECT_EQ(entry.Target, 0u) << value;
    }
}

} // namespace
