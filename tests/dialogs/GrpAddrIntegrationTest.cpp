/*
 * Runs the link and selection dialogs against the demo project through the device model's
 * operations and checks the results in the database and in the object's in-memory link list.
 * DrivenSelGrpAddr replaces the modal loop with a script, so a test can act as the user. The
 * fixture installs a selection factory that the device calls when it opens the selection dialog.
 * That factory builds the driven dialog with the fixture's name query and address creation. Each
 * test sets its script or answers first, then calls the device or link-dialog entry point, then
 * compares Links() with the object's list.
 */
#include "dialogs/project/DlgLinkToGrpAddr.h"
#include "dialogs/project/DlgSelGrpAddr.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "dialogs/project/LinkToGrpAddr.h"
#include "tests/dialogs/GrpAddrDialogSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

using namespace grpaddrtest;

// The selection dialog shown without a modal loop while a script plays the user's part.
class DrivenSelGrpAddr final : public TDlgSelGrpAddr {
public:
    using TDlgSelGrpAddr::TDlgSelGrpAddr;
    // Must be set before ShowModal runs; it is called once while the dialog is visible.
    std::function<void(TDlgSelGrpAddr&)> Script;

    int ShowModal() override
    {
        // show() instead of a modal loop lets the script run synchronously; result() then holds
        // whatever the script's button clicks set.
        show();
        Script(*this);
        return result();
    }
};

// The dialogs on the stand-in host's demo project, through the device model's operations.
class GrpAddrIntegration : public GaDialogTest {
protected:
    // time_ is created in the initializer list, so the object already exists when the factory is
    // installed.
    GrpAddrIntegration() : time_(AddObject(100, ids_.WohnenTime, 57))
    {
        // The factory copies script_ each time it is called, so a test must assign script_ before
        // opening the dialog.
        main_.MakeSelection = [this](int level, TDataBasis* object, TObjektBasis::TGrpAdrIdList& links,
                                     const TGrpAdrNodes& nodes, TEtsGruppenAdressen* groups) {
            auto dialog = std::make_unique<DrivenSelGrpAddr>(
                nullptr, groups, &nodes.Map(), links, object, level, NameQuery(),
                CreateGrpAddrThrough([this] { return static_cast<TDeviceInstanz*>(device_.get()); }, groups));
            dialog->Script = script_;
            return dialog;
        };
    }

    static void Pick(QTreeWidget* list, const std::string& address)
    {
        // findItems searches column 0 with an exact match; the assert only leaves Pick, so a
        // missing row does not stop the test.
        const QList<QTreeWidgetItem*> found = list->findItems(QString::fromLatin1(address.c_str()), Qt::MatchExactly);
        ASSERT_EQ(1, found.size()) << address;
        // Clears any earlier selection before making the single match current.
        list->clearSelection();
        list->setCurrentItem(found.front());
    }
    // Keyed by sub group id; a value above zero marks the link the project stores as sending, as
    // the second test relies on.
    std::map<std::int32_t, int> Links() { return ProjectLinks(ids_.WohnenTime); }

    TEtsObjekt* time_;
    std::function<void(TDlgSelGrpAddr&)> script_;
};

TEST_F(GrpAddrIntegration, TheLinkDialogsAddressIsCreatedAndLinked)
{
    CreateDlgLinkToGrpAddr(nullptr, device_.get(), time_, [](TDlgLinkToGrpAddr& dialog) {
        // Both the typed name and Return go to the dialog's fields, and Return in the address
        // field ends the dialog.
        EXPECT_EQ("3/4/21", dialog.EditGrpAddr->text()); // after the demo's highest
        QTest::keyClicks(dialog.EditGrpAddrName, "Neue GA");
        QTest::keyClick(dialog.EditGrpAddr, Qt::Key_Return);
        return dialog.result();
    });
    const std::int32_t created = SubGroupId(3, 4, 21);
    ASSERT_GT(created, 0);
    EXPECT_EQ(1, Links().count(created));
    EXPECT_TRUE(time_->ExistSubGroupId(created));
    EXPECT_EQ(1, Query("SELECT COUNT(*) FROM sub_group WHERE name = 'Neue GA'"));
}

TEST_F(GrpAddrIntegration, AfterTheLinkTheSendingAddressComesFirstAsTheProjectStoresIt)
{
    // The object as the editor holds it: its two links of the project, in the order read.
    time_->AddSubGroupLink(SubGroupId(1, 0, 1), 1 * 2048 + 1, false);
    time_->AddSubGroupLink(SubGroupId(1, 0, 2), 1 * 2048 + 2, false);
    CreateDlgLinkToGrpAddr(nullptr, device_.get(), time_, [](TDlgLinkToGrpAddr& dialog) {
        QTest::keyClick(dialog.EditGrpAddr, Qt::Key_Return);
        return dialog.result();
    });
    const std::map<std::int32_t, int> links = Links();
    // The sending link is taken from the project, and the object's list must put that link first
    // among its three entries.
    const auto sending = std::find_if(links.begin(), links.end(), [](const auto& link) { return link.second > 0; });
    ASSERT_NE(sending, links.end()) << "the project keeps no sending link";
    const TObjektBasis::TGrpAdrIdList& shown = time_->GetGrpAdrIdList();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.front().SubGroupId, sending->first);
    EXPECT_TRUE(time_->ExistSubGroupId(SubGroupId(3, 4, 21)));
}

