#include "window/char_filter.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <string>
#include <utility>

#include "window/texts.h"

namespace velmora::window {
namespace {

// The length of the character that starts at `at`: 2 for a surrogate pair, else 1.
qsizetype CharLength(QStringView text, qsizetype at) {
  const bool pair =
      text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

// Whether typing can put `character` into an edit box: control characters (Tab, Return, Escape,
// Delete and the Ctrl+letter codes) are keys, not characters.
bool Typeable(QStringView character) {
  const QChar first = character[0];
  return first.isPrint() || first.category() == QChar::Other_Format ||
         first.category() == QChar::Other_PrivateUse || character.size() == 2;
}

int CharCode(QStringView character) {
  const std::string gbk = FromDisplay(character.toString());
  if (gbk.empty()) return 0;
  int code = static_cast<unsigned char>(gbk[0]);
  if (gbk.size() > 1) code = code << 8 | static_cast<unsigned char>(gbk[1]);
  return code;
}

// A held Ctrl (or Cmd) makes a key a shortcut; Ctrl with Alt is AltGr on Windows, which types.
bool Shortcut(Qt::KeyboardModifiers modifiers) {
  return (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
}

class TypedCharFilter : public QObject {
 public:
  TypedCharFilter(QLineEdit& edit, CharDecision takes)
      : QObject(&edit), edit_(edit), takes_(std::move(takes)) {
    edit.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return OnKey(static_cast<QKeyEvent&>(*event));
      case QEvent::InputMethod:
        KeepTakenCommit(static_cast<QInputMethodEvent&>(*event));
        return false;
      case QEvent::ContextMenu:
        ShowMenu(static_cast<QContextMenuEvent&>(*event));
        return true;
      case QEvent::MouseButtonRelease:
        return OnMouseRelease(static_cast<QMouseEvent&>(*event));
      case QEvent::Drop:
        return OnDrop(static_cast<QDropEvent&>(*event));
      default:
        return false;
    }
  }

 private:
  bool OnKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
      Paste(QClipboard::Clipboard);
      return true;
    }
    const int code = TypedCharCode(key);
    return code != 0 && !takes_(code);
  }

  void KeepTakenCommit(QInputMethodEvent& input) {
    const QString taken = KeepTakenChars(input.commitString(), takes_);
    if (taken != input.commitString()) {
      input.setCommitString(taken, input.replacementStart(), input.replacementLength());
    }
  }

  // The standard menu, its paste taking the filtered text. Qt names none of that menu's actions
  // and connects its paste straight to QLineEdit::paste, so the paste is known by its caption.
  void ShowMenu(const QContextMenuEvent& event) {
    QMenu* menu = edit_.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* standard : menu->actions()) {
      if (!standard->text().startsWith(caption)) continue;
      auto* paste = new QAction(standard->icon(), standard->text(), menu);
      paste->setEnabled(standard->isEnabled());
      connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
      menu->insertAction(standard, paste);
      menu->removeAction(standard);
      break;
    }
    menu->popup(event.globalPos());
  }

  // Where the system has a selection clipboard, the middle button pastes it.
  bool OnMouseRelease(const QMouseEvent& mouse) {
    if (mouse.button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection() ||
        edit_.isReadOnly()) {
      return false;
    }
    edit_.deselect();
    Paste(QClipboard::Selection);
    return true;
  }

  // A drop whose text the filter changes is dropped again with the filtered text, so the box
  // still places it where it fell.
  bool OnDrop(QDropEvent& drop) {
    const QMimeData* data = drop.mimeData();
    if (data == nullptr || !data->hasText()) return false;
    const QString taken = KeepTakenChars(data->text(), takes_);
    if (taken == data->text()) return false;
    QMimeData takenData;
    takenData.setText(taken);
    QDropEvent takenDrop(drop.position(), drop.possibleActions(), &takenData, drop.buttons(),
                         drop.modifiers());
    takenDrop.setDropAction(drop.dropAction());
    QCoreApplication::sendEvent(&edit_, &takenDrop);
    drop.setDropAction(takenDrop.dropAction());
    drop.setAccepted(takenDrop.isAccepted());
    return true;
  }

  void Paste(QClipboard::Mode mode) {
    if (edit_.isReadOnly()) return;
    const QString taken = KeepTakenChars(QGuiApplication::clipboard()->text(mode), takes_);
    if (taken.isEmpty()) return;
    // QLineEdit undoes its own paste as a step of its own. A selection about to be replaced
    // opens a step already; otherwise moving the cursor is the public way to open one.
    if (!edit_.hasSelectedText()) CloseUndoStep();
    edit_.insert(taken);
    CloseUndoStep();
  }

  void CloseUndoStep() {
    const int at = edit_.cursorPosition();
    if (edit_.text().isEmpty()) return;
    edit_.setCursorPosition(at > 0 ? at - 1 : at + 1);
    edit_.setCursorPosition(at);
  }

  QLineEdit& edit_;
  const CharDecision takes_;
};

}  // namespace

int TypedCharCode(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Backspace) return 8;
  const QString text = key.text();
  if (text.isEmpty() || Shortcut(key.modifiers())) return 0;
  const QStringView character = QStringView(text).left(CharLength(text, 0));
  return Typeable(character) ? CharCode(character) : 0;
}

QString KeepTakenChars(const QString& text, const CharDecision& takes) {
  QString taken;
  for (qsizetype at = 0; at < text.size();) {
    const QStringView character = QStringView(text).mid(at, CharLength(text, at));
    at += character.size();
    if (!Typeable(character)) continue;
    const int code = CharCode(character);
    if (code != 0 && takes(code)) taken += character;
  }
  return taken;
}

void FilterTypedChars(QLineEdit& edit, CharDecision takes) {
  new TypedCharFilter(edit, std::move(takes));
}

}  // namespace velmora::window
