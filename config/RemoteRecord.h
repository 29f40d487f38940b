// The remote feature's settings in the store, section [Remote]: the switch,
// the port, the PIN and each paired device's name with the SHA-256 of its
// token (never the token). Read at start-up; written only when the operator
// changes them or a device pairs; each save flushes the store and returns
// the result to its caller, which tells the operator. A failed save puts
// memory back as it was, so nothing of it reaches the file by a later flush
// either. Nothing here writes [SYS].
#pragma once

#include <QList>
#include <QString>
#include "config/SaveResult.h"

namespace config {

class IniFile;

// Not used by common software (web servers, databases, games, remote
// desktops), and below the systems' ranges of outgoing ports.
inline constexpr int DefaultRemotePort = 24680;

struct RemoteDevice {
    QString name;
    QString tokenHash;
    bool operator==(const RemoteDevice&) const = default;
};

struct RemoteSettings {
    bool enabled = false;
    int port = DefaultRemotePort;
    QString pin;
    QList<RemoteDevice> devices;
    // For tests only, never written: the idle time in milliseconds (0: the
    // standard 30 s).
    int idleMs = 0;
    bool operator==(const RemoteSettings&) const = default;
};

class RemoteRecord {
public:
    explicit RemoteRecord(IniFile& store);

    RemoteSettings load() const;
    // Writes the settings and flushes; when the file could not be written,
    // memory is as before.
    SaveResult save(const RemoteSettings& settings);

private:
    IniFile& m_store;
};

}  // namespace config
