#include "config/TextPlausibility.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

#include "config/ChineseCodePage.h"

namespace config::detail {

namespace {

enum class Script : std::uint8_t { None, Latin, Greek, Cyrillic, Han, Kana, Hangul };

struct Kind {
    int cost;
    Script script;  // None: not a letter, so it ends a word
    bool upper = false;
    bool lower = false;
};

constexpr char32_t kHanFirst = 0x4E00;
constexpr char32_t kHanLast = 0x9FFF;

// GB2312's first level holds the 3755 most common characters, its second
// level 3008 more; GBK's additions are traditional and rare ones. Asked once
// per process, for the whole block in one conversion.
std::array<std::uint8_t, kHanLast - kHanFirst + 1> hanCosts() {
    std::array<std::uint8_t, kHanLast - kHanFirst + 1> costs{};
    QString all;
    all.reserve(qsizetype(costs.size()));
    for (char32_t c = kHanFirst; c <= kHanLast; ++c)
        all += QChar(char16_t(c));
    const QByteArray bytes = encodeInChineseCodePage(all);
    qsizetype at = 0;
    for (std::uint8_t& cost : costs) {
        cost = 2;
        if (at >= bytes.size())
            continue;
        const auto lead = uchar(bytes[at]);
        if (lead < 0x80) {
            at += 1;  // no such character in GBK
            continue;
        }
        const auto trail = at + 1 < bytes.size() ? uchar(bytes[at + 1]) : 0;
        if (trail >= '0' && trail <= '9') {
            at += 4;  // GB18030's four-byte form: not in GBK either
            continue;
        }
        if (trail >= 0xA1 && trail <= 0xFE && lead >= 0xB0 && lead <= 0xD7)
            cost = 0;
        else if (trail >= 0xA1 && trail <= 0xFE && lead >= 0xD8 && lead <= 0xF7)
            cost = 1;
        at += 2;
    }
    return costs;
}

int hanCost(char32_t c) {
    static const auto costs = hanCosts();
    return costs[c - kHanFirst];
}

Kind latin(char32_t c, int cost = 0) {
    const QChar ch = QChar(char16_t(c));
    return {cost, Script::Latin, ch.isUpper(), ch.isLower()};
}

Kind kindOf(char32_t c) {
    if (c < 0x80) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return latin(c);
        return {0, Script::None};
    }
    if (c <= 0x9F)
        return {4, Script::None};  // C1 controls: no text has them
    if (c <= 0xBF) {
        // Latin-1's symbols; the middle dot joins transliterated names.
        if (c == 0xB7)
            return {0, Script::None};
        if (c == 0xA0 || c == 0xAB || c == 0xBB || c == 0xB0)
            return {1, Script::None};
        return {2, Script::None};
    }
    if (c == 0xD7 || c == 0xF7)
        return {2, Script::None};
    if (c <= 0x17F)
        return latin(c);
    if (c <= 0x24F)
        return latin(c, 1);
    if (c >= 0x391 && c <= 0x3C9)
        return {0, Script::Greek, c <= 0x3AB, c >= 0x3AC};
    if (c >= 0x400 && c <= 0x45F)
        return {0, Script::Cyrillic, c <= 0x42F, c >= 0x430};
    if (c >= 0x460 && c <= 0x4FF)
        return {1, Script::Cyrillic};
    if (c >= 0x1E00 && c <= 0x1EFF)
        return latin(c, 1);  // Vietnamese
    if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E))
        return {0, Script::None};  // dashes, quotes, ellipsis
    if (c >= 0x3000 && c <= 0x303F)
        return {0, Script::None};  // CJK punctuation
    if (c >= 0x3041 && c <= 0x30FF)
        return {0, Script::Kana};
    if (c >= 0x3400 && c <= 0x4DBF)
        return {2, Script::Han};
    if (c >= kHanFirst && c <= kHanLast)
        return {hanCost(c), Script::Han};
    if (c >= 0xAC00 && c <= 0xD7A3)
        return {0, Script::Hangul};
    if (c >= 0xFF01 && c <= 0xFF5E)
        return {0, Script::None};  // full-width forms
    if (c >= 0xFF61 && c <= 0xFF9F)
        return {1, Script::Kana};
    if ((c >= 0x2070 && c <= 0x2BFF) || (c >= 0x3100 && c <= 0x33FF) ||
        (c >= 0xFE30 && c <= 0xFE4F))
        return {2, Script::None};  // symbols, enclosed and compatibility forms
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xE000 && c <= 0xF8FF) || c == 0xFEFF || c == 0xFFFD)
        return {4, Script::None};  // private use, marks and replacements
    return {3, Script::None};      // other scripts, marks and planes
}

// A word that changes alphabet: Latin, Greek and Cyrillic never mix inside
// one; Chinese between Latin letters (a name misread) is rarer than a team
// called "A队".
int switchCost(Script from, Script to) {
    if (from == Script::None || to == Script::None || from == to)
        return 0;
    const auto alphabet = [](Script s) {
        return s == Script::Latin || s == Script::Greek || s == Script::Cyrillic;
    };
    if (alphabet(from) && alphabet(to))
        return 3;
    if ((from == Script::Han && to == Script::Kana) || (from == Script::Kana && to == Script::Han))
        return 0;
    return 1;
}

}  // namespace

int oddity(QStringView text, int enough) {
    int sum = 0;
    Kind previous{0, Script::None};
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        const Kind kind = kindOf(c);
        sum += kind.cost + switchCost(previous.script, kind.script);
        // An upper-case letter after a lower-case one, outside ASCII: "WeiÃŸ".
        if (kind.upper && c >= 0x80 && previous.lower)
            sum += 2;
        if (sum >= enough)
            return enough;
        previous = kind;
    }
    return sum;
}

}  // namespace config::detail
