// The configuration store: one INI file held in memory.
//
// The whole file is loaded once; reads and writes touch only the in-memory
// lines, and flush() rewrites the file whole, atomically, in the encoding it
// was loaded in. Keys and section names match regardless of letter case
// (upper-cased by the user's locale) and keep the spelling they were first
// seen with. Knows nothing of widgets.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace config {

// Raised when an existing file cannot be read at start-up. `path` is the full
// native path, `reason` the system's words.
class ConfigReadError : public std::runtime_error {
public:
    ConfigReadError(const QString& path, const QString& reason);
    QString path;
    QString reason;
};

// Reads an integer the way the file's readers do: optional spaces and sign,
// decimal within the signed 32-bit range, or hexadecimal after "$", "x", "X"
// or "0x", whose 32 bits give the value. std::nullopt when not valid.
std::optional<qint32> parseIniInteger(QStringView text);

class IniFile {
public:
    // Loads the whole file; an absent file gives an empty store. Removes the
    // temporary files a crash during an earlier save left beside the file,
    // and writes nothing else. Throws ConfigReadError when something exists
    // at the path that is not a regular file of at most 4 MiB, or cannot be read.
    explicit IniFile(const QString& path);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // Colours: 32-bit ARGB values kept as signed 32-bit integers (opaque
    // white is -1).
    quint32 ReadColor(const QString& section, const QString& key, quint32 def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteColor(const QString& section, const QString& key, quint32 argb);

    // Rewrites the file from memory. On failure returns the operator-facing
    // message (full path and the system's reason) and keeps every value.
    std::optional<QString> flush();

    const QString& fileName() const { return m_path; }

    // The text a flush encodes: every section and line as held in memory.
    QString text() const { return serialize(); }
    // The encoding the next flush writes in, by name, and whether with a
    // byte-order mark.
    const QByteArray& encodingName() const { return m_encoding; }
    bool hasByteOrderMark() const { return m_withBom; }

    // Everything memory holds, to put back a change that must not outlive
    // the flush that failed to write it.
    struct Memory;
    Memory memory() const;
    void restore(const Memory& memory);

private:
    struct Line {
        QString key;  // the whole text for a line without "="
        QString value;
        bool hasValue = false;
    };
    struct Section {
        QString name;
        QList<Line> lines;
        // Upper-cased key -> index of its first line; lines are never removed.
        QHash<QString, qsizetype> firstLine;
    };

    void load(const QString& text);
    QString serialize() const;
    Section& sectionForWrite(const QString& name);
    static void appendLine(Section& section, const QString& upperKey, Line line);
    const Section* findSection(const QString& name) const;
    const Line* findEntry(const QString& section, const QString& key) const;

    QString m_path;
    QList<Section> m_sections;
    // Upper-cased section name -> index in m_sections, so a file with
    // thousands of sections still loads in linear time.
    QHash<QString, qsizetype> m_sectionIndex;
    // Encoding found at loading, by name; a file without byte-order mark is
    // in the first encoding that gives its bytes back exactly (see
    // decodeIni), and no file means the system's code page.
    // Switches to UTF-8 with its mark once the text holds characters the
    // encoding cannot represent.
    QByteArray m_encoding = "Locale";
    bool m_withBom = false;

public:
    struct Memory {
        QList<Section> sections;
        QHash<QString, qsizetype> sectionIndex;
        QByteArray encoding;
        bool withBom = false;
    };
};

// The Documents folder joined with "config.ini"; the bare name when the
// folder is unknown.
QString defaultConfigPath();

// The file the store writes for `path`: its links followed by the store's
// own rule, so two names of one file give one answer.
QString writtenPath(const QString& path);

}  // namespace config
