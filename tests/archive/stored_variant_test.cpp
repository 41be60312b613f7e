// Variant values in the binary stream: the types stored records hold round-trip through both
// readers; every other type is refused with the stream error before its payload is read, in a
// bare stream, in a single-object file and in a database folder, without large allocations.
#include "archive/archive_exception.h"
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/database_settings.h"
#include "archive/object_access.h"
#include "archive/object_file.h"
#include "archive/registry.h"
#include "archive/stored_variant_types.h"
#include "support/hostile_variants.h"

#include "db_core_fixture.h"
#include "stream_test_support.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QLine>
#include <QLineF>
#include <QUuid>

#include <gtest/gtest.h>

using namespace StreamTest;
using TestSupport::HostileVariant;

namespace {

constexpr quint16 holderVersion = 738;
constexpr int holderCode = 9010;
constexpr Archive::ArrayId holderArray = 2;
// Far below what any hostile value claims, far above what reading a few records needs.
constexpr rlim_t hostileMargin = rlim_t(64) << 20;

// An object whose one field is a variant.
struct VariantHolder : Archive::ObjectBase
{
    void streamIn(InStream& in) override { in >> value; }
    void streamOut(OutStream& out) const override { out << value; }
    int typeCode() const override { return holderCode; }
    ObjectBase* clone() const override { return new VariantHolder(*this); }
    QVariant value;
};

const Archive::Registrar holderRegistrar(holderCode, QStringLiteral("StreamVariantHolder"),
                                         &Archive::newInstance<VariantHolder, Archive::ObjectBase>);

// Two program types with stream operators: the first allowed for stored records, the other not.
struct StreamAllowedValue
{
    qint32 number = 0;
    QString text;
    bool operator==(const StreamAllowedValue& other) const
    {
        return number == other.number && text == other.text;
    }
};

struct StreamUnlistedValue
{
    qint32 number = 0;
};

QDataStream& operator<<(QDataStream& out, const StreamAllowedValue& value)
{
    return out << value.number << value.text;
}

QDataStream& operator>>(QDataStream& in, StreamAllowedValue& value)
{
    return in >> value.number >> value.text;
}

QDataStream& operator<<(QDataStream& out, const StreamUnlistedValue& value)
{
    return out << value.number;
}

QDataStream& operator>>(QDataStream& in, StreamUnlistedValue& value)
{
    return in >> value.number;
}

} // namespace

Q_DECLARE_METATYPE(StreamAllowedValue)
Q_DECLARE_METATYPE(StreamUnlistedValue)

namespace {

[[maybe_unused]] const bool userTypesRegistered = [] {
    qRegisterMetaTypeStreamOperators<StreamAllowedValue>("StreamAllowedValue");
    qRegisterMetaTypeStreamOperators<StreamUnlistedValue>("StreamUnlistedValue");
    Archive::StoredVariantTypes::allowUserType("StreamAllowedValue");
    return true;
}();

// The head of a binary stream file: magic, version and no header.
QByteArray streamHead()
{
    return QByteArray::fromHex("5c5cff335c5c33ff") + QByteArray::fromHex("02e2") +
           QByteArray::fromHex("ffffffff");
}

QByteArray tagBytes(quint16 code)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(code, bytes.data());
    return bytes;
}

bool isContainer(const QByteArray& variant)
{
    const quint32 type = qFromBigEndian<quint32>(variant.constData());
    return type == QMetaType::QVariantList || type == QMetaType::QVariantMap;
}

class StoredVariantTest : public StreamFileTest
{
protected:
    // Reads a variant and then a tag from the file's stream; answers the error text.
    std::string readFromFile(const QByteArray& variant, QVariant& value)
    {
        writeFile(path("variant.bin"), streamHead() + variant + tagBytes(6));
        return errorText([&] {
            BinaryInStream in;
            in.open(path("variant.bin"), holderVersion);
            in >> value;
            in.readOpeningTag(6);
        });
    }
};

TEST_F(StoredVariantTest, HostileVariantsAreRefusedBeforeTheirPayload)
{
    for (const HostileVariant& hostile : TestSupport::hostileVariants()) {
        const AddressSpaceLimit limit(hostileMargin);
        QByteArray bytes = hostile.bytes + tagBytes(6);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream attached(&buffer);
        QVariant value(7);
        attached >> value;
        EXPECT_FALSE(value.isValid()) << hostile.name;
        EXPECT_TRUE(attached.failed()) << hostile.name;
        if (!isContainer(hostile.bytes))
            EXPECT_EQ(buffer.pos(), 0) << hostile.name << ": only the type was looked at";
        EXPECT_EQ(errorText([&] { attached.readOpeningTag(6); }), "Error reading from file")
            << hostile.name;

        QVariant fromFile(7);
        EXPECT_EQ(readFromFile(hostile.bytes, fromFile), "Error reading from file") << hostile.name;
        EXPECT_FALSE(fromFile.isValid()) << hostile.name;
    }
}

