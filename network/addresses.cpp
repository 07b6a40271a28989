/*
 * Turns user text into ports and IPv4 addresses, and picks the address this machine is reached at.
 * A port is looked up as a service name first and read as an integer only when no service has that
 * name. localAddress snapshots the system's interfaces as InterfaceView values and reads the
 * kernel's IPv4 route table, and chooseLocalAddress then prefers the default route's interface,
 * then any usable interface, then the caller's fallback.
 */
#include "network/addresses.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <QFile>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <string>

#include "engine/text/integer_parse.h"

namespace blinkora {

std::uint16_t portFromText(const QString& text) {
    // A null protocol matches a service of any protocol; s_port is in network byte order, hence
    // ntohs.
    return portFromText(text, [](const std::string& name) -> std::optional<std::uint16_t> {
        if (const servent* service = ::getservbyname(name.c_str(), nullptr)) {
            return ntohs(static_cast<std::uint16_t>(service->s_port));
        }
        return std::nullopt;
    });
}

std::uint16_t portFromText(const QString& text, const ServiceLookup& services) {
    if (text.isEmpty()) {
        return 0;
    }
    const std::string bytes = text.toStdString();
    // A service name wins over the number, so text is read as an integer only when no service has
    // that name.
    if (const auto port = services(bytes)) {
        return *port;
    }
    // parseInteger throws Error for non-integer text; the value keeps its low 16 bits, so "65537"
    // gives 1 and "-1" gives 65535.
    return static_cast<std::uint16_t>(static_cast<unsigned>(parseInteger(bytes)) & 0xFFFFu);
}

bool namesDottedAddress(const QString& host) {
    // Only the first character is checked, so any host starting with a digit counts as dotted.
    return !host.isEmpty() && host.front() >= QLatin1Char('0') && host.front() <= QLatin1Char('9');
}

std::optional<QHostAddress> parseDottedIPv4(const QString& host) {
    const std::string bytes = host.toStdString();
    in_addr address{};
    // inet_aton stops at the first blank and ignores what follows; such a text is no address.
    if (bytes.find_first_of(" \t\n\r\f\v") != std::string::npos ||
        ::inet_aton(bytes.c_str(), &address) == 0) {
        return std::nullopt;
    }
    return QHostAddress(ntohl(address.s_addr));
}

std::optional<QHostAddress> firstIPv4(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address;
        }
    }
    return std::nullopt;
}

QString defaultRouteInterface(const QString& routeTable) {
    constexpr unsigned kRouteUp = 0x1;
    const QStringList lines = routeTable.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to skip the table's header line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields =
            lines[i].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() < 8) {
            continue;
        }
        bool flagsRead = false;
        const unsigned flags = fields[3].toUInt(&flagsRead, 16);
        // Columns are interface, destination, gateway, flags (hex), …, mask; destination and mask
        // both zero mark the default route, and flag 0x1 means it is up. The first such line wins.
        if (fields[1] == QLatin1String("00000000") && fields[7] == QLatin1String("00000000") &&
            flagsRead && (flags & kRouteUp) != 0) {
            return fields[0];
        }
    }
    return {};
}

namespace {

std::optional<QString> reachableAddress(const InterfaceView& iface) {
    // Picks the interface's first IPv4 address that is not loopback.
    if (!iface.up || !iface.running || iface.loopback) {
        return std::nullopt;
    }
    for (const QHostAddress& address : iface.addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            return address.toString();
        }
    }
    return std::nullopt;
}

QString readRouteTable() {
    QFile table(QStringLiteral("/proc/net/route"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromLatin1(table.readAll());
}

}  // namespace

QString chooseLocalAddress(const std::vector<InterfaceView>& interfaces,
                           const QString& defaultRoute, const QString& fallback) {
    // The first pass looks only at the default route's interface; when that has no usable address
    // the second pass takes the first interface that has one.
    for (const InterfaceView& iface : interfaces) {
        if (!defaultRoute.isEmpty() && iface.name == defaultRoute) {
            if (const auto address = reachableAddress(iface)) {
                return *address;
            }
        }
    }
    for (const InterfaceView& iface : interfaces) {
        if (const auto address = reachableAddress(iface)) {
            return *address;
        }
    }
    return fallback;
}

QString localAddress(const QString& fallback) {
    std::vector<InterfaceView> interfaces;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        InterfaceView view;
        view.name = iface.name();
        view.up = iface.flags().testFlag(QNetworkInterface::IsUp);
        view.running = iface.flags().testFlag(QNetworkInterface::IsRunning);
        view.loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            // Every entry is kept, IPv6 included; reachableAddress keeps only IPv4.
            view.addresses.append(entry.ip());
        }
        interfaces.push_back(view);
    }
    // An unreadable route table gives an empty route name, so only the second pass can choose.
    return chooseLocalAddress(interfaces, defaultRouteInterface(readRouteTable()), fallback);
}

}  // namespace blinkora
