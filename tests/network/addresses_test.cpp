#include "network/addresses.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cstdlib>
#include <string>

#include "engine/errors.h"

namespace blinkora {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Numbers, PortFromTextTest,
                         ::testing::Values(PortCase{"Default", "1001", 1001},
                                           PortCase{"EmptyIsZero", "", 0},
                                           PortCase{"Hexadecimal", "$3E9", 1001},
                                           PortCase{"LeadingBlank", " 80", 80},
                                           PortCase{"LowSixteenBits", "65537", 1},
                                           PortCase{"NegativeWraps", "-1", 65535}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PortFromText, ServiceNameComesFirst) {
    const servent* http = ::getservbyname("http", nullptr);
    if (http == nullptr) {
        // CI installs the service names (netbase); there a missing list is a failure.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "this system knows no service names (no /etc/services)";
        }
        GTEST_SKIP() << "this system knows no service names (no /etc/services)";
    }
    EXPECT_EQ(portFromText(QStringLiteral("http")), 80);
}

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

TEST(DottedAddress, DigitFirstMeansDotted) {
    EXPECT_TRUE(namesDottedAddress(QStringLiteral("1host")));
    EXPECT_FALSE(namesDottedAddress(QStringLiteral("localhost")));
    EXPECT_FALSE(namesDottedAddress(QString()));
}

TEST(DottedAddress, ParsesTheSystemDottedForms) {
    EXPECT_EQ(parseDottedIPv4(QStringLiteral("192.168.1.20")), QHostAddress("192.168.1.20"));
    EXPECT_EQ(parseDottedIPv4(QStringLiteral("127.1")), QHostAddress("127.0.0.1"));
    for (const char* bad : {"1.2.3.256", "1.2.3.4 x", "10.0.0.1a", "1..2", "1.2.3.4.5"}) {
        EXPECT_FALSE(parseDottedIPv4(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

struct LocalCase {
    const char* name;
    friend void PrintTo(const LocalCase& row, std::ostream* out) { *out << row.name; }
    std::vector<InterfaceView> interfaces;
    QList<QHostAddress> lookup;
    const char* expected;
};

class ChooseLocalAddressTest : public ::testing::TestWithParam<LocalCase> {};

TEST_P(ChooseLocalAddressTest, PrefersAnAddressPeersCanReach) {
    const LocalCase& c = GetParam();
    EXPECT_EQ(chooseLocalAddress(c.interfaces, c.lookup, QStringLiteral("127.0.0.1")),
              QString::fromLatin1(c.expected));
}

const QHostAddress kLan("192.168.1.20");
const QHostAddress kOther("10.0.0.5");
const QHostAddress kLoop("127.0.0.1");
const QHostAddress kDebianHost("127.0.1.1");
const QHostAddress kV6("fe80::1");

INSTANTIATE_TEST_SUITE_P(
    Machines, ChooseLocalAddressTest,
    ::testing::Values(
        LocalCase{"FirstUpInterface",
                  {{true, true, {kLoop}}, {true, false, {kV6, kLan}}, {true, false, {kOther}}},
                  {kDebianHost},
                  "192.168.1.20"},
        LocalCase{"DownInterfaceSkipped",
                  {{false, false, {kLan}}, {true, false, {kOther}}},
                  {},
                  "10.0.0.5"},
        LocalCase{"LoopbackRangeSkipped", {{true, false, {kDebianHost}}}, {}, "127.0.0.1"},
        LocalCase{"HostNameLookupNext", {{true, true, {kLoop}}}, {kV6, kDebianHost}, "127.0.1.1"},
        LocalCase{"FallbackLast", {{true, false, {kV6}}}, {kV6}, "127.0.0.1"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace blinkora
