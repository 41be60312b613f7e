// Universe addresses (widths, numbers, channel counts, texts) and universes: construction
// defaults, sACN priorities, patch sets, old-version reads from byte streams built from the
// stored field lists, the current form byte for byte, round trips and hostile input.
#include "model_stream_support.h"

#include "model/dali_interface_numbers.h"
#include "model/universe.h"

#include "archive/registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

// A DALI interface lookup that answers from a table.
class TableDaliNumbers : public DaliInterfaceNumbers
{
public:
    std::map<std::uint32_t, std::uint16_t> numbers;
    std::uint16_t interfaceNumber(std::uint32_t interfaceId) const override
    {
        const auto found = numbers.find(interfaceId);
        return found == numbers.end() ? 0 : found->second;
    }
};

// Installs a lookup for one test and removes it after.
class InstalledDaliNumbers
{
public:
    explicit InstalledDaliNumbers(const DaliInterfaceNumbers& numbers)
        : m_previous(UniverseAddress::setDaliInterfaceNumbers(&numbers))
    {
    }
    ~InstalledDaliNumbers() { UniverseAddress::setDaliInterfaceNumbers(m_previous); }

private:
    const DaliInterfaceNumbers* m_previous;
};

UniverseAddress universeAddressOf(OutputDriverType type, std::uint32_t value,
                                  std::uint16_t port = 0)
{
    return UniverseAddress(type, value, port);
}

void expectSameUniverse(const Universe& a, const Universe& b)
{
    EXPECT_EQ(a.controllerId(), b.controllerId());
    EXPECT_EQ(a.address(), b.address());
    EXPECT_EQ(a.priority(), b.priority());
    EXPECT_EQ(a.channelPriorities(), b.channelPriorities());
    EXPECT_EQ(a.sacnOption(), b.sacnOption());
    EXPECT_EQ(a.artNetOption(), b.artNetOption());
    EXPECT_EQ(a.idSet(), b.idSet());
    EXPECT_EQ(a.patchRecords(), b.patchRecords());
    EXPECT_EQ(a.zrmPatchRecords(), b.zrmPatchRecords());
    // The set order ignores a pixture record's channel count: compare the records themselves.
    EXPECT_TRUE(std::equal(a.zrmPatchRecords().begin(), a.zrmPatchRecords().end(),
                           b.zrmPatchRecords().begin(), b.zrmPatchRecords().end()));
}

Universe fullSacnUniverse()
{
    Universe u(3, universeAddressOf(OutputDriverType::Sacn, 41));
    u.setPriority(150);
    for (std::size_t i = 0; i < Universe::channelPriorityCount; ++i)
        u.setChannelPriority(i, std::uint8_t(i * 7));
    u.setSacnOption(9);
    u.setIdSet({5, 1, 900});
    u.addPatchRecord(PatchRecord(12, 1, 0, 3));
    u.addPatchRecord(PatchRecord(11, 2, 100, 6));
    u.addZrmPatchRecord(ZrmPatchRecord(4, 2, 10, 3));
    u.addZrmPatchRecord(ZrmPatchRecord(1, 0xFFFFFFFFu, 0, 512));
    return u;
}

} // namespace

