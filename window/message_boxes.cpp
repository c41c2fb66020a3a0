#include "window/message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "window/texts.h"
#include "window/workers.h"

namespace velmora::window {
namespace {

void ShowQtMessageBox(QWidget& parent, const MessageBoxRequest& request,
                      std::function<void(int)> answered) {
  auto* box = new QMessageBox(&parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(ToDisplay(request.title));
  box->setText(ToDisplay(request.message));
  std::vector<QAbstractButton*> buttons;
  for (const std::string& caption : request.buttons) {
    buttons.push_back(box->addButton(ToDisplay(caption), QMessageBox::AcceptRole));
  }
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

int ShowMessageBoxFromWorker(QWidget& parent, MessageBoxRequest request) {
  auto answer = std::make_shared<WindowAnswer>();
  PostToWindow([&parent, request = std::move(request), answer] {
    Presenter()(parent, request, [answer](int button) { answer->Give(button); });
  });
  return answer->Wait().value_or(0);
}

}  // namespace velmora::window
