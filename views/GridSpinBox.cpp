/*
 * Lets any number-like text stand in the box and read as a number, whether in or out of range.
 * validate refuses only text that cannot become a number, so a value beyond the limits stays
 * Intermediate and editable. valueFromText keeps the current value for text it cannot read.
 * focusOutEvent calls OnLeave before the base class handles the leave.
 */
#include "views/GridSpinBox.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

TGridSpinBox::TGridSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

bool TGridSpinBox::TextToNumber(const QString& text, double& number) const
{
    QString plain = text.trimmed();
    // In a comma locale "1.5" becomes "1,5" before parsing, so both spellings give 1.5.
    plain.replace(QLatin1Char('.'), locale().decimalPoint());
    bool ok = false;
    number = locale().toDouble(plain, &ok);
    return ok;
}

QValidator::State TGridSpinBox::validate(QString& text, int&) const
{
    static const QRegularExpression numberLike(QStringLiteral("^\\s*[+-]?\\d*([.,]\\d*)?\\s*$"));
    if (!numberLike.match(text).hasMatch())
        return QValidator::Invalid;
    double number = 0;
    if (!TextToNumber(text, number) || number < minimum() || number > maximum())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

double TGridSpinBox::valueFromText(const QString& text) const
{
    double number = 0;
    return TextToNumber(text, number) ? number : value();
}

bool TGridSpinBox::AllSelected() const
{
    const QLineEdit* line = lineEdit();
    return !line->text().isEmpty() && line->selectedText() == line->text();
}

void TGridSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (OnLeave)
        OnLeave();
    QDoubleSpinBox::focusOutEvent(event);
}
