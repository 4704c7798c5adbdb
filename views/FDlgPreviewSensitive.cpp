/*
 * Shows pictures with clickable buttons inside ClientArea and passes every mouse event on them to
 * the Target window. Each picture's signals are connected to this window's slots, which send the
 * message with the picture's id and value, or the button's id and identifier. Closing only posts
 * WM_USER_PREVIEWCLOSED and is refused until SetCloseAllowed(true). While stay-on-top is on,
 * TimerStayOnTop raises the window. On its first show the window waits out of sight until
 * SetWindowBounds places it.
 */
#include "views/FDlgPreviewSensitive.h"

#include "texts/Spredit.h"
#include "texts/Sprsysfunc.h"
#include "platform/Cp1252.h"
#include "platform/UiService.h"
#include "views/PreviewIds.h"
#include "views/PreviewMessages.h"
#include "views/PreviewPrintSize.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

// Milliseconds between raises while stay-on-top is on, so about ten raises a second.
constexpr int StayOnTopInterval = 100;

} // namespace

TFDlgPreviewSensitive::TFDlgPreviewSensitive(QWidget* owner, platform::HWND target)
    : StatusBar(nullptr), PopupMenuPreview(nullptr), Owner(owner), Target(target), ClientArea(new QWidget)
{
    setObjectName("FDlgPreviewSensitive");
    // An accepted close only hides the window; deleting it stays with the code that made it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The tool-window look: a small caption with no icon, a system menu and minimise.
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // A fully transparent 16×16 pixmap takes the place of the default icon, so the caption shows
    // none.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));
    // The caption font is 85% of the usual size (10 pt becomes 8.5 pt); ClientArea gets the
    // application font back so the pictures' texts keep their normal size.
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    setFont(caption);
    setWindowTitle(platform::ToQString(Sprsysfunc::Text11073)); // "Vorschau"
    setWidget(ClientArea);
    ClientArea->setBackgroundRole(QPalette::Button); // clBtnFace
    ClientArea->setAutoFillBackground(true);
    ClientArea->setFont(QApplication::font());

    // The status bar stays hidden; SetWindowBounds places it below the pictures only while it is
    // visible.
    StatusBar = new QStatusBar(ClientArea);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->hide();

    PopupMenuPreview = new QMenu(this);
    PopupMenuPreview->setObjectName("PopupMenuPreview");
    // The owner's first action with this object name is added to the menu, which uses the action
    // but does not take it over.
    if (owner) {
        const QList<QAction*> actions = owner->actions();
        const auto found = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->objectName() == QLatin1String("APreviewAlwaysOnTop");
        });
        if (found != actions.end())
            PopupMenuPreview->addAction(*found); // the item AlwayOnTop
    }

    TimerStayOnTop.setInterval(StayOnTopInterval);
    connect(&TimerStayOnTop, &QTimer::timeout, this, &TFDlgPreviewSensitive::TimerStayOnTopTimer);
}

TFDlgPreviewSensitive::~TFDlgPreviewSensitive()
{
    TimerStayOnTop.stop();
    ClearImages();
}

// The search order is the owner itself, then a main window's central widget, then the first MDI
// area found among the owner's descendants. The result is null when there is none.
QWidget* TFDlgPreviewSensitive::MdiParentOf(QWidget* owner) const
{
    if (!owner)
        return nullptr;
    if (auto* area = qobject_cast<QMdiArea*>(owner))
        return area;
    if (auto* main = qobject_cast<QMainWindow*>(owner))
        if (auto* area = qobject_cast<QMdiArea*>(main->centralWidget()))
            return area;
    return owner->findChild<QMdiArea*>();
}

void TFDlgPreviewSensitive::MakeMdiChild()
{
    if (auto* area = qobject_cast<QMdiArea*>(MdiParentOf(Owner))) {
        // Adding the window again to the area that already holds it is skipped.
        if (mdiArea() != area)
            area->addSubWindow(this);
    } else {
        // With no MDI area the window becomes a tool window over Owner.
        setParent(Owner, Qt::Tool);
    }
    show();
}

