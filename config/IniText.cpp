// The file's text: splitting it into sections at loading, joining it at a flush.
#include "config/IniFile.h"
#include "config/LocaleCase.h"

namespace config {

using detail::localeUpperCase;

namespace {

// Blanks and control characters: everything up to and including the space.
bool isBlank(QChar c) {
    return c.unicode() <= u' ';
}

QStringView trimLeft(QStringView s) {
    qsizetype b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    return s.sliced(b);
}

QStringView trimRight(QStringView s) {
    qsizetype e = s.size();
    while (e > 0 && isBlank(s[e - 1]))
        --e;
    return s.first(e);
}

QStringView trim(QStringView s) {
    return trimRight(trimLeft(s));
}

// Calls take(line) for each line; CR LF, a lone LF and a lone CR all end one.
template <typename Take>
void forEachLine(QStringView text, Take take) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        take(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        take(text.sliced(start));
}

}  // namespace

void IniFile::load(const QString& text) {
    Section* current = nullptr;  // null before the first header and in a repeated section
    forEachLine(text, [&](QStringView raw) {
        const QStringView line = trim(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            return;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = trim(line.sliced(1, line.size() - 2)).toString();
            const QString upper = localeUpperCase(name);
            if (m_sectionIndex.contains(upper)) {
                current = nullptr;  // a repeated section is skipped whole
                return;
            }
            m_sectionIndex.insert(upper, m_sections.size());
            m_sections.append(Section{name, {}, {}});
            current = &m_sections.last();
            return;
        }
        if (current == nullptr)
            return;
        const qsizetype eq = line.indexOf(u'=');
        Line entry = eq < 0 ? Line{line.toString(), QString(), false}
                            : Line{trimRight(line.first(eq)).toString(),
                                   trimLeft(line.sliced(eq + 1)).toString(), true};
        const QString upper = localeUpperCase(entry.key);
        appendLine(*current, upper, std::move(entry));
    });
}

QString IniFile::serialize() const {
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const Section& section : m_sections) {
        out += u'[' + section.name + u']' + crlf;
        for (const Line& line : section.lines) {
            out += line.key;
            if (line.hasValue)
                out += u'=' + line.value;
            out += crlf;
        }
        out += crlf;
    }
    return out;
}

}  // namespace config
