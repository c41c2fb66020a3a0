#pragma once

// The main window: built from its stored form, bound to its handlers, and set up as the first
// work of the event loop. Handlers reach its controls by their names (window/control_names.h).

#include <QHash>
#include <QRect>
#include <QWidget>
#include <string_view>
#include <vector>

#include "platform/process_port.h"
#include "window/control_names.h"
#include "window/job_state.h"
#include "window/main_form.h"

namespace velmora::window {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(platform::ProcessPort& port = platform::NativeProcessPort());
  ~MainWindow() override;

  // The control of this name (its objectName); null when there is none or it is of another kind.
  template <typename Control>
  Control* Find(std::string_view name) const {
    return qobject_cast<Control*>(
        controls_.value(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
  }

  // The port the window's jobs read the targets through: a window given another port reads
  // another kind of target.
  platform::ProcessPort& Port() const { return port_; }
  // The run state and the control values the workers read. The window outlives its workers.
  JobState& Jobs() { return jobs_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Placed {
    QWidget* control;
    QRect storedPlace;
    Anchor anchor;
  };

  void LoadForm();

  platform::ProcessPort& port_;
  QHash<QString, QObject*> controls_;
  std::vector<Placed> anchored_;
  JobState jobs_;
};

}  // namespace velmora::window