int TFDlgPreviewSensitive::NextImageId() const
{
    std::vector<int> ids;
    // The ids of all current pictures go to NextImageIdOf, which picks the free one.
    for (const TPreviewImage* image : ImageList)
        ids.push_back(image->GetId());
    return NextImageIdOf(std::move(ids));
}

int TFDlgPreviewSensitive::GetImageIdOfButton(int buttonId)
{
    return ::GetImageIdOfButton(buttonId);
}

int TFDlgPreviewSensitive::AddImage(const TImageData& imageData)
{
    const int id = NextImageId();
    if (id < 0)
        return -1; // every id is taken: the picture is refused
    auto* image = new TPreviewImage(ClientArea);
    // The picture is moved first. It is also sized when Right and Bottom are both non-negative,
    // and then they are coordinates: Left 10 and Right 110 give a width of 100.
    image->move(imageData.Rect.Left, imageData.Rect.Top);
    if (imageData.Rect.Bottom >= 0 && imageData.Rect.Right >= 0)
        image->SetBounds(imageData.Rect.Left, imageData.Rect.Top, imageData.Rect.Right - imageData.Rect.Left,
                         imageData.Rect.Bottom - imageData.Rect.Top);
    image->SetMultiSelect(imageData.MultiSelect);
    image->SetShowHint(imageData.ShowHint);
    image->SetHint(imageData.Hint);
    image->SetId(id);
    image->SetImage(imageData.Bitmap, true, true);
    image->SetImage(imageData.PictureName, true, true);
    // The picture's signals reach the slots below, which turn them into messages to Target.
    connect(image, &TPreviewImage::ImageClick, this, &TFDlgPreviewSensitive::ImageClick);
    connect(image, &TPreviewImage::ImageDblClick, this, &TFDlgPreviewSensitive::ImageDblClick);
    connect(image, &TPreviewImage::ImageMouseDown, this, &TFDlgPreviewSensitive::ImageMouseDown);
    connect(image, &TPreviewImage::ImageMouseUp, this, &TFDlgPreviewSensitive::ImageMouseUp);
    connect(image, &TPreviewImage::ButtonClick, this, &TFDlgPreviewSensitive::ButtonClick);
    connect(image, &TPreviewImage::ButtonDblClick, this, &TFDlgPreviewSensitive::ButtonDblClick);
    connect(image, &TPreviewImage::ButtonMouseDown, this, &TFDlgPreviewSensitive::ButtonMouseDown);
    connect(image, &TPreviewImage::ButtonMouseUp, this, &TFDlgPreviewSensitive::ButtonMouseUp);
    image->show();
    // ImageList holds plain pointers to children of ClientArea; ClearImages deletes them.
    ImageList.push_back(image);
    return id;
}

int TFDlgPreviewSensitive::AddButton(int imageId, const TButtonData& buttonData)
{
    TPreviewImage* image = FindImage(imageId);
    return image ? image->AddButtonToList(buttonData) : -1;
}

TPreviewImage* TFDlgPreviewSensitive::FindImage(int imageId) const
{
    // Ids of zero or less never match; the search goes through the list one picture at a time.
    if (imageId <= 0)
        return nullptr;
    const auto found = std::find_if(ImageList.begin(), ImageList.end(),
                                    [imageId](const TPreviewImage* image) { return image->GetId() == imageId; });
    return found == ImageList.end() ? nullptr : *found;
}

bool TFDlgPreviewSensitive::DeleteButton(int buttonId)
{
    if (buttonId <= 0)
        return false;
    // The button's id gives the id of its picture, and that picture removes the button; false when
    // either is unknown.
    TPreviewImage* image = FindImage(GetImageIdOfButton(buttonId));
    return image && image->DeleteButton(buttonId);
}

TCanvas* TFDlgPreviewSensitive::GetButtonCanvas(int buttonId) const
{
    if (buttonId <= 0)
        return nullptr;
    const TPreviewImage* image = FindImage(GetImageIdOfButton(buttonId));
    return image ? image->GetButtonCanvas(buttonId) : nullptr;
}

void TFDlgPreviewSensitive::SetButtonHint(int buttonId, const std::string& text)
{
    if (buttonId <= 0)
        return;
    if (TPreviewImage* image = FindImage(GetImageIdOfButton(buttonId)))
        image->SetButtonHint(buttonId, text);
}

