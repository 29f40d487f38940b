// Reading a key through the table: the reader's spelling and default.
#include "config/KeyTable.h"

#include "config/IniFile.h"

namespace config {

namespace keys {

QString scoreGame(int game, char side) {
    return QStringLiteral("%1%2%3").arg(ScoreGame.name).arg(game).arg(QLatin1Char(side));
}

}  // namespace keys

namespace {

using namespace keys;

constexpr const Key* All[] = {
    &CurGame,     &Score1,      &Score2,   &ScoreGame,  &Pause1,     &Pause2,    &Mode,
    &FirstServe,  &Name1,       &Name2,    &Term1,      &Term2,      &MatchName, &PauseSeconds,
    &RestSeconds, &Percent1,    &Percent2, &Percent3,   &Percent4,   &SizeTerm,  &SizePerson,
    &SizeBJ,      &SizeScore,   &SizeT,    &SizeBottom, &SizeTimer,  &Color,     &ColorFont,
    &ColorTerm,   &ColorPerson, &ColorBJ,  &ColorScore, &ColorServe, &ColorWin,  &ColorBJBack,
    &ColorLine,   &ColorFrame,
};

// The default of a reader that reads the key as `kind`. Asking for a key the
// reader does not read, or as another kind, is a mistake in the caller.
const ReaderDefault& checked(const Key& key, Reader reader, ValueKind kind) {
    const ReaderDefault& def = key.defaultFor(reader);
    Q_ASSERT_X(def.reads && key.kind == kind, "config::read", key.name.data());
    return def;
}

QString spelling(const Key& key, Reader reader) {
    if (reader == Reader::Board && key.boardSpelling) {
        return QLatin1String(key.boardSpelling);
    }
    return key.name;
}

}  // namespace

std::span<const Key* const> allKeys() {
    return All;
}

qint32 readInteger(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Integer);
    return file.ReadInteger(Section, spelling(key, reader), qint32(def.number));
}

qint32 readInteger(const IniFile& file, const Key& key, Reader reader, const QString& name) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Integer);
    return file.ReadInteger(Section, name, qint32(def.number));
}

bool readBool(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Boolean);
    return file.ReadBool(Section, spelling(key, reader), def.number != 0);
}

quint32 readColor(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Colour);
    return file.ReadColor(Section, spelling(key, reader), quint32(def.number));
}

QString readText(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Text);
    return file.ReadString(Section, spelling(key, reader), QString::fromUtf8(def.text));
}

}  // namespace config
