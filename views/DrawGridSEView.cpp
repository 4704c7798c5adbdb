/*
 * Shows a grid model as rows of cells in a scroll area, with one editor widget placed over the
 * active cell. The vertical scroll bar counts rows and the horizontal one counts pixels, so all
 * geometry is worked out from the two bar values, the row pitch and the column widths that
 * UpdateLayout derives. Changes flow from the model through OnRepaint into ModelChanged, and from
 * the model's open editor through SyncEditor, which keeps editor_ matched to it. Leaving the
 * editor by key, click or focus loss goes through TakeInput, which either takes the value or shows
 * the editor's refusal as a tool tip and status tip. The closing_ flag and the background-road
 * count mark the times when focus moves are not the person leaving the grid.
 */
#include "views/DrawGridSEView.h"

#include "texts/Spredit.h"
#include "platform/Cp1252.h"
#include "platform/ScrollMessages.h"
#include "platform/SystemColors.h"
#include "platform/UiService.h"
#include "views/GridCellEditor.h"
#include "views/GridSpinBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int TextPadding = 4;
// Side of the open or closed box drawn at the left of a group title.
constexpr int GlyphSize = 9;
// Room of the button of a combo or spin editor beside its text.
constexpr int EditorButtonWidth = 22;
// Width of any column before its texts widen it, and of columns the layout has not reached yet.
constexpr int MinColWidth = 16;
// One wheel notch in Qt's angle units; smaller deltas from fine wheels add up in wheelDelta_ until
// they reach it.
constexpr int WheelStep = 120;
// How long a refusal stays as a tool tip.
constexpr int MessageMilliseconds = 6000;

// Both spin kinds get a button beside their text, and arrow keys step their value.
bool IsSpin(const TCell& cell)
{
    return cell.Kind == TCell::ckSpinEdit || cell.Kind == TCell::ckSpinEditComma;
}

} // namespace

// The registration routes platform messages to Message. The model's two callbacks let it ask for a
// new layout or for the pending input to be taken. The vertical single step is 1 because the bar's
// value is a row index.
TDrawGridSEView::TDrawGridSEView(QWidget* parent)
    : QAbstractScrollArea(parent),
      registration_([this](platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
          return Message(message, wParam, lParam);
      })
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
    grid_.OnRepaint = [this] { ModelChanged(); };
    grid_.OnTakeInput = [this] { TakeInput(); };
    connect(qApp, &QApplication::focusChanged, this, &TDrawGridSEView::FocusChanged);
    UpdateLayout();
}

// The callbacks are cleared first so that neither the model nor the spin box can call into a view
// that is half gone while the editor is destroyed.
TDrawGridSEView::~TDrawGridSEView()
{
    // The focus moves on while the widget parts go; that is no exit from a grid anymore.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    grid_.OnRepaint = nullptr;
    grid_.OnTakeInput = nullptr;
    if (auto* box = qobject_cast<TGridSpinBox*>(EditorWidget()))
        box->OnLeave = nullptr;
    editor_.reset();
}

