// The interface theme record: image tables, property uses, theme values and the stored form.
#include "model/interface/interface_theme.h"

#include "model/legacy_streamed_data.h"

#include "archive/registry.h"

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

TEST(InterfaceThemeTest, Version694ImagesGoToTheLoadsLegacyData)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old"));
    bytes.tag(159).tag(158).value(QByteArray("png")).value(QByteArray()).i32(0);
    bytes.tag(159).tag(158).value(QByteArray("gif")).value(QByteArray("stored")).i32(5);
    bytes.block(8, 1).u32(4).tag(159).tag(158).value(QByteArray("p")).value(QByteArray()).i32(2);
    bytes.block(8, 0).block(8, 0).block(8, 0);
    bytes.block(8, 0).u32(0).u32(0).u32(0);
    const auto legacy = std::make_shared<LegacyStreamedData>();
    InterfaceTheme theme;
    EXPECT_TRUE(StreamBytes::readBinary(
        bytes.bytes(), 694, [&theme](InStream& in) { theme.streamIn(in); },
        [&legacy](InStream& in) {
            LegacyStreamedData::attachTo(in, legacy);
            in.storeValue(LegacyStreamedData::objectIdSlot, 42u);
        }));
    EXPECT_EQ(theme.name(), QStringLiteral("Old"));
    EXPECT_EQ(theme.imageSource(1), ThemeImageSourceLookup());
    EXPECT_TRUE(theme.imageTable(1).empty());
    ASSERT_EQ(legacy->themeImages.count(42), 1u);
    const LegacyThemeImages& images = legacy->themeImages.at(42);
    // Digests as python3 hashlib.md5 gives them for b"png" and b"p".
    EXPECT_EQ(images.image1.data->md5.toHex(), QByteArray("bff139fa05ac583f685a523ab3d110a0"));
    EXPECT_EQ(images.image2.data->md5, QByteArray("stored"));
    EXPECT_EQ(images.image2.data->number, 5);
    ASSERT_EQ(images.tables[0].size(), 1u);
    EXPECT_EQ(images.tables[0].at(4).data->bytes, QByteArray("p"));
    EXPECT_EQ(images.tables[0].at(4).data->md5.toHex(),
              QByteArray("83878c91171338902e0fe0fb97a8c47a"));
    EXPECT_TRUE(images.tables[3].empty());
    EXPECT_FALSE(legacy->isEmpty());

    // Without a collector the images are read over.
    InterfaceTheme alone;
    EXPECT_TRUE(StreamBytes::readBinary(bytes.bytes(), 694,
                                        [&alone](InStream& in) { alone.streamIn(in); }));
    EXPECT_EQ(alone.name(), QStringLiteral("Old"));
}

