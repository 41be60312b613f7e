// Node keys: the empty key, the order of maps keyed by them, the stored block 380 byte for byte,
// a truncated block, and the variant and queued-signal form under the name "NodeKey".
#include "model_stream_support.h"

#include "model/node_key.h"

#include "archive/registry.h"

#include <QMetaType>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace ModelTest;

TEST(NodeKeyTest, EmptyKeyAndOrder)
{
    EXPECT_TRUE(NodeKey().isEmpty());
    EXPECT_FALSE(NodeKey(0, QStringLiteral("1")).isEmpty());
    EXPECT_FALSE(NodeKey(3, QString()).isEmpty());

    // Device type first, then the serial in string order ("10" before "9").
    const std::map<NodeKey, int> keys{{NodeKey(4, QStringLiteral("9")), 1},
                                      {NodeKey(4, QStringLiteral("10")), 2},
                                      {NodeKey(3, QStringLiteral("z")), 3},
                                      {NodeKey(101, QStringLiteral("a")), 4}};
    std::vector<int> order;
    for (const auto& entry : keys)
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(NodeKey(4, QStringLiteral("a")), NodeKey(4, QStringLiteral("a")));
    EXPECT_NE(NodeKey(4, QStringLiteral("a")), NodeKey(5, QStringLiteral("a")));
}

TEST(NodeKeyTest, StoredBlock)
{
    const std::unique_ptr<NodeKey> made(static_cast<NodeKey*>(Archive::Registry::create(380)));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isEmpty());

    const NodeKey key(7, QStringLiteral("00A1-77"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, key); }),
              Bytes().tag(380).u8(7).text(QStringLiteral("00A1-77")).bytes());
    EXPECT_EQ(binaryRoundTrip(key), key);

    // A block cut inside the serial fails the read and keeps the key as it was.
    const QByteArray cut = Bytes().tag(380).u8(9).u32(40).bytes();
    NodeKey kept(2, QStringLiteral("old"));
    EXPECT_THROW(
        readBytes(cut, currentVersion, [&](InStream& in) { Archive::readValue(in, kept); }),
        std::runtime_error);
    EXPECT_EQ(kept, NodeKey(2, QStringLiteral("old")));
}

TEST(NodeKeyTest, VariantForm)
{
    EXPECT_EQ(QMetaType::type("NodeKey"), qMetaTypeId<NodeKey>());
    const NodeKey key(101, QStringLiteral("S1"));
    EXPECT_EQ(QVariant::fromValue(key).value<NodeKey>(), key);
    EXPECT_TRUE(QVariant().value<NodeKey>().isEmpty());
    EXPECT_TRUE(QVariant(42).value<NodeKey>().isEmpty());
}

// A value of another type that Qt knows how to turn into a key.
struct NodeKeyTestDeviceSerial
{
    QString serial;
};
Q_DECLARE_METATYPE(NodeKeyTestDeviceSerial)

TEST(NodeKeyTest, FromVariantTakesHeldAndConvertibleValuesOnly)
{
    const NodeKey key(101, QStringLiteral("S1"));
    EXPECT_EQ(NodeKey::fromVariant(QVariant::fromValue(key)), key);
    QMetaType::registerConverter<NodeKeyTestDeviceSerial, NodeKey>(
        [](const NodeKeyTestDeviceSerial& device) { return NodeKey(7, device.serial); });
    EXPECT_EQ(
        NodeKey::fromVariant(QVariant::fromValue(NodeKeyTestDeviceSerial{QStringLiteral("X-9")})),
        NodeKey(7, QStringLiteral("X-9")));
    for (const QVariant& other : {QVariant(), QVariant(42), QVariant(QStringLiteral("S1"))}) {
        const NodeKey empty = NodeKey::fromVariant(other);
        EXPECT_EQ(empty.deviceType, 0);
        EXPECT_TRUE(empty.serial.isEmpty());
    }
}
