/*
 * Shows a picture with buttons laid over it, both with clViewFuchsia drawn transparent. Each
 * button gets an id that combines the widget's Id and a running number. Press, release and double
 * click are sent to the topmost button with bfMouse under the pointer or, failing one, to the
 * picture. Pressed remembers the press target across calls so that the release can emit the
 * matching signals. Tool tips come from the topmost button with bfHint, otherwise from the
 * widget's own Hint.
 */
#include "outside/viewkit/PreviewImage.h"

#include "platform/Cp1252.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int FrameWidth = 2;

} // namespace

TPreviewImage::TPreviewImage(QWidget* owner) : QWidget(owner)
{
    setMouseTracking(true);
}

TPreviewImage::~TPreviewImage() = default;

void TPreviewImage::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    // Once bounds are set, SetImage's autoSize no longer resizes the widget.
    FixedSize = true;
}

void TPreviewImage::SetImage(const QImage* bitmap, bool autoSize, bool redraw)
{
    // A null bitmap empties both the stored and the shown picture; Shown is the copy that is
    // painted.
    Bitmap = bitmap ? *bitmap : QImage();
    Shown = Bitmap.isNull() ? QImage() : WithTransparentKey(Bitmap, clViewFuchsia);
    if (autoSize && !FixedSize && !Bitmap.isNull())
        resize(Bitmap.size());
    if (redraw)
        update();
}

void TPreviewImage::SetImage(const std::string& name, bool /*autoSize*/, bool redraw)
{
    // This overload only names the widget; it loads no picture and ignores autoSize.
    setObjectName(QString::fromStdString(name));
    if (redraw)
        update();
}

int TPreviewImage::AddButtonToList(const TButtonData& buttonData)
{
    // The number has to fit in the low 16 bits. Example: Id 3 and number 5 give 3 << 16 | 5 =
    // 196613.
    if (Id < 1 || NextButtonNumber > 0xFFFF)
        return -1;
    const int id = Id << 16 | NextButtonNumber++;
    ButtonList.push_back(std::make_unique<TImageButton>(id, buttonData, this));
    // The area is widened by FrameWidth so that a selection frame is repainted as well.
    update(ButtonList.back()->GetRect().adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    return id;
}

bool TPreviewImage::DeleteButton(int buttonId)
{
    const auto found = std::find_if(ButtonList.begin(), ButtonList.end(),
                                    [buttonId](const auto& button) { return button->GetId() == buttonId; });
    if (found == ButtonList.end())
        return false;
    // A later release must not emit signals for the erased button.
    if (Pressed == found->get())
        Pressed = nullptr;
    // The area is requested before erase, while the button still exists.
    update((*found)->GetRect().adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
    ButtonList.erase(found);
    return true;
}

TImageButton* TPreviewImage::FindButton(int buttonId) const
{
    for (const auto& button : ButtonList)
        if (button->GetId() == buttonId)
            return button.get();
    return nullptr;
}

TCanvas* TPreviewImage::GetButtonCanvas(int buttonId) const
{
    TImageButton* button = FindButton(buttonId);
    return button ? button->GetCanvas() : nullptr;
}

void TPreviewImage::SetButtonHint(int buttonId, const std::string& hint)
{
    if (TImageButton* button = FindButton(buttonId))
        button->SetHint(hint);
}

void TPreviewImage::RefreshButton(int buttonId)
{
    if (const TImageButton* button = FindButton(buttonId))
        update(button->GetRect().adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth));
}

void TPreviewImage::RefreshImage(bool now)
{
    ++Refreshes;
    // Before its first paint since it was shown, the paint that is due shows the picture; a paint
    // now would paint the whole new window once more.
    if (now && isVisible() && PaintedSinceShown)
        repaint();
    else
        update();
}

void TPreviewImage::DeselectAllButton()
{
    for (const auto& button : ButtonList)
        button->SetSelected(false);
    update();
}

void TPreviewImage::SetButtonSelected(int buttonId, bool select)
{
    TImageButton* button = FindButton(buttonId);
    if (!button)
        return;
    // Without MultiSelect, selecting one button clears all the others first.
    if (select && !MultiSelect)
        for (const auto& other : ButtonList)
            other->SetSelected(false);
    button->SetSelected(select);
    update();
}

std::vector<const TImageButton*> TPreviewImage::Buttons() const
{
    std::vector<const TImageButton*> buttons;
    for (const auto& button : ButtonList)
        buttons.push_back(button.get());
    return buttons;
}

TImageButton* TPreviewImage::ButtonAt(const QPoint& point) const
{
    // Searching from the end finds the button painted last, which lies on top.
    for (auto it = ButtonList.rbegin(); it != ButtonList.rend(); ++it)
        if ((*it)->Flag(TButtonData::bfMouse) && (*it)->GetRect().contains(point))
            return it->get();
    return nullptr;
}

bool TPreviewImage::event(QEvent* event)
{
    // After a hide, RefreshImage waits for the next paint instead of repainting at once.
    if (event->type() == QEvent::Hide)
        PaintedSinceShown = false;
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // A button's hint wins even when ShowHints is off; an empty text hides the tip. The event
    // counts as handled either way.
    std::string text = ShowHints ? Hint : std::string();
    for (auto it = ButtonList.rbegin(); it != ButtonList.rend(); ++it)
        if ((*it)->Flag(TButtonData::bfHint) && (*it)->GetRect().contains(help->pos())) {
            text = (*it)->GetHint();
            break;
        }
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), platform::ToQString(text), this);
    return true;
}

