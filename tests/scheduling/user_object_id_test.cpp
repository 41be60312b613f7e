#include "scheduling/user_object_id.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QBuffer>
#include <QDataStream>

#include <gtest/gtest.h>

#include <memory>

TEST(UserObjectIdTest, NamesKeepOneLine)
{
    UserObjectId id(12, QStringLiteral("Front\nwash\n"));
    EXPECT_EQ(id.number(), 12u);
    EXPECT_EQ(id.name(), QStringLiteral("Front wash "));
    id.setName(QStringLiteral("a\nb"));
    EXPECT_EQ(id.name(), QStringLiteral("a b"));
    id.setName(QStringLiteral("a\rb"));
    EXPECT_EQ(id.name(), QStringLiteral("a\rb"));
}

TEST(UserObjectIdTest, StreamFormInsideItsBlock)
{
    const UserObjectId id(0x01020304, QStringLiteral("Wash"));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(738, &buffer);
        Archive::writeValue(out, id);
    }
    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        stream << quint16(441) << quint32(0x01020304) << QStringLiteral("Wash");
    }
    EXPECT_EQ(bytes, expected);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = 738;
    UserObjectId copy;
    Archive::readValue(in, copy);
    EXPECT_EQ(copy, id);
}

TEST(UserObjectIdTest, ReadNameLosesLineFeedsAndShortStreamFails)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << quint16(441) << quint32(5) << QStringLiteral("x\ny");
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    UserObjectId copy;
    Archive::readValue(in, copy);
    EXPECT_EQ(copy.name(), QStringLiteral("x y"));

    QByteArray shortBytes = bytes.left(4);
    QBuffer shortBuffer(&shortBytes);
    shortBuffer.open(QIODevice::ReadOnly);
    BinaryInStream shortIn(&shortBuffer);
    UserObjectId partial;
    try {
        Archive::readValue(shortIn, partial);
        FAIL() << "a short block must not read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error reading from file");
    }
}

TEST(UserObjectIdTest, RegistryFactoryMakesTheDefault)
{
    std::unique_ptr<UserObjectId> made(static_cast<UserObjectId*>(Archive::Registry::create(441)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->number(), 0u);
    EXPECT_TRUE(made->name().isEmpty());
}
