/*
 * Checks the conversion of typed text to a signed 64-bit number of turns. One table lists texts
 * with the value they must give, the other texts that must give no value at all. Together they set
 * the grammar: outer blanks, one optional sign, then decimal digits of any script with single
 * underscores between them.
 */
#include <QtTest>

#include "ui/menus/conversion_nb_tours.h"

namespace {

constexpr qint64 int64_max = std::numeric_limits<qint64>::max();
constexpr qint64 int64_min = std::numeric_limits<qint64>::min();

// Builds a string from code points, so digits beyond the BMP can be written.
QString ucs4(std::initializer_list<char32_t> points) {
    // The size is passed along, so the list needs no terminating zero. A code point beyond the BMP
    // becomes two QChars, which a digit-by-digit reader must join again.
    return QString::fromUcs4(std::data(points), static_cast<qsizetype>(points.size()));
}

}  // namespace

class TestConversionNbTours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Zero and negative numbers are accepted here: the conversion tells numbers from other text
    // and leaves any lower limit to its caller.
    void textes_acceptes_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<qint64>("valeur");

        QTest::newRow("plain") << "12" << qint64(12);
        QTest::newRow("blanks around") << "  12 " << qint64(12);
        QTest::newRow("plus sign") << "+12" << qint64(12);
        QTest::newRow("leading zero") << "012" << qint64(12);
        QTest::newRow("underscore between digits") << "1_2" << qint64(12);
        QTest::newRow("several single underscores") << "1_000_000" << qint64(1000000);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("minus zero") << "-0" << qint64(0);
        QTest::newRow("one") << "1" << qint64(1);
        QTest::newRow("negative") << "-5" << qint64(-5);
        QTest::newRow("mixed white space: tab, newline, no-break, ideographic")
            << QString::fromUtf8("\t\n\u00a0\u300012\u2003\r\n") << qint64(12);
        QTest::newRow("full-width digits") << QString::fromUtf8("\uff11\uff12") << qint64(12);
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << qint64(12);
        QTest::newRow("Devanagari with sign") << QString::fromUtf8("-\u0967\u0968") << qint64(-12);
        QTest::newRow("mathematical digits beyond the BMP") << ucs4({U'\U0001D7CF', U'\U0001D7D0'}) << qint64(12);
        QTest::newRow("mixed scripts with underscore") << QString::fromUtf8("1_\uff12") << qint64(12);
        QTest::newRow("largest 64-bit") << "9223372036854775807" << int64_max;
        // Numbers out of range are held at the nearest limit, not refused.
        QTest::newRow("just beyond is held at the top") << "9223372036854775808" << int64_max;
        // Its magnitude is one more than the largest positive value, so holding the digits at
        // int64_max before applying the sign would end one too high.
        QTest::newRow("smallest 64-bit") << "-9223372036854775808" << int64_min;
        QTest::newRow("just below is held at the bottom") << "-9223372036854775809" << int64_min;
        QTest::newRow("30 digits") << QString(30, '9') << int64_max;
        QTest::newRow("30 digits, plus") << "+" + QString(30, '7') << int64_max;
        QTest::newRow("30 digits, minus") << "-" + QString(30, '7') << int64_min;
        // 41 characters but a value of 7: the length of the text must not decide whether it is
        // held.
        QTest::newRow("many leading zeros") << QString(40, '0') + "7" << qint64(7);
    }
    void textes_acceptes() {
        QFETCH(QString, texte);
        QFETCH(qint64, valeur);
        const std::optional<std::int64_t> resultat = convertir_nb_tours(texte);
        // Returns from the slot on failure, so the dereference below is not reached without a
        // value.
        QVERIFY(resultat.has_value());
        QCOMPARE(*resultat, valeur);
    }

    void textes_refuses_data() {
        QTest::addColumn<QString>("texte");

        QTest::newRow("empty") << "";
        QTest::newRow("blanks alone") << "  \t ";
        QTest::newRow("fraction with a point") << "7.5";
        QTest::newRow("fraction with a comma") << "7,5";
        QTest::newRow("exponent") << "1e3";
        QTest::newRow("hexadecimal prefix") << "0x10";
        QTest::newRow("word") << "sept";
        QTest::newRow("trailing letter") << "12a";
        QTest::newRow("blank between sign and digits") << "- 5";
        QTest::newRow("blank between digits") << "1 2";
        QTest::newRow("two signs") << "+-5";
        QTest::newRow("sign alone") << "-";
        QTest::newRow("underscore first") << "_12";
        QTest::newRow("underscore last") << "12_";
        QTest::newRow("underscore after the sign") << "-_12";
        QTest::newRow("two underscores") << "1__2";
        QTest::newRow("underscore alone") << "_";
        // Dropping the outer blank leaves "12_", which still ends in an underscore.
        QTest::newRow("underscore before a blank") << "12_ ";
        // Unicode gives this character a digit value of 2 but does not class it as a decimal
        // digit, so testing for a digit value alone would accept it.
        QTest::newRow("superscript two is no decimal digit") << QString::fromUtf8("1\u00b2");
        QTest::newRow("Roman numeral") << QString::fromUtf8("\u2167");
        // Digits may come from other scripts, as in the accepted full-width row, but this sign may
        // not.
        QTest::newRow("full-width plus sign") << QString::fromUtf8("\uff0b12");
        // Joined from pieces because a C string converted to QString would end at the NUL.
        QTest::newRow("NUL inside") << QString("1") + QChar(0) + "2";
    }
    void textes_refuses() {
        QFETCH(QString, texte);
        // A result of 0 fails here as well: refused text must stay distinct from a typed zero.
        QCOMPARE(convertir_nb_tours(texte), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestConversionNbTours)
#include "test_conversion_nb_tours.moc"
