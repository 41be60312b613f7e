#include "scheduling/browser_model_path.h"
#include "scheduling/gradient.h"
#include "scheduling/new_interface_data.h"
#include "scheduling/new_interface_page_data.h"

#include "support/stream_bytes.h"

#include "archive/stream_containers.h"

#include <gtest/gtest.h>

using StreamBytes::Bytes;
using StreamBytes::readBinary;
using StreamBytes::writeBytes;

namespace {

template <class T> T readRecordAt(const QByteArray& bytes, quint16 version)
{
    T value;
    EXPECT_TRUE(readBinary(bytes, version, [&](InStream& in) { Archive::readValue(in, value); }));
    return value;
}

// Fields 1-15 of a default page outline.
Bytes& defaultPageFields(Bytes& b)
{
    b.text(QString()).u32(0xFFFFFFFFu).value(QByteArray()).u32(0xFFFFFFFFu).boolean(false);
    b.text(QString()).text(QString()).u32(0);
    b.u32(0xFFFFFFFFu).u8(3).value(QByteArray()).text(QString()).u8(0).u8(0).i32(0);
    return b.u32(0xFFFFFFFFu);
}

} // namespace

TEST(BrowserModelPathTest, EntriesAndOrder)
{
    BrowserModelPath path;
    EXPECT_EQ(path.last(), 0u);
    path.append(0x0000000000001203ull); // kind 3, id 0x0012 << 8 ... high byte 0x12
    path.append(21);
    EXPECT_EQ(path.size(), 2);
    EXPECT_EQ(path.at(0), 0x1203ull);
    EXPECT_EQ(path.at(5), 0u);
    EXPECT_EQ(path.last(), 21u);
    EXPECT_TRUE(path.contains(21));
    EXPECT_EQ(path.bytes().size(), 16);
    EXPECT_EQ(path.bytes().at(0), char(0x03));
    EXPECT_EQ(path.bytes().at(1), char(0x12));
    EXPECT_EQ(path.firstEntryOfKind21(), 21u);

    BrowserModelPath prefix;
    prefix.append(0x1203ull);
    EXPECT_TRUE(prefix < path);
    EXPECT_FALSE(path < prefix);
    BrowserModelPath bigger;
    bigger.append(0x8000000000000000ull);
    EXPECT_TRUE(path < bigger);
    path.removeLast(5);
    EXPECT_EQ(path.size(), 0);
}

TEST(BrowserModelPathTest, FirstGroupEntry)
{
    // Kind 3 with the id in bytes 1 (high) and 2 (low).
    const auto groupEntry = [](std::uint16_t id) {
        return std::uint64_t(3) | std::uint64_t(id >> 8) << 8 | std::uint64_t(id & 0xFF) << 16;
    };
    BrowserModelPath path;
    path.append(groupEntry(2));
    path.append(groupEntry(0xFFFD));
    path.append(groupEntry(10)); // a group of kind 2
    path.append(groupEntry(11));
    const auto kinds = [](std::uint16_t id) { return id == 10 ? 2 : -1; };
    EXPECT_EQ(path.firstGroupEntry(kinds), groupEntry(11));
    EXPECT_EQ(BrowserModelPath().firstGroupEntry(kinds), 0u);
}

TEST(GradientTest, SharingAndStream)
{
    Gradient empty;
    EXPECT_TRUE(empty.isNull());
    Gradient named;
    named.setName(QStringLiteral("Dusk"));
    named.setStops({{0.0, RGBData(1, 2, 3, 0x80, 0x80, 0x1F)}, {1.0, RGBData::fromRgb(4, 5, 6)}});
    EXPECT_FALSE(named.isNull());
    EXPECT_TRUE(empty.isNull());
    Gradient copy = named;
    EXPECT_EQ(copy, named);
    copy.setName(QStringLiteral("Dawn"));
    EXPECT_EQ(named.name(), QStringLiteral("Dusk"));

    Bytes expected;
    expected.text(QStringLiteral("Dusk")).u32(2).value(0.0).u32(0x80010203u);
    expected.value(1.0).u32(0xFF040506u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { named.write(out); }), expected.bytes());

    Gradient read;
    EXPECT_TRUE(readBinary(expected.bytes(), 738, [&](InStream& in) { read.read(in); }));
    EXPECT_EQ(read, named);

    Bytes repeated;
    repeated.text(QString()).u32(2).value(0.5).u32(0xFF000001u).value(0.5).u32(0xFF000002u);
    Gradient kept;
    kept.setName(QStringLiteral("Kept"));
    EXPECT_TRUE(readBinary(repeated.bytes(), 738, [&](InStream& in) { kept.read(in); }));
    EXPECT_EQ(kept.name(), QStringLiteral("Kept"));
    ASSERT_EQ(kept.stops().size(), 1u);
    EXPECT_EQ(kept.stops().begin()->second.blue, 1);
}

TEST(NewInterfaceOutlineTest, DefaultsAndStreamForm)
{
    NewInterfaceData outline;
    ASSERT_EQ(outline.pages.size(), 1u);
    EXPECT_EQ(outline.mode, 1);
    Bytes expected;
    expected.tag(296).text(QString()).u8(1).u16(0).u16(0);
    expected.text(QString()).text(QString()).text(QString()).block(6, 1).tag(271);
    defaultPageFields(expected).block(6, 0).block(6, 0).block(9, 0);
    const QByteArray bytes = writeBytes([&](OutStream& out) { Archive::writeValue(out, outline); });
    EXPECT_EQ(bytes, expected.bytes());
    EXPECT_EQ(readRecordAt<NewInterfaceData>(bytes, 738), outline);
}

TEST(NewInterfaceOutlineTest, OldStreams)
{
    Bytes v350;
    v350.tag(296).text(QStringLiteral("N")).u8(2).text(QString()).text(QString()).text(QString());
    v350.block(6, 0).block(9, 1).u32(4);
    const auto outline = readRecordAt<NewInterfaceData>(v350.bytes(), 350);
    EXPECT_EQ(outline.value1, 0);
    EXPECT_EQ(outline.value2, 0);
    EXPECT_EQ(outline.mode, 2);
    EXPECT_TRUE(outline.pages.empty());
    EXPECT_EQ(outline.ids, (std::set<std::uint32_t>{4}));

    Bytes v400;
    v400.tag(271);
    defaultPageFields(v400).block(9, 2).i32(2).i32(5).block(6, 0);
    const auto page = readRecordAt<NewInterfacePageData>(v400.bytes(), 400);
    EXPECT_EQ(page.controls, (std::vector<std::int32_t>{2, 5}));
}

TEST(NewInterfaceOutlineTest, ForgetPageAndSwitcher)
{
    NewInterfacePageData page;
    page.pageSwitcher = 7;
    page.navigationButtons = {{3, 9}, {1, 9}};
    page.forgetPageSwitcher(8);
    EXPECT_EQ(page.pageSwitcher, 7u);
    page.forgetPageSwitcher(7);
    EXPECT_EQ(page.pageSwitcher, 0xFFFFFFFFu);
    page.forgetPage(9);
    EXPECT_EQ(page.navigationButtons[0].id, 0xFFFFFFFFu);
    EXPECT_EQ(page.navigationButtons[1].id, 9u);
}
