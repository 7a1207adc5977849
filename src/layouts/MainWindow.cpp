/*
 * Stacks a background and two containers of panels, one per orientation, and gives the containers
 * to the controller. The window has no layout of its own: each resize sets the background, both
 * containers and the panels directly inside them to the same full area.
 */
#include "layouts/MainWindow.h"

#include <QResizeEvent>

#include "ui/BackgroundImage.h"
#include "ui/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QWidget* MakePanelsParent(QWidget* window, const QString& name) {
    auto* parent = new QWidget(window);
    parent->setObjectName(name);
    return parent;
}
}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      _background(new BackgroundImage(this)),
      _landscapePanels(MakePanelsParent(this, u"LandscapePanels"_s)),
      _portraitPanels(MakePanelsParent(this, u"PortraitPanels"_s)),
      _controller(new UIController()) {
    setObjectName(u"MainWindow"_s);
    setWindowTitle(u"Zelvat"_s);
    _background->setObjectName(u"Background"_s);
    _background->lower();
    // The controller was made without a parent; from here on the window deletes it.
    _controller->setParent(this);
    _controller->setObjectName(u"UIController"_s);
    _controller->landscapePanelsParent = _landscapePanels;
    _controller->portraitPanelsParent = _portraitPanels;
    resize(DefaultSize(Orientation::Landscape));
}

QWidget* MainWindow::PanelsParent(Orientation orientation) const {
    return orientation == Orientation::Landscape ? _landscapePanels : _portraitPanels;
}

QSize MainWindow::DefaultSize(Orientation orientation) {
    return orientation == Orientation::Landscape ? QSize(1280, 800) : QSize(720, 1080);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    const QRect area(QPoint(0, 0), event->size());
    _background->setGeometry(area);
    for (QWidget* panels : {_landscapePanels, _portraitPanels}) {
        panels->setGeometry(area);
        // Direct children only: the widgets inside a panel are placed by that panel's layout, and
        // a full-window geometry would break their arrangement.
        for (QWidget* panel : panels->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            panel->setGeometry(area);
    }
    QWidget::resizeEvent(event);
}

}  // namespace Zelvat
