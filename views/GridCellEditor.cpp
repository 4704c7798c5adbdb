/*
 * Puts a Qt widget over the grid's current editor object (a combo box, a spin box, or a line edit
 * with or without an ellipsis button) and keeps the two in step. Open picks the widget by the
 * editor's type, builds the wrapper, and fills it through OpenCombo, OpenSpin or OpenEdit; those
 * connect the widget's signals to ChooseItem, SpinTo, EditText and ClickEllipsis. Each connection
 * first checks that the grid still has the same editor object. Commit and CommitQuietly push a
 * pending spin or combo value to the grid, and Follow pulls the grid's value back into the widget.
 * The destructor cuts the connections, sends the focus home, and hides and disposes of the widget.
 */
#include "views/GridCellEditor.h"

#include "outside/tablebox/DrawGridSE.h"
#include "outside/tablebox/DrawGridSEComboBox.h"
#include "outside/tablebox/DrawGridSEEdit.h"
#include "outside/tablebox/LkSpinEdit.h"
#include "platform/Cp1252.h"
#include "views/EllipsisEdit.h"
#include "views/GridComboBox.h"
#include "views/GridSpinBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

// Returns null when the grid has no editor or its editor is of none of the three handled types;
// wheelFilter is installed only when given.
std::unique_ptr<TGridCellEditor> TGridCellEditor::Open(TDrawGridSE& grid, QWidget* parent, QObject* wheelFilter,
                                                       QWidget* focusHome)
{
    TObject* editor = grid.GetEditor();
    if (!editor)
        return nullptr;
    QWidget* widget = nullptr;
    if (dynamic_cast<TDrawGridSEComboBox*>(editor))
        widget = new TGridComboBox(parent);
    else if (dynamic_cast<TLkSpinEdit*>(editor))
        widget = new TGridSpinBox(parent);
    else if (const auto* edit = dynamic_cast<TDrawGridSEEdit*>(editor))
        widget = edit->Ellipsis ? new TEllipsisEdit(parent) : new QLineEdit(parent);
    if (!widget)
        return nullptr;
    // The wrapper is built before filling, because the Open* helpers read editor_, which the
    // constructor takes from the grid's current editor.
    std::unique_ptr<TGridCellEditor> cellEditor(new TGridCellEditor(grid, widget, focusHome));
    if (qobject_cast<TGridComboBox*>(widget))
        cellEditor->OpenCombo(grid);
    else if (qobject_cast<TGridSpinBox*>(widget))
        cellEditor->OpenSpin(grid);
    else
        cellEditor->OpenEdit(grid);
    if (wheelFilter)
        widget->installEventFilter(wheelFilter);
    widget->setFocusPolicy(Qt::StrongFocus);
    return cellEditor;
}

TGridCellEditor::TGridCellEditor(TDrawGridSE& grid, QWidget* widget, QWidget* focusHome)
    : grid_(&grid),
      editorRef_(grid.GetEditorRef()),
      editor_(editorRef_.lock().get()),
      widget_(widget),
      focusHome_(focusHome)
{
}

// True only while the grid's editor object is still alive and is the given one; once the weak
// reference has expired, this is false for any argument, null included.
bool TGridCellEditor::Shows(const TObject* open) const
{
    const std::shared_ptr<const TObject> editor = editorRef_.lock();
    return editor && editor.get() == open;
}

TGridCellEditor::~TGridCellEditor()
{
    for (const QMetaObject::Connection& connection : connections_)
        QObject::disconnect(connection);
    if (!widget_)
        return;
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == widget_ || widget_->isAncestorOf(focused));
    // The focus goes home before the widget hides, so that it never passes through another
    // control on the way.
    if (hadFocus && focusHome_)
        focusHome_->setFocus(Qt::OtherFocusReason);
    widget_->hide();
    // deleteLater defers the deletion to the event loop, so a signal of this widget still being
    // delivered does not meet a destroyed object.
    widget_->deleteLater();
}

