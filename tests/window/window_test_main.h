#pragma once

// The main of a window test: a real QApplication with the program's look, on the offscreen
// platform unless another is chosen.

#include <QApplication>
#include <QtTest>

#include "state/globals.h"
#include "window/look.h"

#define VELMORA_WINDOW_TEST_MAIN(TestClass)               \
  int main(int argc, char** argv) {                       \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) { \
      qputenv("QT_QPA_PLATFORM", "offscreen");            \
    }                                                     \
    QApplication application(argc, argv);                 \
    velmora::window::ApplyLook(application);              \
    TestClass test;                                       \
    return QTest::qExec(&test, argc, argv);               \
  }
