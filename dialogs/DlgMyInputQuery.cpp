/*
 * Builds and runs a query dialog for one line of text, with a fixed size worked out from its
 * contents. The constructor places the label, field and buttons and connects them. EditTextChange
 * keeps Ok's enabled state in step with the text when empty answers are refused. btnOkClick stores
 * the text and closes with 1, reject closes with 2, and showEvent centres a dialog that has no
 * owner over a visible main window.
 */
#include "dialogs/DlgMyInputQuery.h"

#include "texts/Spredit.h"
#include "platform/CaptionWidth.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>

bool IsBlankAnswer(const std::string& text)
{
    // An empty string counts as blank, since all_of is true on no characters. " \t" is blank and "
    // a" is not. The unsigned cast keeps bytes above 127 counting as text instead of as negative
    // values below ' '.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

TDlgMyInputQuery::TDlgMyInputQuery(QWidget* owner, const std::string& caption, const std::string& prompt,
                                   std::string* answer, bool allowEmpty)
    : QDialog(owner), answer_(answer), allowEmpty_(allowEmpty)
{
    setObjectName("DlgMyInputQuery");
    setWindowTitle(platform::ToQString(caption));

    LabelText = new QLabel(platform::ToQString(prompt), this);
    LabelText->move(8, 16);
    LabelText->adjustSize();
    EditText = new QLineEdit(this);
    btnOk = new QPushButton(platform::ToQString(Spredit::Text9011), this);
    btnCancel = new QPushButton(platform::ToQString(Spredit::Text9008), this);
    // A prompt or caption wider than the form widens it, a larger font makes it higher, so
    // that nothing is cut off.
    const int width = std::max({273, LabelText->width() + 16, platform::CaptionWidth(*this)});
    // The field goes under the label's bottom edge plus 6, but never above 40.
    const int editTop = std::max(40, LabelText->y() + LabelText->height() + 6);
    const int editHeight = std::max(21, EditText->sizeHint().height());
    // Both buttons get one size: the larger of their size hints, with at least 75 by 25.
    const QSize button(std::max({75, btnOk->sizeHint().width(), btnCancel->sizeHint().width()}),
                       std::max(25, btnOk->sizeHint().height()));
    const int buttonTop = editTop + editHeight + 19;
    setFixedSize(width, buttonTop + button.height() + 9);
    EditText->setGeometry(8, editTop, width - 16, editHeight);
    // Ok ends 5 pixels left of the middle and Cancel starts at the middle, so the pair sits almost
    // centred with a 5-pixel gap.
    btnOk->setGeometry(width / 2 - button.width() - 5, buttonTop, button.width(), button.height());
    btnOk->setDefault(true);
    // The field starts empty, so Ok starts disabled unless empty answers are allowed.
    // EditTextChange enables it once text is typed.
    btnOk->setEnabled(allowEmpty_);
    btnCancel->setGeometry(width / 2, buttonTop, button.width(), button.height());
    // Without auto-default, Enter goes to the default Ok button and not to Cancel.
    btnCancel->setAutoDefault(false);
    setTabOrder(EditText, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(EditText, &QLineEdit::textChanged, this, [this] { EditTextChange(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    EditText->setFocus();
}

int TDlgMyInputQuery::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

void TDlgMyInputQuery::EditTextChange()
{
    // When empty answers are allowed, Ok is never disabled here.
    if (!allowEmpty_)
        btnOk->setEnabled(!IsBlankAnswer(platform::FromQString(EditText->text())));
}

void TDlgMyInputQuery::btnOkClick()
{
    // With a null answer pointer the text is dropped, but the result is still 1.
    if (answer_)
        *answer_ = platform::FromQString(EditText->text());
    done(1);
}

void TDlgMyInputQuery::reject()
{
    done(2);
}

void TDlgMyInputQuery::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget() != nullptr)
        return;
    // The first visible QMainWindow among the top-level widgets is used. With none, the dialog
    // stays where it was placed.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<const QMainWindow*>(window) != nullptr && window->isVisible()) {
            move(window->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
            return;
        }
}