// Returns an empty string when the value is accepted or there is nothing to commit, and otherwise
// the message to show. Slack example: with 1 decimal, slack is 0.05, so for limits 0 to 100 a
// typed 100.04 passes and 100.1 is refused.
QString TGridCellEditor::Commit()
{
    if (auto* combo = qobject_cast<TGridComboBox*>(widget_.data())) {
        CommitChoice(*grid_, editorRef_.lock(), combo);
        return {};
    }
    auto* box = qobject_cast<TGridSpinBox*>(widget_.data());
    const std::shared_ptr<const TObject> editor = editorRef_.lock();
    const auto* spin = dynamic_cast<const TLkSpinEdit*>(editor.get());
    if (!box || !spin)
        return {};
    const QString text = box->cleanText();
    if (text == box->textFromValue(box->value()))
        return {}; // nothing typed since the value was taken
    double number = 0;
    const bool isNumber = box->TextToNumber(text, number);
    // The limits hold to the last shown decimal place.
    const double slack = 0.5 / std::pow(10.0, spin->Decimals);
    if (isNumber && number >= spin->MinValue - slack && number <= spin->MaxValue + slack) {
        // setValue emits valueChanged when the value differs, and the connection made in OpenSpin
        // passes it to the grid.
        box->setValue(number);
        return {};
    }
    {
        // Blocked so that restoring the grid's kept value does not go back to the grid as a new
        // change.
        const QSignalBlocker quiet(box);
        box->setValue(spin->Value);
    }
    // The kept value comes selected: what is typed next replaces it.
    box->selectAll();
    const QLocale& locale = box->locale();
    const QString range = QStringLiteral("%1 bis %2")
                              .arg(locale.toString(spin->MinValue, 'f', spin->Decimals),
                                   locale.toString(spin->MaxValue, 'f', spin->Decimals));
    // The range is formatted in the box's locale, which OpenSpin sets to German, with the editor's
    // decimals: for example "0,0 bis 100,0".
    return isNumber ? QStringLiteral("Der Wert %1 liegt nicht im Bereich %2.").arg(text.trimmed(), range)
                    : QStringLiteral("\u201E%1\u201C ist keine Zahl. Erlaubt: %2.").arg(text.trimmed(), range);
}

// Like Commit but silent: invalid or out-of-range text stays in the box untouched, and no message
// is made.
void TGridCellEditor::CommitQuietly()
{
    if (auto* combo = qobject_cast<TGridComboBox*>(widget_.data())) {
        CommitChoice(*grid_, editorRef_.lock(), combo);
        return;
    }
    auto* box = qobject_cast<TGridSpinBox*>(widget_.data());
    const std::shared_ptr<const TObject> editor = editorRef_.lock();
    const auto* spin = dynamic_cast<const TLkSpinEdit*>(editor.get());
    if (!box || !spin || !Pending())
        return;
    double number = 0;
    const double slack = 0.5 / std::pow(10.0, spin->Decimals);
    if (!box->TextToNumber(box->cleanText(), number) || number < spin->MinValue - slack
        || number > spin->MaxValue + slack)
        return;
    // To the grid alone: the box keeps the text as typed, its caret and its selection.
    grid_->SpinTo(number);
}

// True when the widget holds something the grid has not taken: a different combo index, or spin
// text other than the grid's value formatted. For a line edit it is true whenever it can be typed
// into.
bool TGridCellEditor::Pending() const
{
    const std::shared_ptr<const TObject> editor = editorRef_.lock();
    if (const auto* combo = qobject_cast<const TGridComboBox*>(widget_.data())) {
        const auto* model = dynamic_cast<const TDrawGridSEComboBox*>(editor.get());
        return model && combo->currentIndex() != model->ItemIndex;
    }
    if (const auto* box = qobject_cast<const TGridSpinBox*>(widget_.data())) {
        const auto* spin = dynamic_cast<const TLkSpinEdit*>(editor.get());
        return spin && box->cleanText() != box->textFromValue(spin->Value);
    }
    // A text is the person's until the cell is left, though it goes to the grid with each key;
    // nothing is typed into a cell whose value a dialog makes: it shows what the rows hold.
    const auto* line = qobject_cast<const QLineEdit*>(widget_.data());
    return line != nullptr && !line->isReadOnly();
}

// Copies the grid's current value into the widget only when they differ, with signals blocked so
// the copy does not echo back; spin and line text come back fully selected.
void TGridCellEditor::Follow()
{
    const std::shared_ptr<const TObject> editor = editorRef_.lock();
    if (auto* combo = qobject_cast<TGridComboBox*>(widget_.data())) {
        const auto* model = dynamic_cast<const TDrawGridSEComboBox*>(editor.get());
        if (model && combo->currentIndex() != model->ItemIndex) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(model->ItemIndex);
        }
        return;
    }
    if (auto* box = qobject_cast<TGridSpinBox*>(widget_.data())) {
        const auto* spin = dynamic_cast<const TLkSpinEdit*>(editor.get());
        if (!spin || box->cleanText() == box->textFromValue(spin->Value))
            return;
        {
            const QSignalBlocker quiet(box);
            box->setValue(spin->Value);
        }
        box->selectAll();
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(widget_.data());
    const auto* edit = dynamic_cast<const TDrawGridSEEdit*>(editor.get());
    const QString text = edit ? platform::ToQString(edit->Text) : QString();
    if (!line || !edit || line->text() == text)
        return;
    line->setText(text);
    line->selectAll();
}

