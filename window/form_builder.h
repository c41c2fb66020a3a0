#pragma once

#include <QObject>
#include <QWidget>

#include "window/main_form.h"

namespace velmora::window {

// Creates the control as the form stores it, in its container: its name, place, caption or
// text and start state.
QObject* CreateControl(const StoredControl& control, QWidget* container);

}  // namespace velmora::window
