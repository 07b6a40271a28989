/*
 * Tests the address helpers with parameterised tables and single cases: reading a port from text,
 * spotting and parsing dotted IPv4 forms, choosing the local address to offer peers, and finding
 * the default route's interface in route table text. portFromText tries a service name first and
 * only then an integer. Each parameter row carries a name that both PrintTo and the suite's name
 * generator use, so failures and test names show that name.
 */
#include "network/addresses.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cstdlib>
#include <string>

#include "engine/text/errors.h"

namespace blinkora {
namespace {

// PrintTo prints only the row's name, so a failing row is reported by name.
struct PortCase {
    const char* name;
    friend void PrintTo(const PortCase& row, std::ostream* out) { *out << row.name; }
    const char* text;
    std::uint16_t port;
};

class PortFromTextTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortFromTextTest, ReadsThePort) {
    EXPECT_EQ(portFromText(QString::fromLatin1(GetParam().text)), GetParam().port);
}

// The expected ports are worked through here: "$3E9" is hexadecimal 3*256 + 14*16 + 9 = 1001.
// "65537" is 0x10001, whose low sixteen bits give 1. "-1" wraps to 65535.
INSTANTIATE_TEST_SUITE_P(Numbers, PortFromTextTest,
                         ::testing::Values(PortCase{"Default", "1001", 1001},
                                           PortCase{"EmptyIsZero", "", 0},
                                           PortCase{"Hexadecimal", "$3E9", 1001},
                                           PortCase{"LeadingBlank", " 80", 80},
                                           PortCase{"LowSixteenBits", "65537", 1},
                                           PortCase{"NegativeWraps", "-1", 65535}),
                         [](const auto& row) { return std::string(row.param.name); });

// The lookup maps "1001" to 1002, so a name the services know wins even when it also reads as an
// integer. "1003" is unknown to them and falls through to the integer reading. "nosuch" is
// neither, so it throws.
TEST(PortFromText, ServiceNameComesBeforeTheInteger) {
    const ServiceLookup services = [](const std::string& name) -> std::optional<std::uint16_t> {
        if (name == "qso") {
            return 7300;
        }
        if (name == "1001") {
            return 1002;
        }
        return std::nullopt;
    };
    EXPECT_EQ(portFromText(QStringLiteral("qso"), services), 7300);
    EXPECT_EQ(portFromText(QStringLiteral("1001"), services), 1002);
    EXPECT_EQ(portFromText(QStringLiteral("1003"), services), 1003);
    EXPECT_THROW(portFromText(QStringLiteral("nosuch"), services), Error);
}

// The same with the system's own service names, where it has any.
TEST(PortFromText, SystemServiceNames) {
    // A null protocol asks for the name under any protocol.
    const servent* http = ::getservbyname("http", nullptr);
    if (http == nullptr) {
        // CI installs the service names (netbase); there a missing list is a failure.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "this system knows no service names (no /etc/services)";
        }
        GTEST_SKIP() << "this system knows no service names (no /etc/services: install netbase); "
                        "ServiceNameComesBeforeTheInteger checks the order with names of its own";
    }
    // With no lookup given, portFromText uses the system's service names.
    EXPECT_EQ(portFromText(QStringLiteral("http")), 80);
}