TEST(UniverseAddressTest, StreamsTheValueWidthOfItsProtocol)
{
    struct Case
    {
        OutputDriverType type;
        QByteArray bytes;
    };
    const Case cases[] = {
        {OutputDriverType::Kinet, Bytes().u32(8).u32(0x01020304).u16(5).bytes()},
        {OutputDriverType::FqwDmx, Bytes().u32(128).u32(0x01020304).u16(5).bytes()},
        {OutputDriverType::FqwSdi, Bytes().u32(256).u32(0x01020304).u16(5).bytes()},
        {OutputDriverType::MuvDmx, Bytes().u32(64).u32(0x01020304).bytes()},
        {OutputDriverType::Dali, Bytes().u32(512).u32(0x01020304).bytes()},
        {OutputDriverType::Dmx, Bytes().u32(1).u16(0x0304).bytes()},
        {OutputDriverType::Dravelink, Bytes().u32(2).u16(0x0304).bytes()},
        {OutputDriverType::ArtNet, Bytes().u32(4).u16(0x0304).bytes()},
        {OutputDriverType::Sacn, Bytes().u32(16).u16(0x0304).bytes()},
        {OutputDriverType::Dvi, Bytes().u32(32).u16(0x0304).bytes()},
        {OutputDriverType::OrlumeDovrel, Bytes().u32(1024).u16(0x0304).bytes()},
        {UniverseAddress::unassignedType, Bytes().u32(0xFFFF).u16(0x0304).bytes()},
    };
    for (const Case& c : cases) {
        const UniverseAddress a(c.type, 0x01020304, 5);
        const QByteArray written = writeBytes([&](OutStream& out) { a.write(out); });
        EXPECT_EQ(written.toHex(), c.bytes.toHex()) << int(c.type);
        UniverseAddress read;
        EXPECT_TRUE(readBytes(c.bytes, currentVersion, [&](InStream& in) { read.read(in); }));
        EXPECT_EQ(read, a) << int(c.type);
    }
    EXPECT_EQ(UniverseAddress().type(), UniverseAddress::unassignedType);
}

TEST(UniverseAddressTest, UnusedFieldsAreZero)
{
    EXPECT_EQ(universeAddressOf(OutputDriverType::Dmx, 0x10001, 7),
              universeAddressOf(OutputDriverType::Dmx, 1));
    EXPECT_EQ(universeAddressOf(OutputDriverType::Dmx, 1).portNumber(), 0);
    EXPECT_EQ(universeAddressOf(OutputDriverType::Kinet, 0x10001, 7).value(), 0x10001u);
    EXPECT_NE(universeAddressOf(OutputDriverType::Kinet, 1, 7),
              universeAddressOf(OutputDriverType::Kinet, 1, 8));
    EXPECT_NE(universeAddressOf(OutputDriverType::Sacn, 1),
              universeAddressOf(OutputDriverType::ArtNet, 1));
}

TEST(UniverseAddressTest, NumbersPortsAndDevices)
{
    struct Case
    {
        UniverseAddress address;
        std::uint16_t universe;
        std::uint16_t port;
        std::uint32_t device;
        std::uint32_t channels;
    };
    const Case cases[] = {
        {universeAddressOf(OutputDriverType::Dmx, 1), 1, 0, 0, 512},
        {universeAddressOf(OutputDriverType::Dravelink, 9), 9, 0, 0, 512},
        {universeAddressOf(OutputDriverType::ArtNet, 0x1234), 0x1234, 0, 0, 512},
        {universeAddressOf(OutputDriverType::Sacn, 63998), 63998, 0, 0, 512},
        {universeAddressOf(OutputDriverType::Dvi, 2), 2, 0, 0, 512},
        {universeAddressOf(OutputDriverType::OrlumeDovrel, 4), 4, 0, 0, 16},
        // A KiNET address with no power supply still answers its port.
        {universeAddressOf(OutputDriverType::Kinet, 0xFFFFFFFFu, 3), 3, 3, 0, 512},
        {universeAddressOf(OutputDriverType::FqwDmx, 40, 2), 2, 2, 40, 512},
        {universeAddressOf(OutputDriverType::FqwSdi, 41, 1), 1, 1, 41, 1536},
        {universeAddressOf(OutputDriverType::MuvDmx, 42), 0, 0, 42, 512},
        {universeAddressOf(OutputDriverType::Dali, 43), 0, 0, 0, 64},
        {universeAddressOf(static_cast<OutputDriverType>(3), 44), 0, 0, 0, 512},
        {UniverseAddress(), 0, 0, 0, 512},
    };
    for (const Case& c : cases) {
        const int type = int(c.address.type());
        EXPECT_EQ(c.address.universeNumber(), c.universe) << type;
        EXPECT_EQ(c.address.portNumber(), c.port) << type;
        EXPECT_EQ(c.address.deviceId(), c.device) << type;
        EXPECT_EQ(c.address.channelCount(), c.channels) << type;
    }
}

