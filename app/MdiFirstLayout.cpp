/*
 * Keeps two MDI subwindows in a computed layout. The constructor installs an event filter on the
 * viewport, so each resize runs AreaResized, which re-tracks both windows when the layout no
 * longer fits and then calls Fit to place them. For each tracked window the last geometry set is
 * kept in a placed rect. A geometry that differs from it at the next Fit means the window was
 * moved, and tracking ends. The setters clear that rect so a newly set window is not taken as
 * moved, and QPointer makes a destroyed subwindow read as null.
 */
#include "app/MdiFirstLayout.h"

#include "app/WindowLayout.h"
#include "app/WindowTiler.h"

#include <QEvent>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

bool Shown(const QMdiSubWindow* window)
{
    return window != nullptr && window->isVisible() && !window->isMinimized();
}

} // namespace

TMdiFirstLayout::TMdiFirstLayout(QMdiArea& area) : QObject(&area), area_(area), viewport_(area.viewport())
{
    area_.viewport()->installEventFilter(this);
}

void TMdiFirstLayout::SetConfigWindow(QMdiSubWindow* window, bool tracked)
{
    config_ = window;
    configTracked_ = tracked;
    configPlaced_ = QRect();
}

void TMdiFirstLayout::SetPreview(QMdiSubWindow* window, bool tracked)
{
    preview_ = window;
    previewTracked_ = tracked;
    previewPlaced_ = QRect();
}

void TMdiFirstLayout::Fit()
{
    // An empty viewport places nothing and leaves the tracking state as it is.
    const QRect area = area_.viewport()->rect();
    if (area.isEmpty())
        return;
    // A window the user placed since is his.
    if (preview_ && previewTracked_ && previewPlaced_.isValid() && preview_->geometry() != previewPlaced_)
        previewTracked_ = false;
    if (config_ && configTracked_ && configPlaced_.isValid() && config_->geometry() != configPlaced_)
        configTracked_ = false;
    if (preview_ && previewTracked_) {
        // The preview goes first because the configuration window's place is computed from the
        // preview geometry set here.
        previewPlaced_ = PreviewPlace(area, preview_->size());
        preview_->setGeometry(previewPlaced_);
    }
    // A maximised or minimised configuration window is left where it is but stays tracked.
    if (config_ && configTracked_ && !config_->isMaximized() && !config_->isMinimized()) {
        // AreaBeside gives the largest strip of the area clear of the preview; a hidden or
        // minimised preview leaves the whole area.
        configPlaced_ = Shown(preview_) ? AreaBeside(area, preview_->geometry()) : area;
        config_->setGeometry(configPlaced_);
    }
}

void TMdiFirstLayout::AreaResized()
{
    const QRect area = area_.viewport()->rect();
    QList<QRect> places;
    // Hidden, minimised and maximised windows are not checked; with none left, LayoutFits gets an
    // empty list and reports a fit.
    for (const QMdiSubWindow* window : {config_.data(), preview_.data()}) {
        if (Shown(window) && !window->isMaximized())
            places.append(window->geometry());
    }
    const bool untracked = (config_ && !configTracked_) || (preview_ && !previewTracked_);
    // Only a layout with an untracked window is checked; a fully tracked one is simply placed
    // again by Fit.
    if (untracked && !area.isEmpty() && !LayoutFits(places, area)) {
        configTracked_ = config_ != nullptr;
        previewTracked_ = preview_ != nullptr;
        // Cleared so the next Fit does not take the current geometry for a user's move and drop
        // tracking again.
        configPlaced_ = QRect();
        previewPlaced_ = QRect();
    }
    Fit();
}

bool TMdiFirstLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport_ && event->type() == QEvent::Resize)
        AreaResized();
    // The event is not consumed, so the viewport still handles its own resize.
    return QObject::eventFilter(watched, event);
}