// The file of the first report: the stream head and a polygon claiming 2^28 points, 24 bytes.
TEST_F(StoredVariantTest, TheTwentyFourByteFileFailsCleanly)
{
    const QByteArray bytes =
        streamHead() + TestSupport::variantHead(86) + TestSupport::bigEndian32(0x10000000u) + "x";
    ASSERT_EQ(bytes.size(), 24);
    writeFile(path("short.bin"), bytes);
    const AddressSpaceLimit limit(hostileMargin);
    BinaryInStream in;
    in.open(path("short.bin"), holderVersion);
    QVariant value;
    in >> value;
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(errorText([&] { in.readOpeningTag(6); }), "Error reading from file");
}

TEST_F(StoredVariantTest, HostileVariantsInAnObjectFileGiveNoObject)
{
    const QByteArray stored = written([](OutStream& out) { out << QVariant(5); });
    writeFile(path("object.bin"), streamHead() + tagBytes(Archive::Codes::ArchiveFileObjectPtr) +
                                      tagBytes(holderCode) + stored);
    EXPECT_TRUE(Archive::loadObjectFile(path("object.bin"), true, holderVersion).holdsObject());
    for (const HostileVariant& hostile : TestSupport::hostileVariants()) {
        writeFile(path("object.bin"), streamHead() +
                                          tagBytes(Archive::Codes::ArchiveFileObjectPtr) +
                                          tagBytes(holderCode) + hostile.bytes);
        const AddressSpaceLimit limit(hostileMargin);
        const ObjectSlot slot = Archive::loadObjectFile(path("object.bin"), true, holderVersion);
        EXPECT_FALSE(slot.holdsObject()) << hostile.name;
    }
}

TEST_F(StoredVariantTest, HostileVariantsInADatabaseFolderFailTheOpen)
{
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("variants");
    settings.binarySuffix = QStringLiteral("quib");
    settings.textSuffix = QStringLiteral("quibt");
    settings.indexFileName = QStringLiteral(".index");
    settings.streamVersion = holderVersion;
    const Archive::ArrayDefinition definitions[] = {
        {int(holderArray), 0x80000000u, QStringLiteral("holder"), 100}, {-1, 0, QString(), 0}};
    const QString folder = path("database");
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray index;
    {
        QDataStream out(&index, QIODevice::WriteOnly);
        out << QByteArray() << QUuid::createUuid() << QUuid::createUuid();
    }
    writeFile(folder + "/.index", index);
    // One array record of one slot: id 0, sequence, time, then the holder object.
    const auto writeArray = [&](const QByteArray& variant) {
        writeFile(folder + "/holder.quib",
                  streamHead() + tagBytes(Archive::Codes::ArchiveArray) +
                      TestSupport::bigEndian32(1) + tagBytes(Archive::Codes::ObjectBase) +
                      TestSupport::bigEndian32(0) + TestSupport::bigEndian32(0x01000001u) +
                      TestSupport::bigEndian32(0) + tagBytes(holderCode) + variant);
    };
    Archive::DatabaseOpenOptions options;
    options.path = folder;
    options.version = holderVersion;
    writeArray(written([](OutStream& out) { out << QVariant(QStringLiteral("stored")); }));
    const int validId = Archive::Database::create(settings, definitions, -1);
    Archive::Database::open(options, validId);
    EXPECT_EQ(Archive::objectCount(holderArray, validId), 1u);
    Archive::Database::destroy(validId);
    for (const HostileVariant& hostile : TestSupport::hostileVariants()) {
        writeArray(hostile.bytes);
        const int dbId = Archive::Database::create(settings, definitions, -1);
        {
            const AddressSpaceLimit limit(hostileMargin);
            EXPECT_EQ(DbCoreTest::errorCodeOf([&] { Archive::Database::open(options, dbId); }),
                      Archive::ErrorCode::FileOpenError)
                << hostile.name;
        }
        EXPECT_EQ(Archive::objectCount(holderArray, dbId), 0u) << hostile.name;
        Archive::Database::destroy(dbId);
    }
}

