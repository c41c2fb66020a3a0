// The 32-bit rules of the traversal through the real window, on every machine: a 32-bit process of
// the in-memory backend stands in for a real one where the kernel cannot run 32-bit programs. A
// 32-bit target's pointers are 4 bytes, and its addresses run modulo 2^32.

#include <array>
#include <cstring>

#include "platform/in_memory/in_memory_process_port.h"
#include "tests/support/in_memory_layout.h"
#include "tests/targets/target_layout.h"
#include "traversal_window.h"
#include "window_test_main.h"

namespace velmora::window::testing {
namespace {

constexpr platform::ProcessId kPid = 4242;
constexpr platform::Address kTopPage = 0xFFFFF000;

std::array<std::byte, 4> Le32(std::uint32_t value) {
  std::array<std::byte, 4> bytes;
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

}  // namespace

class TraversalWidth32Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    port_ = std::make_unique<platform::InMemoryProcessPort>();
    QVERIFY(
        test::AddLayoutProcess(*port_, kPid, platform::PointerWidth::Bits32, "velmora_target32"));
    // What an 8-byte dereference would take in: the high halves next to the chain's pointers.
    QVERIFY(port_->Poke(kPid, target_layout::kChainBase + 4, Le32(0xDEADBEEF)));
    QVERIFY(port_->Poke(kPid, target_layout::kChainSecond + 0x14, Le32(0xDEADBEEF)));
    // A pointer on the very top page that points near the top, so one offset more wraps past 0.
    QVERIFY(port_->MapRegion(kPid, {.base = kTopPage,
                                    .bytes = std::vector<std::byte>(0x1000),
                                    .protect = platform::page::kReadWrite,
                                    .type = platform::region_type::kPrivate}));
    QVERIFY(port_->Poke(kPid, kTopPage, Le32(0xFFFFFFF8)));
    w_ = std::make_unique<TraversalWindow>(*port_);
    QVERIFY(w_->Choose(QStringLiteral("velmora_target32(%1)").arg(kPid)));
  }

  void cleanup() {
    w_.reset();
    port_.reset();
  }

  void pointersAreFourBytes() {
    w_->Type(kBaseBox, "400000");
    w_->Offsets({"10", "4"});
    w_->Sweep(1, false);
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 1);
    QCOMPARE(w_->Cell(1, 1), std::string("[[400000]+10]+4"));
    // FF FF 34 12 00 00 C0 3F at 0x600004.
    QCOMPARE(w_->Cell(1, 8), std::string("FFFF34120000C03F"));
  }

  void addressesWrapAt2To32() {
    // [FFFFF000] = FFFFFFF8, and FFFFFFF8 + 60000C = 1_00600004, which is 0x600004.
    w_->Type(kBaseBox, "FFFFF000");
    w_->Offsets({"60000C"});
    w_->Sweep(1, false);
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 1);
    QCOMPARE(w_->Cell(1, 1), std::string("[FFFFF000]+60000C"));
    QCOMPARE(w_->Cell(1, 8), std::string("FFFF34120000C03F"));
  }

  void aSweepWrapsRowByRow() {
    // Steps of 4 from 60000C: 1_00600004, then 1_00600008, ... each cut to its low 32 bits.
    w_->Type(kBaseBox, "FFFFF000");
    w_->Offsets({"60000C"});
    w_->Sweep(1, true, 1, "2", "4");
    QVERIFY(w_->Run());
    QCOMPARE(w_->Rows(), 2);
    QCOMPARE(w_->Cell(2, 1), std::string("[FFFFF000]+600010"));
    // The float 1.5 at 0x600008.
    QCOMPARE(w_->Cell(2, 6), std::string("1.5"));
  }

 private:
  std::unique_ptr<platform::InMemoryProcessPort> port_;
  std::unique_ptr<TraversalWindow> w_;
};

}  // namespace velmora::window::testing

VELMORA_WINDOW_TEST_MAIN(velmora::window::testing::TraversalWidth32Test)
#include "traversal_width32_test.moc"
