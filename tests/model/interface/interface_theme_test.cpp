// The interface theme record: image tables, property uses, theme values and the stored form.
#include "model/interface/interface_theme.h"

#include "support/stream_bytes.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using StreamBytes::Bytes;

ThemeImageSourceLookup sourceWith(const QString& path, std::uint8_t kind = 1)
{
    ThemeImageSourceLookup source;
    source.uuid = QUuid::createUuid();
    source.path = path;
    source.kind = kind;
    source.md5 = QByteArray("0123456789abcdef");
    return source;
}

TEST(InterfaceThemeTest, NextImageIndexIsTheLowestGap)
{
    struct Case
    {
        std::vector<std::uint32_t> indexes;
        int expected;
    };
    std::vector<std::uint32_t> full;
    for (std::uint32_t i = 0; i < 200; ++i)
        full.push_back(i);
    const Case cases[] = {{{}, 0}, {{0, 1, 3}, 2}, {{1, 2}, 0}, {{0, 1, 2}, 3}, {full, -1}};
    for (const Case& c : cases) {
        InterfaceTheme theme;
        // Fill up to the highest index of the case, then take out the gaps.
        const std::uint32_t end = c.indexes.empty() ? 0 : c.indexes.back() + 1;
        for (std::uint32_t i = 0; i < end; ++i)
            ASSERT_EQ(theme.addImage(2, sourceWith("x")), int(i));
        for (std::uint32_t i = 0; i < end; ++i)
            if (std::find(c.indexes.begin(), c.indexes.end(), i) == c.indexes.end())
                theme.removeImage(2, i);
        EXPECT_EQ(theme.nextImageIndex(2), c.expected);
        EXPECT_EQ(theme.imageTable(2).size(), c.indexes.size());
    }
}

TEST(InterfaceThemeTest, AFullTableTakesNoMore)
{
    InterfaceTheme theme;
    for (int i = 0; i < 199; ++i)
        ASSERT_EQ(theme.addImage(4, sourceWith("x")), i);
    EXPECT_TRUE(theme.canAddImages(4, 1));
    EXPECT_EQ(theme.addImage(4, sourceWith("x")), 199);
    EXPECT_FALSE(theme.canAddImages(4, 1));
    EXPECT_EQ(theme.nextImageIndex(4), -1);
    EXPECT_EQ(theme.addImage(4, sourceWith("x")), -1);
    EXPECT_EQ(theme.imageTable(4).size(), 200u);
    EXPECT_EQ(theme.addImage(5, sourceWith("x")), -1);
    EXPECT_TRUE(theme.imageTable(0).empty());
}

TEST(InterfaceThemeTest, PropertyUsesAndThemeValues)
{
    InterfaceTheme theme;
    const SkinPropertyKey key(1, QStringLiteral("color"));
    theme.registerPropertyUse(key, 4);
    theme.registerPropertyUse(key, 9);
    theme.unregisterPropertyUse(key, 4);
    EXPECT_EQ(theme.propertyUses().at(key), (std::set<std::uint32_t>{9}));
    theme.unregisterPropertyUse(key, 9);
    EXPECT_TRUE(theme.propertyUses().empty());
    EXPECT_FALSE(theme.themeValue(2, QStringLiteral("radius")).isValid());
    theme.setThemeValue(2, QStringLiteral("radius"), 4);
    EXPECT_EQ(theme.themeValue(2, QStringLiteral("radius")), QVariant(4));
    EXPECT_FALSE(theme.themeValue(3, QStringLiteral("radius")).isValid());
    theme.setName(QStringLiteral("Dark\nBlue"));
    EXPECT_EQ(theme.name(), QStringLiteral("Dark Blue"));
}