// A leading blank is accepted elsewhere, but a trailing one ("10 ") is not. Hexadecimal takes '$',
// so "0x" is no prefix. The error text quotes the input unchanged.
TEST(PortFromText, RejectsWhatIsNeitherServiceNorInteger) {
    for (const char* text : {"abc", "10 ", "1e3", "0x"}) {
        try {
            portFromText(QString::fromLatin1(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

// Only the first character decides, and an empty string never counts as dotted.
TEST(DottedAddress, DigitFirstMeansDotted) {
    EXPECT_TRUE(namesDottedAddress(QStringLiteral("1host")));
    EXPECT_FALSE(namesDottedAddress(QStringLiteral("localhost")));
    EXPECT_FALSE(namesDottedAddress(QString()));
}

TEST(DottedAddress, ParsesTheSystemDottedForms) {
    EXPECT_EQ(parseDottedIPv4(QStringLiteral("192.168.1.20")), QHostAddress("192.168.1.20"));
    // In the short form the last part fills the remaining bytes, so "127.1" is 127.0.0.1.
    EXPECT_EQ(parseDottedIPv4(QStringLiteral("127.1")), QHostAddress("127.0.0.1"));
    // These are, in order: a part over 255, text after the address, a letter inside a part, an
    // empty part, and five parts.
    for (const char* bad : {"1.2.3.256", "1.2.3.4 x", "10.0.0.1a", "1..2", "1.2.3.4.5"}) {
        EXPECT_FALSE(parseDottedIPv4(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

struct LocalCase {
    const char* name;
    friend void PrintTo(const LocalCase& row, std::ostream* out) { *out << row.name; }
    std::vector<InterfaceView> interfaces;
    const char* defaultRoute;
    const char* expected;
};

class ChooseLocalAddressTest : public ::testing::TestWithParam<LocalCase> {};

TEST_P(ChooseLocalAddressTest, PrefersAnAddressPeersCanReach) {
    const LocalCase& c = GetParam();
    // The third argument is what comes back when no interface offers a usable address.
    EXPECT_EQ(chooseLocalAddress(c.interfaces, QString::fromLatin1(c.defaultRoute),
                                 QStringLiteral("127.0.0.1")),
              QString::fromLatin1(c.expected));
}

const QHostAddress kLan("192.168.1.20");
const QHostAddress kOther("10.0.0.5");
const QHostAddress kLoop("127.0.0.1");
const QHostAddress kDebianHost("127.0.1.1");
const QHostAddress kV6("fe80::1");

// name, up, running, loopback, addresses
const InterfaceView kLo{"lo", true, true, true, {kLoop}};
// The IPv6 address comes first, yet the IPv4 one is expected, so only IPv4 addresses are chosen.
const InterfaceView kEth0{"eth0", true, true, false, {kV6, kLan}};
const InterfaceView kWlan0{"wlan0", true, true, false, {kOther}};
// Up but not running means the interface has no link.
const InterfaceView kEth0NoLink{"eth0", true, false, false, {kLan}};
const InterfaceView kEth0Down{"eth0", false, false, false, {kLan}};

// The default route's interface comes first when it qualifies. Otherwise the first interface in
// list order wins if it is up, running, not loopback and has an IPv4 address outside the loopback
// range.
INSTANTIATE_TEST_SUITE_P(
    Machines, ChooseLocalAddressTest,
    ::testing::Values(
        LocalCase{"FirstReachableWithoutRoute", {kLo, kEth0, kWlan0}, "", "192.168.1.20"},
        LocalCase{"DefaultRouteFirst", {kLo, kEth0, kWlan0}, "wlan0", "10.0.0.5"},
        LocalCase{"DefaultRouteWithoutLinkSkipped", {kEth0NoLink, kWlan0}, "eth0", "10.0.0.5"},
        LocalCase{"UpWithoutLinkSkipped", {kEth0NoLink, kWlan0}, "", "10.0.0.5"},
        LocalCase{"DownSkipped", {kEth0Down, kWlan0}, "", "10.0.0.5"},
        LocalCase{"LoopbackRangeSkipped",
                  {{"eth0", true, true, false, {kDebianHost}}},
                  "eth0",
                  "127.0.0.1"},
        LocalCase{"OnlyLoopbackGivesTheFallback", {kLo}, "", "127.0.0.1"},
        LocalCase{
            "OnlyIPv6GivesTheFallback", {{"eth0", true, true, false, {kV6}}}, "", "127.0.0.1"},
        LocalCase{"NoInterfaceGivesTheFallback", {}, "", "127.0.0.1"}),
    [](const auto& row) { return std::string(row.param.name); });

struct RouteCase {
    const char* name;
    friend void PrintTo(const RouteCase& row, std::ostream* out) { *out << row.name; }
    std::string table;
    const char* expected;
};

class DefaultRouteTest : public ::testing::TestWithParam<RouteCase> {};

// The table text follows the Linux /proc/net/route layout: a header line, then tab-separated
// hexadecimal fields per route.
TEST_P(DefaultRouteTest, FindsTheInterfaceOfTheDefaultRoute) {
    EXPECT_EQ(defaultRouteInterface(QString::fromStdString(GetParam().table)),
              QString::fromLatin1(GetParam().expected));
}

const std::string kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A default route has destination 00000000, and its Flags must include the 0001 bit. That is why
// flags 0002 are skipped while 0003 counts. A header alone, or no text at all, gives an empty
// name.
INSTANTIATE_TEST_SUITE_P(
    Tables, DefaultRouteTest,
    ::testing::Values(
        RouteCase{"AfterALanRoute",
                  kRouteHeader + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                                 "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
                  "wlan0"},
        RouteCase{"RouteNotUpSkipped",
                  kRouteHeader + "eth0\t00000000\t0101A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"
                                 "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
                  "wlan0"},
        RouteCase{"OnlyLanRoutes",
                  kRouteHeader + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n",
                  ""},
        RouteCase{"HeaderOnly", kRouteHeader, ""}, RouteCase{"Empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
