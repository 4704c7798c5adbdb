#pragma once

#include "outside/tablebox/DrawGridSE.h"
#include "outside/tablebox/GridEvent.h"
#include "platform/WindowMessages.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QFontMetrics;
class QPainter;
class TGridCellEditor;

// The Qt view of the parameter grid. It owns the grid model that the data objects fill, draws
// its rows (captions, values, group titles, fixed and read-only cells in their colours), opens
// the Qt widget of the model's in-place editor over the active cell and turns mouse and editor
// input into the model's input operations, which raise the cell events with (column, row).
// The view is a window: WM_VSCROLL with SB_LINEUP or SB_LINEDOWN scrolls it by one row.
class TDrawGridSEView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum TAlign { alNone, alClient };
    // sender, shift state, mouse position (in the view), handled.
    using TMouseWheelEvent = TGridEvent<QObject*, Qt::KeyboardModifiers, QPoint, bool&>;

    explicit TDrawGridSEView(QWidget* parent = nullptr);
    ~TDrawGridSEView() override;
    TDrawGridSEView(const TDrawGridSEView&) = delete;
    TDrawGridSEView& operator=(const TDrawGridSEView&) = delete;

    TDrawGridSE& Grid() { return grid_; }
    const TDrawGridSE& Grid() const { return grid_; }
    platform::HWND Handle() const { return registration_.Handle(); }

    // alClient: the view fills its parent and follows its size.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // Geometry, in pixels of the item area; rows and columns as the model counts them.
    // With automatic width the columns fit their texts and the last one takes the room left;
    // otherwise each is DefaultColWidth wide.
    int ColWidth(int column) const;
    // With automatic width, the columns at least these widths (a header's captions above them).
    void SetMinColWidths(std::vector<int> widths);
    int RowHeight() const;
    int TopRow() const;
    void SetTopRow(int row);
    // The rows that fit the view completely.
    int VisibleRowCount() const;
    // The cell's rectangle without its grid lines; empty when the cell is scrolled out of view.
    QRect CellRect(int column, int row) const;
    // The cell under the point; false beside the cells.
    bool MouseToCell(const QPoint& at, int& column, int& row) const;

    // The model's editor operations, followed by the view: SetActiveCell also scrolls the row
    // into view and gives the editor the focus when the view has it, for the reason given (Tab
    // and Shift+Tab select an edit field's text, as a dialog's fields do).
    void SetActiveCell(int column, int row, Qt::FocusReason reason = Qt::OtherFocusReason);
    void DeleteZellenKomponente();
    // Takes the open editor's value for a write in the background (TDrawGridSE::TakeValue): the
    // editor stays open with what was typed, its caret, its selection and the focus.
    void TakeValue();
    // Builds the rows again (rebuild) under the open editor: it stays open on the row of its
    // tag as the person has it, with the focus when it had it; a value it showed that the rows
    // no longer hold (refused, changed) is shown selected. False when no editor was open, or the
    // row is gone or changed: the editor is closed then without taking its value.
    bool RebuildUnderEditor(const std::function<void()>& rebuild);
    // Called as a road in the background (the backup timer's) starts (true) and ends (false):
    // while one runs, a box it shows takes the focus without closing the open editor, which gets
    // the focus back when the box closes. Such roads may nest (TBackgroundRoad).
    void BackgroundRoad(bool running);
    void ResizeAktivFeld();
    void Invalidate();

    // The widget of the open in-place editor, none while no editor is open.
    QWidget* EditorWidget() const;
    // True when the open editor shows its value selected, as Tab leaves it.
    bool EditorValueSelected() const;

    // Why the read-only values of rows cannot be changed, by row tag: said to a person who
    // tries (a click shows it, a key that would change the value gives it in a box).
    void SetRefusals(std::map<int, std::string> byTag) { refusals_ = std::move(byTag); }
    // The reason of the row; empty for a row that has none.
    std::string RefusalOf(int row) const;

    TMouseWheelEvent OnMouseWheelDown;
    TMouseWheelEvent OnMouseWheelUp;

signals:
    // The column widths were measured again (contents, size or fonts changed).
    void ColumnsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab typed into the grid move between its rows.
    bool event(QEvent* event) override;

private:
    platform::LRESULT Message(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);
    // A key by which a person sets about changing the active value (Enter, F2, a character; an
    // arrow on a choice or a number).
    static bool ChangingKey(const QKeyEvent& key, const TCell* value);
    // Whether the key types a character (no Ctrl, Alt or Meta with it).
    static bool TypesCharacter(const QKeyEvent& key);
    // Says in a box why the row's value cannot be changed; the cell stays the active one.
    void SayRefusal(const std::string& refusal, int column, int row);
    // The model changed: widths, scroll ranges, editor and picture follow.
    void ModelChanged();
    void UpdateLayout();
    // The width of the text in the view's font, measured once per text and font.
    int TextWidth(const QFontMetrics& metrics, const std::string& text);
    void SyncEditor();
    void PlaceEditor();
    void ScrollToActiveRow();
    // Hands input typed into the open editor to the grid; false when the editor refused it
    // (its message is shown, the old value is back).
    bool TakeInput();
    // Enter and Tab: the editor's value is taken and the editor closes; a refused value keeps it
    // open. Escape: the editor closes with its old value.
    bool CloseEditor();
    void CancelEditor();
    // Tab and Shift+Tab: the next or the previous row after the row (-1: none yet) whose value
    // can be edited becomes the active cell; false when there is none.
    bool StepRow(int column, int row, bool forward);
    bool EditorKey(const QKeyEvent& key);
    // A short message at the active cell and in the status bar of the window around the view.
    void ShowMessage(const QString& message);
    // The message shown is taken back once the person moved on (a value taken, the editor left).
    void ClearMessage();
    void FocusChanged(QWidget* old, QWidget* now);
    bool IsInside(const QWidget* widget) const;
    bool IsTitleRow(int row) const;
    int LineWidth() const;
    int ColLeft(int column) const;
    int TotalWidth() const;
    void DrawTitleRow(QPainter& painter, int row, const QRect& rowRect) const;
    void DrawCell(QPainter& painter, int column, int row, const QRect& rect) const;

    TDrawGridSE grid_;
    std::vector<int> autoWidths_;
    std::vector<int> minWidths_;
    std::unordered_map<std::string, int> textWidths_; // emptied when the font changes
    std::map<int, std::string> refusals_;             // by row tag
    std::unique_ptr<TGridCellEditor> editor_;
    TAlign align_ = alNone;
    int wheelDelta_ = 0;
    bool messageShown_ = false;                  // a message of the view is in the status bar
    bool closing_ = false;                       // the editor is being closed: focus moving meanwhile closes nothing
    int backgroundRoads_ = 0;                    // roads in the background that run
    platform::TWindowRegistration registration_; // last: unregistered before the rest goes
};

// A road in the background (the backup timer's) over the grid views, for as long as it lives:
// their open editors stay open while a box of the road has the focus.
class TBackgroundRoad {
public:
    explicit TBackgroundRoad(const std::vector<TDrawGridSEView*>& grids);
    ~TBackgroundRoad();
    TBackgroundRoad(const TBackgroundRoad&) = delete;
    TBackgroundRoad& operator=(const TBackgroundRoad&) = delete;

private:
    std::vector<QPointer<TDrawGridSEView>> grids_; // a grid closed meanwhile is left out
};
