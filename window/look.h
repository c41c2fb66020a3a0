#pragma once

class QApplication;

namespace velmora::window {

// The style and the font (one that holds the Chinese captions) every window of the program uses.
void ApplyLook(QApplication& application);

}  // namespace velmora::window