TEST(UniverseAddressTest, DaliNumbersComeFromTheInstalledLookup)
{
    const UniverseAddress dali = universeAddressOf(OutputDriverType::Dali, 43);
    EXPECT_EQ(dali.universeNumber(), 0);
    TableDaliNumbers numbers;
    numbers.numbers = {{43, 6}};
    InstalledDaliNumbers installed(numbers);
    EXPECT_EQ(dali.universeNumber(), 6);
    EXPECT_EQ(Universe(0, dali).displayNumber(), 6);
    EXPECT_EQ(universeAddressOf(OutputDriverType::Dali, 44).universeNumber(), 0);
}

TEST(UniverseAddressTest, ProtocolNames)
{
    const std::map<OutputDriverType, QString> names = {
        {OutputDriverType::Dmx, QStringLiteral("DMX")},
        {OutputDriverType::Dravelink, QStringLiteral("Dravelink")},
        {OutputDriverType::ArtNet, QStringLiteral("Art-Net")},
        {OutputDriverType::Kinet, QStringLiteral("KiNET")},
        {OutputDriverType::Sacn, QStringLiteral("sACN")},
        {OutputDriverType::Dvi, QStringLiteral("DVI")},
        {OutputDriverType::MuvDmx, QStringLiteral("MUV DMX")},
        {OutputDriverType::FqwDmx, QStringLiteral("FQW DMX")},
        {OutputDriverType::FqwSdi, QStringLiteral("FQW SDI")},
        {OutputDriverType::Dali, QStringLiteral("DALI")},
        {OutputDriverType::OrlumeDovrel, QStringLiteral("Orlume Dovrel")}};
    for (const auto& name : names)
        EXPECT_EQ(outputDriverTypeName(name.first), name.second);
    EXPECT_EQ(outputDriverTypeName(OutputDriverType::Sacn, true), QStringLiteral("sACN (Tarnel)"));
    EXPECT_EQ(outputDriverTypeName(OutputDriverType::ArtNet, true), QStringLiteral("Art-Net"));
    EXPECT_TRUE(outputDriverTypeName(UniverseAddress::unassignedType).isEmpty());
}

TEST(UniverseAddressTest, ArtNetAddressText)
{
    EXPECT_EQ(artNetAddressText(0x1234), QStringLiteral("18/3/4 (4660)"));
    EXPECT_EQ(artNetAddressText(0), QStringLiteral("0/0/0 (0)"));
    EXPECT_EQ(artNetAddressText(0x7FFF), QStringLiteral("127/15/15 (32767)"));
    EXPECT_EQ(artNetAddressText(0xFFFF), QStringLiteral("127/15/15 (65535)"));
}

TEST(UniverseTest, ConstructionDefaults)
{
    const Universe sacn(2, universeAddressOf(OutputDriverType::Sacn, 0));
    EXPECT_EQ(sacn.id, Archive::INVALID_OBJECT);
    EXPECT_EQ(sacn.controllerId(), 2u);
    EXPECT_EQ(sacn.priority(), 100);
    EXPECT_EQ(sacn.sacnOption(), 3);
    for (std::uint8_t p : sacn.channelPriorities())
        EXPECT_EQ(p, 255);
    EXPECT_EQ(Universe(2, universeAddressOf(OutputDriverType::ArtNet, 0)).artNetOption(), 0);
    EXPECT_TRUE(sacn.idSet().empty());
    EXPECT_TRUE(sacn.patchRecords().empty());
    EXPECT_TRUE(sacn.zrmPatchRecords().empty());

    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(189);
    ASSERT_NE(made, nullptr);
    const auto* registered = dynamic_cast<Universe*>(made.get());
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->address().type(), UniverseAddress::unassignedType);
    EXPECT_EQ(registered->controllerId(), 0xFFFFFFFFu);
    EXPECT_EQ(getArrayIdForType<Universe>(), 30u);
}

