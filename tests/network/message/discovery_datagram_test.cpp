// The discovery datagram: the six-byte request, replies up to the 1021-byte limit, and the
// validation the receiving side applies to everything it hears.
#include "network/message/discovery_datagram.h"

#include <gtest/gtest.h>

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
