#pragma once

// How a window test file names its test class. Every file's class is linked into one program
// (one link of the window and Qt, not one per file); the program runs the class of the file its
// first argument names, in a real QApplication with the program's look, on the offscreen
// platform unless another is chosen.

#include <QApplication>
#include <QObject>
#include <QtTest>
#include <memory>

#include "state/globals.h"
#include "window/look.h"

namespace velmora::window::testing {

using MakeWindowTest = std::unique_ptr<QObject> (*)();

// Files the class that `make` creates under the name of the source file at `path` (its file name
// without the extension); true, so it can initialise a static.
bool RegisterWindowTest(const char* path, MakeWindowTest make);

}  // namespace velmora::window::testing

#define VELMORA_WINDOW_TEST_MAIN(TestClass)                           \
  [[maybe_unused]] static const bool velmora_window_test_registered = \
      ::velmora::window::testing::RegisterWindowTest(                 \
          __FILE__, []() -> std::unique_ptr<QObject> { return std::make_unique<TestClass>(); });
