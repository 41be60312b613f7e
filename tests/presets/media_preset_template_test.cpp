#include "analysed_media_files.h"
#include "preset_project_fixture.h"

#include "programming/presets/media_preset_template.h"

#include "model/programming/preset_parameter_value.h"

#include "support/stream_bytes.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using PresetTemplates::PropertyKey;
using PresetTemplates::PropertyKind;

const PropertyKey directionKey(PropertyKind::Direction);
const PropertyKey mirrorKey(PropertyKind::ReflectHorizontally);
const PropertyKey flipKey(PropertyKind::ReflectVertically);

class MediaPresetTemplateTest : public PresetProjectTest
{
protected:
    void SetUp() override
    {
        PresetProjectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        provider->setProjectFolder(folder.path());
        edit([] { PresetTest::addResourceManager(); });
    }

    // A clip whose media the provider knows to last durationMs.
    QUuid addAnalysedClip(Archive::ObjectId id, std::int64_t durationMs)
    {
        QUuid uuid;
        edit([&] {
            uuid = PresetTest::addAnalysedMedia(folder.path(), int(id), durationMs);
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setResourceId(uuid);
            Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
        });
        return uuid;
    }

    std::unique_ptr<MediaPresetTemplate> makeTemplate(unsigned int clipId, const QUuid& uuid)
    {
        return std::make_unique<MediaPresetTemplate>(*library, uuid, clipId, *provider);
    }

    static QByteArray bytes(const PresetParameterValue& value)
    {
        return StreamBytes::writeBytes([&](OutStream& out) { value.write(out); });
    }

    QTemporaryDir folder;
};

TEST_F(MediaPresetTemplateTest, DefaultsPlayTheWholeClipOnceForwards)
{
    const QUuid uuid = addAnalysedClip(3, 12345);
    ASSERT_FALSE(uuid.isNull());
    auto media = makeTemplate(3, uuid);
    PresetParameterValue value;
    media->initialiseValue(value);
    ASSERT_EQ(value.type(), MediaPresetType);
    const auto& record = *value.recordAs<MediaParams>();
    EXPECT_EQ(record.clip, 3u);
    EXPECT_TRUE(record.period.periodMode);
    EXPECT_EQ(record.period.periodOrCount, 12345u);
    EXPECT_EQ(record.inTime, 0);
    EXPECT_EQ(record.outTime, 12345);
    EXPECT_EQ(record.playMode, 0);
    EXPECT_EQ(record.mirror, 0);
    EXPECT_EQ(record.flip, 0);
    EXPECT_EQ(record.words, (std::array<std::uint32_t, 4>{}));
}

