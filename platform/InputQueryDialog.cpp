/*
 * Builds the input dialog: the caption as its title, the prompt as a label, a line edit that
 * starts with the given value, and OK and Cancel buttons. The buttons close the dialog with IDOK
 * or IDCANCEL, so callers test the result as they would a message box's. The texts arrive and
 * leave as Windows-1252 and pass through Qt strings in between.
 */
#include "platform/InputQueryDialog.h"

#include "platform/Cp1252.h"
#include "platform/UiService.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace platform {

TInputQueryDialog::TInputQueryDialog(const std::string& caption, const std::string& prompt, const std::string& value,
                                     QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(ToQString(value), this))
{
    setWindowTitle(ToQString(caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ToQString(prompt), this));
    layout->addWidget(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(IDOK); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });
    // The whole start value is selected, so typing replaces it.
    edit_->selectAll();
    setMinimumWidth(300);
}

std::string TInputQueryDialog::Value() const
{
    // Characters typed that Windows-1252 lacks are converted by FromQString like any other text.
    return FromQString(edit_->text());
}

} // namespace platform
