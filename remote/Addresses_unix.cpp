/*
 * Walks the system's interface list, where an interface appears once for each address it has, and
 * turns the first usable IPv4 and IPv6 address of each into URL text. The list belongs to this
 * function and is freed after the walk; the result holds copies. If the list cannot be had, the
 * result is empty.
 */
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <set>
#include <string>

#include "remote/Addresses.h"

namespace remote {

QStringList localAddresses() {
    QStringList found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    // One of each family per interface.
    std::set<std::pair<std::string, int>> taken;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 ||
            (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const int family = entry->ifa_addr->sa_family;
        char text[INET6_ADDRSTRLEN] = {};
        if (family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        } else if (family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) || IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr))
                continue;
            inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        } else {
            // Entries of other families, such as link-layer ones, carry no IP address.
            continue;
        }
        // Comes after the link-local check, so that a skipped address does not use up its
        // interface's one IPv6 place.
        if (!taken.insert({entry->ifa_name, family}).second)
            continue;
        const QString address = QString::fromLatin1(text);
        found.append(family == AF_INET6 ? QLatin1Char('[') + address + QLatin1Char(']') : address);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace remote
