// The discovery datagram: the six-byte request, replies up to the 1021-byte limit, and the
// validation the receiving side applies to everything it hears.
#include "network/message/discovery_datagram.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

using namespace NetMessage;

namespace {

bool valid(const QByteArray& datagram)
{
    return isValidDiscoveryDatagram(datagram.size(), datagram.constData());
}

} // namespace

TEST(DiscoveryDatagram, RequestIsSixBytesAndEverySingleByteChangeBreaksIt)
{
    const QByteArray request = buildDiscoveryRequest();
    EXPECT_EQ(request.toHex(), QByteArray("0101000600f8"));
    EXPECT_TRUE(valid(request));
    for (int i = 0; i < request.size(); ++i) {
        for (int delta = 1; delta < 256; ++delta) {
            QByteArray changed = request;
            changed[i] = char(std::uint8_t(changed[i]) + delta);
            EXPECT_FALSE(valid(changed)) << "byte " << i << " + " << delta;
        }
    }
}

TEST(DiscoveryDatagram, ValidationRules)
{
    EXPECT_FALSE(isValidDiscoveryDatagram(4, "\x01\x01\x00\x04"));
    EXPECT_FALSE(isValidDiscoveryDatagram(0, ""));
    EXPECT_FALSE(isValidDiscoveryDatagram(6, nullptr));
    // Kind 2 with a sum of 0.
    EXPECT_FALSE(valid(QByteArray::fromHex("0201000600f7")));
    // A length field above the byte count.
    EXPECT_FALSE(valid(QByteArray::fromHex("0101000700f7")));
    // Below it, with the sum over all received bytes 0 (trailing bytes count).
    EXPECT_TRUE(valid(QByteArray::fromHex("0101000500f90000")));
    EXPECT_TRUE(valid(QByteArray::fromHex("0101000500f8ff02")));
    EXPECT_FALSE(valid(QByteArray::fromHex("0101000500f8ff03")));
    // The operation is the receiver's business.
    EXPECT_TRUE(valid(QByteArray::fromHex("0107000600f2")));
}

TEST(DiscoveryDatagram, ReplyCarriesTheTextUpToTheLimit)
{
    const QByteArray reply = buildDiscoveryReply(QStringLiteral("(serial=LPC-1),(type=7)"));
    ASSERT_EQ(reply.size(), 23 + 6);
    EXPECT_EQ(reply.left(4).toHex(), QByteArray("0102001d"));
    EXPECT_EQ(reply.mid(4, 23), QByteArray("(serial=LPC-1),(type=7)"));
    EXPECT_EQ(reply.at(27), '\0');
    EXPECT_TRUE(valid(reply));

    const QByteArray longest = buildDiscoveryReply(QString(1015, QLatin1Char('k')));
    EXPECT_EQ(longest.size(), 1021);
    EXPECT_EQ(longest.size(), DISCOVERY_MAX_DATAGRAM);
    EXPECT_TRUE(valid(longest));
    EXPECT_TRUE(buildDiscoveryReply(QString(1016, QLatin1Char('k'))).isEmpty());
    // The limit counts the bytes sent: 508 two-byte characters are 1016 bytes.
    EXPECT_TRUE(buildDiscoveryReply(QString(508, QChar(0xE4))).isEmpty());
    EXPECT_TRUE(
        buildDiscoveryReply(QStringLiteral("a") + QChar(0) + QStringLiteral("b")).isEmpty());
    EXPECT_EQ(buildDiscoveryReply(QString()).toHex(), QByteArray("0102000600f7"));
}

