#include "window/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <memory>

#include "window/logic/warning_texts.h"
#include "window/texts.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

// Room beside a box's title for what its frame draws there: the icon and up to three title-bar
// buttons of the widest kind in use (46 pixels each on Windows 10 and 11).
constexpr int kTitleBarRoom = 48 + 3 * 46;

// QMessageBox sizes itself to its text and buttons alone and fixes that size at every layout
// pass, so the width its title needs goes into its layout, as a strut across the whole grid.
void MakeRoomForTitle(QMessageBox& box) {
  const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
  const int width = titleFont.horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) {
    box.setMinimumWidth(width);
    return;
  }
  const QMargins margins = grid->contentsMargins();
  grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

// Return chooses the first button wherever the focus is in the box. Escape chooses the only
// button, as closing a box of one button means the same; with several it closes the box
// without a choice. A box without captions shows an OK of its own, answered as no choice.
void BindReturnAndEscape(QMessageBox& box, const std::vector<QAbstractButton*>& buttons) {
  if (buttons.empty()) {
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    return;
  }
  box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
  if (buttons.size() == 1) {
    box.setEscapeButton(buttons.front());
  } else {
    QObject::connect(new QShortcut(QKeySequence::Cancel, &box), &QShortcut::activated, &box,
                     &QDialog::reject);
  }
}

// Brings the box back to the front with the key focus whenever the window it blocks becomes
// active. Where the window system lets a click make a blocked window active (X11), that window
// would take the keys it cannot use, and Return and Escape would no longer reach the box.
class KeepInFront final : public QObject {
 public:
  KeepInFront(QMessageBox& box, QWidget& blocked) : QObject(&box), box_(box) {
    blocked.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && QApplication::activeModalWidget() == &box_) {
      // After the activation under way has ended.
      QMetaObject::invokeMethod(
          &box_,
          [box = &box_] {
            box->raise();
            box->activateWindow();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QMessageBox& box_;
};

void ShowQtMessageBox(QWidget& parent, const MessageBoxRequest& request,
                      std::function<void(int)> answered) {
  QWidget& window = *parent.window();
  auto* box = new QMessageBox(&window);
  box->setWindowModality(Qt::WindowModal);
  new KeepInFront(*box, window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(ToDisplay(request.title));
  box->setText(ToDisplay(request.message));
  std::vector<QAbstractButton*> buttons;
  for (const std::string& caption : request.buttons) {
    buttons.push_back(box->addButton(ToDisplay(caption), QMessageBox::AcceptRole));
  }
  BindReturnAndEscape(*box, buttons);
  // After the texts and buttons: setting some of them rebuilds the layout.
  MakeRoomForTitle(*box);
  QObject::connect(box, &QMessageBox::finished, box,
                   [box, buttons = std::move(buttons), answered = std::move(answered)] {
                     int chosen = 0;
                     for (std::size_t i = 0; i < buttons.size(); ++i) {
                       if (buttons[i] == box->clickedButton()) chosen = static_cast<int>(i) + 1;
                     }
                     answered(chosen);
                   });
  box->open();
}

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter = &ShowQtMessageBox;
  return presenter;
}

}  // namespace

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  std::swap(Presenter(), presenter);
  return presenter;
}

MessageBoxRequest WarningBox(std::string_view message) {
  return {.title = std::string(kWarningTitle),
          .message = std::string(message),
          .buttons = {std::string(kConfirmCaption)}};
}

void ShowMessageBox(QWidget& parent, const MessageBoxRequest& request,
                    std::function<void(int)> answered) {
  if (!answered) answered = [](int) {};
  Presenter()(parent, request, std::move(answered));
}

int ShowMessageBoxFromWorker(QWidget& parent, MessageBoxRequest request) {
  auto answer = std::make_shared<WindowAnswer>();
  PostToWindow([&parent, request = std::move(request), answer] {
    ShowMessageBox(parent, request, [answer](int button) { answer->Give(button); });
  });
  return answer->Wait().value_or(0);
}

}  // namespace velmora::window
