#include "network/addresses.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <QHostInfo>
#include <QNetworkInterface>
#include <string>

#include "engine/integer_parse.h"

namespace blinkora {

std::uint16_t portFromText(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    const std::string bytes = text.toStdString();
    if (const servent* service = ::getservbyname(bytes.c_str(), nullptr)) {
        return ntohs(static_cast<std::uint16_t>(service->s_port));
    }
    return static_cast<std::uint16_t>(static_cast<unsigned>(parseInteger(bytes)) & 0xFFFFu);
}

bool namesDottedAddress(const QString& host) {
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

QString chooseLocalAddress(const std::vector<InterfaceView>& interfaces,
                           const QList<QHostAddress>& hostNameLookup, const QString& fallback) {
    for (const InterfaceView& iface : interfaces) {
        if (!iface.up || iface.loopback) {
            continue;
        }
        for (const QHostAddress& address : iface.addresses) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
                return address.toString();
            }
        }
    }
    if (const auto address = firstIPv4(hostNameLookup)) {
        return address->toString();
    }
    return fallback;
}

QString localAddress(const QString& fallback) {
    std::vector<InterfaceView> interfaces;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        InterfaceView view;
        view.up = iface.flags().testFlag(QNetworkInterface::IsUp);
        view.loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            view.addresses.append(entry.ip());
        }
        interfaces.push_back(view);
    }
    const QString fromInterfaces = chooseLocalAddress(interfaces, {}, QString());
    if (!fromInterfaces.isEmpty()) {
        return fromInterfaces;
    }
    const QHostInfo lookup = QHostInfo::fromName(QHostInfo::localHostName());
    return chooseLocalAddress({}, lookup.addresses(), fallback);
}

}  // namespace blinkora
