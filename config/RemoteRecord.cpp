/*
 * Maps the remote settings to keys of one store section and back. Loading replaces or clamps
 * numbers that are out of range and drops device entries without a full-length hash. Saving writes
 * the keys in memory, flushes, and undoes its own writes if the flush fails.
 */
#include "config/RemoteRecord.h"

#include <utility>

#include "config/IniFile.h"

namespace config {

namespace {

const QString Section = QStringLiteral("Remote");

QString deviceKey(int n) {
    return QStringLiteral("Device%1").arg(n);
}

}  // namespace

RemoteRecord::RemoteRecord(IniFile& store) : m_store(store) {}

RemoteSettings RemoteRecord::load() const {
    RemoteSettings s;
    s.enabled = m_store.ReadBool(Section, QStringLiteral("Enabled"), false);
    s.port = m_store.ReadInteger(Section, QStringLiteral("Port"), DefaultRemotePort);
    // A stored 0 or 70000 falls back to the default port instead of being clamped to the nearest
    // valid one.
    if (s.port < 1 || s.port > 65535)
        s.port = DefaultRemotePort;
    s.pin = m_store.ReadString(Section, QStringLiteral("Pin"), QString());
    s.idleMs = std::max(0, m_store.ReadInteger(Section, QStringLiteral("IdleMs"), 0));
    const int count = std::max(0, m_store.ReadInteger(Section, QStringLiteral("Devices"), 0));
    for (int n = 1; n <= count; ++n) {
        // "<64 hex digits> <name>"
        const QString entry = m_store.ReadString(Section, deviceKey(n), QString());
        // The first space ends the hash, so a name may hold spaces itself. Without a space,
        // indexOf gives -1 and left(-1) returns the whole entry: a bare hash loads with an empty
        // name.
        const qsizetype space = entry.indexOf(QLatin1Char(' '));
        const QString hash = entry.left(space);
        // A missing or blanked entry has length 0 and is skipped, so the list can be shorter than
        // the count.
        if (hash.size() == 64)
            s.devices.append({space < 0 ? QString() : entry.mid(space + 1), hash});
    }
    return s;
}

SaveResult RemoteRecord::save(const RemoteSettings& settings) {
    // What the store held before: a failed save puts it back.
    const IniFile before = m_store;
    // Must be read before the new count overwrites it. Going from three devices to one, it lets
    // the last loop blank Device2 and Device3.
    const int oldCount = std::max(0, m_store.ReadInteger(Section, QStringLiteral("Devices"), 0));
    m_store.WriteBool(Section, QStringLiteral("Enabled"), settings.enabled);
    m_store.WriteInteger(Section, QStringLiteral("Port"), settings.port);
    m_store.WriteString(Section, QStringLiteral("Pin"), settings.pin);
    m_store.WriteInteger(Section, QStringLiteral("Devices"), int(settings.devices.size()));
    for (int n = 1; n <= settings.devices.size(); ++n) {
        const RemoteDevice& d = settings.devices[n - 1];
        m_store.WriteString(Section, deviceKey(n), d.tokenHash + QLatin1Char(' ') + d.name);
    }
    // Lines are never removed: the hashes of unpaired devices are blanked.
    for (int n = int(settings.devices.size()) + 1; n <= oldCount; ++n)
        m_store.WriteString(Section, deviceKey(n), QString());
    SaveResult saved = SaveResult::of(m_store.flush());
    // The member is a reference, so this restores the store its other users see too.
    if (!saved.ok())
        m_store = before;
    return saved;
}

}  // namespace config
