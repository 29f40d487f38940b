// The PC's addresses a phone on the club's network can reach: for each
// interface that is up, its IPv4 address and an IPv6 address other than a
// link-local one; loopback left out.
#pragma once

#include <QStringList>

namespace remote {

// As they go in a URL: "192.168.1.20", "[2001:db8::5]".
QStringList localAddresses();

}  // namespace remote