void TFDlgPreviewSensitive::RefreshButton(int buttonId)
{
    if (buttonId < 1)
        return;
    if (TPreviewImage* image = FindImage(GetImageIdOfButton(buttonId)))
        image->RefreshButton(buttonId);
}

void TFDlgPreviewSensitive::SelectButton(int buttonId, bool select)
{
    if (buttonId < 1)
        return;
    TPreviewImage* image = FindImage(GetImageIdOfButton(buttonId));
    if (!image)
        return;
    // Selecting a button deselects the buttons of every other picture, so only one picture holds a
    // selection; deselecting leaves the others alone.
    if (select)
        for (TPreviewImage* other : ImageList)
            if (other != image)
                other->DeselectAllButton();
    image->SetButtonSelected(buttonId, select);
}

void TFDlgPreviewSensitive::RefreshImage(int imageId)
{
    // -1 refreshes every picture; 0 and other negative ids do nothing.
    if (imageId == -1) {
        for (TPreviewImage* image : ImageList)
            image->RefreshImage(true);
    } else if (imageId > 0) {
        if (TPreviewImage* image = FindImage(imageId))
            image->RefreshImage(true);
    }
}

void TFDlgPreviewSensitive::SetImageBitmap(int imageId, const QImage* bitmap, bool autoSize, bool redraw)
{
    if (imageId < 1)
        return;
    if (TPreviewImage* image = FindImage(imageId))
        image->SetImage(bitmap, autoSize, redraw);
}

int TFDlgPreviewSensitive::ClientWidth() const
{
    return ClientArea->width();
}

int TFDlgPreviewSensitive::ClientHeight() const
{
    return ClientArea->height();
}

void TFDlgPreviewSensitive::SetWindowBounds(bool centre, TRect rect)
{
    // Here Right and Bottom are the width and height, not coordinates as in AddImage.
    int width = rect.Right;
    int height = rect.Bottom;
    bool sized = true;
    // With both negative, the size is the extent of the pictures: a picture at x 20 with width 100
    // gives a width of 120.
    if (rect.Right < 0 && rect.Bottom < 0) {
        width = 0;
        height = 0;
        for (const TPreviewImage* image : ImageList) {
            height = std::max(height, image->y() + image->height());
            width = std::max(width, image->x() + image->width());
        }
        // With no pictures or an empty extent, a box says so and the size stays as it was, but the
        // window is still moved below.
        if (width <= 0 || height <= 0) {
            platform::MessageBox("Error: Incorrect Windowsize!", Spredit::Text9099, platform::MB_OK); // "Fehler"
            sized = false;
        } else if (StatusBar->isVisibleTo(ClientArea)) {
            // The status bar runs across the full width under the pictures, and its height is
            // added to the client height.
            StatusBar->setGeometry(0, height, width, StatusBar->sizeHint().height());
            height += StatusBar->height();
        }
    }
    if (sized) {
        // A fixed client size, then adjustSize fits the subwindow's frame around it.
        ClientArea->setFixedSize(width, height);
        adjustSize();
    }
    if (centre) {
        // The centre is taken in the parent's own rectangle (the MDI area's coordinates) or on the
        // primary screen. With a desk width of 800 and a window width of 300, x is 250.
        const QWidget* area = parentWidget();
        const QRect desk =
            area ? area->rect()
                 : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect());
        move(desk.x() + (desk.width() - this->width()) / 2, desk.y() + (desk.height() - this->height()) / 2);
    } else {
        move(rect.Left, rect.Top);
    }
    // Once set, showEvent no longer moves the window out of sight.
    Placed = true;
}

void TFDlgPreviewSensitive::ClearImages()
{
    // The list is emptied before any picture is deleted, so nothing that reads ImageList meanwhile
    // sees a deleted picture.
    std::vector<TPreviewImage*> images;
    images.swap(ImageList);
    for (TPreviewImage* image : images)
        delete image;
}

void TFDlgPreviewSensitive::SetStayOnTop(bool stay)
{
    if (stay)
        TimerStayOnTop.start();
    else
        TimerStayOnTop.stop();
}

