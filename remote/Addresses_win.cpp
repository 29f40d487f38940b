/*
 * Asks Qt for the interfaces and takes from each one that is up the first usable IPv4 and the
 * first usable IPv6 address, the latter in brackets for a URL.
 */
#include <QNetworkInterface>

#include "remote/Addresses.h"

namespace remote {

QStringList localAddresses() {
    QStringList found;
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        bool v4 = false, v6 = false;
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // Link-local here covers IPv4's 169.254.x.x as well as IPv6's fe80 addresses. Skipping
            // them before v4 or v6 is set leaves the place to a later address.
            if (ip.isLoopback() || ip.isLinkLocal())
                continue;
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !v4) {
                v4 = true;
                found.append(ip.toString());
            } else if (ip.protocol() == QAbstractSocket::IPv6Protocol && !v6) {
                v6 = true;
                found.append(QLatin1Char('[') + ip.toString() + QLatin1Char(']'));
            }
        }
    }
    return found;
}

}  // namespace remote
