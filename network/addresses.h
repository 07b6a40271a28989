#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace blinkora {

// The port a port field names: a service name known to the system (any protocol) first,
// else an integer as every numeric field reads it, of which the low 16 bits are the port. An
// empty text is port 0. Throws Error("'<text>' is not a valid integer value") for anything
// else.
std::uint16_t portFromText(const QString& text);
// The port of a service name, or nullopt when the name is none.
using ServiceLookup = std::function<std::optional<std::uint16_t>(const std::string& name)>;
// portFromText with the service names of services instead of the system's.
std::uint16_t portFromText(const QString& text, const ServiceLookup& services);

// A remote host text that begins with a digit names a dotted IPv4 address and is never looked
// up; any other text is a host name.
bool namesDottedAddress(const QString& host);
// The address of a dotted IPv4 text in the system's dotted forms ("10.0.0.1", also "127.1");
// nullopt when it is not one.
std::optional<QHostAddress> parseDottedIPv4(const QString& host);
// The first IPv4 address of a host-name lookup; nullopt when there is none.
std::optional<QHostAddress> firstIPv4(const QList<QHostAddress>& addresses);

// One network interface as the local address choice sees it.
struct InterfaceView {
    QString name;
    bool up = false;       // configured up by the administrator
    bool running = false;  // and its link works
    bool loopback = false;
    QList<QHostAddress> addresses;
};

// The interface of the default IPv4 route in the text of /proc/net/route (a header line,
// then one route per line: interface, destination and gateway in hexadecimal, flags, ...,
// mask); the first one that is up when there are several. Empty when there is none.
QString defaultRouteInterface(const QString& routeTable);

// The address this host shows to peers: the first IPv4 address outside 127.0.0.0/8 of an
// interface that is up, running and no loopback, the default route's interface first; else
// fallback. Looks nothing up.
QString chooseLocalAddress(const std::vector<InterfaceView>& interfaces,
                           const QString& defaultRoute, const QString& fallback);
// chooseLocalAddress over this machine's interfaces and routing table; never blocks on a
// name look-up.
QString localAddress(const QString& fallback);

}  // namespace blinkora
