// The project's network settings: the five Ethernet sources, the direct-connect addresses with
// their expression and validity check, and the simple Ethernet API settings, each in its stored
// forms by archive version.
#include "model_stream_support.h"
#include "protocols/python_script.h"

#include "model/direct_connect_addresses.h"
#include "model/ethernet_sources.h"
#include "model/simple_ethernet_api_settings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <iterator>
#include <memory>

using namespace ModelTest;

// ---- Ethernet sources -----------------------------------------------------------------------

TEST(EthernetSourcesTest, FiveEntriesWithTheirDefaultsAndBounds)
{
    EthernetSources sources;
    ASSERT_EQ(sources.sources().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sources.address(i), 0xE0000001u); // 224.0.0.1
        EXPECT_EQ(sources.type(i), 0);
        EXPECT_EQ(sources.port(i), 0);
    }
    sources.setType(4, 3);
    sources.setAddress(4, 0x0A000001u);
    sources.setPort(4, 6454);
    sources.setType(5, 9);
    sources.setAddress(5, 1);
    sources.setPort(5, 1);
    EXPECT_EQ(sources.type(4), 3);
    EXPECT_EQ(sources.address(4), 0x0A000001u);
    EXPECT_EQ(sources.port(4), 6454);
    EXPECT_EQ(sources.type(5), 0);
    EXPECT_EQ(sources.address(5), 0u);
    EXPECT_EQ(sources.port(5), 0);
    EXPECT_EQ(sources.sources().size(), 5u);
    sources.reset();
    EXPECT_EQ(sources.address(4), 0xE0000001u);
    EXPECT_EQ(sources.port(4), 0);
}

TEST(EthernetSourcesTest, StoredFormIgnoresTheCountByte)
{
    EthernetSources sources;
    sources.setType(1, 2);
    sources.setAddress(1, 0xC0A80001u);
    sources.setPort(1, 5568);
    Bytes expected;
    expected.u8(5);
    for (int i = 0; i < 5; ++i)
        expected.u8(i == 1 ? 2 : 0).u32(i == 1 ? 0xC0A80001u : 0xE0000001u).u16(i == 1 ? 5568 : 0);
    EXPECT_EQ(writeBytes([&](OutStream& out) { sources.streamOut(out); }), expected.bytes());

    // A count byte of 3 still reads five entries.
    QByteArray stored = expected.bytes();
    stored[0] = 3;
    EthernetSources read;
    ASSERT_TRUE(readBytes(stored, 1, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.sources(), sources.sources());
    EXPECT_EQ(textRoundTrip(sources)->sources(), sources.sources());
    std::unique_ptr<EthernetSources> copy(sources.clone());
    EXPECT_EQ(copy->sources(), sources.sources());

    EXPECT_EQ(
        errorOf([&] { readBytes(stored.left(20), 1, [&](InStream& in) { read.streamIn(in); }); }),
        "Error reading from file");
}

// ---- Direct-connect addresses ---------------------------------------------------------------

namespace {

struct AddressCase
{
    const char* text;
    bool expression; // what addressRegex answers
    bool valid;      // what isValidAddress answers
};

// Python's re with the same pattern answers like addressRegex for every text here; its
// ipaddress module refuses parts with leading zeros ("01.2.3.4"), which the expression takes.
const AddressCase directConnectAddressCases[] = {
    {"192.168.1.10", true, true},
    {"0.0.0.0", true, true},
    {"255.255.255.255", true, true},
    {"01.2.3.4", true, true},
    {"192.168.1.10:1", true, true},
    {"192.168.1.10:65535", true, true},
    {"controller.local", true, true},
    {"a.b.c", true, true},
    {"site-7.example.com:8080", true, true},
    {"a.123", true, true},
    // Only the extra checks refuse these: ports out of range, a part of 256 taken as a host
    // name by the expression, a trailing line feed before the end anchor.
    {"192.168.1.10:0", true, false},
    {"192.168.1.10:65536", true, false},
    {"controller.local:99999999999", true, false},
    {"256.1.1.1", true, false},
    {"1.2.3.256", true, false},
    {"1.2.3", true, false},
    {"192.168.1.10\n", true, false},
    // The expression refuses these.
    {"controller", false, false},
    {"-bad.example.com", false, false},
    {"bad-.example.com", false, false},
    {"192.168.1.10:", false, false},
    {"host.local:", false, false},
    {"", false, false},
    {" 192.168.1.10", false, false},
    {"192.168.1.10:80:90", false, false},
    {"under_score.com", false, false},
};

} // namespace

TEST(DirectConnectAddressesTest, ExpressionAndValidityOfAddresses)
{
    const QRegularExpression expression = DirectConnectAddresses::addressRegex();
    EXPECT_TRUE(expression.isValid()) << expression.errorString().toStdString();
    EXPECT_EQ(expression.pattern(), QStringLiteral("^(%1|%2)(:\\d+)?$")
                                        .arg(QLatin1String(DirectConnectAddresses::ipRegex),
                                             QLatin1String(DirectConnectAddresses::hostNameRegex)));
    for (const AddressCase& c : directConnectAddressCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(expression.match(text).hasMatch(), c.expression);
        EXPECT_EQ(DirectConnectAddresses::isValidAddress(text), c.valid);
    }
}

TEST(DirectConnectAddressesTest, PythonReAgreesWithTheExpression)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QStringList texts;
    for (const AddressCase& c : directConnectAddressCases)
        texts << QString::fromLatin1(c.text).toUtf8().toHex();
    const QString script =
        QStringLiteral("import re, sys\n"
                       "p = re.compile(r'^(%1|%2)(:\\d+)?$')\n"
                       "for h in sys.argv[1:]:\n"
                       "    print(1 if p.match(bytes.fromhex(h).decode()) else 0)\n")
            .arg(QLatin1String(DirectConnectAddresses::ipRegex),
                 QLatin1String(DirectConnectAddresses::hostNameRegex));
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script} + texts);
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList answers = QString::fromUtf8(process.readAllStandardOutput())
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(answers.size(), int(std::size(directConnectAddressCases)));
    for (int i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i] == QLatin1String("1"), directConnectAddressCases[i].expression)
            << directConnectAddressCases[i].text;
}

