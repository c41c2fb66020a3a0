// The memory a long list held goes back to the system once the list is emptied, through the real
// window against the helper target: after a traversal of two million rows and a search that kept
// every one, a small traversal and a search that keeps none leave the program about as large as
// it was before the long run. The rows and what the lists' views kept for each of them count
// alike. Measured as the resident size, which load does not change.

#include <QtTest>
#include <cstdio>
#include <memory>

#include "search_driver.h"
#include "traversal_window.h"
#include "window_test_main.h"

#if defined(__linux__)
#include <unistd.h>
#endif

namespace velmora::window::testing {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The process's resident size in bytes, from /proc; 0 when it cannot be read.
double ResidentBytes() {
#if defined(__linux__)
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long long size = 0, resident = 0;
  const bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
  std::fclose(statm);
  return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
#else
  return 0;
#endif
}

// A traversal of `rows` rows of the one chain [[400000]+10]+0, whose first byte is 0x78.
bool Traverse(TraversalWindow& w, int rows) {
  w.Type(kBaseBox, "400000");
  w.Offsets({"10", "0"});
  w.Sweep(1, true, 2, QString::number(rows), "0");
  w.Sweep(2, false);
  return w.Run() && w.Rows() == rows;
}

// A search of the first list in the byte view between `minimum` and `maximum`.
int SearchBetween(MainWindow& window, const QString& minimum, const QString& maximum) {
  ChooseMode(SearchMode::kBetween);
  ChooseView(ValueView::kByte);
  TypeSearchBoxes(window, minimum, maximum);
  ClickButton(window, kStartSearchButton);
  return WaitUntilWorkerDone() ? SearchList(window).Model().RowCount() : -1;
}

}  // namespace

class MemoryGivenBackTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP(
        "a sanitizer's allocator holds freed memory back on purpose: the resident size tells "
        "nothing of the program's own");
#endif
    if (ResidentBytes() == 0) QSKIP("the resident size is read from /proc, which is not here");
    target_ = std::make_unique<test::TargetProcess>(WindowTargetWidth());
    VELMORA_QVERIFY_TARGET_READY(*target_);
  }

  void aLongListsMemoryGoesBackOnceTheListsAreEmptied() {
    constexpr int kLongRows = 2'000'000;
    TraversalWindow w(*target_);
    const auto smallRunAndEmptySearch = [&w] {
      QVERIFY(Traverse(w, 100));
      QCOMPARE(SearchBetween(w.Window(), "0", "1"), 0);
    };
    smallRunAndEmptySearch();
    if (QTest::currentTestFailed()) return;
    const double before = ResidentBytes();

    QVERIFY(Traverse(w, kLongRows));
    QCOMPARE(SearchBetween(w.Window(), "0", "255"), kLongRows);
    const double held = ResidentBytes() - before;
    // Two lists of 32-byte rows: the measure sees them.
    QVERIFY2(held > 100 * kMegabyte, qPrintable(QString::number(held / kMegabyte)));

    smallRunAndEmptySearch();
    if (QTest::currentTestFailed()) return;
    const double kept = ResidentBytes() - before;
    qInfo("resident: %.0f MB more with the long lists, %.0f MB more once they are gone",
          held / kMegabyte, kept / kMegabyte);
    QVERIFY2(kept < held / 10, qPrintable(QStringLiteral("%1 MB of %2 MB kept")
                                              .arg(kept / kMegabyte, 0, 'f', 0)
                                              .arg(held / kMegabyte, 0, 'f', 0)));
  }

 private:
  std::unique_ptr<test::TargetProcess> target_;
};

}  // namespace velmora::window::testing

using velmora::window::testing::MemoryGivenBackTest;
VELMORA_WINDOW_TEST_MAIN(MemoryGivenBackTest)
#include "memory_given_back_test.moc"
