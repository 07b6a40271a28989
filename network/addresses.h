#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace blinkora {

// The port a port field names: a service name known to the system (any protocol) first,
// else an integer as every numeric field reads it, of which the low 16 bits are the port. An
// empty text is port 0. Throws Error("'<text>' is not a valid integer value") for anything
// else.
std::uint16_t portFromText(const QString& text);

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
    bool up = false;
    bool loopback = false;
    QList<QHostAddress> addresses;
};

// The address this host shows to peers: the first IPv4 address outside 127.0.0.0/8 of an up,
// non-loopback interface; else the first IPv4 address the host name looks up to; else
// fallback. (The host name alone usually gives 127.0.1.1 on Debian, useless to a peer.)
QString chooseLocalAddress(const std::vector<InterfaceView>& interfaces,
                           const QList<QHostAddress>& hostNameLookup, const QString& fallback);
// chooseLocalAddress over this machine's interfaces and host name. Looks the host name up
// only when no interface gives an address.
QString localAddress(const QString& fallback);

}  // namespace blinkora
