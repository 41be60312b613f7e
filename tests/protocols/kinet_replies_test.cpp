// Reading the datagrams of KiNET power supplies into discovery reports, and dropping every
// datagram that is cut, counts past its end or carries another magic.
#include "protocols/kinet_replies.h"

#include "kinet_test_support.h"

#include <gtest/gtest.h>

namespace {

using KinetTest::Bytes;
using Report = KiNETAPI::DiscoveryReport;

constexpr uint32_t replySender = 0x0A000002u;

struct ReadResult
{
    bool accepted = false;
    std::vector<KiNETReplies::Announcement> announcements;
    std::vector<Report> reports;
};

// Reads a copy of exactly length bytes, so that a read past the end leaves the allocation.
ReadResult readReply(const Bytes& datagram, std::size_t length)
{
    ReadResult result;
    const Bytes cut(datagram.begin(), datagram.begin() + std::ptrdiff_t(length));
    result.accepted = KiNETReplies::read(
        cut.empty() ? nullptr : cut.data(), cut.size(), replySender,
        [&](const KiNETReplies::Announcement& a) { result.announcements.push_back(a); },
        [&](Report& r) { result.reports.push_back(r); });
    return result;
}

ReadResult readReply(const Bytes& datagram)
{
    return readReply(datagram, datagram.size());
}

TEST(KiNETRepliesTest, AnnouncementFields)
{
    const ReadResult shortId = readReply(KinetTest::announcement(
        0xC0A80164u, 1, 0x12345678u, false, 0xCAFEF00Du, "M:Maker D:PDS #:8 R:2", "Lobby"));
    ASSERT_TRUE(shortId.accepted);
    ASSERT_EQ(shortId.announcements.size(), 1u);
    EXPECT_EQ(shortId.announcements[0].address, 0xC0A80164u);
    EXPECT_EQ(shortId.announcements[0].version, 1);
    ASSERT_EQ(shortId.reports.size(), 1u);
    const Report& supply = shortId.reports[0];
    EXPECT_EQ(supply.kind, Report::SupplyFound);
    EXPECT_EQ(supply.address, 0xC0A80164u); // from the datagram, not the sender
    EXPECT_EQ(supply.number, 1);
    EXPECT_EQ(supply.value64, 0x12345678u);
    EXPECT_EQ(supply.value32b, 0xCAFEF00Du);
    EXPECT_EQ(supply.mac, (std::array<uint8_t, 6>{0x00, 0x0A, 0xC5, 0x11, 0x22, 0x33}));
    EXPECT_EQ(supply.text1, QByteArray("M:Maker D:PDS #:8 R:2"));
    EXPECT_EQ(supply.text2, QByteArray("Lobby"));
    EXPECT_EQ(supply.value32, 0u);
    EXPECT_TRUE(supply.ports.empty());

    const ReadResult longId = readReply(KinetTest::announcement(
        0x0A000009u, 2, 0x0102030405060708ull, true, 77, "", "Caf\xc3\xa9"));
    ASSERT_EQ(longId.reports.size(), 1u);
    EXPECT_EQ(longId.reports[0].value64, 0x0102030405060708ull);
    EXPECT_EQ(longId.reports[0].value32b, 77u);
    EXPECT_EQ(longId.reports[0].number, 2);
    EXPECT_TRUE(longId.reports[0].text1.isEmpty());
    EXPECT_EQ(longId.reports[0].text2, QByteArray("Caf\xc3\xa9"));
}

TEST(KiNETRepliesTest, AnnouncementTextsWithoutEnd)
{
    Bytes datagram = KinetTest::announcement(1, 1, 2, false, 3, "description", "name");
    datagram.pop_back(); // the name runs to the end of the datagram
    ReadResult result = readReply(datagram);
    ASSERT_EQ(result.reports.size(), 1u);
    EXPECT_EQ(result.reports[0].text1, QByteArray("description"));
    EXPECT_EQ(result.reports[0].text2, QByteArray("name"));
    // The description has no end: both texts stay empty, the supply is reported all the same.
    datagram.resize(32 + 5);
    result = readReply(datagram);
    ASSERT_EQ(result.reports.size(), 1u);
    EXPECT_TRUE(result.reports[0].text1.isEmpty());
    EXPECT_TRUE(result.reports[0].text2.isEmpty());
    EXPECT_EQ(result.announcements.size(), 1u);
}

TEST(KiNETRepliesTest, PortTableKeepsTheLaterValueOfAKey)
{
    const ReadResult result = readReply(KinetTest::portTable({{1, 10}, {2, 20}, {1, 11}}));
    ASSERT_EQ(result.reports.size(), 1u);
    EXPECT_EQ(result.reports[0].kind, Report::PortTable);
    EXPECT_EQ(result.reports[0].address, replySender);
    EXPECT_EQ(result.reports[0].ports, (std::map<uint8_t, uint8_t>{{1, 11}, {2, 20}}));
    const ReadResult empty = readReply(KinetTest::portTable({}));
    ASSERT_EQ(empty.reports.size(), 1u);
    EXPECT_TRUE(empty.reports[0].ports.empty());
}

TEST(KiNETRepliesTest, DetailValuesAndSums)
{
    ReadResult value = readReply(KinetTest::detailValue(0x0202, {0x78, 0x56, 0x34, 0x12}));
    ASSERT_EQ(value.reports.size(), 1u);
    EXPECT_EQ(value.reports[0].kind, Report::PortValue32);
    EXPECT_EQ(value.reports[0].number, 1);
    EXPECT_EQ(value.reports[0].value32, 0x12345678u);
    EXPECT_EQ(value.reports[0].address, replySender);
    const ReadResult sum = readReply(KinetTest::detailValue(0x0206, {1, 2, 3, 4}));
    ASSERT_EQ(sum.reports.size(), 1u);
    EXPECT_EQ(sum.reports[0].kind, Report::PortSum32);
    EXPECT_EQ(sum.reports[0].value32, 10u);
    const ReadResult zero = readReply(KinetTest::detailValue(0x0206, {0, 0, 0, 0}));
    EXPECT_TRUE(zero.accepted);
    EXPECT_TRUE(zero.reports.empty());
    // Longer replies are read from their fixed fields.
    Bytes longer = KinetTest::detailValue(0x0206, {255, 255, 255, 255});
    longer.insert(longer.end(), 20, 9);
    ASSERT_EQ(readReply(longer).reports.size(), 1u);
    EXPECT_EQ(readReply(longer).reports[0].value32, 1020u);
}

TEST(KiNETRepliesTest, DetailListEntryTypes)
{
    const Bytes datagram = KinetTest::detailList({
        {1, 1, {1, 0, 0, 0, 2, 0, 0, 0}},                         // two 32-bit values
        {2, 2, {0xFF, 0xFF, 0xFF, 0xFF}},                         // one 32-bit value of kind 4
        {3, 3, {1, 2, 3, 4, 5, 6, 7, 8}},                         // one 64-bit value
        {4, 4, {1, 2, 3, 4, 5, 6, 0xA, 0xB, 0xC, 0xD, 0xE, 0xF}}, // two 48-bit values
        {5, 9, {1, 2, 3}},                                        // skipped by its length
        {6, 1, {7, 0, 0, 0, 8, 0}},                               // the partial element is not read
    });
    const ReadResult result = readReply(datagram);
    ASSERT_TRUE(result.accepted);
    struct Expected
    {
        int32_t kind, number;
        uint32_t value32;
        uint64_t value64;
    };
    const std::vector<Expected> expected = {
        {3, 1, 1, 0},
        {3, 1, 2, 0},
        {4, 2, 0xFFFFFFFFu, 0},
        {5, 3, 0, 0x0807060504030201ull},
        {6, 4, 0, 0x060504030201ull},
        {6, 4, 0, 0x0F0E0D0C0B0Aull},
        {3, 6, 7, 0},
    };
    ASSERT_EQ(result.reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.reports[i].kind, expected[i].kind);
        EXPECT_EQ(result.reports[i].number, expected[i].number);
        EXPECT_EQ(result.reports[i].value32, expected[i].value32);
        EXPECT_EQ(result.reports[i].value64, expected[i].value64);
        EXPECT_EQ(result.reports[i].address, replySender);
    }
    EXPECT_TRUE(readReply(KinetTest::detailList({})).reports.empty());
}

