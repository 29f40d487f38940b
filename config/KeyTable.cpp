// Reading a key through the table with the reader's default.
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

// The default of a reader that reads the key as `kind`. Asking for a key the
// reader does not read, or as another kind, is a mistake in the caller.
const ReaderDefault& checked(const Key& key, Reader reader, ValueKind kind) {
    const ReaderDefault& def = key.defaultFor(reader);
    Q_ASSERT_X(def.reads && key.kind == kind, "config::read", key.name.data());
    return def;
}

}  // namespace

qint32 readInteger(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Integer);
    return file.ReadInteger(Section, key.name, qint32(def.number));
}

qint32 readInteger(const IniFile& file, const Key& key, Reader reader, const QString& name) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Integer);
    return file.ReadInteger(Section, name, qint32(def.number));
}

bool readBool(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Boolean);
    return file.ReadBool(Section, key.name, def.number != 0);
}

quint32 readColor(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Colour);
    return file.ReadColor(Section, key.name, quint32(def.number));
}

QString readText(const IniFile& file, const Key& key, Reader reader) {
    const ReaderDefault& def = checked(key, reader, ValueKind::Text);
    return file.ReadString(Section, key.name, QString::fromUtf8(def.text));
}

}  // namespace config
