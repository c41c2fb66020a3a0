#include "window/form_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "window/frame_control.h"
#include "window/result_list_view.h"
#include "window/ring_progress.h"
#include "window/tab_control.h"
#include "window/texts.h"

namespace velmora::window {
namespace {

// The radio buttons of one container form one group that keeps exactly one of them checked. Qt's
// own grouping of radio buttons by parent would take in those of a container inside the
// container too, and let a click on the checked button uncheck it.
QButtonGroup& RadioGroupOf(QWidget* container) {
  auto* group = container->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
  if (group == nullptr) group = new QButtonGroup(container);
  return *group;
}

QWidget* CreateWidget(const StoredControl& control, QWidget* container) {
  const QString caption = ToDisplay(Gbk(control.caption));
  switch (control.kind) {
    case ControlKind::kFrame: {
      const bool windowTitle = (control.flags & start::kWindowTitle) != 0;
      auto* frame = new FrameControl(
          windowTitle ? FrameControl::Role::kWindowFrame : FrameControl::Role::kPanel, container);
      if (windowTitle) frame->SetPicture(VelmoraIcon());
      frame->SetCaption(Gbk(control.caption));
      return frame;
    }
    case ControlKind::kButton:
      return new QPushButton(caption, container);
    case ControlKind::kLabel: {
      auto* label = new QLabel(caption, container);
      Qt::Alignment alignment = Qt::AlignRight;
      if (control.flags & start::kTextLeft) alignment = Qt::AlignLeft;
      if (control.flags & start::kTextCentre) alignment = Qt::AlignHCenter;
      label->setAlignment(alignment | Qt::AlignVCenter);
      // Keeps a right-aligned caption off the edit box that starts where the label ends.
      if (alignment == Qt::AlignRight) label->setIndent(2);
      return label;
    }
    case ControlKind::kCheckBox: {
      auto* box = new QCheckBox(caption, container);
      // Covers the edge of the group frame it stands on.
      box->setAutoFillBackground(true);
      box->setChecked((control.flags & start::kChecked) != 0);
      return box;
    }
    case ControlKind::kRadio: {
      auto* radio = new QRadioButton(caption, container);
      radio->setChecked((control.flags & start::kChecked) != 0);
      RadioGroupOf(container).addButton(radio);
      return radio;
    }
    case ControlKind::kEdit:
      return new QLineEdit(caption, container);
    case ControlKind::kCombo:
      return new QComboBox(container);
    case ControlKind::kGroup:
      return new QGroupBox(caption, container);
    case ControlKind::kTab: {
      auto* tab = new TabControl(container);
      tab->setGeometry(control.x, control.y, control.width, control.height);
      for (const QString& title : caption.split(u'|')) tab->AddPage(FromDisplay(title));
      tab->SetCurrentPage(1);
      return tab;
    }
    case ControlKind::kList:
      return new ResultListView(container);
    case ControlKind::kProgress: {
      auto* ring = new RingProgress(container);
      ring->SetPosition(caption.toInt());
      return ring;
    }
    case ControlKind::kTimer:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

QObject* CreateControl(const StoredControl& control, QWidget* container) {
  const QString name =
      QString::fromUtf8(control.name.data(), static_cast<qsizetype>(control.name.size()));
  if (control.kind == ControlKind::kTimer) {
    // Stopped: an interval of 0 and not started.
    auto* timer = new QTimer(container);
    timer->setObjectName(name);
    timer->setInterval(0);
    return timer;
  }
  QWidget* widget = CreateWidget(control, container);
  widget->setObjectName(name);
  widget->setGeometry(control.x, control.y, control.width, control.height);
  if (control.flags & start::kDisabled) widget->setEnabled(false);
  if (control.flags & start::kHidden) widget->setVisible(false);
  return widget;
}

}  // namespace velmora::window