// Every datagram cut at every length: below the fixed fields (and for tables and lists, below
// the last entry) nothing is reported; announcements cut inside their texts are reported with
// what is inside.
struct CutCase
{
    const char* name;
    Bytes datagram;
    std::size_t firstReadLength; // the shortest cut that is still read
};

TEST(KiNETRepliesTest, EveryCutPointIsDroppedOrReadInside)
{
    const std::vector<CutCase> cases = {
        {"announcement", KinetTest::announcement(1, 1, 2, false, 3, "D:x", "n"), 32},
        {"long announcement", KinetTest::announcement(1, 2, 2, true, 3, "D:x", "n"), 36},
        {"port table", KinetTest::portTable({{1, 2}, {3, 4}}), 32},
        {"detail value", KinetTest::detailValue(0x0202, {1, 0, 0, 0}), 16},
        {"detail sum", KinetTest::detailValue(0x0206, {1, 0, 0, 0}), 16},
        {"detail list", KinetTest::detailList({{1, 1, {1, 0, 0, 0}}, {2, 3, Bytes(8, 1)}}), 36},
    };
    for (const CutCase& c : cases) {
        for (std::size_t length = 0; length <= c.datagram.size(); ++length) {
            SCOPED_TRACE(std::string(c.name) + " cut at " + std::to_string(length));
            const ReadResult result = readReply(c.datagram, length);
            if (length < c.firstReadLength) {
                EXPECT_FALSE(result.accepted);
                EXPECT_TRUE(result.reports.empty());
                EXPECT_TRUE(result.announcements.empty());
                continue;
            }
            EXPECT_TRUE(result.accepted);
            ASSERT_FALSE(result.reports.empty());
            const Report& first = result.reports[0];
            EXPECT_TRUE(QByteArray("D:x").startsWith(first.text1));
            EXPECT_TRUE(QByteArray("n").startsWith(first.text2));
        }
    }
}