// With alClient the view fills its parent and follows its resizes through eventFilter. The old
// filter is removed before the new one is installed, so calling this twice with alClient never
// installs the filter twice.
void TDrawGridSEView::SetAlign(TAlign align)
{
    QWidget* parent = parentWidget();
    if (align_ == alClient && parent)
        parent->removeEventFilter(this);
    align_ = align;
    if (align_ == alClient && parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

// Out-of-range columns are 0 wide. Without auto-sizing every column has the default width and the
// minimums in autoWidths_ are ignored.
int TDrawGridSEView::ColWidth(int column) const
{
    if (column < 0 || column >= grid_.GetColCount())
        return 0;
    if (!grid_.GetAutoSizeColumns())
        return std::max(0, grid_.DefaultColWidth);
    return column < static_cast<int>(autoWidths_.size()) ? autoWidths_[static_cast<std::size_t>(column)] : MinColWidth;
}

int TDrawGridSEView::RowHeight() const
{
    // Eight pixels of room around the font's line height.
    return fontMetrics().height() + 8;
}

// The bar's value is the index of the first row shown, not a pixel offset.
int TDrawGridSEView::TopRow() const
{
    return verticalScrollBar()->value();
}

void TDrawGridSEView::SetTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

int TDrawGridSEView::VisibleRowCount() const
{
    // At least 1, so ScrollToActiveRow still has a row to aim at in a viewport lower than one row.
    // For example, a 100 px viewport with 20 px rows and 1 px lines shows 4 rows.
    return std::max(1, viewport()->height() / (RowHeight() + LineWidth()));
}

int TDrawGridSEView::LineWidth() const
{
    return std::max(0, grid_.GridLineWidth);
}

int TDrawGridSEView::ColLeft(int column) const
{
    // Starts left of 0 by the horizontal scroll, so the result is in viewport coordinates.
    int left = -horizontalScrollBar()->value();
    for (int c = 0; c < column; ++c)
        left += ColWidth(c) + LineWidth();
    return left;
}

int TDrawGridSEView::TotalWidth() const
{
    int width = 0;
    // Counts one grid line after every column, the last one included.
    for (int c = 0; c < grid_.GetColCount(); ++c)
        width += ColWidth(c) + LineWidth();
    return width;
}

QRect TDrawGridSEView::CellRect(int column, int row) const
{
    // An empty rect means the cell is not on screen; PlaceEditor hides the editor then. A row that
    // starts inside the viewport gets its full height even if its bottom is cut off.
    if (column < 0 || column >= grid_.GetColCount() || row < TopRow() || row >= grid_.GetRowCount())
        return {};
    const int top = (row - TopRow()) * (RowHeight() + LineWidth());
    if (top >= viewport()->height())
        return {};
    return QRect(ColLeft(column), top, ColWidth(column), RowHeight());
}

bool TDrawGridSEView::MouseToCell(const QPoint& at, int& column, int& row) const
{
    // The line below a row and right of a column counts as part of that cell. For example, with a
    // pitch of 21 a click at y 45 hits TopRow()+2.
    const int pitch = RowHeight() + LineWidth();
    if (at.y() < 0 || at.x() < 0)
        return false;
    row = TopRow() + at.y() / pitch;
    // Below the last row, or right of the last column, no cell is hit and the result is false.
    if (row >= grid_.GetRowCount())
        return false;
    int left = -horizontalScrollBar()->value();
    for (column = 0; column < grid_.GetColCount(); ++column) {
        const int right = left + ColWidth(column) + LineWidth();
        if (at.x() >= left && at.x() < right)
            return true;
        left = right;
    }
    return false;
}

void TDrawGridSEView::SetActiveCell(int column, int row, Qt::FocusReason reason)
{
    // The model moves first, then the view scrolls, then the editor follows the model. Focus goes
    // to the editor only when it is already inside the grid, so a change from elsewhere never
    // pulls focus out of another window.
    grid_.SetActiveCell(column, row);
    ScrollToActiveRow();
    SyncEditor();
    const QWidget* focused = QApplication::focusWidget();
    if (editor_ && editor_->Widget() && focused && IsInside(focused))
        editor_->Widget()->setFocus(reason);
    viewport()->update();
}

void TDrawGridSEView::ScrollToActiveRow()
{
    int activeColumn = -1;
    int activeRow = -1;
    grid_.GetActiveCell(activeColumn, activeRow);
    if (activeRow < 0)
        return;
    // Scrolls as little as it can. For example, with top 10, 5 visible rows and active row 17, the
    // top becomes 13.
    if (activeRow < TopRow())
        SetTopRow(activeRow);
    else if (activeRow >= TopRow() + VisibleRowCount())
        SetTopRow(activeRow - VisibleRowCount() + 1);
}

void TDrawGridSEView::DeleteZellenKomponente()
{
    // The editor widget goes away here; closing_ keeps FocusChanged and TakeInput from treating
    // that as the person leaving the cell.
    const QScopedValueRollback closing(closing_, true);
    grid_.DeleteZellenKomponente();
    SyncEditor();
    viewport()->update();
}

void TDrawGridSEView::TakeValue()
{
    // Only an editor that still shows the model's open editor has a value to give.
    if (!editor_ || !editor_->Shows(grid_.GetEditor()))
        return;
    TGridCellEditor* const editor = editor_.get();
    // The callback commits only if editor_ is still the same editor when the model calls it; one
    // opened meanwhile is left alone.
    grid_.TakeValue([this, editor] {
        if (editor_.get() == editor)
            editor->CommitQuietly();
    });
}

// Keeps the open editor and its widget, focus and scroll position across a model rebuild, and
// reports whether it survived. Without an open editor it just rebuilds.
bool TDrawGridSEView::RebuildUnderEditor(const std::function<void()>& rebuild)
{
    if (!editor_ || !editor_->Shows(grid_.GetEditor())) {
        rebuild();
        return false;
    }
    QWidget* const widget = editor_->Widget();
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = widget && focused && (focused == widget || widget->isAncestorOf(focused));
    const bool pending = editor_->Pending();
    const int top = TopRow();
    // The editor leaves editor_ so that a SyncEditor during the rebuild cannot find and destroy
    // it.
    std::unique_ptr<TGridCellEditor> kept = std::move(editor_);
    TDrawGridSE::TDetachedEditor detached = grid_.DetachEditor();
    {
        // The widget is out of the model meanwhile; nothing of the rebuild closes it.
        const QScopedValueRollback closing(closing_, true);
        rebuild();
    }
    // If the rebuild opened an editor of its own, or the model will not take the old one back, the
    // kept editor is dropped and the view syncs to whatever the model now has. The second argument
    // passes whether the editor held no pending input.
    if (grid_.GetEditor() || !grid_.ReattachEditor(std::move(detached), !pending)) {
        kept.reset();
        SyncEditor();
        viewport()->update();
        return false;
    }
    editor_ = std::move(kept);
    editor_->Follow();
    // The old top row comes back first; ScrollToActiveRow then moves it only as far as the active
    // row needs.
    SetTopRow(top);
    ScrollToActiveRow();
    PlaceEditor();
    // Focus goes back to the widget only when the widget or one of its children had it before.
    if (hadFocus && widget && QApplication::focusWidget() != widget
        && !widget->isAncestorOf(QApplication::focusWidget()))
        widget->setFocus(Qt::OtherFocusReason);
    viewport()->update();
    return true;
}

void TDrawGridSEView::BackgroundRoad(bool running)
{
    // A count, so roads can overlap; FocusChanged lets the editor stay open while it is above 0.
    backgroundRoads_ += running ? 1 : -1;
}

// Raises the count of each grid for as long as this object lives.
TBackgroundRoad::TBackgroundRoad(const std::vector<TDrawGridSEView*>& grids)
{
    for (TDrawGridSEView* grid : grids) {
        grid->BackgroundRoad(true);
        grids_.emplace_back(grid);
    }
}

TBackgroundRoad::~TBackgroundRoad()
{
    // A grid that was destroyed meanwhile is empty in its QPointer and is skipped.
    for (const QPointer<TDrawGridSEView>& grid : grids_)
        if (grid)
            grid->BackgroundRoad(false);
}

void TDrawGridSEView::ResizeAktivFeld()
{
    // The model's new size needs a new layout, and the editor has to follow the cell.
    grid_.ResizeAktivFeld();
    UpdateLayout();
    PlaceEditor();
}

void TDrawGridSEView::Invalidate()
{
    UpdateLayout();
    PlaceEditor();
    viewport()->update();
}

QWidget* TDrawGridSEView::EditorWidget() const
{
    return editor_ ? editor_->Widget() : nullptr;
}

bool TDrawGridSEView::EditorValueSelected() const
{
    return editor_ && editor_->ValueSelected();
}

platform::LRESULT TDrawGridSEView::Message(platform::UINT message, platform::WPARAM wParam, platform::LPARAM)
{
    // Only line-up and line-down vertical scrolling is handled; every message answers 0.
    if (message != platform::WM_VSCROLL)
        return 0;
    if (wParam == platform::SB_LINEDOWN)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (wParam == platform::SB_LINEUP)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    return 0;
}

void TDrawGridSEView::ModelChanged()
{
    // Called through the model's OnRepaint: widths and scroll ranges are worked out again before
    // the editor is matched and placed.
    UpdateLayout();
    SyncEditor();
    viewport()->update();
}

void TDrawGridSEView::SetMinColWidths(std::vector<int> widths)
{
    // Equal widths skip the relayout.
    if (widths == minWidths_)
        return;
    minWidths_ = std::move(widths);
    ModelChanged();
}

void TDrawGridSEView::UpdateLayout()
{
    // Each column starts at MinColWidth, raised to the minimum given for it.
    autoWidths_.assign(static_cast<std::size_t>(std::max(0, grid_.GetColCount())), MinColWidth);
    for (std::size_t column = 0; column < autoWidths_.size() && column < minWidths_.size(); ++column)
        autoWidths_[column] = std::max(autoWidths_[column], minWidths_[column]);
    if (grid_.GetAutoSizeColumns()) {
        const QFontMetrics metrics = fontMetrics();
        for (int row = 0; row < grid_.GetRowCount(); ++row) {
            if (IsTitleRow(row))
                continue; // a title spans the row and widens no column
            for (int column = 0; column < grid_.GetColCount(); ++column) {
                const TCell* cell = grid_.GetCell(column, row);
                if (!cell)
                    continue;
                // A cell is as wide as its text. An editable cell is as wide as its widest choice,
                // plus the button of a combo or spin editor. For example, 50 px of text in a combo
                // is 72, and with padding and 2 px more it is 82.
                int width = TextWidth(metrics, cell->Text);
                if (cell->IsEditable()) {
                    for (const TComboWert& choice : cell->Choices)
                        width = std::max(width, TextWidth(metrics, choice.Caption));
                    if (cell->Kind == TCell::ckComboBox || IsSpin(*cell))
                        width += EditorButtonWidth;
                }
                int& widest = autoWidths_[static_cast<std::size_t>(column)];
                widest = std::max(widest, width + 2 * TextPadding + 2);
            }
        }
        // The last column takes the room the others leave.
        if (!autoWidths_.empty()) {
            // For example, a 400 px viewport with 300 px of columns adds 100 to the last column.
            // No column shrinks when there is too little room.
            const int room = viewport()->width() - TotalWidth();
            if (room > 0)
                autoWidths_.back() += room;
        }
    }
    const int pitch = RowHeight() + LineWidth();
    const int fullRows = std::max(1, viewport()->height() / pitch);
    // The range stops where the last row sits at the bottom. For example, 30 rows and 10 full rows
    // allow tops from 0 to 20.
    verticalScrollBar()->setRange(0, std::max(0, grid_.GetRowCount() - fullRows));
    verticalScrollBar()->setPageStep(fullRows);
    horizontalScrollBar()->setRange(0, std::max(0, TotalWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // A horizontal arrow click moves one row height.
    horizontalScrollBar()->setSingleStep(std::max(1, RowHeight()));
    emit ColumnsChanged();
}

int TDrawGridSEView::TextWidth(const QFontMetrics& metrics, const std::string& text)
{
    // Every change of the model lays out all rows again: the texts are measured only once.
    const auto [place, added] = textWidths_.try_emplace(text, 0);
    // The cache keeps every distinct text until changeEvent clears it on a font or style change.
    if (added)
        place->second = metrics.horizontalAdvance(platform::ToQString(text));
    return place->second;
}

void TDrawGridSEView::SyncEditor()
{
    const TObject* open = grid_.GetEditor();
    // An editor that no longer shows the model's open editor goes first; then one is opened for
    // the model's editor, if it has one.
    if (editor_ && !editor_->Shows(open))
        editor_.reset();
    if (!editor_ && open) {
        editor_ = TGridCellEditor::Open(grid_, viewport(), this, this);
        // A spin box takes its input when the person leaves it, not only on Return or on a focus
        // change.
        if (auto* box = qobject_cast<TGridSpinBox*>(EditorWidget()))
            box->OnLeave = [this] { TakeInput(); };
    }
    PlaceEditor();
}

void TDrawGridSEView::PlaceEditor()
{
    QWidget* widget = EditorWidget();
    if (!widget)
        return;
    int column = -1;
    int row = -1;
    grid_.GetActiveCell(column, row);
    const QRect rect = CellRect(column, row);
    // The active cell is scrolled out, or there is none: the editor hides but stays open.
    if (rect.isEmpty()) {
        widget->hide();
        return;
    }
    widget->setGeometry(rect);
    widget->show();
}

bool TDrawGridSEView::TakeInput()
{
    // True means the cell may be left: there is no editor, or its value was taken. False means the
    // editor refused the value and stays open with the message shown.
    if (!editor_)
        return true;
    const QString message = editor_->Commit();
    if (message.isEmpty()) {
        // A refusal stays while the editor closes after it (the old value comes back then).
        if (!closing_)
            ClearMessage();
        return true;
    }
    ShowMessage(message);
    return false;
}

bool TDrawGridSEView::CloseEditor()
{
    // A refused value keeps the editor open and the cell active.
    if (!TakeInput())
        return false;
    const QScopedValueRollback closing(closing_, true);
    grid_.LeaveCell();
    SyncEditor();
    viewport()->update();
    return true;
}

bool TDrawGridSEView::StepRow(int column, int row, bool forward)
{
    // Column 0 holds captions, so stepping always lands at least in column 1.
    const int valueColumn = std::max(1, grid_.GetFixedCols());
    if (column < valueColumn)
        column = valueColumn;
    const int step = forward ? 1 : -1;
    // With no active row a forward step starts at the first row and a backward step at the last.
    // Otherwise it starts next to the active row. Reaching either end returns false and changes
    // nothing.
    for (int next = row < 0 ? (forward ? 0 : grid_.GetRowCount() - 1) : row + step;
         next >= 0 && next < grid_.GetRowCount(); next += step) {
        const TCell* cell = grid_.GetCell(column, next);
        // A row that cannot be changed is walked all the same: only its change is refused.
        if (!IsTitleRow(next) && cell && (cell->IsEditable() || !RefusalOf(next).empty())) {
            SetActiveCell(column, next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool TDrawGridSEView::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Handled here, before QAbstractScrollArea moves the focus to the next widget. Ctrl and
        // Alt with Tab are left to it.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && grid_.GetRowCount() > 0) {
            int column = -1;
            int row = -1;
            grid_.GetActiveCell(column, row);
            StepRow(column, row, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            event->accept();
            return true; // the focus stays in the grid
        }
    }
    return QAbstractScrollArea::event(event);
}

void TDrawGridSEView::CancelEditor()
{
    // The refusal goes before the model brings back the old value.
    ClearMessage();
    const QScopedValueRollback closing(closing_, true);
    grid_.CancelEdit();
    SyncEditor();
    viewport()->update();
}

bool TDrawGridSEView::EditorKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseEditor();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl or Alt with Tab returns false and the key goes on as usual.
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        {
            // The row's value is taken; then the next or previous row is the one edited.
            int column = -1;
            int row = -1;
            grid_.GetActiveCell(column, row);
            // If the value is refused, the editor stays on the same row.
            if (CloseEditor())
                StepRow(column, row, key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
            return true;
        }
    case Qt::Key_Escape:
        CancelEditor();
        return true;
    default:
        return false;
    }
}

void TDrawGridSEView::ShowMessage(const QString& message)
{
    int column = -1;
    int row = -1;
    grid_.GetActiveCell(column, row);
    const QRect cell = CellRect(column, row);
    // Just below the active cell, or at the top left of the viewport when the cell is out of view.
    const QPoint at = viewport()->mapToGlobal(cell.isEmpty() ? QPoint(0, 0) : cell.bottomLeft());
    QToolTip::showText(at, message, viewport(), {}, MessageMilliseconds);
    // The status bar of the main window shows it too; the event travels up to it.
    QStatusTipEvent tip(message);
    QApplication::sendEvent(this, &tip);
    messageShown_ = true;
}

void TDrawGridSEView::ClearMessage()
{
    // Only this view's own message is cleared, so a status tip set by others stays.
    if (!messageShown_)
        return;
    messageShown_ = false;
    QToolTip::hideText();
    QStatusTipEvent tip{QString()};
    QApplication::sendEvent(this, &tip);
}

bool TDrawGridSEView::IsInside(const QWidget* widget) const
{
    // Across windows too: a combo box's list is a window of its own below the combo box.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void TDrawGridSEView::FocusChanged(QWidget* old, QWidget* now)
{
    // Nothing happens while a close is under way, when focus did not come from inside the grid, or
    // when it stays inside it.
    if (closing_ || !old || !IsInside(old) || IsInside(now))
        return;
    // A box of the editor's own change handler, or of a road in the background, took the focus:
    // the editor stays as the person has it; the focus comes back to it when the box closes.
    if (grid_.IsRaising() || backgroundRoads_ > 0)
        return;
    // Focus went elsewhere (the tree, the list, another window or dialog): the editor's value
    // is taken and, but for a box, the editor closes.
    const QScopedValueRollback closing(closing_, true);
    TakeInput();
    // A box (a road refused and taken back, the model rebuilt under the grid) leaves the cell
    // active: the person goes on there once it is read.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // Held weakly, since the widget that had focus may be gone by the time the box closes.
        const QPointer<QWidget> back(old);
        connect(
            box, &QObject::destroyed, this,
            [this, back] {
                // Not over a window that came after the box (a dialog the person goes on in).
                const QWidget* active = QApplication::activeWindow();
                if (QApplication::activeModalWidget() || (active && active != window()))
                    return;
                window()->activateWindow();
                if (back)
                    back->setFocus(Qt::OtherFocusReason);
                else
                    setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
        return;
    }
    // The model is told that the grid is left before the cell is left; the editor then closes with
    // it.
    grid_.ExitGrid();
    grid_.LeaveCell();
    SyncEditor();
    viewport()->update();
}

bool TDrawGridSEView::IsTitleRow(int row) const
{
    // A row is a title when its first cell is a group title.
    const TCell* first = grid_.GetCell(0, row);
    return first && first->Kind == TCell::ckGroupTitle;
}

void TDrawGridSEView::paintEvent(QPaintEvent*)
{
    // An editor opened or closed on the model directly is taken up once control is back.
    const TObject* open = grid_.GetEditor();
    // Opening or closing widgets is deferred until after painting, not done during it.
    if (editor_ ? !editor_->Shows(open) : open != nullptr)
        QMetaObject::invokeMethod(this, &TDrawGridSEView::SyncEditor, Qt::QueuedConnection);

    QPainter painter(viewport());
    const QPalette& colors = palette();
    painter.fillRect(viewport()->rect(), platform::ToQColor(static_cast<std::int32_t>(grid_.Color), colors));
    const int lineWidth = LineWidth();
    const QColor lineColor = colors.color(QPalette::Mid);
    const int pitch = RowHeight() + lineWidth;
    const int width = TotalWidth();
    // Rows are drawn from the top row down until the viewport's bottom or the last row.
    for (int row = TopRow(), top = 0; row < grid_.GetRowCount() && top < viewport()->height(); ++row, top += pitch) {
        const int left = ColLeft(0);
        if (IsTitleRow(row)) {
            // A title row is one band across all columns, without column lines.
            DrawTitleRow(painter, row, QRect(left, top, width - lineWidth, RowHeight()));
        } else {
            for (int column = 0; column < grid_.GetColCount(); ++column) {
                const QRect cell = CellRect(column, row);
                DrawCell(painter, column, row, cell);
                if (lineWidth > 0)
                    painter.fillRect(QRect(cell.right() + 1, top, lineWidth, RowHeight()), lineColor);
            }
        }
        if (lineWidth > 0)
            painter.fillRect(QRect(left, top + RowHeight(), width, lineWidth), lineColor);
    }
}

void TDrawGridSEView::DrawTitleRow(QPainter& painter, int row, const QRect& rowRect) const
{
    const TCell* title = grid_.GetCell(0, row);
    const QPalette& colors = palette();
    painter.fillRect(rowRect, platform::ToQColor(static_cast<std::int32_t>(grid_.FixedColor), colors));
    QRect text = rowRect.adjusted(TextPadding, 0, -TextPadding, 0);
    painter.setPen(colors.color(QPalette::ButtonText));
    // An open group shows a minus in its box, a closed one a plus.
    if (title->GroupTitleState == TCell::gtsOpen || title->GroupTitleState == TCell::gtsClosed) {
        const QRect box(text.left(), rowRect.center().y() - GlyphSize / 2, GlyphSize, GlyphSize);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        const int middle = box.top() + GlyphSize / 2;
        painter.drawLine(box.left() + 2, middle, box.right() - 2, middle);
        if (title->GroupTitleState == TCell::gtsClosed) {
            const int centre = box.left() + GlyphSize / 2;
            painter.drawLine(centre, box.top() + 2, centre, box.bottom() - 2);
        }
        text.setLeft(box.right() + 1 + TextPadding);
    }
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const TCell* rest = grid_.GetCell(1, row);
    // Text in column 1 of a title row is drawn in that column, and the title is cut off before it.
    if (rest && !rest->Text.empty()) {
        text.setRight(ColLeft(1) - TextPadding);
        painter.drawText(CellRect(1, row).adjusted(TextPadding, 0, -TextPadding, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         platform::ToQString(rest->Text));
    }
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(bold).elidedText(platform::ToQString(title->Text), Qt::ElideRight, text.width()));
    painter.setFont(font());
}

void TDrawGridSEView::DrawCell(QPainter& painter, int column, int row, const QRect& rect) const
{
    if (rect.isEmpty())
        return;
    const QPalette& colors = palette();
    const TCell* cell = grid_.GetCell(column, row);
    int activeColumn = -1;
    int activeRow = -1;
    grid_.GetActiveCell(activeColumn, activeRow);
    // Fixed rows and columns get the fixed colour, unless the caption is marked.
    const bool fixed = row < grid_.GetFixedRows() || column < grid_.GetFixedCols();
    // The caption of the active row is marked, so that one sees which parameter is edited.
    const bool marked = !fixed && row == activeRow && column == 0 && activeColumn > 0;
    QColor background;
    // Order of colours: marked caption, fixed cell, editable cell, read-only cell.
    if (marked)
        background = colors.color(QPalette::Highlight);
    else if (fixed)
        background = platform::ToQColor(static_cast<std::int32_t>(grid_.FixedColor), colors);
    else if (cell && cell->IsEditable())
        background = platform::ToQColor(static_cast<std::int32_t>(grid_.CellColor), colors);
    else
        background = platform::ToQColor(static_cast<std::int32_t>(grid_.CellReadOnlyColor), colors);
    painter.fillRect(rect, background);
    if (!cell || cell->Text.empty())
        return;
    const QRect text = rect.adjusted(TextPadding, 0, -TextPadding, 0);
    painter.setPen(colors.color(marked ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(platform::ToQString(cell->Text), Qt::ElideRight, text.width()));
}

void TDrawGridSEView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The grid takes focus even when the click misses every cell.
    setFocus(Qt::MouseFocusReason);
    int column = -1;
    int row = -1;
    if (!MouseToCell(event->position().toPoint(), column, row))
        return;
    if (IsTitleRow(row)) {
        // Column 0 is made active before the group opens or closes, so the activation works on the
        // row as it was clicked.
        SetActiveCell(0, row);
        grid_.ClickGroupTitle(row);
        return;
    }
    // A caption stands for its value: a click on it activates the value cell of the row.
    const TCell* cell = grid_.GetCell(column, row);
    // A click in a fixed column, or on a read-only caption in column 0 of a grid with more
    // columns, goes to the row's value column.
    if (column < grid_.GetFixedCols() || (column == 0 && cell && !cell->IsEditable() && grid_.GetColCount() > 1))
        column = std::max(1, grid_.GetFixedCols());
    SetActiveCell(column, row);
    // A row that cannot be changed still gets activated; its reason shows as a tool tip.
    if (const std::string refusal = RefusalOf(row); !refusal.empty())
        ShowMessage(platform::ToQString(refusal));
}

std::string TDrawGridSEView::RefusalOf(int row) const
{
    // Refusals are kept by the Tag of the row's first cell; no refusal means an empty string.
    const TCell* cell = refusals_.empty() ? nullptr : grid_.GetCell(0, row);
    const auto found = cell ? refusals_.find(cell->Tag) : refusals_.end();
    return found != refusals_.end() ? found->second : std::string();
}

void TDrawGridSEView::SayRefusal(const std::string& refusal, int column, int row)
{
    // The box runs while this view may be destroyed; the QPointer tells whether it is still there
    // afterwards.
    const QPointer<TDrawGridSEView> self(this);
    platform::MessageBox(refusal, Spredit::Text9048, platform::MB_OK | platform::MB_ICONWARNING);
    // The person goes on where they were: the box's window took the active cell with it.
    if (self) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
        // A row that no longer exists after the box is not activated.
        if (row >= 0 && row < grid_.GetRowCount())
            SetActiveCell(column, row);
    }
}

void TDrawGridSEView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click sets about changing the value: on a row that cannot be changed it gets the
    // reason in a box.
    int column = -1;
    int row = -1;
    const bool onCell = MouseToCell(event->position().toPoint(), column, row);
    const std::string refusal = onCell ? RefusalOf(row) : std::string();
    if (refusal.empty()) {
        // The second of two quick clicks comes as the double click alone, with no press of its own:
        // it opens the row's editor as a click does. A group's title opens or closes once for both.
        if (onCell && IsTitleRow(row))
            QAbstractScrollArea::mouseDoubleClickEvent(event);
        else
            mousePressEvent(event);
        return;
    }
    // The person goes on in the row they double-clicked, in the column they were in.
    event->accept();
    int activeColumn = -1;
    int activeRow = -1;
    grid_.GetActiveCell(activeColumn, activeRow);
    SayRefusal(refusal, activeColumn, row);
}

void TDrawGridSEView::keyPressEvent(QKeyEvent* event)
{
    int column = -1;
    int row = -1;
    grid_.GetActiveCell(column, row);
    // A key that would change a value that cannot be changed gets the reason in a box; the
    // arrows walk the rows there, as they do where no editor is open.
    const bool walks =
        event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down);
    // The refusal is judged on the value cell: the active column, but at least the first one that
    // is not fixed.
    if (const std::string refusal = RefusalOf(row);
        !refusal.empty() && !walks && ChangingKey(*event, grid_.GetCell(std::max(column, grid_.GetFixedCols()), row))) {
        event->accept();
        SayRefusal(refusal, column, row);
        return;
    }
    // A character typed while the grid has the focus (after Return took the value) opens the
    // active row's editor and goes into it in place of the value, as after a click and Ctrl+A.
    if (TypesCharacter(*event) && row >= 0) {
        // Without an editor the row is activated again, which opens the editor the model gives it.
        if (!EditorWidget())
            SetActiveCell(column, row, Qt::TabFocusReason);
        if (QWidget* const editor = EditorWidget(); editor && editor->isVisible()) {
            editor->setFocus(Qt::TabFocusReason);
            // The key goes to whichever child of the editor took the focus, so the typed character
            // starts the new value.
            if (QWidget* const target = QApplication::focusWidget(); target && target != this && IsInside(target))
                QCoreApplication::sendEvent(target, event);
            event->accept();
            return;
        }
    }
    if (event->modifiers() == Qt::NoModifier && row >= 0
        && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int next = row + (event->key() == Qt::Key_Down ? 1 : -1);
        // At the first or last row the arrow is still taken, but the active row stays.
        if (next >= 0 && next < grid_.GetRowCount())
            SetActiveCell(column, next);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool TDrawGridSEView::ChangingKey(const QKeyEvent& key, const TCell* value)
{
    // On a choice or a number the arrows step the value, as its editor does.
    const bool steps = value && (value->Kind == TCell::ckComboBox || IsSpin(*value));
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        // Ctrl with these keys is not a change, nor are they one on a cell whose value does not
        // step.
        return steps && !(key.modifiers() & Qt::ControlModifier);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return TypesCharacter(key);
    }
}

bool TDrawGridSEView::TypesCharacter(const QKeyEvent& key)
{
    // Only printable text without Ctrl, Alt or Meta counts; Shift is allowed.
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !key.text().isEmpty()
           && key.text().at(0).isPrint();
}

void TDrawGridSEView::wheelEvent(QWheelEvent* event)
{
    wheelDelta_ += event->angleDelta().y();
    bool handled = true;
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    // Each full notch is one step, and any remainder waits for the next event. For example, three
    // events of 40 give one step on the third, and one of 240 gives two.
    while (std::abs(wheelDelta_) >= WheelStep) {
        bool stepHandled = false;
        if (wheelDelta_ > 0) {
            wheelDelta_ -= WheelStep;
            OnMouseWheelUp(this, event->modifiers(), at, stepHandled);
        } else {
            wheelDelta_ += WheelStep;
            OnMouseWheelDown(this, event->modifiers(), at, stepHandled);
        }
        // The event goes to the scroll area as soon as any step was not handled. An event with no
        // full notch counts as handled.
        handled = handled && stepHandled;
    }
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

void TDrawGridSEView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The size changes the row count that fits, the scroll ranges and the last column's extra
    // room, so the editor moves too.
    UpdateLayout();
    PlaceEditor();
}

void TDrawGridSEView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Widths measured in the old font would be wrong now.
        textWidths_.clear();
        Invalidate();
    }
}

// Nothing is moved by pixels: the painting and the editor's place come from the bars' values.
void TDrawGridSEView::scrollContentsBy(int, int)
{
    PlaceEditor();
    viewport()->update();
}

bool TDrawGridSEView::eventFilter(QObject* watched, QEvent* event)
{
    // Return, Tab and Escape in the editor act on the grid; EditorWidget() is non-null here, so
    // editor_ is set.
    if (event->type() == QEvent::KeyPress && watched && watched == EditorWidget()) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (EditorKey(key))
            return true;
        // A key the editor refuses is swallowed, and its reason is shown.
        if (const QString refused = editor_->KeyRefused(key); !refused.isEmpty()) {
            ShowMessage(refused);
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && watched && watched == EditorWidget()) {
        // The editor never changes its value on the wheel; the grid scrolls instead.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    // Keeps an alClient view filling its parent after every resize of the parent.
    if (event->type() == QEvent::Resize && align_ == alClient && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QAbstractScrollArea::eventFilter(watched, event);
}
