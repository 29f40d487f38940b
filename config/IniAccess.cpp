// Reads and writes of single keys in memory.
#include "config/IniFile.h"
#include "config/LocaleCase.h"

namespace config {

using detail::localeUpperCase;

// The index maps the upper-cased name to a position in m_sections, so names match whatever their
// case. Null means there is no such section.
const IniFile::Section* IniFile::findSection(const QString& name) const {
    const auto it = m_sectionIndex.constFind(localeUpperCase(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

// The pointer leads into the section's own line list, so use it before anything is appended there.
const IniFile::Line* IniFile::findEntry(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (s == nullptr)
        return nullptr;
    const auto it = s->firstLine.constFind(localeUpperCase(key));
    return it == s->firstLine.cend() ? nullptr : &s->lines[*it];
}

// The caller passes the key already through localeUpperCase, or findEntry will miss it. The
// position is taken before the append: with three lines present, a new key maps to 3.
void IniFile::appendLine(Section& section, const QString& upperKey, Line line) {
    // Reads and writes use a key's first line; later duplicates are only carried along.
    if (!section.firstLine.contains(upperKey))
        section.firstLine.insert(upperKey, section.lines.size());
    section.lines.append(std::move(line));
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const Line* line = findEntry(section, key);
    // A bare line without a value reads as absent, while an entry with an empty value gives that
    // empty text, not the default.
    return line != nullptr && line->hasValue ? line->value : def;
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    const Line* line = findEntry(section, key);
    if (line == nullptr || !line->hasValue)
        return def;
    // Text that does not parse as an integer gives the default too.
    return parseIniInteger(line->value).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Colours are kept as signed decimals: 0xFFFFFF00 is stored as -256, and the cast back restores
// the same 32 bits.
quint32 IniFile::ReadColor(const QString& section, const QString& key, quint32 def) const {
    return static_cast<quint32>(ReadInteger(section, key, static_cast<qint32>(def)));
}

// Creates the section at the end when it is missing. The reference holds only until another
// section is appended.
IniFile::Section& IniFile::sectionForWrite(const QString& name) {
    const QString upper = localeUpperCase(name);
    const auto it = m_sectionIndex.constFind(upper);
    if (it != m_sectionIndex.cend())
        return m_sections[*it];
    // Must come before the append, while the size is still the new section's position.
    m_sectionIndex.insert(upper, m_sections.size());
    m_sections.append(Section{name, {}, {}});
    return m_sections.last();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Section& s = sectionForWrite(section);
    const QString upper = localeUpperCase(key);
    const auto it = s.firstLine.constFind(upper);
    if (it == s.firstLine.cend()) {
        appendLine(s, upper, Line{key, value, true});
        return;
    }
    // The line keeps the spelling it was first seen with; a bare line becomes an entry.
    Line& line = s.lines[*it];
    line.value = value;
    line.hasValue = true;
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteColor(const QString& section, const QString& key, quint32 argb) {
    WriteInteger(section, key, static_cast<qint32>(argb));
}

IniFile::Memory IniFile::memory() const {
    return {m_sections, m_sectionIndex, m_encoding, m_withBom};
}

// Sections and index go back together, since the index holds positions in that very list.
void IniFile::restore(const Memory& memory) {
    m_sections = memory.sections;
    m_sectionIndex = memory.sectionIndex;
    m_encoding = memory.encoding;
    m_withBom = memory.withBom;
}

}  // namespace config