TEST(KiNETRepliesTest, MalformedDatagramsAreDropped)
{
    Bytes wrongMagic = KinetTest::detailValue(0x0202, {1, 0, 0, 0});
    wrongMagic[3] = 0x4B;
    Bytes countPastEnd = KinetTest::portTable({{1, 2}});
    countPastEnd[12] = 200;
    Bytes listCountPastEnd = KinetTest::detailList({{1, 1, {1, 0, 0, 0}}});
    listCountPastEnd[12] = 5;
    Bytes dataPastEnd = KinetTest::detailList({{1, 1, {1, 0, 0, 0}}});
    dataPastEnd[18] = 250; // the entry's data length
    const Bytes unknownType = KinetTest::detailValue(0x0301, {1, 0, 0, 0});
    for (const Bytes& datagram : {wrongMagic, countPastEnd, listCountPastEnd, dataPastEnd,
                                  unknownType, KinetTest::header(1, 0x0202)}) {
        const ReadResult result = readReply(datagram);
        EXPECT_FALSE(result.accepted);
        EXPECT_TRUE(result.reports.empty());
    }
    EXPECT_FALSE(KiNETReplies::isKiNET(nullptr, 100));
    const Bytes header = KinetTest::header(1, 2);
    EXPECT_FALSE(KiNETReplies::isKiNET(header.data(), header.size()));
    EXPECT_TRUE(KiNETReplies::isKiNET(wrongMagic.data(), 13) == false);
}

} // namespace
