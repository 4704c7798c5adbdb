#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

// Keeps the configuration window and the preview of an MDI area in the first-start layout: the
// preview at the area's top right, the configuration window filling the area beside it. The
// layout follows the area when it changes size (the main window maximised or resized). A window
// the user moved or resized, or one placed from stored settings, keeps its place as long as the
// two still fit the area; once they no longer do, both take the first-start layout again.
class TMdiFirstLayout : public QObject {
public:
    explicit TMdiFirstLayout(QMdiArea& area);

    // The configuration window; tracked: it takes the first-start layout from now on.
    void SetConfigWindow(QMdiSubWindow* window, bool tracked);
    // The preview, which the configuration window keeps clear of; tracked: it takes the
    // first-start place too.
    void SetPreview(QMdiSubWindow* window, bool tracked);
    QMdiSubWindow* Preview() const { return preview_; }
    // Places the tracked windows; one that the user moved since it was placed is let go.
    void Fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The area changed size: a layout that no longer fits it is tiled as at the first start.
    void AreaResized();

    QMdiArea& area_;
    // Compared only: its events also come while the area is being destroyed.
    const QObject* const viewport_;
    QPointer<QMdiSubWindow> config_;
    QPointer<QMdiSubWindow> preview_;
    bool configTracked_ = false;
    bool previewTracked_ = false;
    QRect configPlaced_;
    QRect previewPlaced_;
};