TEST(BeaconText, ItemsAsTheGrammarFindsThem)
{
    struct Case
    {
        const char* text;
        Beacon expected;
    };
    const Case cases[] = {
        {"(a=1),(b=2),(a=3)", {{"a", "1"}, {"b", "2"}}},
        {"x(a=1)", {}},
        {"(a=1),(b=x=y)", {{"a", "1"}, {"b", "x=y"}}},
        {"(a=1)(b=2)", {{"a", "1"}}},
        {"junk,(k=v)", {{"k", "v"}}},
        {"(k=)", {{"k", ""}}},
        {"(=v)", {{"", "v"}}},
        {"( spaced = out )", {{" spaced ", " out "}}},
        {"(a=1", {}},
        {"(a)b=1)", {{"a)b", "1"}}},
        {"(a=(1)),(b=2)", {{"a", "(1"}, {"b", "2"}}},
        {"(a\n=1),(b=2)", {{"b", "2"}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseBeaconText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// The item pattern as a regular expression, the reference the scanner must agree with.
TEST(BeaconText, AgreesWithTheItemPatternOverRandomTexts)
{
    const QRegularExpression pattern(QStringLiteral("(?:^|,)\\((.*?)=(.*?)\\)"));
    const char alphabet[] = "(),=ab\n\r ";
    std::mt19937 random(175);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int size = int(random() % 16);
        for (int i = 0; i < size; ++i)
            text += QLatin1Char(alphabet[random() % (sizeof alphabet - 1)]);
        Beacon expected;
        auto matches = pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            expected.emplace(match.captured(1), match.captured(2));
        }
        ASSERT_EQ(parseBeaconText(text), expected) << text.toStdString();
    }
}

TEST(BeaconText, ReplyDatagramsGiveTheirBeaconOthersNothing)
{
    const QByteArray reply = buildDiscoveryReply(QStringLiteral("(type=X),(serial=12)"));
    const auto beacon = readBeacon(reply.constData(), reply.size());
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->at(QStringLiteral("serial")), QStringLiteral("12"));

    QByteArray badSum = reply;
    badSum[5] = char(badSum[5] + 1);
    QByteArray wrongKind = reply;
    wrongKind[0] = 2;
    wrongKind[wrongKind.size() - 1] = char(wrongKind.at(wrongKind.size() - 1) - 1);
    const QByteArray request = buildDiscoveryRequest();
    const QByteArray noItem = buildDiscoveryReply(QStringLiteral("no items here"));
    for (const QByteArray& datagram : {badSum, wrongKind, request, noItem})
        EXPECT_FALSE(readBeacon(datagram.constData(), datagram.size())) << datagram.toHex().data();
}

TEST(BeaconText, TextEndsAtTheFirstZeroAndNeverPastTheBytes)
{
    // A zero inside the text hides what follows it.
    QByteArray datagram = buildDiscoveryReply(QStringLiteral("(a=1),(b=2)"));
    datagram[4 + 5] = 0;
    datagram[datagram.size() - 1] = char(datagram.at(datagram.size() - 1) + ',');
    auto beacon = readBeacon(datagram.constData(), datagram.size());
    ASSERT_TRUE(beacon);
    EXPECT_EQ(*beacon, (Beacon{{"a", "1"}}));

    // Without any zero the text runs to the last received byte and no further: the bytes sit
    // in an allocation of exactly their size.
    QByteArray text = "(k=v)";
    QByteArray bytes;
    bytes.append(char(1)).append(char(2)).append(char(0)).append(char(text.size() + 4));
    bytes.append(text);
    unsigned sum = 0;
    for (const char byte : bytes)
        sum += std::uint8_t(byte);
    const char last = char(256 - (sum & 0xFF));
    bytes.append(last);
    if (last == ')' || last == 0)
        GTEST_SKIP();
    const std::unique_ptr<char[]> exact(new char[std::size_t(bytes.size())]);
    std::memcpy(exact.get(), bytes.constData(), std::size_t(bytes.size()));
    beacon = readBeacon(exact.get(), bytes.size());
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->at(QStringLiteral("k")), QStringLiteral("v"));
}

TEST(BeaconText, DatagramsOfEverySizeUpTo1500BytesAreReadInsideTheirBytes)
{
    std::mt19937 random(38007);
    for (int size = 0; size <= 1500; ++size) {
        std::unique_ptr<char[]> bytes(new char[std::size_t(size) + 1]);
        for (int i = 0; i < size; ++i)
            bytes[std::size_t(i)] = "(k=v),\0\1\2"[random() % 9];
        if (size > 4) {
            bytes[0] = 1;
            bytes[1] = 2;
            bytes[2] = 0;
            bytes[3] = 5;
            unsigned sum = 0;
            for (int i = 0; i < size - 1; ++i)
                sum += std::uint8_t(bytes[std::size_t(i)]);
            bytes[std::size_t(size - 1)] = char(256 - (sum & 0xFF));
        }
        readBeacon(bytes.get(), size);
    }
}

TEST(BeaconText, LongTextsWithoutItemsOrZeroAndKeysWithSeparators)
{
    // 1016 text bytes and no zero: the length field says 1021, the checksum ends the datagram.
    QByteArray datagram;
    datagram.append(char(1)).append(char(2)).append(char(0x03)).append(char(0xFD));
    datagram.append(QByteArray(1017, 'x'));
    unsigned sum = 0;
    for (int i = 0; i + 1 < datagram.size(); ++i)
        sum += std::uint8_t(datagram.at(i));
    datagram[datagram.size() - 1] = char(256 - (sum & 0xFF));
    ASSERT_EQ(datagram.size(), DISCOVERY_MAX_DATAGRAM);
    EXPECT_FALSE(readBeacon(datagram.constData(), datagram.size()));

    const QByteArray reply = buildDiscoveryReply(QStringLiteral("(a)b=c=d),(e=f),(=)"));
    const auto beacon = readBeacon(reply.constData(), reply.size());
    ASSERT_TRUE(beacon);
    EXPECT_EQ(*beacon, (Beacon{{"a)b", "c=d"}, {"e", "f"}, {"", ""}}));
}