TEST(DirectConnectAddressesTest, SetOperationsAndUsableAddresses)
{
    DirectConnectAddresses addresses;
    addresses.add(QStringLiteral("10.0.0.2"));
    addresses.add(QStringLiteral("10.0.0.2"));
    addresses.add(QStringLiteral("host.local:0")); // stored unchecked
    addresses.add(QStringLiteral("a.example.com"));
    EXPECT_EQ(addresses.addresses().size(), 3u);
    EXPECT_TRUE(addresses.contains(QStringLiteral("10.0.0.2")));
    EXPECT_FALSE(addresses.canAdd(QStringLiteral("10.0.0.2")));
    EXPECT_TRUE(addresses.canAdd(QStringLiteral("10.0.0.3")));
    EXPECT_FALSE(addresses.canAdd(QStringLiteral("10.0.0.300")));
    EXPECT_EQ(addresses.usableAddresses(),
              (DirectConnectAddresses::AddressSet{QStringLiteral("10.0.0.2"),
                                                  QStringLiteral("a.example.com")}));
    addresses.remove(QStringLiteral("10.0.0.2"));
    addresses.remove(QStringLiteral("missing"));
    EXPECT_FALSE(addresses.contains(QStringLiteral("10.0.0.2")));
    EXPECT_EQ(addresses.addresses().size(), 2u);
}

TEST(DirectConnectAddressesTest, StoredFormsByVersion)
{
    DirectConnectAddresses addresses;
    addresses.add(QStringLiteral("b.example.com"));
    addresses.add(QStringLiteral("10.1.2.3:4000"));
    const QByteArray expected = Bytes()
                                    .block(9, 2)
                                    .text(QStringLiteral("10.1.2.3:4000"))
                                    .text(QStringLiteral("b.example.com"))
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { addresses.streamOut(out); }), expected);
    DirectConnectAddresses read;
    read.add(QStringLiteral("stale.example.com"));
    ASSERT_TRUE(readBytes(expected, 31, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.addresses(), addresses.addresses());
    EXPECT_EQ(textRoundTrip(addresses)->addresses(), addresses.addresses());

    // Up to version 30: IPv4 numbers, duplicates collapsing, as dotted texts.
    const QByteArray old =
        Bytes().block(9, 3).u32(0xC0A8010Au).u32(0x0A000001u).u32(0xC0A8010Au).bytes();
    DirectConnectAddresses fromNumbers;
    ASSERT_TRUE(readBytes(old, 30, [&](InStream& in) { fromNumbers.streamIn(in); }));
    EXPECT_EQ(fromNumbers.addresses(),
              (DirectConnectAddresses::AddressSet{QStringLiteral("10.0.0.1"),
                                                  QStringLiteral("192.168.1.10")}));

    const QByteArray wrongTag = Bytes().block(8, 0).bytes();
    EXPECT_EQ(errorOf([&] {
                  readBytes(wrongTag, currentVersion, [&](InStream& in) { read.streamIn(in); });
              }),
              "Tag mismatch when trying to read opening tag set");
}

// ---- Simple Ethernet API settings -----------------------------------------------------------

TEST(SimpleEthernetApiSettingsTest, DefaultsStoredFormAndZeroPortsByVersion)
{
    SimpleEthernetApiSettings settings;
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.listenPort, 1025);
    EXPECT_FALSE(settings.feedbackEnabled);
    EXPECT_EQ(settings.feedbackAddress, 0u);
    EXPECT_EQ(settings.feedbackPort, 1025);

    settings.enabled = true;
    settings.listenPort = 7000;
    settings.feedbackEnabled = true;
    settings.feedbackAddress = 0x7F000001u;
    settings.feedbackPort = 7001;
    const QByteArray expected =
        Bytes().boolean(true).u16(7000).boolean(true).u32(0x7F000001u).u16(7001).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { settings.streamOut(out); }), expected);
    EXPECT_EQ(*objectRoundTrip(settings), settings);
    EXPECT_EQ(*textRoundTrip(settings), settings);
    std::unique_ptr<SimpleEthernetApiSettings> copy(settings.clone());
    EXPECT_EQ(*copy, settings);

    const QByteArray zeroPorts = Bytes().boolean(true).u16(0).boolean(false).u32(0).u16(0).bytes();
    struct Case
    {
        quint16 version;
        std::uint16_t port;
    };
    const Case cases[] = {{552, 1025}, {553, 0},    {579, 0}, {580, 1025},
                          {590, 1025}, {609, 1025}, {610, 0}, {currentVersion, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SimpleEthernetApiSettings read;
        ASSERT_TRUE(readBytes(zeroPorts, c.version, [&](InStream& in) { read.streamIn(in); }));
        EXPECT_EQ(read.listenPort, c.port);
        EXPECT_EQ(read.feedbackPort, c.port);
    }
}
