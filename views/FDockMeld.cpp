/*
 * A dock window that can be closed, moved and floated, docks only at the bottom and has the info
 * background colour. Its owner learns through two callbacks when a close was accepted and when it
 * starts or stops floating.
 */
#include "views/FDockMeld.h"

#include "platform/Color.h"
#include "texts/Spredit.h"
#include "platform/Cp1252.h"
#include "platform/SystemColors.h"

#include <QCloseEvent>

TFDockMeld::TFDockMeld(QWidget* owner) : QDockWidget(owner)
{
    setObjectName(QStringLiteral("FDockMeld"));
    setWindowTitle(platform::ToQString(Spredit::Text9223));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::BottomDockWidgetArea);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::ToQColor(clInfoBk, colours));
    setPalette(colours);
    connect(this, &QDockWidget::topLevelChanged, this, &TFDockMeld::FormEndDock);
}

void TFDockMeld::closeEvent(QCloseEvent* event)
{
    // The base handler runs first, so OnClose fires only when the close was actually accepted.
    QDockWidget::closeEvent(event);
    if (event->isAccepted() && OnClose)
        OnClose();
}

void TFDockMeld::FormEndDock(bool floating)
{
    if (OnEndDock)
        OnEndDock(floating);
}
