/*
 * Asks for one group address and a name for it, in a fixed-height form with an address field, a
 * name field and OK/Cancel. The address field starts with the proposal text. OK, Enter in the name
 * field or the address field's action each parse the text at the level given. On success the three
 * address parts and the name are written through the caller's pointers and the dialog ends with 1;
 * on failure it stays open and writes nothing. Cancel, Escape and closing end with 2 and leave the
 * targets untouched.
 */
#include "dialogs/project/DlgLinkToGrpAddr.h"

#include "texts/Spredit.h"
#include "dialogs/project/GrpAddrEdit.h"
#include "dialogs/project/GrpAddrValue.h"
#include "platform/CaptionWidth.h"
#include "platform/Cp1252.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace {

// Design width of the form: the 277-pixel bevel plus 8 pixels on each side.
constexpr int FormWidth = 293;

} // namespace

// BtnOkClick writes through main, middle, sub and name without checks, so all four must point at
// live targets while the dialog runs.
TDlgLinkToGrpAddr::TDlgLinkToGrpAddr(QWidget* owner, int level, std::int16_t* main, std::int16_t* middle,
                                     std::int16_t* sub, std::string* name, const std::string& proposal)
    : QDialog(owner), level_(level), main_(main), middle_(middle), sub_(sub), name_(name), proposal_(proposal)
{
    LOG_FKT_START("TDlgLinkToGrpAddr::TDlgLinkToGrpAddr");
    setObjectName("DlgLinkToGrpAddr");
    // A fixed-size dialog with title, system menu and close button only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(8, 8, 277, 113);
    LabelInfoText = new QLabel(this);
    LabelInfoText->setGeometry(16, 14, 261, 34);
    LabelGrpAddr = new QLabel(this);
    LabelGrpAddr->setGeometry(16, 58, 56, 17);
    EditGrpAddr = new TGrpAddrEdit(true, this);
    EditGrpAddr->setGeometry(80, 55, 197, 23);
    LabelGrpAddrName = new QLabel(this);
    LabelGrpAddrName->setGeometry(16, 89, 56, 17);
    EditGrpAddrName = new QLineEdit(this);
    EditGrpAddrName->setGeometry(80, 86, 197, 23);
    BtnOk = new QPushButton(this);
    BtnOk->setGeometry(122, 132, 79, 25);
    BtnCancel = new QPushButton(this);
    BtnCancel->setGeometry(206, 132, 79, 25);
    // Enter belongs to the fields: no button takes it as the default one.
    for (QPushButton* button : {BtnOk, BtnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(EditGrpAddr, EditGrpAddrName);
    setTabOrder(EditGrpAddrName, BtnOk);
    setTabOrder(BtnOk, BtnCancel);

    LadeDlgTexte();
    // As wide as the caption needs: the bevel and the fields grow, the buttons stay at the right.
    const int width = std::max(FormWidth, platform::CaptionWidth(*this));
    const int dx = width - FormWidth;
    setFixedSize(width, 165);
    for (QWidget* widget : std::initializer_list<QWidget*>{bevel, EditGrpAddr, EditGrpAddrName})
        widget->resize(widget->width() + dx, widget->height());
    for (QPushButton* button : {BtnOk, BtnCancel})
        button->move(button->x() + dx, button->y());
    EditGrpAddr->setText(platform::ToQString(proposal_));
    // The address field's own action confirms just like OK.
    EditGrpAddr->OnAction = [this] { BtnOkClick(); };
    connect(EditGrpAddrName, &QLineEdit::returnPressed, this, [this] { BtnOkClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
    // Typing starts in the address field, which holds the proposal.
    EditGrpAddr->setFocus();
}

int TDlgLinkToGrpAddr::ShowModal()
{
    return platform::Ui().ShowModal(*this);
}

void TDlgLinkToGrpAddr::LadeDlgTexte()
{
    setWindowTitle(platform::ToQString(Spredit::Text9053));
    LabelInfoText->setText(platform::ToQString(Spredit::Text9054));
    LabelGrpAddr->setText(platform::ToQString(Spredit::Text9055));
    LabelGrpAddrName->setText(platform::ToQString(Spredit::Text9276));
    BtnOk->setText(platform::ToQString(Spredit::Text9011));
    BtnCancel->setText(platform::ToQString(Spredit::Text9008));
}

void TDlgLinkToGrpAddr::BtnOkClick()
{
    LOG_FKT_START("TDlgLinkToGrpAddr::BtnOkClick");
    // Address 0 stands for none in the records: it is never linked.
    TGrpAddrParts parts;
    // An address that does not parse at level_ returns here, leaving the dialog open and all four
    // targets unchanged.
    if (!StringToGrpAddr(platform::FromQString(EditGrpAddr->text()), level_, true, parts))
        return;
    *main_ = parts.Main;
    *middle_ = parts.Middle;
    *sub_ = parts.Sub;
    *name_ = platform::FromQString(EditGrpAddrName->text());
    // The targets are written only on this path, just before the dialog ends with 1.
    done(1);
}

void TDlgLinkToGrpAddr::BtnCancelClick()
{
    done(2);
}

void TDlgLinkToGrpAddr::reject()
{
    // Escape and closing give 2, the same result as Cancel.
    done(2);
}
