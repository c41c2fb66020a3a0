#pragma once

// The key filter of an edit box. A decision on character codes sees every character typed into
// the box and nothing else: editing keys and shortcuts (Delete, Tab, arrows, Home/End, Ctrl+A,
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Ctrl+Y) reach the box as in any edit box. Text that comes by
// other roads (pasting by key, menu or middle button, dropping, an input method) keeps only the
// characters the decision would have taken had they been typed, so the box never holds what
// typing could not have put there. Texts the program writes into the box are not filtered.

#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace velmora::window {

// Takes (true) or drops (false) one character by its code: 8 for backspace, otherwise the
// character's GBK code, a double-byte character's two bytes as one number.
using CharDecision = std::function<bool(int code)>;

// The code of the character a key types; 0 for a key that types none (an editing key, a
// shortcut, a control character).
int TypedCharCode(const QKeyEvent& key);

// The characters of `text` that `takes` would take had they been typed, in order.
QString KeepTakenChars(const QString& text, const CharDecision& takes);

// Puts the filter on `edit` for as long as the box lives.
void FilterTypedChars(QLineEdit& edit, CharDecision takes);

}  // namespace velmora::window
