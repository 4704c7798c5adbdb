// Uses climalib the way the program does: through its public headers and libclimalib.so only.
#include "climalib/Climalib.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace {

class TMinimal final : public TClimaDataObject {
public:
    TOwnFacts GetOwnFacts() const override { return OwnRecordAlone(); }
    // System 2, parent 9 and the name are what Store later writes into the record.
    TMinimal(platform::HWND window, std::int32_t handle)
        : TClimaDataObject(window, 2, 9, "Minimal", handle, {"TMinimal", 6599, 3, 100})
    {
    }
    void BuildInfoWindow(TDrawGridSE* grid, TListView*, bool, int column, int row) override
    {
        if (!BeginInfoWindow(grid))
            return;
        AddRowComboBoxYes(grid, "Ja oder nein", 1, 1, 0, true);
        EndInfoWindow(column, row);
    }
    bool Paste(TRecordTable* table, std::string& message) override
    {
        bool answer = false;
        // TakePasteRecord reports success through its last argument and throws when the table is
        // null.
        TakePasteRecord(table, message, answer);
        return answer;
    }
    bool Store() { return StoreRecord(); }
};

// A main window that hands out handles and records.
class PublicInterface : public ::testing::Test {
protected:
    // Every record request gets the same record, refilled from the message: the high 16 bits of
    // wParam as system, the low 16 as parent, lParam as handle.
    platform::LRESULT Answer(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
    {
        if (message == WM_USER_GETEIBHANDLE)
            return reinterpret_cast<platform::LRESULT>(&handles);
        if (message == WM_USER_GETDATENSATZ) {
            record.System = static_cast<std::int32_t>(wParam >> 16);
            record.Parent = static_cast<std::int32_t>(wParam & 0xFFFF);
            record.Handle = static_cast<std::int32_t>(lParam);
            return reinterpret_cast<platform::LRESULT>(&record);
        }
        return 0;
    }

    TEibHandle handles{std::list<int>{1, 2}};
    TDatenStruktur record;
    // Declared last, so it is built after handles and record and destroyed before them.
    platform::TWindowRegistration window{
        [this](platform::UINT m, platform::WPARAM w, platform::LPARAM l) { return Answer(m, w, l); }};
};

TEST_F(PublicInterface, AnObjectOfTheLibraryTalksToTheMainWindowThroughMessages)
{
    // Handle 0 is passed; with handles 1 and 2 listed, the object reports 3.
    std::unique_ptr<TDataBasis> object = std::make_unique<TMinimal>(window.Handle(), 0);
    EXPECT_EQ(object->GetHandle(), 3);
    EXPECT_EQ(object->GetTyp(), 6599);
    // Store requests a record through a message and fills it, so the fields checked below show
    // what passed between object and window.
    ASSERT_TRUE(static_cast<TMinimal*>(object.get())->Store());
    EXPECT_EQ(record.Handle, 3);
    EXPECT_EQ(record.System, 2);
    EXPECT_EQ(record.Parent, 9);
    EXPECT_EQ(record.Typ, 6599);
    EXPECT_EQ(record.Name, "Minimal");
    // The library's type information works in the test program, so the cast finds the library
    // class.
    EXPECT_NE(dynamic_cast<TClimaDataObject*>(object.get()), nullptr);
}

TEST_F(PublicInterface, TheGridIsFilledThroughTheInterface)
{
    TMinimal minimal(window.Handle(), 5);
    TDataBasis& object = minimal;
    TDrawGridSE grid;
    // In global parameter mode the grid gets one more column: 3 instead of 2.
    object.SetGlobalParameterMode();
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    EXPECT_EQ(grid.GetColCount(), 3);
    object.ClearGlobalParameterMode();
    // Cleared so the second build starts from an empty grid.
    grid.Clear();
    object.BuildInfoWindow(&grid, nullptr, false, -1, -1);
    EXPECT_EQ(grid.GetColCount(), 2);
    ASSERT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetCell(1, 0)->Text, "Ja");
    EXPECT_EQ(grid.GetCell(1, 0)->HelpNumber, 101);
}

TEST_F(PublicInterface, ExceptionsOfTheLibraryAreCaughtByTheProgram)
{
    TMinimal minimal(window.Handle(), 5);
    TDataBasis& object = minimal;
    std::string message;
    try {
        // Without a table Paste throws; the handler catches it as E_Basis while its dynamic type
        // stays E_DataBasis.
        object.Paste(nullptr, message);
        FAIL() << "no exception";
    } catch (const E_Basis& e) {
        EXPECT_EQ(e.ClassName, "E_DataBasis");
        EXPECT_EQ(e.Message, "Minimal:\nDatenquelle f\xFCr den Import wurde nicht gefunden.");
        EXPECT_NE(dynamic_cast<const E_DataBasis*>(&e), nullptr);
    }
}

} // namespace
