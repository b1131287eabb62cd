#include "fuzz/lecture_attendue.h"

#include <QChar>
#include <QRegularExpression>
#include <charconv>
#include <limits>
#include <string>

namespace {

bool est_chiffre(char32_t c) { return QChar::category(c) == QChar::Number_DecimalDigit; }

// Unicode lays every script's decimal digits out in runs of ten from zero, so
// a digit's value is its distance from the start of its run, modulo ten.
char chiffre_ascii(char32_t c) {
    char32_t debut = c;
    while (debut > 0 && est_chiffre(debut - 1)) {
        --debut;
    }
    return static_cast<char>('0' + (c - debut) % 10);
}

// b white space, c digit, s sign, u underscore, x anything else.
QChar classe(char32_t c) {
    if (QChar::isSpace(c)) {
        return u'b';
    }
    if (est_chiffre(c)) {
        return u'c';
    }
    if (c == U'+' || c == U'-') {
        return u's';
    }
    return c == U'_' ? u'u' : u'x';
}

}  // namespace

std::optional<std::int64_t> lecture_attendue(const QString& texte) {
    static const QRegularExpression forme(QRegularExpression::anchoredPattern(QStringLiteral("b*s?c+(uc+)*b*")));

    QString classes;
    std::string ascii;  // the minus sign and the digits
    for (const char32_t c : texte.toUcs4()) {
        classes += classe(c);
        if (c == U'-') {
            ascii += '-';
        } else if (est_chiffre(c)) {
            ascii += chiffre_ascii(c);
        }
    }
    if (!forme.match(classes).hasMatch()) {
        return std::nullopt;
    }

    std::int64_t valeur = 0;
    if (std::from_chars(ascii.data(), ascii.data() + ascii.size(), valeur).ec == std::errc::result_out_of_range) {
        return ascii.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                      : std::numeric_limits<std::int64_t>::max();
    }
    return valeur;
}
