// The one road between kept GBK texts and shown Unicode: round trips, bytes that are no GBK, the
// full-width forms, and numeric-reference text.

#include "window/texts.h"

#include "window_test_main.h"

namespace velmora::window::testing {

class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function, so a slot that switched decoding on does not leave it on for
  // the next slot.
  void cleanup() { SetNumericRefDecoding(false); }

  void shownTextsComeBackAsTheKeptBytes_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ascii") << QByteArray("[[400000]+10]+4") << QStringLiteral("[[400000]+10]+4");
    // The caption's four characters are kept as eight bytes, two for each character.
    QTest::newRow("caption") << QByteArray("\xbf\xaa\xca\xbc\xb1\xe9\xc0\xfa")
                             << QStringLiteral("开始遍历");
    // Full-width forms map to their own GBK codes rather than to ASCII, so the round trip keeps
    // them full-width.
    QTest::newRow("full-width digits and sign")
        << QByteArray("\xa3\xad\xa3\xb1\xa3\xb2") << QStringLiteral("－１２");
    QTest::newRow("full-width letters") << QByteArray("\xa3\xc1\xa3\xe1") << QStringLiteral("Ａａ");
    QTest::newRow("empty") << QByteArray() << QString();
  }

  void shownTextsComeBackAsTheKeptBytes() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, shown);
    // Both directions are checked, so each row must survive GBK to Unicode and back unchanged.
    QCOMPARE(ToDisplay(gbk.toStdString()), shown);
    QCOMPARE(FromDisplay(shown), gbk.toStdString());
  }

  void bytesThatAreNoGbkShowAsReplacementCharacters_data() {
    QTest::addColumn<QByteArray>("gbk");
    QTest::addColumn<QString>("shown");
    // The literal is split so that "b" is not read as part of the hex escape; the single bad byte
    // becomes one replacement character and its neighbours stay intact.
    QTest::newRow("0xFF") << QByteArray(
                                 "a\xff"
                                 "b")
                          << QStringLiteral("a\uFFFDb");
    QTest::newRow("lead byte at the end") << QByteArray("a\x81") << QStringLiteral("a\uFFFD");
    // The blank after the lead byte is not taken as its second byte; it stays a blank after the
    // replacement character.
    QTest::newRow("lead byte before a blank") << QByteArray("\x81 ") << QStringLiteral("\uFFFD ");
  }

  void bytesThatAreNoGbkShowAsReplacementCharacters() {
    QFETCH(QByteArray, gbk);
    QFETCH(QString, shown);
    // Only the GBK-to-Unicode direction is checked for these rows.
    QCOMPARE(ToDisplay(gbk.toStdString()), shown);
  }

  void charactersGbkCannotHoldComeBackAsQuestionMarks() {
    // The emoji is two UTF-16 units in the QString, yet it becomes a single '?'.
    QCOMPARE(FromDisplay(QStringLiteral("a😀b")), std::string("a?b"));
  }

  void numericReferenceTextIsShownOnlyOnceSwitchedOn_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three units") << QByteArray("&#UnicodeEX;&#65;&#66;&#67;")
                                 << QStringLiteral("ABC");
    QTest::newRow("chinese") << QByteArray("&#UnicodeEX;&#20320;&#22909;")
                             << QStringLiteral("你好");
    // Decoding stops at the zero unit, so the "&#66;" after it is dropped entirely.
    QTest::newRow("a zero unit ends the text")
        << QByteArray("&#UnicodeEX;&#65;&#0;&#66;") << QStringLiteral("A");
    QTest::newRow("largest unit") << QByteArray("&#UnicodeEX;&#65535;") << QString(QChar(0xFFFF));
    // Decoding stops at the first unit above 65535; that reference and everything after it are
    // shown as typed.
    QTest::newRow("unit too large: the rest as typed")
        << QByteArray("&#UnicodeEX;&#65;&#65536;") << QStringLiteral("A&#65536;");
    QTest::newRow("unterminated reference")
        << QByteArray("&#UnicodeEX;&#65;&#66") << QStringLiteral("A&#66");
    QTest::newRow("trailing text") << QByteArray("&#UnicodeEX;&#65;xyz") << QStringLiteral("Axyz");
    QTest::newRow("marker alone is no reference text")
        << QByteArray("&#UnicodeEX;") << QStringLiteral("&#UnicodeEX;");
    QTest::newRow("marker not at the start")
        << QByteArray("x&#UnicodeEX;&#65;") << QStringLiteral("x&#UnicodeEX;&#65;");
  }

  void numericReferenceTextIsShownOnlyOnceSwitchedOn() {
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);
    // With decoding off, the text is shown exactly as typed. Every row is plain ASCII, so
    // fromLatin1 gives the expected string.
    QCOMPARE(ToDisplay(text.toStdString()), QString::fromLatin1(text));
    SetNumericRefDecoding(true);
    QCOMPARE(ToDisplay(text.toStdString()), shown);
  }
};

}  // namespace velmora::window::testing

using velmora::window::testing::TextsTest;
VELMORA_WINDOW_TEST_MAIN(TextsTest)
#include "texts_test.moc"
