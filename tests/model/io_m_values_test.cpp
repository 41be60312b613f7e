#include "model_stream_support.h"

#include "model/io_m_meta_types.h"
#include "model/io_m_trigger_data.h"
#include "protocols/rdm_keys.h"

#include "support/address_space_limit.h"

#include <QBuffer>
#include <QDataStream>

#include <map>
#include <utility>

using namespace ModelTest;

namespace {

template <class T> QByteArray ioMStreamBytes(const T& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

template <class T> T ioMStreamRead(const QByteArray& bytes, T value)
{
    QDataStream stream(bytes);
    stream >> value;
    return value;
}

} // namespace

TEST(IoMValuesTest, ResourceStreamFormsAndDefaults)
{
    EXPECT_EQ(ioMStreamBytes(DigitalInputResource()).toHex(), QByteArray("00000000ff00"));
    EXPECT_EQ(ioMStreamBytes(AnalogInputResource(0x0102, 7)).toHex(), QByteArray("000000070102"));
    EXPECT_EQ(ioMStreamBytes(SerialResource()).toHex(), QByteArray("ff00"));
    EXPECT_EQ(ioMStreamRead(QByteArray::fromHex("000000070102"), DigitalOutputResource()),
              DigitalOutputResource(0x0102, 7));
    // Reading replaces the whole record.
    EXPECT_EQ(ioMStreamRead(QByteArray::fromHex("00000003ff00"), DigitalInputResource(0x0505, 9)),
              DigitalInputResource(0xFF00, 3));
    EXPECT_EQ(ioMStreamRead(QByteArray::fromHex("0a0b"), SerialResource()).key(), 0x0a0b);
    EXPECT_EQ(ioMStreamBytes(IoMVariable(3, 4)).toHex(), QByteArray("040003"));
    // A kind above 255 keeps its low byte in the stream.
    EXPECT_EQ(ioMStreamRead(ioMStreamBytes(IoMVariable(3, 0x104)), IoMVariable()),
              IoMVariable(3, 4));
    EXPECT_EQ(IoMVariable().index, 0xFFFF);
}

TEST(IoMValuesTest, ResourceOrderAndCopies)
{
    EXPECT_TRUE(DigitalInputResource(0x0102, 9) < DigitalInputResource(0x0103, 0));
    EXPECT_TRUE(DigitalInputResource(0x0102, 1) < DigitalInputResource(0x0102, 2));
    EXPECT_TRUE(SerialResource(0x0102) < SerialResource(0x0201));
    DigitalInputResource original(0x0102, 5);
    const DigitalInputResource copy = original;
    original.setNumber(6);
    EXPECT_EQ(copy.number(), 5u);
    DigitalInputResource moved = std::move(original);
    EXPECT_EQ(moved.number(), 6u);
    std::map<DigitalInputResource, int> bound{{DigitalInputResource(0x0103, 0), 2},
                                              {DigitalInputResource(0x0102, 9), 1}};
    EXPECT_EQ(bound.begin()->second, 1);
}

TEST(IoMValuesTest, ResourceOrderByUnsignedKeyBytesThenNumber)
{
    struct Case
    {
        quint16 lowerKey;
        quint32 lowerNumber;
        quint16 higherKey;
        quint32 higherNumber;
    };
    const Case cases[] = {
        {0x0102, 0, 0x0103, 0},          // second key byte
        {0x01FF, 9, 0x0200, 0},          // first key byte before second
        {0x7FFF, 0, 0x8000, 0},          // first key byte unsigned
        {0x0180, 0xFFFFFFFF, 0x0181, 0}, // second byte unsigned, before the number
        {0x0102, 1, 0x0102, 0x80000000}, // number unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.higherKey);
        const DigitalInputResource lower(c.lowerKey, c.lowerNumber);
        const DigitalInputResource higher(c.higherKey, c.higherNumber);
        EXPECT_TRUE(lower < higher);
        EXPECT_FALSE(higher < lower);
        EXPECT_TRUE(AnalogInputResource(c.lowerKey, c.lowerNumber) <
                    AnalogInputResource(c.higherKey, c.higherNumber));
        EXPECT_TRUE(DigitalOutputResource(c.lowerKey, c.lowerNumber) <
                    DigitalOutputResource(c.higherKey, c.higherNumber));
    }
    EXPECT_FALSE(DigitalInputResource(0x0102, 3) < DigitalInputResource(0x0102, 3));
    EXPECT_TRUE(SerialResource(0x7FFF) < SerialResource(0x8000));
    EXPECT_TRUE(SerialResource(0x01FF) < SerialResource(0x0200));
    EXPECT_FALSE(SerialResource(0x0200) < SerialResource(0x0200));
}

TEST(IoMValuesTest, ResourceCopiesAreDeepAndMovesSwap)
{
    AnalogInputResource original(0x0304, 8);
    AnalogInputResource assigned;
    assigned = original;
    original.setKey(AnalogInputResource(0x0506, 0));
    original.setNumber(1);
    EXPECT_EQ(assigned, AnalogInputResource(0x0304, 8));
    EXPECT_EQ(original, AnalogInputResource(0x0506, 1));

    // Key assignment takes the key alone.
    DigitalOutputResource output(0x0101, 4);
    output.setKey(DigitalOutputResource(0x0909, 7));
    EXPECT_EQ(output, DigitalOutputResource(0x0909, 4));

    DigitalInputResource first(0x0102, 1);
    DigitalInputResource second(0x0304, 2);
    second = std::move(first);
    EXPECT_EQ(second, DigitalInputResource(0x0102, 1));
    EXPECT_EQ(first, DigitalInputResource(0x0304, 2));
    const DigitalInputResource taken(std::move(second));
    EXPECT_EQ(taken, DigitalInputResource(0x0102, 1));
    EXPECT_EQ(second, DigitalInputResource());

    SerialResource port(0x0A0B);
    const SerialResource portCopy = port;
    port.setKey(0x0C0D);
    EXPECT_EQ(portCopy.key(), 0x0A0B);
}

TEST(IoMValuesTest, ResourceDefaultsReadBackAndShortStreams)
{
    EXPECT_EQ(
        ioMStreamRead(ioMStreamBytes(DigitalInputResource()), DigitalInputResource(0x0102, 3)),
        DigitalInputResource());
    EXPECT_EQ(DigitalInputResource().key(), 0xFF00);
    EXPECT_EQ(DigitalInputResource().number(), 0u);
    EXPECT_EQ(ioMStreamRead(ioMStreamBytes(SerialResource()), SerialResource(0x0102)),
              SerialResource());

    // A stream that ends early leaves no resource set from zeros.
    QDataStream shortInput(QByteArray::fromHex("000000"));
    DigitalInputResource input(0x0102, 3);
    shortInput >> input;
    EXPECT_EQ(shortInput.status(), QDataStream::ReadPastEnd);
    EXPECT_EQ(input, DigitalInputResource());
    QDataStream shortPort(QByteArray::fromHex("0a"));
    SerialResource port(0x0102);
    shortPort >> port;
    EXPECT_EQ(shortPort.status(), QDataStream::ReadPastEnd);
    EXPECT_EQ(port, SerialResource(0x0102));
}

TEST(IoMValuesTest, ResourceVariantsRoundTripByName)
{
    registerIoMMetaTypes();
    const std::pair<const char*, QVariant> cases[] = {
        {"DigitalInputResource", QVariant::fromValue(DigitalInputResource(0x6502, 1))},
        {"DigitalOutputResource", QVariant::fromValue(DigitalOutputResource(0x6503, 2))},
        {"AnalogInputResource", QVariant::fromValue(AnalogInputResource(0x6504, 0x80000003))},
        {"SerialResource", QVariant::fromValue(SerialResource(0x6501))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(QMetaType::type(c.first), c.second.userType());
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << c.second;
            EXPECT_EQ(out.status(), QDataStream::Ok);
        }
        // A user type travels by its name.
        EXPECT_TRUE(bytes.contains(QByteArray(c.first)));
        QDataStream in(bytes);
        QVariant read;
        in >> read;
        EXPECT_EQ(in.status(), QDataStream::Ok);
        EXPECT_TRUE(in.atEnd());
        EXPECT_STREQ(read.typeName(), c.first);
        EXPECT_EQ(read, c.second);
    }
}

TEST(IoMValuesTest, VariantValueTests)
{
    registerIoMMetaTypes();
    registerIoMMetaTypes();
    EXPECT_EQ(QMetaType::type("IoMVariable"), qMetaTypeId<IoMVariable>());
    EXPECT_EQ(QMetaType::type("SerialResource"), qMetaTypeId<SerialResource>());
    EXPECT_EQ(ioMValue<IoMVariable>(QVariant(12)), IoMVariable());
    EXPECT_EQ(ioMValue<IoMVariable>(QVariant()), IoMVariable());
    const QVariant held = QVariant::fromValue(IoMVariable(3, 4));
    EXPECT_TRUE(holdsIoMValue<IoMVariable>(held));
    EXPECT_FALSE(holdsIoMValue<SerialResource>(held));
    EXPECT_EQ(ioMValue<IoMVariable>(held), IoMVariable(3, 4));
    EXPECT_EQ(QVariant::fromValue(SerialResource(1)), QVariant::fromValue(SerialResource(1)));
    EXPECT_NE(QVariant::fromValue(SerialResource(1)), QVariant::fromValue(SerialResource(2)));
}

TEST(IoMValuesTest, UniverseKeyTravelsInVariantsByName)
{
    registerIoMMetaTypes();
    EXPECT_EQ(QMetaType::type("Rdm::UniverseKey"), qMetaTypeId<Rdm::UniverseKey>());
    Rdm::UniverseKey art;
    art.kind = 4;
    art.value = 9;
    const QVariant held = QVariant::fromValue(art);
    EXPECT_TRUE(holdsIoMValue<Rdm::UniverseKey>(held));
    EXPECT_FALSE(holdsIoMValue<IoMVariable>(held));
    EXPECT_EQ(ioMValue<Rdm::UniverseKey>(held), art);
    // Anything else gives the empty key.
    EXPECT_EQ(ioMValue<Rdm::UniverseKey>(QVariant(4)).kind, 0xFFFF);
    EXPECT_EQ(held, QVariant::fromValue(art));
    Rdm::UniverseKey other = art;
    other.value = 10;
    EXPECT_NE(held, QVariant::fromValue(other));
}

TEST(IoMTriggerDataTest, EmptyAndFullRecordsByteForByte)
{
    const IoMTriggerData empty;
    EXPECT_EQ(writeBytes([&](OutStream& out) { empty.write(out); }),
              Bytes().u16(0xFFFF).u32(0xFFFFFFFF).block(8, 0).bytes());

    IoMTriggerData data;
    data.typeId = 4;
    data.instanceId = 2;
    data.propertyValues[QStringLiteral("variable")] = QVariant::fromValue(IoMVariable(3, 4));
    data.propertyValues[QStringLiteral("port")] = QVariant::fromValue(SerialResource(0x6501));
    data.propertyValues[QStringLiteral("input")] =
        QVariant::fromValue(DigitalInputResource(0x6502, 1));
    data.propertyValues[QStringLiteral("level")] = QVariant(42);
    const QByteArray bytes = writeBytes([&](OutStream& out) { data.write(out); });
    IoMTriggerData copy;
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { copy.read(in); }));
    EXPECT_EQ(copy, data);
    EXPECT_EQ(ioMValue<IoMVariable>(copy.propertyValues[QStringLiteral("variable")]),
              IoMVariable(3, 4));
    // The variable is stored as the variant's user type, named, with its three bytes.
    EXPECT_TRUE(bytes.contains(Bytes().text(QStringLiteral("variable")).u32(1024).u8(0).bytes() +
                               QByteArray("\x00\x00\x00\x0cIoMVariable\x00", 16) +
                               QByteArray::fromHex("040003")));
}