TEST(UniverseTest, DisplayNumbers)
{
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Dmx, 0)).displayNumber(), 1);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Dmx, 1)).displayNumber(), 2);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Dravelink, 4)).displayNumber(), 5);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Sacn, 0)).displayNumber(), 1);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Kinet, 9, 0)).displayNumber(), 1);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::FqwSdi, 9, 3)).displayNumber(), 4);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::ArtNet, 0)).displayNumber(), 0);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Dvi, 7)).displayNumber(), 7);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::MuvDmx, 7)).displayNumber(), 7);
    EXPECT_EQ(Universe(0, universeAddressOf(OutputDriverType::Dali, 7)).displayNumber(), 0);
}

TEST(UniverseTest, PrioritiesOnlyOnSacnAndWithinTheUniverse)
{
    Universe sacn(0, universeAddressOf(OutputDriverType::Sacn, 0));
    sacn.setChannelPriority(511, 20);
    sacn.setChannelPriority(512, 30);
    EXPECT_EQ(sacn.channelPriority(511), 20);
    EXPECT_EQ(sacn.channelPriority(512), 255);
    EXPECT_EQ(sacn.channelPriorities()[511], 20);
    sacn.setPriority(7);
    EXPECT_EQ(sacn.priority(), 7);

    Universe artNet(0, universeAddressOf(OutputDriverType::ArtNet, 0));
    artNet.setPriority(7);
    artNet.setChannelPriority(0, 7);
    EXPECT_EQ(artNet.priority(), 100);
    EXPECT_EQ(artNet.channelPriority(0), 255);
}

TEST(UniverseTest, PatchSetsKeepOneOfEachRecordInOrder)
{
    Universe u(0, universeAddressOf(OutputDriverType::Dmx, 0));
    u.addPatchRecord(PatchRecord(5, 0, 10, 2));
    u.addPatchRecord(PatchRecord(5, 0, 10, 2));
    u.addPatchRecord(PatchRecord(5, 1, 3, 2));
    u.addPatchRecord(PatchRecord(4, 9, 200, 1));
    const std::vector<PatchRecord> order(u.patchRecords().begin(), u.patchRecords().end());
    EXPECT_EQ(order, (std::vector<PatchRecord>{PatchRecord(4, 9, 200, 1), PatchRecord(5, 1, 3, 2),
                                               PatchRecord(5, 0, 10, 2)}));
    u.removePatchRecord(PatchRecord(5, 1, 3, 2));
    u.removePatchRecord(PatchRecord(6, 0, 0, 0));
    EXPECT_EQ(u.patchRecords().size(), 2u);

    u.addZrmPatchRecord(ZrmPatchRecord(2, 1, 0, 3));
    u.addZrmPatchRecord(ZrmPatchRecord(2, 1, 0, 9)); // same entry: the count is not a key
    u.addZrmPatchRecord(ZrmPatchRecord(1, 5, 8, 3));
    u.addZrmPatchRecord(ZrmPatchRecord(1, 4, 9, 3));
    const std::vector<ZrmPatchRecord> zrm(u.zrmPatchRecords().begin(), u.zrmPatchRecords().end());
    EXPECT_EQ(zrm,
              (std::vector<ZrmPatchRecord>{ZrmPatchRecord(1, 5, 8, 3), ZrmPatchRecord(1, 4, 9, 3),
                                           ZrmPatchRecord(2, 1, 0, 3)}));
    u.removeZrmPatchRecord(ZrmPatchRecord(2, 1, 0, 3));
    EXPECT_EQ(u.zrmPatchRecords().size(), 2u);
}