TEST(InterfaceThemeTest, ImageSourceDigestFollowsTheFile)
{
    QTemporaryDir folder;
    const QString path = TestFiles::writeFile(folder.path() + "/a.png", "pixels");
    ThemeImageSourceLookup source(path, 3);
    EXPECT_EQ(source.md5, QCryptographicHash::hash("pixels", QCryptographicHash::Md5));
    EXPECT_TRUE(source.isValid());
    source.setPath(folder.path() + "/missing.png");
    EXPECT_EQ(source.md5, QCryptographicHash::hash("pixels", QCryptographicHash::Md5));
    EXPECT_FALSE(source.isValid());
    source.uuid = QUuid::createUuid();
    EXPECT_TRUE(source.isValid());
    source.clear();
    EXPECT_EQ(source, ThemeImageSourceLookup());
}

Bytes& sourceBytes(Bytes& bytes, const ThemeImageSourceLookup& source)
{
    return bytes.tag(711).uuid(source.uuid).text(source.path).u8(source.kind).value(source.md5);
}

TEST(InterfaceThemeTest, StoredFormByteForByte)
{
    InterfaceTheme theme;
    theme.setName(QStringLiteral("Theme"));
    const ThemeImageSourceLookup first = sourceWith("one.png", 1);
    const ThemeImageSourceLookup entry = sourceWith("two.png", 2);
    theme.setImageSource(1, first);
    theme.addImage(3, entry);
    theme.registerPropertyUse(SkinPropertyKey(5, QStringLiteral("font")), 7);
    theme.setDefaultSkinName(1, QStringLiteral("Round"));
    theme.setThemeValue(6, QStringLiteral("size"), 12);

    Bytes expected;
    expected.text(QStringLiteral("Theme"));
    sourceBytes(expected, first);
    sourceBytes(expected, ThemeImageSourceLookup());
    expected.block(8, 0).block(8, 0).block(8, 1).u32(0);
    sourceBytes(expected, entry);
    expected.block(8, 0);
    expected.block(8, 1).tag(150).u32(5).text(QStringLiteral("font")).block(9, 1).u32(7);
    expected.u32(0);
    expected.u32(1).u32(1).text(QStringLiteral("Round"));
    expected.u32(1).u32(6).u32(1).text(QStringLiteral("size")).variant(12);
    const QByteArray written =
        StreamBytes::writeBytes([&theme](OutStream& out) { theme.streamOut(out); });
    EXPECT_EQ(written.toHex(), expected.bytes().toHex());

    InterfaceTheme read;
    EXPECT_TRUE(StreamBytes::readBinary(written, StreamBytes::currentVersion,
                                        [&read](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read, theme);
    std::unique_ptr<InterfaceTheme> copy(theme.clone());
    EXPECT_EQ(*copy, theme);
}

TEST(InterfaceThemeTest, Version694ImagesAreReadOverAndDropped)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old"));
    for (int i = 0; i < 2; ++i)
        bytes.tag(159).tag(158).value(QByteArray("png")).value(QByteArray()).i32(0);
    bytes.block(8, 1).u32(4).tag(159).tag(158).value(QByteArray("p")).value(QByteArray()).i32(2);
    bytes.block(8, 0).block(8, 0).block(8, 0);
    bytes.block(8, 0).u32(0).u32(0).u32(0);
    InterfaceTheme theme;
    EXPECT_TRUE(StreamBytes::readBinary(bytes.bytes(), 694,
                                        [&theme](InStream& in) { theme.streamIn(in); }));
    EXPECT_EQ(theme.name(), QStringLiteral("Old"));
    EXPECT_EQ(theme.imageSource(1), ThemeImageSourceLookup());
    EXPECT_TRUE(theme.imageTable(1).empty());
}

TEST(InterfaceThemeTest, StoredSkinSetsAreRefusedClearly)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Skinned"));
    sourceBytes(bytes, ThemeImageSourceLookup());
    sourceBytes(bytes, ThemeImageSourceLookup());
    bytes.block(8, 0).block(8, 0).block(8, 0).block(8, 0).block(8, 0).u32(1);
    InterfaceTheme theme;
    try {
        StreamBytes::readBinary(bytes.bytes(), StreamBytes::currentVersion,
                                [&theme](InStream& in) { theme.streamIn(in); });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Interface skin sets cannot be read");
    }
}

} // namespace