TEST(IoMTriggerDataTest, AnUnknownProgramTypeFailsTheRead)
{
    const QByteArray bytes = Bytes()
                                 .u16(1)
                                 .u32(2)
                                 .block(8, 1)
                                 .text(QStringLiteral("value"))
                                 .u32(1024)
                                 .u8(0)
                                 .raw(QByteArray("\x00\x00\x00\x08Unknown\x00", 12))
                                 .u32(0)
                                 .bytes();
    IoMTriggerData data;
    EXPECT_EQ(
        errorOf([&] { readBytes(bytes, currentVersion, [&](InStream& in) { data.read(in); }); }),
        "Error reading from file");
}

TEST(IoMTriggerDataTest, AHugeStoredCountOfPropertiesReservesNothing)
{
    registerIoMMetaTypes();
    const QByteArray bytes = Bytes()
                                 .u16(1)
                                 .u32(2)
                                 .block(8, 0xFFFFFFFF)
                                 .text(QStringLiteral("input"))
                                 .variant(QVariant::fromValue(DigitalInputResource(0x6502, 1)))
                                 .bytes();
    const TestSupport::AddressSpaceLimit limit(rlim_t(64) << 20);
    IoMTriggerData data;
    EXPECT_EQ(
        errorOf([&] { readBytes(bytes, currentVersion, [&](InStream& in) { data.read(in); }); }),
        "Error reading from file");
}