TEST_F(StoredVariantTest, StoredTypesRoundTripThroughBothReaders)
{
    const QVariantList list{1, QStringLiteral("two"), QVariantList{3.5}};
    const QVariant values[] = {
        QVariant(),
        QVariant(true),
        QVariant(-7),
        QVariant(7u),
        QVariant(-(qlonglong(1) << 40)),
        QVariant(qulonglong(1) << 63),
        QVariant(2.5),
        QVariant::fromValue(2.5f),
        QVariant::fromValue(long(-9)),
        QVariant::fromValue(short(-3)),
        QVariant::fromValue(char('c')),
        QVariant::fromValue(static_cast<unsigned long>(9)),
        QVariant::fromValue(static_cast<unsigned short>(3)),
        QVariant::fromValue(static_cast<unsigned char>(200)),
        QVariant::fromValue(static_cast<signed char>(-100)),
        QVariant(QChar(0x263A)),
        QVariant(QStringLiteral("text")),
        QVariant(QString()),
        QVariant(QByteArray("bytes")),
        QVariant(QDate(2024, 2, 29)),
        QVariant(QTime(13, 14, 15, 16)),
        QVariant(QDateTime(QDate(2024, 2, 29), QTime(1, 2, 3), Qt::UTC)),
        QVariant(QRect(1, 2, 3, 4)),
        QVariant(QRectF(1.5, 2.5, 3.5, 4.5)),
        QVariant(QSize(5, 6)),
        QVariant(QSizeF(5.5, 6.5)),
        QVariant(QLine(1, 2, 3, 4)),
        QVariant(QLineF(1.5, 2.5, 3.5, 4.5)),
        QVariant(QPoint(-1, 1)),
        QVariant(QPointF(-1.5, 1.5)),
        QVariant(QUuid::createUuid()),
        QVariant(QColor(10, 20, 30, 40)),
        QVariant(list),
        QVariant(QStringList{QStringLiteral("a"), QString()}),
        QVariant::fromValue(QByteArrayList{"p", QByteArray()}),
        QVariant(QVariantMap{{QStringLiteral("k"), list}}),
        QVariant(QVariantHash{{QStringLiteral("h"), 1}}),
        QVariant::fromValue(StreamAllowedValue{42, QStringLiteral("allowed")}),
    };
    for (const QVariant& value : values) {
        const QByteArray bytes = written([&](OutStream& out) { out << value; });
        MemoryReader reader(bytes + tagBytes(6));
        QVariant attached;
        reader.stream() >> attached;
        EXPECT_NO_THROW(reader.stream().readOpeningTag(6)) << value.typeName();
        EXPECT_EQ(attached.userType(), value.userType()) << value.typeName();
        // Variants of program types compare by address; their values are compared below.
        if (value.userType() < QMetaType::User)
            EXPECT_EQ(attached, value) << value.typeName();

        QVariant fromFile;
        EXPECT_EQ(readFromFile(bytes, fromFile), "no exception") << value.typeName();
        EXPECT_EQ(fromFile.userType(), value.userType()) << value.typeName();
        if (value.userType() < QMetaType::User)
            EXPECT_EQ(fromFile, value) << value.typeName();
    }
    const StreamAllowedValue allowed{1, QStringLiteral("x")};
    const QByteArray bytes = written([&](OutStream& out) { out << QVariant::fromValue(allowed); });
    MemoryReader reader(bytes);
    QVariant attached;
    reader.stream() >> attached;
    EXPECT_EQ(attached.value<StreamAllowedValue>(), allowed);
    QVariant fromFile;
    EXPECT_EQ(readFromFile(bytes, fromFile), "no exception");
    EXPECT_EQ(fromFile.value<StreamAllowedValue>(), allowed);
}

TEST_F(StoredVariantTest, ProgramTypesNeedToBeAllowed)
{
    const QByteArray bytes =
        written([&](OutStream& out) { out << QVariant::fromValue(StreamUnlistedValue{5}); });
    MemoryReader reader(bytes);
    QVariant value;
    reader.stream() >> value;
    EXPECT_TRUE(reader.stream().failed());
    EXPECT_FALSE(value.isValid());
    EXPECT_FALSE(Archive::StoredVariantTypes::allowsUserType("StreamUnlistedValue"));
    EXPECT_TRUE(Archive::StoredVariantTypes::allowsUserType("StreamAllowedValue"));
}

} // namespace
