// The controller and its extension unit ask for communication objects of the same numbers, and one
// object has one owner: the one function is switched on only while the other is off. A person
// switches in the system object's grid with the keys; the refusal names the function that holds
// the objects, and the project, its links and the block stay as they were. A block an earlier
// version wrote with both functions opens as stored, and switching one of them off takes only the
// objects that the other does not ask for.

#include "tests/focus/FocusTour.h"
#include "device/FunctionOf.h"
#include "tests/tour/Tour.h"

#include "app/FormMain.h"
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "outside/addrlink/EtsObjekt.h"
#include "outside/sysfunc/TalvoSystem.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"
#include "product/DatenTyp.h"
#include "product/DeviceInstanzTalvo.h"
#include "projectdb/DeviceBlob.h"
#include "projectdb/DeviceDump.h"
#include "projectdb/ProjectDatabase.h"
#include "tests/support/DeviceInvariants.h"
#include "views/TreeNode.h"
#include "views/TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tour::TTour;
using tour::TTourUi;

constexpr std::int32_t Device = 1;
constexpr char Controller[] = "Raumtemperaturregler-Funktion";
constexpr char Extension[] = "Reglernebenstellen-Funktion";
// Object number 3000, which both functions ask for.
constexpr char Shared[] = "Isttemperatur [Senden]";
constexpr char SharedAddress[] = "1/0/7";

class OneOwner : public ::testing::Test {
protected:
    OneOwner()
    {
        tour_.Ui().OnModal([this](QWidget& shown) { return Answer(shown); });
    }

    // Boxes are read and answered Yes; the tour's host takes no return of the edits it raised,
    // which the end tells.
    int Answer(QWidget& shown)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&shown)) {
            if (box->text() != QStringLiteral("return fehlgeschlagen"))
                boxes_.push_back(platform::Utf8ToCp1252(box->text().toStdString()));
            return static_cast<int>(platform::IDYES);
        }
        return TTourUi::Escape;
    }

    TDeviceInstanzTalvo& Model() { return *tour_.Main().AktDevInst; }
    TFormVerw& Window() { return person_.Window(); }

    void ClickNode(TDataBasis* object) { person_.ClickNode(object); }

    // The function's row of the system object's grid: its value opened with a click, the next or
    // the previous choice taken with the keys and Enter.
    void Switch(const char* function, bool on)
    {
        ASSERT_NO_FATAL_FAILURE(ClickNode(Model().GetDevice()));
        ASSERT_NE(person_.Open(function), nullptr);
        ASSERT_NO_FATAL_FAILURE(focustest::TFocusTour::Key(on ? Qt::Key_Down : Qt::Key_Up));
        ASSERT_NO_FATAL_FAILURE(focustest::TFocusTour::Key(Qt::Key_Return));
    }

    // The row's value as the grid shows it.
    std::string Shown(const char* function)
    {
        const int row = person_.Row(function);
        const TCell* cell = row < 0 ? nullptr : person_.Grid().Grid().GetCell(1, row);
        return cell ? cell->Text : std::string();
    }

    // The object linked to a new group address through the link dialog.
    void Link(const char* object, const char* address)
    {
        tour_.Ui().OnModal([address](QWidget& shown) {
            auto* dialog = dynamic_cast<TDlgLinkToGrpAddr*>(&shown);
            EXPECT_NE(dialog, nullptr) << "not the link dialog";
            if (dialog == nullptr)
                return TTourUi::Escape;
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->EditGrpAddr, QString::fromUtf8(address));
            QTest::keyClick(dialog->EditGrpAddr, Qt::Key_Tab);
            QTest::keyClicks(dialog->EditGrpAddrName, QStringLiteral("Istwert"));
            QTest::keyClick(dialog->EditGrpAddrName, Qt::Key_Return);
            return dialog->result();
        });
        ASSERT_TRUE(tour_.Select(object)) << object;
        ASSERT_TRUE(tour_.Trigger("ALinkObjToGrpAddr"));
        TTour::Pump();
        tour_.Ui().OnModal([this](QWidget& shown) { return Answer(shown); });
        ASSERT_NE(Project().find(address), std::string::npos) << "the link did not reach the project";
    }

    // The device in the project as a person reads it: objects, flags, links.
    std::string Project()
    {
        host::TProjectDatabase project(tour_.Project());
        std::ostringstream out;
        host::DumpDevice(project.Sql(), Device, out);
        // The size of the block is the block's, compared on its own.
        std::string text = out.str();
        if (const std::size_t at = text.find("Data block:"); at != std::string::npos)
            text.erase(at, text.find('\n', at) - at);
        return text;
    }

    // The records of the stored block (the rest holds the write's stamp and the windows' state).
    std::string Stored()
    {
        host::TProjectDatabase project(tour_.Project());
        const std::string block = host::ReadDeviceBlob(project.Sql(), Device).value_or("");
        const std::size_t begin = block.find("<DB>");
        const std::size_t end = block.find("</DB>");
        EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << "no records in the block";
        return begin == std::string::npos || end == std::string::npos ? block : block.substr(begin, end - begin);
    }

    // The edit ended and begun again by the host.
    void EditAgain()
    {
        ASSERT_TRUE(tour_.Trigger("ABeenden"));
        tour_.Raise("EditParameters", {Device});
        tour_.Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tour_.Main())) << "the main window did not become active";
        ASSERT_NE(tour_.Main().AktDevInst, nullptr) << "the device did not open";
    }

    // The communication objects of the model by name, each with the name of the function above it.
    std::map<std::string, std::string> Owners()
    {
        std::map<std::string, std::string> owners;
        for (const auto& [handle, object] : Model().GetDataPointerMap())
            if (object->GetTyp() == DT_ETS_OBJEKT) {
                const TDataBasis* function = FunctionOf(Model(), Model().FindHandle(object->GetParentHandle()));
                owners[object->GetName(false)] = function ? function->GetName(false) : "";
            }
        return owners;
    }

    // The object numbers whose objects more than one function holds.
    std::vector<int> HeldTwice()
    {
        std::map<int, std::set<const TDataBasis*>> holders;
        for (const auto& [handle, object] : Model().GetDataPointerMap())
            if (const auto* ets = dynamic_cast<const TEtsObjekt*>(object); ets && ets->GetDisplayOrder() > 0)
                holders[ets->GetDisplayOrder()].insert(FunctionOf(Model(), Model().FindHandle(ets->GetParentHandle())));
        std::vector<int> twice;
        for (const auto& [number, functions] : holders)
            if (functions.size() > 1)
                twice.push_back(number);
        return twice;
    }

    // The lines of a text in their order of sorting: the records whatever the order of filing.
    static std::vector<std::string> Sorted(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::string Boxes() const
    {
        std::string all;
        for (const std::string& box : boxes_)
            all += "[" + box + "] ";
        return all;
    }

    focustest::TFocusTour person_;
    tour::TTour& tour_ = person_.tour;
    std::vector<std::string> boxes_;
};

