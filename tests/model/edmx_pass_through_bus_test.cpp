// Pass-through buses: the universe list, names, old-version reads built from the stored field
// lists, the current form byte for byte and round trips.
#include "model_stream_support.h"

#include "model/edmx_pass_through_bus.h"

#include "archive/registry.h"

#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

EdmxPassThroughBus sampleBus()
{
    EdmxPassThroughBus bus;
    bus.setUserId(UserObjectId(2, QStringLiteral("Lobby")));
    bus.setInputProtocol(EdmxPassThroughBus::ArtNetInput);
    bus.setInputUniverse(7);
    bus.setOption(0x1234);
    bus.addUniverse(30);
    bus.addUniverse(10);
    bus.addUniverse(20);
    return bus;
}

void expectSameBus(const EdmxPassThroughBus& a, const EdmxPassThroughBus& b)
{
    EXPECT_EQ(a.userId(), b.userId());
    EXPECT_EQ(a.inputProtocol(), b.inputProtocol());
    EXPECT_EQ(a.inputUniverse(), b.inputUniverse());
    EXPECT_EQ(a.option(), b.option());
    EXPECT_EQ(a.universeIds(), b.universeIds());
}

} // namespace

TEST(EdmxPassThroughBusTest, UniverseListKeepsOrderAndOneOfEach)
{
    EdmxPassThroughBus bus = sampleBus();
    bus.addUniverse(10);
    EXPECT_EQ(bus.universeIds(), (std::vector<std::uint32_t>{30, 10, 20}));
    EXPECT_TRUE(bus.hasUniverse(20));
    EXPECT_FALSE(bus.hasUniverse(21));
    bus.removeUniverse(99);
    EXPECT_EQ(bus.universeIds(), (std::vector<std::uint32_t>{30, 10, 20}));
    bus.removeUniverse(10);
    EXPECT_EQ(bus.universeIds(), (std::vector<std::uint32_t>{30, 20}));
}

TEST(EdmxPassThroughBusTest, RemoveTakesEveryCopyAStreamHeld)
{
    const QByteArray bytes = Bytes()
                                 .tag(441)
                                 .u32(1)
                                 .text(QString())
                                 .u8(3)
                                 .u16(1)
                                 .u16(0)
                                 .block(6, 4)
                                 .u32(5)
                                 .u32(6)
                                 .u32(5)
                                 .u32(7)
                                 .bytes();
    EdmxPassThroughBus bus;
    ASSERT_TRUE(readBytes(bytes, 738, [&](InStream& in) { bus.streamIn(in); }));
    EXPECT_EQ(bus.universeIds(), (std::vector<std::uint32_t>{5, 6, 5, 7}));
    bus.removeUniverse(5);
    EXPECT_EQ(bus.universeIds(), (std::vector<std::uint32_t>{6, 7}));
}

TEST(EdmxPassThroughBusTest, NamesAndInputs)
{
    EdmxPassThroughBus bus;
    bus.setNumber(4);
    EXPECT_EQ(bus.displayName(), QStringLiteral("Bus 4"));
    bus.setName(QStringLiteral("Stage\nLeft"));
    EXPECT_EQ(bus.name(), QStringLiteral("Stage Left"));
    EXPECT_EQ(bus.displayName(), QStringLiteral("Stage Left"));
    EXPECT_EQ(bus.number(), 4u);

    bus.setInputProtocol(EdmxPassThroughBus::ArtNetInput);
    bus.setInputUniverse(EdmxPassThroughBus::noInputUniverse);
    EXPECT_FALSE(bus.hasInputUniverse());
    bus.setInputUniverse(0);
    EXPECT_TRUE(bus.hasInputUniverse());
}

