/*
 * Shows the four group address dialogs as a user sees them, checks that their content is drawn,
 * and saves each one as a picture. The link dialog test counts dark pixels in the name field
 * before and after typing. The other three tests fill their dialogs from the loaded project and
 * from records or entries built in the test.
 */
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "tests/dialogs/GrpAddrDialogSupport.h"
#include "tests/support/PictureChecks.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace grpaddrtest;

// The four dialogs as a person sees them, saved as pictures.
class GrpAddrScreenshot : public GaDialogTest {
protected:
    static void Save(QWidget& dialog, const char* name)
    {
        // GRPADDR_SCREENSHOT_DIR is fixed at build time; mkpath creates it, and any missing
        // parents, before the picture is saved.
        const QString folder = QStringLiteral(GRPADDR_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(dialog.grab().save(folder + "/" + name));
    }
};

TEST_F(GrpAddrScreenshot, LinkDialog)
{
    std::int16_t main = 0, middle = 0, sub = 0;
    std::string name;
    TDlgLinkToGrpAddr dialog(nullptr, 3, &main, &middle, &sub, &name, "1/0/1");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit& field = *dialog.EditGrpAddrName;
    // The grab must have the dialog's logical size so that the field's rectangle maps onto the
    // picture.
    const auto darkInField = [&dialog, &field] {
        const QPixmap picture = dialog.grab();
        EXPECT_EQ(testsupport::LogicalSize(picture), dialog.size());
        return testsupport::DarkPixels(picture, testsupport::PlaceIn(picture, dialog, field));
    };
    const int empty = darkInField();
    QTest::keyClicks(&field, "Flur Licht");
    ASSERT_EQ(field.text(), QStringLiteral("Flur Licht"));
    // Typing the name must darken more than 30 extra pixels inside the field, or the text was not
    // drawn.
    EXPECT_GT(darkInField(), empty + 30) << "the typed name is not drawn";
    Save(dialog, "link_dialog.png");
}

TEST_F(GrpAddrScreenshot, SelectGrpAddr)
{
    // A 1-byte object (host type 7): the 2/2/1 of its type and six of every type; two assigned.
    Query("DELETE FROM sub_group WHERE id = " + std::to_string(SubGroupId(3, 4, 20)));
    Load();
    // Object type 8 suits sub address type 7, per the rule of one below the object type.
    auto* object = AddObject(100, ids_.WohnenTime, 57, 8);
    TObjektBasis::TGrpAdrIdList links{{SubGroupId(2, 2, 1), 0, false}, {SubGroupId(1, 0, 2), 0, false}};
    TDlgSelGrpAddr dialog(nullptr, device_->EtsGruppenAdressen.get(), &MidSub(), links, object, 3, NameQuery(), {});
    dialog.show();
    // Emitting the header's sectionClicked for column 1 acts as a click on the name column in both
    // lists.
    dialog.lvGrpAddrSource->header()->sectionClicked(1);
    dialog.lvGrpAddrDest->header()->sectionClicked(1);
    ASSERT_EQ(5, dialog.lvGrpAddrSource->topLevelItemCount());
    ASSERT_EQ(2, dialog.lvGrpAddrDest->topLevelItemCount());
    EXPECT_EQ("Name *", dialog.lvGrpAddrSource->headerItem()->text(1));
    dialog.lvGrpAddrSource->topLevelItem(1)->setSelected(true);
    QTest::keyClicks(dialog.edtGrpAddr, "1/0/3");
    Save(dialog, "select_grpaddr.png");
}

TEST_F(GrpAddrScreenshot, GaCheck)
{
    Load();
    AddObjectRecord(1, 12, "Schalten", 1, Adr(1, 0, 4));
    AddObjectRecord(2, 13, "Dimmen", 1, Adr(1, 1, 10));
    AddObjectRecord(3, 14, "Status", 1, Adr(5, 0, 1));
    // The GaCheck dialog is driven through OnShow: when it is shown, the handler asserts the three
    // rows, saves the picture and presses OK, and the check returns 1.
    ScriptedGaCheck dialog(nullptr, Mains(), MidSub(), true, used_, toCreate_);
    dialog.OnShow = [](TFDlgGaCheck& shown) {
        ASSERT_EQ(3, shown.ListView->topLevelItemCount());
        Save(shown, "ga_check.png");
        shown.ButtonOk->click();
    };
    EXPECT_EQ(1, dialog.CheckGaConsistence(&records_));
}

TEST_F(GrpAddrScreenshot, GaChange)
{
    Load();
    TRecGroupAddrInfo entry;
    entry.Current = Adr(5, 0, 1);
    // The current tree item must be the name of the 1/1/10 target.
    entry.Typ = 4; // 4 bit: 1/1/10 suits, 1/1/1 does not
    entry.TypText = "4 Bit";
    entry.StatusText = "fehlt";
    entry.Target = Adr(1, 1, 10);
    int result = 0;
    TFDlgGrpAddrChange dialog(nullptr, &entry, Mains(), MidSub(), true, toCreate_, result, NameQuery());
    dialog.show();
    ASSERT_NE(nullptr, dialog.TreeView->currentItem());
    EXPECT_EQ("Kind Licht dimmen", dialog.TreeView->currentItem()->text(0));
    Save(dialog, "ga_change.png");
}

} // namespace