TEST_F(GrpAddrIntegration, CancelOrAnotherObjectLinksNothing)
{
    const std::size_t before = Links().size();
    int shown = 0;
    const auto cancel = [&shown](TDlgLinkToGrpAddr& dialog) {
        ++shown;
        dialog.BtnCancel->click();
        return dialog.result();
    };
    CreateDlgLinkToGrpAddr(nullptr, device_.get(), time_, cancel);
    // Only the first call shows the dialog; a null device and an object of another kind return
    // without showing it.
    CreateDlgLinkToGrpAddr(nullptr, nullptr, time_, cancel);
    TSorvGrpAdrSub notAnObject(0, 0, 0, "", 1, nullptr);
    CreateDlgLinkToGrpAddr(nullptr, device_.get(), &notAnObject, cancel);
    EXPECT_EQ(1, shown);
    EXPECT_EQ(before, Links().size());
    // No 3/4/21 was created, so the lookup gives its not-found value.
    EXPECT_EQ(-99, SubGroupId(3, 4, 21));
}

TEST_F(GrpAddrIntegration, TheSelectionLinksAndUnlinksWhatChangedAndKeepsWhatItHid)
{
    // Linked: 1/0/1 and 1/0/2 (both of every type), and 1/0/4 (1 bit), which a 3-byte object is
    // not offered.
    time_->AddSubGroupLink(ids_.SubFlurLight, Adr(1, 0, 1), false);
    time_->AddSubGroupLink(ids_.SubWohnenLight, Adr(1, 0, 2), false);
    const std::int32_t unfit = SubGroupId(1, 0, 4);
    // 1/0/4 is linked both in the database and in the object's list, so the test can see whether a
    // hidden link survives the selection.
    Query("INSERT INTO sub_to_object (sub_group_id, device_object_id) VALUES (" + std::to_string(unfit) + ", "
          + std::to_string(ids_.WohnenTime) + ")");
    time_->AddSubGroupLink(unfit, Adr(1, 0, 4), false);
    const std::int32_t clock = SubGroupId(0, 0, 1); // "Uhrzeit", 3 bytes
    script_ = [](TDlgSelGrpAddr& dialog) {
        // Only 1/0/1 and 1/0/2 are shown as linked, because the 1-bit 1/0/4 does not suit the
        // 3-byte object.
        EXPECT_EQ(2, dialog.lvGrpAddrDest->topLevelItemCount());
        Pick(dialog.lvGrpAddrDest, "1/0/1");
        dialog.btnExclude->click();
        Pick(dialog.lvGrpAddrSource, "0/0/1");
        dialog.btnInclude->click();
        dialog.BtnOk->click();
    };
    EXPECT_TRUE(device_->OpenDlgGrpAdrToObject(time_));
    std::map<std::int32_t, int> links = Links();
    // Three links remain: 1/0/2, the newly included clock address, and the hidden 1/0/4, while
    // 1/0/1 is removed from both the project and the object.
    EXPECT_EQ(3u, links.size());
    EXPECT_EQ(0, links.count(ids_.SubFlurLight));
    EXPECT_EQ(1, links.count(ids_.SubWohnenLight));
    EXPECT_EQ(1, links.count(clock));
    EXPECT_EQ(1, links.count(unfit));
    EXPECT_FALSE(time_->ExistSubGroupId(ids_.SubFlurLight));
    EXPECT_TRUE(time_->ExistSubGroupId(clock));
    EXPECT_TRUE(time_->ExistSubGroupId(unfit));
}

TEST_F(GrpAddrIntegration, CancelAfterACreationKeepsTheLinksAndTheNewAddress)
{
    time_->AddSubGroupLink(ids_.SubFlurLight, Adr(1, 0, 1), false);
    // The yes answer and nameAnswer_ cover the create question and the name prompt raised by
    // typing an unknown address.
    ui_.Answer({platform::IDYES});
    nameAnswer_ = "Flur Nacht";
    script_ = [](TDlgSelGrpAddr& dialog) {
        QTest::keyClicks(dialog.edtGrpAddr, "3/4/22");
        QTest::keyClick(dialog.edtGrpAddr, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()); // Enter does not reach the buttons
        EXPECT_EQ("3/4/22", dialog.lvGrpAddrSource->currentItem()->text(0));
        EXPECT_EQ("Flur Nacht", dialog.lvGrpAddrSource->currentItem()->text(1));
        dialog.btnInclude->click();
        dialog.BtnCancel->click();
    };
    const std::map<std::int32_t, int> before = Links();
    // Cancel makes the call return false and leaves the project links unchanged, but the address
    // created on the way stays in the project.
    EXPECT_FALSE(device_->OpenDlgGrpAdrToObject(time_));
    EXPECT_EQ(before, Links());
    EXPECT_GT(SubGroupId(3, 4, 22), 0);
    EXPECT_EQ(1u, time_->GetGrpAdrIdList().size());
}

} // namespace
