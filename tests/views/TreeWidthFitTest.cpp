// The tree pane's width of its names follows every change of the names it measures, although it
// measures them once for all the resizes in between.
#include "views/TreeWidthFit.h"

#include <QSplitter>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A device and two objects below it, in a tree left of a splitter.
class TreeWidthFitTest : public ::testing::Test {
protected:
    // The fit is built last, after the tree is filled and the splitter has its size, so its first
    // measurement sees the three names.
    TreeWidthFitTest()
    {
        tree_ = new QTreeWidget(&splitter_);
        // An empty second pane right of the tree, parented to the splitter like the tree.
        new QTreeWidget(&splitter_);
        device_ = new QTreeWidgetItem(tree_, {QStringLiteral("Talvo")});
        new QTreeWidgetItem(device_, {QStringLiteral("Anzeige")});
        object_ = new QTreeWidgetItem(device_, {QStringLiteral("Taste 1")});
        splitter_.resize(1600, 600);
        fit_ = new TTreeWidthFit(splitter_, *tree_);
    }

    // The splitter owns both trees and, through them, every item; the raw pointers below only
    // refer to them.
    QSplitter splitter_;
    QTreeWidget* tree_ = nullptr;
    QTreeWidgetItem* device_ = nullptr;
    QTreeWidgetItem* object_ = nullptr;
    TTreeWidthFit* fit_ = nullptr;
};

// Longer than any of the three starting names, so each change that shows it widens the measured
// names.
const QString LongName = QStringLiteral("Schalten Taste 1 lang gedrückt, Kanal A und Kanal B");

struct Change {
    std::string Name;
    // Applies the change to the tree, the device item or the object item.
    std::function<void(QTreeWidget&, QTreeWidgetItem& device, QTreeWidgetItem*& object)> Make;
};

class ANameChange : public TreeWidthFitTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ANameChange, IsMeasuredAgain)
{
    // Asked twice with nothing changed, the width stays the same.
    const int before = fit_->NamesWidth();
    EXPECT_EQ(fit_->NamesWidth(), before);

    GetParam().Make(*tree_, *device_, object_);
    const int wider = fit_->NamesWidth();

    EXPECT_GT(wider, before);
    // Measured anew from scratch, the same width.
    TTreeWidthFit fresh(splitter_, *tree_);
    EXPECT_EQ(fresh.NamesWidth(), wider);
}

// The last lambda names each instance after Change::Name, e.g.
// Tree/ANameChange.IsMeasuredAgain/Renamed.
INSTANTIATE_TEST_SUITE_P(
    Tree, ANameChange,
    ::testing::Values(Change{"Renamed", [](QTreeWidget&, QTreeWidgetItem&,
                                           QTreeWidgetItem*& object) { object->setText(0, LongName); }},
                      Change{"DeviceRenamed", [](QTreeWidget&, QTreeWidgetItem& device,
                                                 QTreeWidgetItem*&) { device.setText(0, LongName); }},
                      Change{"Added", [](QTreeWidget&, QTreeWidgetItem& device,
                                         QTreeWidgetItem*&) { new QTreeWidgetItem(&device, {LongName}); }},
                      Change{"BiggerFont",
                             [](QTreeWidget& tree, QTreeWidgetItem&, QTreeWidgetItem*& object) {
                                 QFont font = tree.font();
                                 // Triples the point size, e.g. 9 pt to 27 pt, for the object's
                                 // name only.
                                 font.setPointSize(font.pointSize() * 3);
                                 object->setFont(0, font);
                             }},
                      Change{"IconShown",
                             [](QTreeWidget& tree, QTreeWidgetItem&, QTreeWidgetItem*& object) {
                                 QPixmap picture(16, 16);
                                 picture.fill(Qt::red);
                                 // The tree's icon size is set to the picture's 16×16 along with
                                 // the icon itself.
                                 tree.setIconSize(QSize(16, 16));
                                 object->setIcon(0, QIcon(picture));
                             }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.Name; });

TEST_F(TreeWidthFitTest, ANameBelowTheSecondLevelDoesNotCount)
{
    // A third-level item below device and object; renaming it must change neither the kept width
    // nor a fresh one.
    auto* setting = new QTreeWidgetItem(object_, {QStringLiteral("Zeit")});
    const int before = fit_->NamesWidth();

    setting->setText(0, LongName);

    EXPECT_EQ(fit_->NamesWidth(), before);
    TTreeWidthFit fresh(splitter_, *tree_);
    EXPECT_EQ(fresh.NamesWidth(), before);
}

TEST_F(TreeWidthFitTest, ARemovedLongNameNoLongerCounts)
{
    const int before = fit_->NamesWidth();
    auto* added = new QTreeWidgetItem(device_, {LongName});
    ASSERT_GT(fit_->NamesWidth(), before);

    // Deleting a QTreeWidgetItem removes it from its parent, so the long name leaves the tree.
    delete added;

    EXPECT_EQ(fit_->NamesWidth(), before);
}

TEST_F(TreeWidthFitTest, ANameRenamedBackAndAFontSizedBackGiveTheFirstWidth)
{
    const int before = fit_->NamesWidth();
    const QString name = object_->text(0);
    const QFont font = object_->font(0);
    QFont bigger = font;
    bigger.setPointSize(font.pointSize() * 3);

    object_->setText(0, LongName);
    object_->setFont(0, bigger);
    ASSERT_GT(fit_->NamesWidth(), before);
    object_->setText(0, name);
    // With the text back but the font still tripled, the width stays above the first.
    ASSERT_GT(fit_->NamesWidth(), before) << "the bigger font still counts";
    object_->setFont(0, font);

    EXPECT_EQ(fit_->NamesWidth(), before);
}

} // namespace
