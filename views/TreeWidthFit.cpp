/*
 * Sizes the left pane of a QSplitter to the tree's widest names in its first two levels until the
 * user drags the handle. The event filter sees the splitter's resizes and calls Fit, which takes
 * the restored width or NamesWidth, limits it with LimitedWidth and sets both pane sizes.
 * NamesWidth caches its result in namesWidth_, which model signals and the tree's font or style
 * changes reset. Text widths come from TNameAdvances, which keeps the previous measure's advances
 * per font so that unchanged names are not shaped again. EndMeasure, called after each full pass,
 * drops names that were no longer asked for.
 */
#include "views/TreeWidthFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>

#include <algorithm>

int TTreeWidthFit::TNameAdvances::Advance(const QFont& font, const QString& name)
{
    auto ofFont =
        std::find_if(fonts_.begin(), fonts_.end(), [&font](const TOfFont& known) { return known.Font == font; });
    // A font seen for the first time gets its own entry with its metrics.
    if (ofFont == fonts_.end())
        ofFont = fonts_.insert(fonts_.end(), TOfFont{font, QFontMetrics(font), {}, {}});
    // A name already asked for in this measure is answered from this measure.
    if (const auto asked = ofFont->Asked.constFind(name); asked != ofFont->Asked.cend())
        return *asked;
    const auto measured = ofFont->Measured.constFind(name);
    // Otherwise the previous measure's value is reused, and only a new name is shaped.
    const int advance = measured != ofFont->Measured.cend() ? *measured : ofFont->Metrics.horizontalAdvance(name);
    // A measure mostly asks for the names of the one before.
    if (ofFont->Asked.isEmpty())
        ofFont->Asked.reserve(ofFont->Measured.size());
    ofFont->Asked.insert(name, advance);
    return advance;
}

void TTreeWidthFit::TNameAdvances::EndMeasure()
{
    // Fonts not used in this pass are dropped. The asked names then become the measured ones, so a
    // renamed item's old text is forgotten.
    std::erase_if(fonts_, [](const TOfFont& ofFont) { return ofFont.Asked.isEmpty(); });
    for (TOfFont& ofFont : fonts_) {
        ofFont.Measured = std::move(ofFont.Asked);
        // The moved-from hash is reset explicitly so that the next pass starts empty.
        ofFont.Asked = {};
    }
}

// The widest item of the list and its children, at its indentation.
int TTreeWidthFit::WidestOf(const QTreeWidgetItem& item, int level, int depth) const
{
    // An icon adds its width plus a 4-pixel gap; no icon adds nothing.
    const int icon = item.icon(0).isNull() ? 0 : tree_.iconSize().width() + 4;
    // Example: indentation 20, level 0, no icon and an advance of 80 give 20 + 0 + 80 + 12 = 112.
    // The same item at level 1 gives 132.
    int widest = tree_.indentation() * (level + 1) + icon + advances_.Advance(item.font(0), item.text(0)) + 12;
    // NamesWidth passes depth 2, so only top-level items and their direct children are measured.
    if (level + 1 < depth)
        for (int i = 0; i < item.childCount(); ++i)
            widest = std::max(widest, WidestOf(*item.child(i), level + 1, depth));
    return widest;
}

TTreeWidthFit::TTreeWidthFit(QSplitter& splitter, QTreeWidget& tree)
    : QObject(&splitter), splitter_(splitter), tree_(tree)
{
    splitter_.installEventFilter(this);
    tree_.installEventFilter(this);
    // Any move of the handle stops fitting for the rest of this object's life.
    connect(&splitter_, &QSplitter::splitterMoved, this, [this] { userMoved_ = true; });
    // Every change of the items may change the widest name.
    const QAbstractItemModel* model = tree_.model();
    // The width is only dropped here; it is measured again at the next Fit.
    const auto measureAgain = [this] { namesWidth_.reset(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, measureAgain);
    connect(model, &QAbstractItemModel::rowsRemoved, this, measureAgain);
    connect(model, &QAbstractItemModel::rowsMoved, this, measureAgain);
    // A change below the second level leaves the measured names as they are.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first) {
        // This holds when the first changed index is top-level or a child of one, the two measured
        // levels. Only the first index of the range is checked.
        if (!first.parent().parent().isValid())
            namesWidth_.reset();
    });
    connect(model, &QAbstractItemModel::layoutChanged, this, measureAgain);
    connect(model, &QAbstractItemModel::modelReset, this, measureAgain);
    connect(&tree_, &QAbstractItemView::iconSizeChanged, this, measureAgain);
}

int TTreeWidthFit::NamesWidth() const
{
    if (namesWidth_)
        return *namesWidth_;
    int widest = 0;
    for (int i = 0; i < tree_.topLevelItemCount(); ++i)
        widest = std::max(widest, WidestOf(*tree_.topLevelItem(i), 0, 2));
    advances_.EndMeasure();
    // Both frame edges and the scroll bar's width are added whether or not the bar shows.
    namesWidth_ = widest + 2 * tree_.frameWidth() + tree_.verticalScrollBar()->sizeHint().width();
    return *namesWidth_;
}

int TTreeWidthFit::LimitedWidth(int wanted, int splitterWidth, int minimum)
{
    // Example: wanted 300, splitter 500, minimum 100 give max(100, min(300, 250)) = 250. A minimum
    // above half the width wins over the half.
    return std::max(minimum, std::min(wanted, splitterWidth / 2));
}

void TTreeWidthFit::Fit()
{
    // With fewer than two panes there is nothing to share.
    if (userMoved_ || splitter_.count() < 2)
        return;
    // The handle's width is taken off before the panes share the rest.
    const int whole = splitter_.width() - splitter_.handleWidth();
    if (whole <= 0)
        return;
    const int wanted = restored_ > 0 ? restored_ : NamesWidth();
    const int tree = LimitedWidth(wanted, whole, tree_.minimumWidth());
    // The sizes are set only when the tree pane's width differs.
    if (splitter_.sizes().value(0) != tree)
        splitter_.setSizes({tree, whole - tree});
}

bool TTreeWidthFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &tree_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        namesWidth_.reset();
        // New metrics make every cached advance stale, not only the cached width.
        advances_.Clear();
    }
    if (watched == &splitter_ && event->type() == QEvent::Resize)
        Fit();
    // Events are only watched, never swallowed.
    return QObject::eventFilter(watched, event);
}
