/*
 * Shared fixture code and helpers for the group address dialog tests. The fixture loads the
 * device's group addresses and collects object and child records for the consistency check. It
 * also hands out a name-query callback whose answer and call count the tests control. RowText and
 * TreeLines turn tree widget rows into strings the tests compare.
 */
#include "tests/dialogs/GrpAddrDialogSupport.h"

#include "platform/Cp1252.h"

namespace grpaddrtest {

GaDialogTest::GaDialogTest() = default;

void GaDialogTest::Load()
{
    // ASSERT in a void method only leaves Load; the calling test goes on unless it checks for a
    // fatal failure.
    ASSERT_NE(nullptr, device_->LoadGrpAdr());
}

void GaDialogTest::AddObjectRecord(std::int32_t handle, int number, const std::string& name, int objTyp,
                                   std::uint16_t address)
{
    // Typ and Parent are the same for every object record; the object number goes to Param4, the
    // object type to Param8 and the packed address to Param15.
    TDatenStruktur record;
    record.Handle = handle;
    record.Typ = 806;
    record.Parent = 10;
    record.Name = name;
    record.Param4 = number;
    record.Param8 = objTyp;
    record.Param15 = address;
    records_.Add(record);
}

void GaDialogTest::AddChildRecord(std::int32_t handle, std::int32_t parent, std::uint16_t address)
{
    TDatenStruktur record;
    record.Handle = handle;
    record.Parent = parent;
    record.Param15 = address;
    records_.Add(record);
}

TGrpAddrNameQuery GaDialogTest::NameQuery()
{
    // The callback captures this, so it must not be called after the fixture is destroyed.
    return [this](std::string& name) {
        ++nameQueries_;
        // With no answer set, the query refuses and leaves name as it was; each call is counted
        // either way.
        if (!nameAnswer_)
            return false;
        name = *nameAnswer_;
        return true;
    };
}

std::string RowText(const QTreeWidgetItem* item)
{
    std::string text;
    for (int column = 0; column < item->columnCount(); ++column)
        text += (column ? "|" : "") + platform::FromQString(item->text(column));
    return text;
}

std::vector<std::string> TreeLines(const QTreeWidgetItem* item, int depth)
{
    // One line per item, depth first: two spaces per level, the column 0 text, and " +" when
    // expanded, so an expanded child one level down reads "  Name +".
    std::vector<std::string> lines{std::string(static_cast<std::size_t>(depth) * 2, ' ')
                                   + platform::FromQString(item->text(0)) + (item->isExpanded() ? " +" : "")};
    for (int i = 0; i < item->childCount(); ++i)
        for (std::string& line : TreeLines(item->child(i), depth + 1))
            lines.push_back(std::move(line));
    return lines;
}

} // namespace grpaddrtest
