#include "window/main_window.h"

#include <QCloseEvent>

#include "window/event_bindings.h"
#include "window/form_builder.h"
#include "window/ring_progress.h"
#include "window/setup.h"
#include "window/tab_control.h"
#include "window/workers.h"

namespace velmora::window {

MainWindow::MainWindow(platform::ProcessPort& port) : port_(port) {
  resize(kMainWindowWidth, kMainWindowHeight);
  setMinimumSize(kMainWindowWidth, kMainWindowHeight);
  LoadForm();
  KeepTraversalControlsPublished(*this, jobs_.traversalControls);
  BindEvents(*this);
  OnMainWindowCreated(*this);
}

// A window that goes without being closed still joins its workers, which refer to it.
MainWindow::~MainWindow() {
  StopAndJoinWorkers();
}

void MainWindow::LoadForm() {
  for (const StoredControl& stored : MainForm()) {
    QWidget* container = this;
    if (!stored.container.empty()) {
      container = Find<QWidget>(stored.container);
      if (auto* tab = qobject_cast<TabControl*>(container)) container = tab->Page(stored.page);
    }
    QObject* control = CreateControl(stored, container);
    controls_.insert(control->objectName(), control);
    if (auto* widget = qobject_cast<QWidget*>(control); widget && stored.anchor != Anchor::kFixed) {
      anchored_.push_back({widget, widget->geometry(), stored.anchor});
    }
  }
  // The full ring stands behind the progress ring in a colour of its own.
  Find<RingProgress>(kProgressBackRing)->SetColour(QColor(0xd8, 0xdd, 0xe3));
}

void MainWindow::resizeEvent(QResizeEvent*) {
  // The stored places fit the stored size; what the user adds goes to the result lists.
  const int addedWidth = std::max(0, width() - kMainWindowWidth);
  const int addedHeight = std::max(0, height() - kMainWindowHeight);
  for (const Placed& placed : anchored_) {
    QRect place = placed.storedPlace;
    switch (placed.anchor) {
      case Anchor::kFixed:
        break;
      case Anchor::kGrow:
        place.adjust(0, 0, addedWidth, addedHeight);
        break;
      case Anchor::kGrowWidth:
        place.adjust(0, 0, addedWidth, 0);
        break;
      case Anchor::kFollowRight:
        place.translate(addedWidth, 0);
        break;
      case Anchor::kFollowBottom:
        place.translate(0, addedHeight);
        break;
      case Anchor::kCentre:
        place.translate(addedWidth / 2, addedHeight / 2);
        break;
    }
    placed.control->setGeometry(place);
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  StopAndJoinWorkers();
  event->accept();
}

}  // namespace velmora::window