// --- Switching on while the other function holds the objects ---

struct TRefusedCase {
    const char* Name;
    const char* Holder;   // on before, linked on a shared number
    const char* Switched; // switched on, refused
    int SwitchedTyp;
};

void PrintTo(const TRefusedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class OneOwnerRefused : public OneOwner, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(OneOwnerRefused, TheBoxNamesTheHolderAndNothingChanges)
{
    const TRefusedCase& c = GetParam();
    if (c.Holder == std::string(Extension)) {
        ASSERT_NO_FATAL_FAILURE(Switch(Controller, false));
        ASSERT_NO_FATAL_FAILURE(Switch(Extension, true));
    }
    ASSERT_NE(Model().GetPointerFromDatenTyp(Model().GetDevice(), c.SwitchedTyp == DT_REGLER_FUNKTION
                                                                      ? DT_REGLERNEBENSTELLEN_FUNKTION
                                                                      : DT_REGLER_FUNKTION),
              nullptr)
        << c.Holder << " is not on";
    ASSERT_NO_FATAL_FAILURE(Link(Shared, SharedAddress));
    ASSERT_EQ(Owners()[Shared], c.Holder);
    ASSERT_NO_FATAL_FAILURE(EditAgain());
    const std::string storedBefore = Stored();
    const std::string projectBefore = Project();
    const std::map<std::string, std::string> ownersBefore = Owners();
    boxes_.clear();

    ASSERT_NO_FATAL_FAILURE(Switch(c.Switched, true));

    ASSERT_EQ(boxes_.size(), 1u) << Boxes();
    EXPECT_NE(boxes_[0].find("\"" + std::string(c.Holder) + "\""), std::string::npos)
        << "the box does not name the function that holds the objects: " << boxes_[0];
    EXPECT_NE(boxes_[0].find(c.Switched), std::string::npos) << boxes_[0];
    EXPECT_EQ(Shown(c.Switched), "Nein");
    EXPECT_EQ(Model().GetPointerFromDatenTyp(Model().GetDevice(), c.SwitchedTyp), nullptr);
    EXPECT_EQ(Owners(), ownersBefore);
    EXPECT_EQ(Project(), projectBefore) << "the project's objects or links changed";
    EXPECT_DEVICE_INVARIANTS(Model());
    ASSERT_TRUE(tour_.Trigger("ABeenden"));
    EXPECT_EQ(Stored(), storedBefore) << "the block changed";
}

INSTANTIATE_TEST_SUITE_P(
    BothOrders, OneOwnerRefused,
    ::testing::Values(TRefusedCase{"ExtensionWhileController", Controller, Extension, DT_REGLERNEBENSTELLEN_FUNKTION},
                      TRefusedCase{"ControllerWhileExtension", Extension, Controller, DT_REGLER_FUNKTION}),
    [](const ::testing::TestParamInfo<TRefusedCase>& info) { return info.param.Name; });

// --- A stored block with both functions ---

struct TBothCase {
    const char* Name;
    const char* Off;
};

void PrintTo(const TBothCase& c, std::ostream* os)
{
    *os << c.Name;
}

class OneOwnerStoredBoth : public OneOwner, public ::testing::WithParamInterface<TBothCase> {
protected:
    // The extension unit on and linked on a shared number, then the controller made beside it as
    // an earlier version did: it has the objects of the numbers the extension unit does not hold.
    void StoreBoth()
    {
        ASSERT_NO_FATAL_FAILURE(Switch(Controller, false));
        ASSERT_NO_FATAL_FAILURE(Switch(Extension, true));
        ASSERT_NO_FATAL_FAILURE(Link(Shared, SharedAddress));
        TDataBasis* system = Model().GetDevice();
        ASSERT_TRUE(Model().CreateReglerFunktion(system, true));
        TDatenStruktur* record = Model().GetDatenSatz(system);
        ASSERT_NE(record, nullptr);
        record->Param6 = 1; // the controller's switch
        system->InitFromDB(*record);
        ASSERT_NE(Model().GetPointerFromDatenTyp(system, DT_REGLER_FUNKTION), nullptr);
        ASSERT_NE(Model().GetPointerFromDatenTyp(system, DT_REGLERNEBENSTELLEN_FUNKTION), nullptr);
    }
};

TEST_P(OneOwnerStoredBoth, OpensAsStoredAndSwitchingOneOffTakesOnlyWhatTheOtherDoesNotAskFor)
{
    ASSERT_NO_FATAL_FAILURE(StoreBoth());
    ASSERT_NO_FATAL_FAILURE(EditAgain());
    const std::string stored = Stored();
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(EditAgain());
    EXPECT_TRUE(boxes_.empty()) << "the open said something: " << Boxes();
    EXPECT_EQ(Sorted(Stored()), Sorted(stored)) << "the open and the end did not keep the records";
    EXPECT_EQ(Shown(Controller), "Ja");
    const std::map<std::string, std::string> before = Owners();
    ASSERT_EQ(before.at(Shared), Extension);
    const std::string projectBefore = Project();

    const TBothCase& c = GetParam();
    const std::string other = c.Off == std::string(Controller) ? Extension : Controller;
    ASSERT_NO_FATAL_FAILURE(Switch(c.Off, false));
    EXPECT_EQ(Shown(c.Off), "Nein");
    EXPECT_EQ(Model().GetPointerFromDatenTyp(Model().GetDevice(), c.Off == std::string(Controller)
                                                                      ? DT_REGLER_FUNKTION
                                                                      : DT_REGLERNEBENSTELLEN_FUNKTION),
              nullptr);

    const std::map<std::string, std::string> after = Owners();
    // Every object of the function that stays is there still, its links with it.
    for (const auto& [name, function] : before)
        if (function == other) {
            EXPECT_EQ(after.count(name), 1u) << name << " of " << other << " went";
        }
    ASSERT_EQ(after.count(Shared), 1u) << "the object both functions ask for went";
    EXPECT_EQ(after.at(Shared), other);
    EXPECT_NE(Project().find(SharedAddress), std::string::npos) << "the link of the shared object went";
    for (const auto& [name, function] : after)
        EXPECT_EQ(function == c.Off, false) << name << " stays below the function that went";
    EXPECT_TRUE(HeldTwice().empty());
    EXPECT_DEVICE_INVARIANTS(Model());
    EXPECT_NE(Project(), projectBefore) << "nothing of the function that went left the project";
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& entry) { return entry.second.empty(); }),
              std::count_if(before.begin(), before.end(), [](const auto& entry) { return entry.second.empty(); }))
        << "objects were left without their function";
    boxes_.clear();
    ASSERT_NO_FATAL_FAILURE(EditAgain());
    EXPECT_TRUE(boxes_.empty()) << "the next open said something: " << Boxes();
}

INSTANTIATE_TEST_SUITE_P(Switches, OneOwnerStoredBoth,
                         ::testing::Values(TBothCase{"ControllerOff", Controller},
                                           TBothCase{"ExtensionOff", Extension}),
                         [](const ::testing::TestParamInfo<TBothCase>& info) { return info.param.Name; });

} // namespace