// Only an ellipsis edit refuses keys, and only printable ones without Ctrl, Alt or Meta; every
// other case gives an empty string, meaning the key is allowed.
QString TGridCellEditor::KeyRefused(const QKeyEvent& key) const
{
    const auto* line = qobject_cast<const TEllipsisEdit*>(widget_.data());
    if (!line || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    const QString text = key.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return {};
    return QStringLiteral("In dieses Feld kann nichts eingegeben werden. Die Schaltfl\u00E4che \u201E\u2026\u201C "
                          "\u00F6ffnet den Dialog, in dem der Wert gew\u00E4hlt wird.");
}

// A spin box reports its own full selection; a line edit counts only when it is non-empty and
// wholly selected; a combo box is never selected.
bool TGridCellEditor::ValueSelected() const
{
    if (const auto* box = qobject_cast<const TGridSpinBox*>(widget_.data()))
        return box->AllSelected();
    const auto* line = qobject_cast<const QLineEdit*>(widget_.data());
    return line && !line->text().isEmpty() && line->selectedText() == line->text();
}

void TGridCellEditor::CommitChoice(TDrawGridSE& grid, const std::shared_ptr<const TObject>& editor,
                                   const QPointer<TGridComboBox>& box)
{
    // Static, with its own references: the change's handler may rebuild the grid and with it
    // drop this editor.
    const auto* combo = dynamic_cast<const TDrawGridSEComboBox*>(editor.get());
    // An index of -1 (no item) or the model's own index means no change, so ChooseItem is not
    // called.
    if (!combo || !box || box->currentIndex() < 0 || box->currentIndex() == combo->ItemIndex)
        return;
    grid.ChooseItem(box->currentIndex());
    // A refused choice shows the kept one again, so that leaving the cell asks no second time.
    if (box && grid.GetEditor() == editor.get()) {
        const QSignalBlocker quiet(box.data());
        box->setCurrentIndex(combo->ItemIndex);
    }
}

void TGridCellEditor::OpenCombo(TDrawGridSE& grid)
{
    auto* box = static_cast<TGridComboBox*>(widget_.data());
    const auto* combo = static_cast<const TDrawGridSEComboBox*>(editor_);
    for (const std::string& item : combo->Items)
        box->addItem(platform::ToQString(item));
    box->setCurrentIndex(combo->ItemIndex);
    // The list shows every item without scrolling, and at least one row when Items is empty.
    box->setMaxVisibleItems(std::max(1, static_cast<int>(combo->Items.size())));
    TDrawGridSE* model = &grid;
    const TObject* editor = editor_;
    // The box is the context, so the connection goes with the box; comparing with the captured
    // editor ignores activations after the grid has moved to another editor.
    connections_.push_back(QObject::connect(box, &QComboBox::activated, box, [model, editor](int index) {
        if (model->GetEditor() == editor)
            model->ChooseItem(index);
    }));
}

void TGridCellEditor::OpenSpin(TDrawGridSE& grid)
{
    auto* box = static_cast<TGridSpinBox*>(widget_.data());
    const auto* spin = static_cast<const TLkSpinEdit*>(editor_);
    // The German locale makes the comma the decimal separator for both display and parsing.
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));
    box->setGroupSeparatorShown(false);
    box->setKeyboardTracking(false); // a value counts once it is entered, not per key
    box->setDecimals(spin->Decimals);
    box->setSingleStep(spin->Increment);
    // One step beyond each limit, so that the grid sees the attempt and raises its overflow or
    // underflow event before it holds the value at the limit.
    box->setRange(spin->MinValue - spin->Increment, spin->MaxValue + spin->Increment);
    box->setValue(spin->Value);
    TDrawGridSE* model = &grid;
    const TObject* editor = editor_;
    // Guarded because SpinTo may run a handler that destroys this box.
    QPointer<QDoubleSpinBox> guarded(box);
    connections_.push_back(
        QObject::connect(box, &QDoubleSpinBox::valueChanged, box, [model, editor, guarded](double value) {
            if (model->GetEditor() != editor)
                return;
            model->SpinTo(value);
            // The grid may hold the value at a limit, or a handler may have closed the editor.
            if (model->GetEditor() != editor || !guarded)
                return;
            const QSignalBlocker quiet(guarded.data());
            // Shows whatever value the grid kept after SpinTo, for example the limit instead of
            // the step beyond it.
            guarded->setValue(static_cast<const TLkSpinEdit*>(editor)->Value);
        }));
}

void TGridCellEditor::OpenEdit(TDrawGridSE& grid)
{
    auto* line = static_cast<QLineEdit*>(widget_.data());
    const auto* edit = static_cast<const TDrawGridSEEdit*>(editor_);
    line->setText(platform::ToQString(edit->Text));
    // The value of a cell with a dialog is made in the dialog; nothing is typed there.
    line->setReadOnly(edit->Ellipsis);
    TDrawGridSE* model = &grid;
    const TObject* editor = editor_;
    // textEdited fires only for the person's edits, not for setText, so Follow's and OpenEdit's
    // own setText calls never reach the grid.
    connections_.push_back(QObject::connect(line, &QLineEdit::textEdited, line, [model, editor](const QString& text) {
        if (model->GetEditor() == editor)
            model->EditText(platform::FromQString(text));
    }));
    if (auto* ellipsis = qobject_cast<TEllipsisEdit*>(line)) {
        // Forwards the ellipsis button's click to the grid, under the same check that the grid
        // still has this editor.
        connections_.push_back(QObject::connect(ellipsis, &TEllipsisEdit::EllipsisClicked, ellipsis, [model, editor] {
            if (model->GetEditor() == editor)
                model->ClickEllipsis();
        }));
    }
}