TEST_F(MediaPresetTemplateTest, AClipWithoutMetadataLastsOneSecond)
{
    addClip(4, "Unknown");
    auto media = makeTemplate(4, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    const auto& record = *value.recordAs<MediaParams>();
    EXPECT_EQ(record.period.periodOrCount, 1000u);
    EXPECT_EQ(record.outTime, 1000);
    EXPECT_EQ(record.inTime, 0);
    EXPECT_TRUE(media->getIcon(value, QSize(64, 64)).isNull());
}

// The provider is asked with waiting allowed; for a clip it cannot analyse the wait ends (after
// its 200 rounds of 10 ms) with the default length.
TEST_F(MediaPresetTemplateTest, TheWaitForMissingMetadataEnds)
{
    edit([this] {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setResourceId(QUuid::createUuid());
        Archive::ObjectId id = 6;
        Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
    });
    auto media = makeTemplate(6, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    EXPECT_EQ(value.recordAs<MediaParams>()->period.periodOrCount, 1000u);
}

TEST_F(MediaPresetTemplateTest, DirectionTakesTheThreePlayModesOnly)
{
    addClip(1, "Clip");
    auto media = makeTemplate(1, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    const struct
    {
        QVariant set;
        std::uint8_t stored;
    } sets[] = {{2u, 2},
                {3u, 2},
                {1, 1},
                {QVariant(99.0), 1},
                {0u, 0},
                {QVariant(), 0},
                {PresetTemplates::colourVariant(RGBData()), 0},
                {2u, 2}};
    for (const auto& c : sets) {
        media->setValue(value, directionKey, c.set);
        EXPECT_EQ(value.recordAs<MediaParams>()->playMode, c.stored)
            << c.set.toString().toStdString();
    }
    const struct
    {
        std::uint8_t stored;
        QVariant read;
    } reads[] = {{0, 0u}, {1, 1u}, {2, 2u}, {3, QVariant()}, {7, QVariant()}, {255, QVariant()}};
    for (const auto& c : reads) {
        value.recordAs<MediaParams>()->playMode = c.stored;
        const QVariant read = media->getValue(value, directionKey);
        EXPECT_EQ(read.isValid(), c.read.isValid()) << int(c.stored);
        if (read.isValid()) {
            EXPECT_EQ(read.userType(), QMetaType::UInt);
            EXPECT_EQ(read, c.read);
        }
    }
}

// The direction is read as QVariant::toUInt reads it: -1 is far beyond the three play modes, and
// a double is rounded.
TEST_F(MediaPresetTemplateTest, DirectionNumbersAreReadAsUnsignedIntegers)
{
    addClip(1, "Clip");
    auto media = makeTemplate(1, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    const struct
    {
        const char* name;
        QVariant set;
        std::uint8_t stored;
    } sets[] = {
        {"bounce", 2u, 2},
        {"minus one", -1, 2},
        {"backwards", 1u, 1},
        {"one point six", 1.6, 2},
        {"minus two", -2.0, 2},
        {"forwards", 0u, 0},
        {"a decimal text", QStringLiteral("1.2"), 0},
    };
    for (const auto& c : sets) {
        SCOPED_TRACE(c.name);
        media->setValue(value, directionKey, c.set);
        EXPECT_EQ(value.recordAs<MediaParams>()->playMode, c.stored);
    }
}

TEST_F(MediaPresetTemplateTest, ReflectionsStoreOneForTrue)
{
    addClip(1, "Clip");
    auto media = makeTemplate(1, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    const struct
    {
        const char* name;
        QVariant set;
        std::uint8_t stored;
    } cases[] = {
        {"five", 5, 1},
        {"false", false, 0},
        {"true", true, 1},
        {"zero", 0, 0},
        {"text", QStringLiteral("yes"), 1},
        {"a colour is ignored", PresetTemplates::colourVariant(RGBData()), 1},
        {"invalid is ignored", QVariant(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        media->setValue(value, mirrorKey, c.set);
        media->setValue(value, flipKey, c.set);
        EXPECT_EQ(value.recordAs<MediaParams>()->mirror, c.stored);
        EXPECT_EQ(value.recordAs<MediaParams>()->flip, c.stored);
        EXPECT_EQ(media->getValue(value, mirrorKey), QVariant(int(c.stored)));
        EXPECT_EQ(media->getValue(value, flipKey).userType(), QMetaType::Int);
    }
}

TEST_F(MediaPresetTemplateTest, OtherKeysAreInvalidAndChangeNothing)
{
    addClip(1, "Clip");
    auto media = makeTemplate(1, QUuid::createUuid());
    PresetParameterValue value;
    media->initialiseValue(value);
    const QByteArray before = bytes(value);
    for (const PropertyKey key :
         {PropertyKey(PropertyKind::Colour), PropertyKey(99, 0),
          PropertyKey(PropertyKind::Direction, 1), PropertyKey(PropertyKind::Speed)}) {
        EXPECT_FALSE(media->getValue(value, key).isValid());
        media->setValue(value, key, 1);
    }
    EXPECT_EQ(bytes(value), before);
}

TEST_F(MediaPresetTemplateTest, RandomiseChangesOnlyPlayModeAndReflections)
{
    const QUuid uuid = addAnalysedClip(2, 5000);
    auto media = makeTemplate(2, uuid);
    std::set<int> modes;
    std::set<int> mirrors;
    std::set<int> flips;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        PresetTest::FixedRandomSource source(seed);
        PresetParameterValue value;
        media->initialiseValue(value);
        auto& record = *value.recordAs<MediaParams>();
        record.inTime = 100;
        record.outTime = 4000;
        record.colourTemperature = 77;
        const MediaParams before = record;
        media->randomise(value);
        EXPECT_LE(record.playMode, 2);
        modes.insert(record.playMode);
        mirrors.insert(record.mirror);
        flips.insert(record.flip);
        MediaParams expected = before;
        expected.playMode = record.playMode;
        expected.mirror = record.mirror;
        expected.flip = record.flip;
        EXPECT_TRUE(record == expected) << seed;
    }
    EXPECT_EQ(modes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(mirrors, (std::set<int>{0, 1}));
    EXPECT_EQ(flips, (std::set<int>{0, 1}));
}

TEST_F(MediaPresetTemplateTest, TheIconIsTheClipsThumbnailWhateverTheSize)
{
    const QUuid uuid = addAnalysedClip(2, 5000);
    auto media = makeTemplate(2, uuid);
    PresetParameterValue value;
    media->initialiseValue(value);
    const QIcon icon = media->getIcon(value, QSize(8, 8));
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(100, 100)).toImage();
    EXPECT_EQ(image.pixelColor(50, 50), QColor(200, 40, 10));
}

TEST_F(MediaPresetTemplateTest, TemplatesOfTwoClipsShareTheirTableButNotTheirIdentity)
{
    addClip(1, "One");
    addClip(2, "Two");
    auto one = makeTemplate(1, QUuid::createUuid());
    auto two = makeTemplate(2, QUuid::createUuid());
    EXPECT_NE(one->getId(), two->getId());
    EXPECT_EQ(&one->getProperties(), &two->getProperties());
    const auto& table = one->getProperties();
    ASSERT_EQ(table.size(), 3u);
    const auto* direction = std::get_if<PresetTemplates::DiscreteProperty>(&table[0]);
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->key, directionKey);
    ASSERT_EQ(direction->items.size(), 3u);
    const char* texts[] = {"Forwards", "Backwards", "Bounce"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(direction->items[i].value, i);
        EXPECT_STREQ(direction->items[i].text, texts[i]);
    }
    EXPECT_EQ(std::get<PresetTemplates::BooleanProperty>(table[1]).key, mirrorKey);
    EXPECT_EQ(std::get<PresetTemplates::BooleanProperty>(table[2]).key, flipKey);
}

TEST_F(MediaPresetTemplateTest, TheRegistryMakesMediaTemplatesOfItsClips)
{
    const QUuid uuid = addAnalysedClip(5, 2500);
    library->addProjectTemplates();
    const auto& entry = *library->findEntry(uuid);
    EXPECT_FALSE(entry.icon().isNull());
    auto instance = entry.create(*library);
    auto* media = dynamic_cast<MediaPresetTemplate*>(instance.get());
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->getId(), uuid);
    EXPECT_EQ(media->clipId(), 5u);
    PresetParameterValue value;
    media->initialiseValue(value);
    EXPECT_EQ(value.recordAs<MediaParams>()->period.periodOrCount, 2500u);
    EXPECT_EQ(value.presetTemplateId(), entry.id);
}

} // namespace