void TFDlgPreviewSensitive::Print(QPrinter& printer)
{
    QPainter painter;
    // When the printer cannot be opened, nothing is printed.
    if (!painter.begin(&printer))
        return;
    // The client area is rendered to a pixmap, which PreviewPrintSize scales from screen pixels to
    // the printer's resolution and page. It is drawn at the top left of the page, and the painter
    // ends the job when it goes out of scope.
    const QPixmap picture = ClientArea->grab();
    const QRect page = painter.viewport();
    painter.drawPixmap(QRect(page.topLeft(), PreviewPrintSize(picture.size(), printer.resolution(), page.size())),
                       picture);
}

void TFDlgPreviewSensitive::SendImageMessage(platform::UINT message, QObject* sender)
{
    // The cast drops senders that are not pictures. WPARAM carries the picture's id and LPARAM its
    // value.
    const auto* image = qobject_cast<TPreviewImage*>(sender);
    if (!image)
        return;
    platform::SendMessage(Target, message, static_cast<platform::WPARAM>(image->GetId()),
                          static_cast<platform::LPARAM>(image->GetValue()));
}

void TFDlgPreviewSensitive::SendButtonMessage(platform::UINT message, QObject* sender)
{
    // WPARAM carries the button's id and LPARAM its identifier.
    const auto* button = qobject_cast<TImageButton*>(sender);
    if (!button)
        return;
    platform::SendMessage(Target, message, static_cast<platform::WPARAM>(button->GetId()),
                          static_cast<platform::LPARAM>(button->GetIdentifier()));
}

void TFDlgPreviewSensitive::ImageClick(QObject* sender)
{
    SendImageMessage(WM_USER_PREVIEWIMAGECLICK, sender);
}

void TFDlgPreviewSensitive::ImageDblClick(QObject* sender)
{
    SendImageMessage(WM_USER_PREVIEWIMAGEDBLCLICK, sender);
}

void TFDlgPreviewSensitive::ImageMouseDown(QObject* sender, Qt::MouseButtons buttons)
{
    // A right button press opens the popup menu at the cursor instead of sending the message;
    // without a menu the press goes to Target like any other.
    if (buttons.testFlag(Qt::RightButton) && PopupMenu) {
        PopupMenu->popup(QCursor::pos());
        return;
    }
    SendImageMessage(WM_USER_PREVIEWIMAGEMOUSEDOWN, sender);
}

void TFDlgPreviewSensitive::ImageMouseUp(QObject* sender)
{
    SendImageMessage(WM_USER_PREVIEWIMAGEMOUSEUP, sender);
}

void TFDlgPreviewSensitive::ButtonClick(QObject* sender)
{
    SendButtonMessage(WM_USER_PREVIEWBUTTONCLICK, sender);
}

void TFDlgPreviewSensitive::ButtonDblClick(QObject* sender)
{
    SendButtonMessage(WM_USER_PREVIEWBUTTONDBLCLICK, sender);
}

void TFDlgPreviewSensitive::ButtonMouseDown(QObject* sender)
{
    SendButtonMessage(WM_USER_PREVIEWBUTTONMOUSEDOWN, sender);
}

void TFDlgPreviewSensitive::ButtonMouseUp(QObject* sender)
{
    SendButtonMessage(WM_USER_PREVIEWBUTTONMOUSEUP, sender);
}

void TFDlgPreviewSensitive::TimerStayOnTopTimer()
{
    raise();
}

void TFDlgPreviewSensitive::closeEvent(QCloseEvent* event)
{
    // The message is posted, not sent, so Target handles it after this close event returns; with
    // NoPreviewTarget nothing is posted.
    if (Target != NoPreviewTarget)
        platform::PostMessage(Target, WM_USER_PREVIEWCLOSED, 0, 0);
    // An ignored close keeps the window open and visible.
    if (CloseAllowed)
        event->accept();
    else
        event->ignore();
}

void TFDlgPreviewSensitive::showEvent(QShowEvent* event)
{
    // The base class handles the show first. Only the first show of a window not yet placed moves
    // it off screen, by its own size plus 10 pixels.
    QMdiSubWindow::showEvent(event);
    if (ShownOnce || Placed)
        return;
    ShownOnce = true;
    move(-width() - 10, -height() - 10); // out of sight until placed
}