void TPreviewImage::paintEvent(QPaintEvent* /*event*/)
{
    PaintedSinceShown = true;
    QPainter painter(this);
    if (!Shown.isNull())
        painter.drawImage(0, 0, Shown);
    for (const auto& button : ButtonList) {
        const QRect area = button->GetRect();
        // A selected button with bfFrame gets its frame even when it is not visible.
        if (button->Flag(TButtonData::bfVisible))
            painter.drawImage(area.topLeft(), WithTransparentKey(button->GetCanvas()->Image(), clViewFuchsia));
        if (button->IsSelected() && button->Flag(TButtonData::bfFrame)) {
            QPen pen(palette().color(QPalette::Highlight), FrameWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(area.adjusted(1, 1, -1, -1));
        }
    }
}

void TPreviewImage::mousePressEvent(QMouseEvent* event)
{
    Pressed = ButtonAt(event->position().toPoint());
    // A press on a button never counts as a press on the picture.
    PressedOnImage = Pressed == nullptr;
    if (Pressed)
        emit ButtonMouseDown(Pressed);
    else
        emit ImageMouseDown(this, event->buttons());
}

void TPreviewImage::mouseReleaseEvent(QMouseEvent* event)
{
    TImageButton* hit = ButtonAt(event->position().toPoint());
    TImageButton* pressed = Pressed;
    const bool onImage = PressedOnImage;
    // The press state is cleared before any signal, so a handler starts from a clean state.
    Pressed = nullptr;
    PressedOnImage = false;
    if (pressed) {
        emit ButtonMouseUp(pressed);
        // The handlers may have deleted the button: it is looked up again.
        if (hit == pressed && std::any_of(ButtonList.begin(), ButtonList.end(), [pressed](const auto& button) {
                return button.get() == pressed;
            })) {
            // A toggle button flips its selection before ButtonClick, so handlers see the new
            // state.
            if (pressed->Flag(TButtonData::bfToggle))
                SetButtonSelected(pressed->GetId(), !pressed->IsSelected());
            emit ButtonClick(pressed);
        }
    } else if (onImage) {
        emit ImageMouseUp(this);
        // The picture counts as clicked only when the release is inside the widget and not over a
        // button.
        if (!hit && rect().contains(event->position().toPoint()))
            emit ImageClick(this);
    }
}

void TPreviewImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (TImageButton* button = ButtonAt(event->position().toPoint())) {
        // The release that follows a double click then emits up and click signals, just as it does
        // after a press.
        Pressed = button;
        emit ButtonDblClick(button);
    } else {
        PressedOnImage = true;
        emit ImageDblClick(this);
    }
}

void TPreviewImage::mouseMoveEvent(QMouseEvent* event)
{
    const TImageButton* over = ButtonAt(event->position().toPoint());
    // A button shows a hand cursor only with bfHandCursor; elsewhere the default cursor is back.
    if (over && over->Flag(TButtonData::bfHandCursor))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
