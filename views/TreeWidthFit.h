#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The width of a tree pane on the left of a splitter. Until the user moves the splitter, the tree
// takes the width of its widest names of the first two levels, or a restored width, and at most
// half of the splitter, whose right pane keeps the rest; it follows the splitter's size.
class TTreeWidthFit : public QObject {
public:
    TTreeWidthFit(QSplitter& splitter, QTreeWidget& tree);

    // A width stored by the user, used instead of the names' width; 0: none.
    void SetRestoredWidth(int width) { restored_ = width; }
    // Sets the splitter as above; nothing once the user moved it.
    void Fit();
    // The width that fits the names, without a limit; measured again only after the tree's items,
    // font or style changed.
    int NamesWidth() const;
    // The tree's width for two panes that share that width: at most half of it, at least the
    // tree's minimum.
    static int LimitedWidth(int wanted, int splitterWidth, int minimum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The advances of the names of the last measure, by font: a name measured before is not
    // shaped again while the tree keeps it (its items' data change with every repaint of a node).
    class TNameAdvances {
    public:
        int Advance(const QFont& font, const QString& name);
        // Keeps only the names asked for since the last call.
        void EndMeasure();
        void Clear() { fonts_.clear(); }

    private:
        struct TOfFont {
            QFont Font;
            QFontMetrics Metrics;
            QHash<QString, int> Measured;
            QHash<QString, int> Asked;
        };
        std::vector<TOfFont> fonts_;
    };

    int WidestOf(const QTreeWidgetItem& item, int level, int depth) const;

    QSplitter& splitter_;
    QTreeWidget& tree_;
    int restored_ = 0;
    bool userMoved_ = false;
    mutable std::optional<int> namesWidth_; // as last measured; none: measure again
    mutable TNameAdvances advances_;
};