TEST(InterfaceThemeTest, Version695ReadsTheSourcesAndTables)
{
    InterfaceTheme theme;
    theme.setImageSource(2, sourceWith("two.png", 4));
    theme.addImage(1, sourceWith("one.png", 1));
    const QByteArray written =
        StreamBytes::writeBytes([&theme](OutStream& out) { theme.streamOut(out); });
    InterfaceTheme read;
    EXPECT_TRUE(
        StreamBytes::readBinary(written, 695, [&read](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read, theme);
    EXPECT_EQ(read.imageTable(1).size(), 1u);
}

InterfaceTheme themeWithSkins()
{
    InterfaceTheme theme;
    theme.setName(QStringLiteral("Skinned"));
    EXPECT_TRUE(theme.addSkin(7, QStringLiteral("Clock")));
    EXPECT_TRUE(theme.addSkin(1, QStringLiteral("Blue")));
    EXPECT_TRUE(theme.addSkin(1, QStringLiteral("Red")));
    EXPECT_TRUE(theme.addSkin(5, QStringLiteral("Switcher")));
    theme.skin(1, QStringLiteral("Red"))->setValue(QStringLiteral("textColour"), QString("red"));
    theme.setDefaultSkinName(1, QStringLiteral("Red"));
    theme.setThemeValue(1, QStringLiteral("radius"), 4);
    return theme;
}

TEST(InterfaceThemeTest, AddSkinFillsFromTheDefaultSkinAndTheDefinitions)
{
    InterfaceTheme theme;
    EXPECT_EQ(theme.skin(1, QStringLiteral("x")), nullptr);
    EXPECT_EQ(theme.skinSet(1), nullptr);
    EXPECT_EQ(theme.defaultSkin(1), nullptr);
    ASSERT_TRUE(theme.addSkin(1, QStringLiteral("Base")));
    InterfaceSkin* base = theme.skin(1, QStringLiteral("Base"));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->properties().size(), 22u);
    EXPECT_EQ(base->properties().begin()->first, QStringLiteral("backgroundImage"));
    EXPECT_EQ(base->value(QStringLiteral("textColour")), QVariant(QString("white")));
    EXPECT_EQ(base->transition(), SkinTransition());
    base->setValue(QStringLiteral("textColour"), QString("orange"));
    base->removeProperty(QStringLiteral("radius"));
    theme.setDefaultSkinName(1, QStringLiteral("Base"));
    EXPECT_EQ(theme.defaultSkin(1), base);

    ASSERT_TRUE(theme.addSkin(1, QStringLiteral("Next")));
    const InterfaceSkin* next = theme.skin(1, QStringLiteral("Next"));
    EXPECT_EQ(next->value(QStringLiteral("textColour")), QVariant(QString("orange")));
    EXPECT_EQ(next->value(QStringLiteral("radius")), QVariant(5));
    EXPECT_EQ(next->properties().size(), 22u);
    for (const auto& entry : next->properties())
        EXPECT_EQ(entry.second->flag(), 1);
    EXPECT_FALSE(theme.addSkin(1, QStringLiteral("Next")));

    EXPECT_TRUE(theme.addSkin(5, QStringLiteral("Switch")));
    EXPECT_TRUE(theme.skin(5, QStringLiteral("Switch"))->properties().empty());
    EXPECT_FALSE(theme.addSkin(5, QStringLiteral("Switch")));

    theme.setDefaultSkinName(1, QStringLiteral("Gone"));
    EXPECT_EQ(theme.defaultSkin(1), nullptr);
    theme.removeSkin(1, QStringLiteral("Next"));
    theme.removeSkin(3, QStringLiteral("Next"));
    EXPECT_EQ(theme.skin(1, QStringLiteral("Next")), nullptr);

    auto ready = std::make_unique<InterfaceSkin>(QStringLiteral("Ready"), 4);
    EXPECT_TRUE(theme.insertSkin(ready));
    EXPECT_EQ(ready, nullptr);
    EXPECT_NE(theme.skin(4, QStringLiteral("Ready")), nullptr);
    auto twin = std::make_unique<InterfaceSkin>(QStringLiteral("Ready"), 4);
    EXPECT_FALSE(theme.insertSkin(twin));
    EXPECT_NE(twin, nullptr);
}

TEST(InterfaceThemeTest, RegistryMakesTheImageAndTransitionRecords)
{
    std::unique_ptr<SkinTransition> transition(
        static_cast<SkinTransition*>(Archive::Registry::create(147)));
    EXPECT_EQ(*transition, SkinTransition());
    std::unique_ptr<ImageData> image(static_cast<ImageData*>(Archive::Registry::create(158)));
    EXPECT_EQ(*image, ImageData());
    std::unique_ptr<SharedImageData> shared(
        static_cast<SharedImageData*>(Archive::Registry::create(159)));
    ASSERT_NE(shared->data, nullptr);
    EXPECT_EQ(*shared->data, ImageData());
}

TEST(InterfaceThemeTest, TakeThemeValue)
{
    InterfaceTheme next;
    next.setThemeValue(1, QStringLiteral("radius"), 8);
    InterfaceTheme previous;
    previous.setThemeValue(1, QStringLiteral("radius"), 4);
    struct Case
    {
        const char* what;
        const InterfaceTheme* previous;
        QString name;
        QVariant current;
        bool taken;
    };
    const InterfaceTheme empty;
    const Case cases[] = {
        {"no previous theme", nullptr, "radius", QVariant(99), true},
        {"previous equals current", &previous, "radius", QVariant(4), true},
        {"previous differs", &previous, "radius", QVariant(5), false},
        {"previous lacks it", &empty, "radius", QVariant(4), false},
        {"next lacks it", nullptr, "width", QVariant(4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVariant taken = QStringLiteral("untouched");
        EXPECT_EQ(takeThemeValue(next, c.previous, 1, c.name, c.current, taken), c.taken);
        EXPECT_EQ(taken, c.taken ? QVariant(8) : QVariant(QStringLiteral("untouched")));
    }
}

TEST(InterfaceThemeTest, SkinSetsRoundTripAndCopyDeeply)
{
    const InterfaceTheme theme = themeWithSkins();
    const QByteArray written =
        StreamBytes::writeBytes([&theme](OutStream& out) { theme.streamOut(out); });
    InterfaceTheme read;
    ASSERT_TRUE(StreamBytes::readBinary(written, StreamBytes::currentVersion,
                                        [&read](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read, theme);
    EXPECT_EQ(read.skinSets().size(), 3u);
    EXPECT_EQ(read.defaultSkin(1)->value(QStringLiteral("textColour")), QVariant(QString("red")));

    // The skin sets follow the property uses: count 3, then the sets tagged 149 by item type.
    Bytes head;
    head.text(QStringLiteral("Skinned"));
    sourceBytes(head, ThemeImageSourceLookup());
    sourceBytes(head, ThemeImageSourceLookup());
    head.block(8, 0).block(8, 0).block(8, 0).block(8, 0).block(8, 0).u32(3).tag(149).u32(1);
    EXPECT_TRUE(written.startsWith(head.bytes()));

    InterfaceTheme changed = read;
    changed.skin(1, QStringLiteral("Blue"))->setValue(QStringLiteral("radius"), 9);
    EXPECT_NE(changed, theme);
    EXPECT_EQ(read, theme);
    InterfaceTheme assigned;
    assigned = changed;
    EXPECT_EQ(assigned, changed);
    EXPECT_NE(assigned.skinSet(1), changed.skinSet(1));

    InterfaceTheme stored = theme;
    stored.id = 12;
    std::unique_ptr<InterfaceTheme> copy(stored.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(*copy, theme);
    EXPECT_NE(copy->skin(1, QStringLiteral("Red")), stored.skin(1, QStringLiteral("Red")));
}

TEST(InterfaceThemeTest, DamagedSkinSetsStopWithAStreamError)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Skinned"));
    sourceBytes(bytes, ThemeImageSourceLookup());
    sourceBytes(bytes, ThemeImageSourceLookup());
    bytes.block(8, 0).block(8, 0).block(8, 0).block(8, 0).block(8, 0).u32(4000000000u);
    bytes.tag(149).u32(1).u32(1).tag(148).text("A").u32(1).u32(1).u32(99);
    InterfaceTheme theme;
    try {
        StreamBytes::readBinary(bytes.bytes(), StreamBytes::currentVersion,
                                [&theme](InStream& in) { theme.streamIn(in); });
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Error reading from file");
    }
    EXPECT_EQ(theme.name(), QStringLiteral("Skinned"));
}

} // namespace