TEST(UniverseTest, CurrentFormByteForByte)
{
    Universe u(3, universeAddressOf(OutputDriverType::Sacn, 41));
    u.setPriority(150);
    u.setChannelPriority(1, 7);
    u.setIdSet({9, 2});
    u.addPatchRecord(PatchRecord(12, 1, 0, 3));
    u.addZrmPatchRecord(ZrmPatchRecord(4, 2, 10, 3));
    Bytes expected;
    expected.u32(3).tag(190).u32(16).u16(41).u8(150).block(34, 512);
    for (int i = 0; i < 512; ++i)
        expected.u8(i == 1 ? 7 : 255);
    expected.u8(3);
    expected.block(9, 2).u32(2).u32(9);
    expected.block(9, 1).tag(510).u32(12).u32(1).u16(0).u16(3);
    expected.block(9, 1).tag(252).u32(4).u32(2).u16(10).u16(3);
    EXPECT_EQ(writeBytes([&](OutStream& out) { u.streamOut(out); }).toHex(),
              expected.bytes().toHex());

    Universe artNet(1, universeAddressOf(OutputDriverType::ArtNet, 0x123));
    artNet.setArtNetOption(2);
    const QByteArray artNetBytes =
        Bytes().u32(1).tag(190).u32(4).u16(0x123).u8(2).block(9, 0).block(9, 0).block(9, 0).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { artNet.streamOut(out); }).toHex(),
              artNetBytes.toHex());

    const Universe dmx(1, universeAddressOf(OutputDriverType::Kinet, 77, 2));
    const QByteArray dmxBytes =
        Bytes().u32(1).tag(190).u32(8).u32(77).u16(2).block(9, 0).block(9, 0).block(9, 0).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { dmx.streamOut(out); }).toHex(), dmxBytes.toHex());
}