TEST(EdmxPassThroughBusTest, RegistryDefaults)
{
    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(710);
    const auto* bus = dynamic_cast<EdmxPassThroughBus*>(made.get());
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->typeCode(), 710);
    EXPECT_EQ(bus->number(), 0u);
    EXPECT_TRUE(bus->name().isEmpty());
    EXPECT_EQ(bus->inputProtocol(), EdmxPassThroughBus::NoInput);
    EXPECT_EQ(bus->inputUniverse(), 0);
    EXPECT_EQ(bus->option(), 0);
    EXPECT_TRUE(bus->universeIds().empty());
    EXPECT_EQ(getArrayIdForType<EdmxPassThroughBus>(), 57u);
}

TEST(EdmxPassThroughBusTest, CurrentFormByteForByteAndRoundTrips)
{
    const EdmxPassThroughBus bus = sampleBus();
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(2)
                                    .text(QStringLiteral("Lobby"))
                                    .u8(2)
                                    .u16(7)
                                    .u16(0x1234)
                                    .block(6, 3)
                                    .u32(30)
                                    .u32(10)
                                    .u32(20)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { bus.streamOut(out); }).toHex(), expected.toHex());
    expectSameBus(*objectRoundTrip(bus), bus);
    expectSameBus(*textRoundTrip(bus), bus);

    EdmxPassThroughBus assigned = bus;
    assigned.id = 3;
    std::unique_ptr<EdmxPassThroughBus> copy(assigned.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    expectSameBus(*copy, bus);
}

TEST(EdmxPassThroughBusTest, ReadsEveryArchiveVersion)
{
    struct Case
    {
        quint16 version;
        bool hasOption;
        bool hasList;
    };
    const Case cases[] = {{691, false, false}, {696, false, false}, {697, true, false},
                          {699, true, false},  {700, true, false},  {704, true, false},
                          {705, true, true},   {738, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes b;
        if (c.version >= 700)
            b.tag(441).u32(9).text(QStringLiteral("Foyer"));
        else
            b.text(QStringLiteral("Foyer"));
        b.u8(3).u16(0xFFFF);
        if (c.version >= 697)
            b.u16(0x55);
        if (c.version >= 705)
            b.block(6, 2).u32(1).u32(2);
        EdmxPassThroughBus bus = sampleBus();
        ASSERT_TRUE(readBytes(b.bytes(), c.version, [&](InStream& in) { bus.streamIn(in); }));
        EXPECT_EQ(bus.name(), QStringLiteral("Foyer"));
        EXPECT_EQ(bus.number(), c.version >= 700 ? 9u : 0u);
        EXPECT_EQ(bus.inputProtocol(), EdmxPassThroughBus::SacnInput);
        EXPECT_FALSE(bus.hasInputUniverse());
        EXPECT_EQ(bus.option(), c.hasOption ? 0x55 : 0);
        EXPECT_EQ(bus.universeIds(),
                  (c.hasList ? std::vector<std::uint32_t>{1, 2} : std::vector<std::uint32_t>()));
    }
}

TEST(EdmxPassThroughBusTest, HostileAndShortStreamsAreRefused)
{
    const QByteArray hugeList = Bytes()
                                    .tag(441)
                                    .u32(1)
                                    .text(QString())
                                    .u8(0)
                                    .u16(0)
                                    .u16(0)
                                    .block(6, 0xFFFFFFFFu)
                                    .u32(1)
                                    .bytes();
    EdmxPassThroughBus bus;
    EXPECT_EQ(errorOf([&] { readBytes(hugeList, 738, [&](InStream& in) { bus.streamIn(in); }); }),
              "Error reading from file");
    EXPECT_EQ(errorOf([&] {
                  readBytes(hugeList.left(10), 738, [&](InStream& in) { bus.streamIn(in); });
              }),
              "Error reading from file");
    const QByteArray wrongTag = Bytes().tag(440).u32(1).text(QString()).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(wrongTag, 738, [&](InStream& in) { bus.streamIn(in); }); }),
              "Tag mismatch when trying to read opening tag UserObjectId");
}
