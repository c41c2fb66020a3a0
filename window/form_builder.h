#pragma once

#include <QObject>
#include <QWidget>

#include "window/main_form.h"

namespace velmora::window {

// Creates the control a stored spec describes in its container, with its name, place, caption
// or text and start state.
QObject* CreateControl(const ControlSpec& spec, QWidget* container);

}  // namespace velmora::window
