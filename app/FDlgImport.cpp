/*
 * Builds the import dialog at fixed pixel positions: two bold radio choices inside a bevel, each
 * above a top-aligned wrapping label, plus a hidden help button beside Ok (1) and Cancel (2).
 * LadeTexte fills every caption and extends the first explanation with the number of links that an
 * import without group addresses removes. SetLinksToGo stores that number and reruns LadeTexte, so
 * the label follows it.
 */
#include "app/FDlgImport.h"

#include "texts/Spredit.h"
#include "platform/Cp1252.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// The bold font is copied from the button's own font, so only the weight changes.
QRadioButton* BoldRadioButton(QWidget* owner)
{
    auto* button = new QRadioButton(owner);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

QLabel* WrappedLabel(QWidget* owner)
{
    auto* label = new QLabel(owner);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TFDlgImport::TFDlgImport(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FDlgImport"));
    setFixedSize(452, 258);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 436, 201);
    RBWithoutGroupAddress = BoldRadioButton(this);
    RBWithoutGroupAddress->setGeometry(20, 18, 412, 20);
    LabelOhneGa = WrappedLabel(this);
    LabelOhneGa->setGeometry(38, 42, 394, 52);
    RBWithGroupAddress = BoldRadioButton(this);
    RBWithGroupAddress->setGeometry(20, 108, 412, 20);
    LabelMitGa = WrappedLabel(this);
    LabelMitGa->setGeometry(38, 132, 394, 68);
    ButtonHelp = new QPushButton(this);
    ButtonHelp->setGeometry(8, 221, 75, 25);
    ButtonHelp->setVisible(false);
    // The help button is hidden and disabled, so the default Ok button and Cancel are the only
    // working buttons.
    ButtonHelp->setEnabled(false);
    ButtonOk = new QPushButton(this);
    ButtonOk->setGeometry(282, 221, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(this);
    ButtonCancel->setGeometry(369, 221, 75, 25);
    ButtonCancel->setAutoDefault(false);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    // The choice without group addresses is preselected, so WithGroupAddresses is false unless the
    // user switches.
    RBWithoutGroupAddress->setChecked(true);
    LadeTexte();
    ButtonOk->setFocus();
    // The dialog is centred on the primary screen's available area; with no primary screen it
    // keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFDlgImport::LadeTexte()
{
    setWindowTitle(platform::ToQString(Spredit::Text9317));
    RBWithoutGroupAddress->setText(platform::ToQString(Spredit::Text9314));
    std::string without = Spredit::Text9316;
    // A count of 0 leaves Text9316 as it is, and 1 appends the singular sentence. A count of 3,
    // for example, appends a space, "3" and the plural sentence.
    if (LinksToGo == 1)
        without += " 1 Verkn\xFCpfung des Ger\xE4ts mit einer Gruppenadresse wird entfernt.";
    else if (LinksToGo > 1)
        without +=
            " " + std::to_string(LinksToGo) + " Verkn\xFCpfungen des Ger\xE4ts mit Gruppenadressen werden entfernt.";
    LabelOhneGa->setText(platform::ToQString(without));
    RBWithGroupAddress->setText(platform::ToQString(Spredit::Text9313));
    LabelMitGa->setText(platform::ToQString(Spredit::Text9315));
    ButtonHelp->setText(platform::ToQString(Spredit::Text9012));
    ButtonOk->setText(platform::ToQString(Spredit::Text9011));
    ButtonCancel->setText(platform::ToQString(Spredit::Text9008));
}

void TFDlgImport::SetLinksToGo(std::size_t count)
{
    LinksToGo = count;
    // The label text is rebuilt at once, so a count set after construction replaces the one built
    // with the default of 0.
    LadeTexte();
}

bool TFDlgImport::WithGroupAddresses() const
{
    return RBWithGroupAddress->isChecked();
}
