// The main of the window test program: runs the one test class its first argument names.

#include "window_test_main.h"

#include <QByteArray>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "tests/support/target_process.h"
#include "window_target.h"

namespace velmora::window::testing {
namespace {

std::map<std::string, MakeWindowTest>& WindowTests() {
  static std::map<std::string, MakeWindowTest> tests;
  return tests;
}

// Why the helper target the test is to read cannot run on this machine at all, when it cannot (the
// 32-bit one, on a kernel without 32-bit support). A run against it would only repeat the cases
// that read no target, so it is skipped as a whole.
std::optional<std::string> TargetCannotRunHere() {
  if (WindowTargetWidth() != platform::PointerWidth::Bits32 ||
      test::TargetProcess::Widths().size() == 1) {
    return std::nullopt;
  }
  return test::TargetProcess(platform::PointerWidth::Bits32).CannotRunHere();
}

}  // namespace

bool RegisterWindowTest(const char* path, MakeWindowTest make) {
  std::string name = path;
  name.erase(0, name.find_last_of("/\\") + 1);
  WindowTests().emplace(name.substr(0, name.find('.')), make);
  return true;
}

}  // namespace velmora::window::testing

int main(int argc, char** argv) {
  const auto& tests = velmora::window::testing::WindowTests();
  const auto chosen = argc > 1 ? tests.find(argv[1]) : tests.end();
  if (chosen == tests.end()) {
    std::fprintf(stderr, "usage: %s TEST [QtTest options]; the tests:\n", argv[0]);
    for (const auto& test : tests) std::fprintf(stderr, "  %s\n", test.first.c_str());
    return 2;
  }
  if (const auto reason = velmora::window::testing::TargetCannotRunHere()) {
    std::printf("SKIP   : %s: the 32-bit helper target cannot run here: %s\n", argv[1],
                reason->c_str());
    return 0;
  }
  // QtTest sees the arguments that follow the test's name.
  for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
  --argc;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  velmora::window::ApplyLook(application);
  const std::unique_ptr<QObject> test = chosen->second();
  return QTest::qExec(test.get(), argc, argv);
}