TEST(UniverseTest, RoundTripsAndClonesKeepEveryField)
{
    const Universe u = fullSacnUniverse();
    expectSameUniverse(*objectRoundTrip(u), u);
    expectSameUniverse(*textRoundTrip(u), u);
    Universe artNet(9, universeAddressOf(OutputDriverType::ArtNet, 0x7FFF));
    artNet.setArtNetOption(200);
    artNet.setIdSet({1});
    expectSameUniverse(*objectRoundTrip(artNet), artNet);

    Universe assigned = u;
    assigned.id = 12;
    std::unique_ptr<Universe> copy(assigned.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    expectSameUniverse(*copy, u);
    copy->addPatchRecord(PatchRecord(99, 0, 0, 1));
    EXPECT_EQ(u.patchRecords().size(), 2u);
}

namespace {

struct OldUniverse
{
    quint16 version;
    OutputDriverType type;
    quint32 priorityBytes = 512; // sACN from version 25
    quint8 artNetOption = 1;
};

// A stored universe of controller 6 at the case's version: the protocol's fields, the id set
// {4, 4, 2}, patch records with a duplicate and two pixture records (keys 5 and 5 with other
// counts: one entry).
QByteArray oldUniverseBytes(const OldUniverse& c)
{
    const quint16 v = c.version;
    Bytes b;
    b.u32(6).tag(190).u32(quint32(c.type));
    if (c.type == OutputDriverType::Kinet)
        b.u32(21).u16(3);
    else
        b.u16(17);
    if (c.type == OutputDriverType::Sacn) {
        b.u8(90);
        if (v >= 25) {
            b.block(34, c.priorityBytes);
            for (quint32 i = 0; i < c.priorityBytes; ++i)
                b.u8(quint8(i % 200));
        }
        if (v >= 254)
            b.u8(8);
    } else if (c.type == OutputDriverType::ArtNet) {
        if (v < 251)
            b.boolean(c.artNetOption != 0);
        else
            b.u8(c.artNetOption);
    }
    if (v > 250)
        b.block(9, 3).u32(4).u32(4).u32(2);
    if (v > 361) {
        b.block(9, 3);
        b.tag(510).u32(30).u32(0).u16(5).u16(2);
        b.tag(510).u32(30).u32(0).u16(5).u16(2);
        b.tag(510).u32(29).u32(1).u16(0).u16(4);
    }
    if (v > 61) {
        b.block(9, 2);
        b.tag(252).u32(5).u32(0xFFFFFFFFu).u16(1).u16(3);
        b.tag(252).u32(5).u32(0xFFFFFFFFu).u16(1).u16(6);
    }
    if (v >= 700 && v <= 704)
        b.u32(0xDEADBEEF);
    return b.bytes();
}

} // namespace

TEST(UniverseTest, ReadsEveryArchiveVersion)
{
    struct Expected
    {
        quint8 priority;
        quint8 channel7; // priority of channel 7
        quint8 sacnOption;
        quint8 artNetOption;
        bool hasIdSet;
        bool hasPatch;
        bool hasZrm;
        quint32 zrmKey;
    };
    const std::pair<OldUniverse, Expected> cases[] = {
        {{24, OutputDriverType::Sacn}, {90, 255, 3, 0, false, false, false, 0}},
        {{25, OutputDriverType::Sacn}, {90, 255, 3, 0, false, false, false, 0}},
        {{27, OutputDriverType::Sacn, 3}, {90, 255, 3, 0, false, false, false, 0}},
        {{28, OutputDriverType::Sacn}, {90, 7, 3, 0, false, false, false, 0}},
        {{61, OutputDriverType::Sacn, 514}, {90, 7, 3, 0, false, false, false, 0}},
        {{62, OutputDriverType::Sacn, 10}, {90, 7, 3, 0, false, false, true, 4}},
        {{71, OutputDriverType::Dmx}, {100, 255, 3, 0, false, false, true, 4}},
        {{72, OutputDriverType::Dmx}, {100, 255, 3, 0, false, false, true, 5}},
        {{250, OutputDriverType::ArtNet, 0, 1}, {100, 255, 3, 1, false, false, true, 5}},
        {{250, OutputDriverType::ArtNet, 0, 0}, {100, 255, 3, 0, false, false, true, 5}},
        {{251, OutputDriverType::ArtNet, 0, 7}, {100, 255, 3, 7, true, false, true, 5}},
        {{253, OutputDriverType::Sacn}, {90, 7, 3, 0, true, false, true, 5}},
        {{254, OutputDriverType::Sacn}, {90, 7, 8, 0, true, false, true, 5}},
        {{361, OutputDriverType::Kinet}, {100, 255, 3, 0, true, false, true, 5}},
        {{362, OutputDriverType::Kinet}, {100, 255, 3, 0, true, true, true, 5}},
        {{699, OutputDriverType::Dmx}, {100, 255, 3, 0, true, true, true, 5}},
        {{700, OutputDriverType::Dmx}, {100, 255, 3, 0, true, true, true, 5}},
        {{704, OutputDriverType::Sacn}, {90, 7, 8, 0, true, true, true, 5}},
        {{705, OutputDriverType::Dmx}, {100, 255, 3, 0, true, true, true, 5}},
        {{738, OutputDriverType::ArtNet, 0, 3}, {100, 255, 3, 3, true, true, true, 5}},
    };
    for (const auto& c : cases) {
        const OldUniverse& in = c.first;
        const Expected& e = c.second;
        SCOPED_TRACE(testing::Message() << "version " << in.version << " type " << int(in.type));
        Universe u;
        ASSERT_TRUE(
            readBytes(oldUniverseBytes(in), in.version, [&](InStream& s) { u.streamIn(s); }));
        EXPECT_EQ(u.controllerId(), 6u);
        EXPECT_EQ(u.address().type(), in.type);
        if (in.type == OutputDriverType::Kinet) {
            EXPECT_EQ(u.address().value(), 21u);
            EXPECT_EQ(u.address().portNumber(), 3);
        } else {
            EXPECT_EQ(u.address().value(), 17u);
        }
        EXPECT_EQ(u.priority(), e.priority);
        EXPECT_EQ(u.channelPriority(7), e.channel7);
        EXPECT_EQ(u.channelPriority(511),
                  in.type == OutputDriverType::Sacn && in.version >= 28 && in.priorityBytes >= 512
                      ? 511 % 200
                      : 255);
        EXPECT_EQ(u.sacnOption(), e.sacnOption);
        EXPECT_EQ(u.artNetOption(), e.artNetOption);
        EXPECT_EQ(u.idSet(),
                  (e.hasIdSet ? std::set<std::uint32_t>{2, 4} : std::set<std::uint32_t>()));
        EXPECT_EQ(u.patchRecords().size(), e.hasPatch ? 2u : 0u);
        ASSERT_EQ(u.zrmPatchRecords().size(), e.hasZrm ? 1u : 0u);
        if (e.hasZrm) {
            const ZrmPatchRecord& zrm = *u.zrmPatchRecords().begin();
            EXPECT_EQ(zrm.pixtureIndex, e.zrmKey);
            EXPECT_EQ(zrm.patchGroup, 0xFFFFFFFFu);
            EXPECT_EQ(zrm.address, 1);
            EXPECT_EQ(zrm.channelCount, 3);
        }
    }
}

TEST(UniverseTest, OldPixtureIndexZeroWrapsLikeAnUnsignedNumber)
{
    const QByteArray bytes = Bytes()
                                 .u32(6)
                                 .tag(190)
                                 .u32(1)
                                 .u16(0)
                                 .block(9, 1)
                                 .tag(252)
                                 .u32(0)
                                 .u32(1)
                                 .u16(2)
                                 .u16(3)
                                 .bytes();
    Universe u;
    ASSERT_TRUE(readBytes(bytes, 70, [&](InStream& in) { u.streamIn(in); }));
    EXPECT_EQ(u.zrmPatchRecords().begin()->pixtureIndex, 0xFFFFFFFFu);
}

TEST(UniverseTest, HostileAndShortStreamsAreRefused)
{
    // A priority count far beyond the stream: refused at the end of the bytes, nothing reserved.
    const QByteArray hugeCount =
        Bytes().u32(6).tag(190).u32(16).u16(1).u8(90).block(34, 0xFFFFFFF0u).u8(1).bytes();
    Universe u;
    EXPECT_EQ(errorOf([&] { readBytes(hugeCount, 738, [&](InStream& in) { u.streamIn(in); }); }),
              "Error reading from file");
    const QByteArray hugeSet =
        Bytes().u32(6).tag(190).u32(1).u16(1).block(9, 0xFFFFFFFFu).u32(1).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(hugeSet, 738, [&](InStream& in) { u.streamIn(in); }); }),
              "Error reading from file");
    const QByteArray full = oldUniverseBytes({738, OutputDriverType::Sacn});
    for (int cut : {2, 6, 12, 600, full.size() - 1}) {
        EXPECT_EQ(
            errorOf([&] { readBytes(full.left(cut), 738, [&](InStream& in) { u.streamIn(in); }); }),
            "Error reading from file")
            << cut;
    }
    const QByteArray wrongTag = Bytes().u32(6).tag(191).u32(1).u16(1).bytes();
    EXPECT_EQ(errorOf([&] { readBytes(wrongTag, 738, [&](InStream& in) { u.streamIn(in); }); }),
              "Tag mismatch when trying to read opening tag Universe");
}

TEST(UniverseTest, ValueRecordsAreMadeByCode)
{
    const std::unique_ptr<UniverseAddress> address(
        static_cast<UniverseAddress*>(Archive::Registry::create(190)));
    EXPECT_EQ(*address, UniverseAddress());
    const std::unique_ptr<PatchRecord> patch(
        static_cast<PatchRecord*>(Archive::Registry::create(510)));
    EXPECT_EQ(*patch, PatchRecord());
    const std::unique_ptr<ZrmPatchRecord> zrm(
        static_cast<ZrmPatchRecord*>(Archive::Registry::create(252)));
    EXPECT_EQ(*zrm, ZrmPatchRecord());
    EXPECT_EQ(Archive::Registry::nameOf(190), QStringLiteral("Universe"));
}
