#include "touch/appengine/image_cache.h"
#include "touch/appengine/project_image_provider.h"
#include "touch/appengine/project_loader.h"
#include "touch/appengine/project_manager.h"
#include "touch/base/active_tag_lookup.h"
#include "touch/base/object_property_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/theme_library.h"
#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/group_object_model.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"
#include "touch/models/theme_manager.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace Touch;

const QUuid loaderStandardTheme(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));

// PNG chunk checksum (CRC-32 over the chunk type and data).
quint32 loaderPngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header declares the given size, with its header checksum mended.
QByteArray loaderPngDeclaring(QByteArray png, quint32 width, quint32 height)
{
    const auto bigEndian = [](quint32 value) {
        QByteArray out(4, 0);
        for (int i = 0; i < 4; ++i)
            out[i] = char(value >> (24 - 8 * i));
        return out;
    };
    png.replace(16, 8, bigEndian(width) + bigEndian(height));
    png.replace(29, 4, bigEndian(loaderPngCrc(png.mid(12, 17))));
    return png;
}

QByteArray loaderPngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

SpaceEntry loaderSpaceEntry(std::int32_t number, std::set<SpaceId> children = {},
                            std::set<GroupId> groups = {},
                            std::map<SceneId, SceneEntry> scenes = {})
{
    SpaceEntry entry;
    entry.userNumber = number;
    entry.name = QStringLiteral("Space %1").arg(number);
    entry.childSpaces = std::move(children);
    entry.groups = std::move(groups);
    entry.scenes = std::move(scenes);
    return entry;
}

SceneEntry loaderSceneEntry(std::int32_t number)
{
    return SceneEntry{number, QStringLiteral("Scene %1").arg(number)};
}

// Root 1 with children 3 and 2; 3 holds 4. Each space's scenes and groups are numbered after
// the space so the order they reach the models shows.
std::unique_ptr<ProjectData> loaderHierarchy()
{
    auto data = std::make_unique<ProjectData>();
    data->rootSpace = 1;
    data->spaces[1] = loaderSpaceEntry(1, {3, 2}, {11}, {{101, loaderSceneEntry(101)}});
    data->spaces[2] = loaderSpaceEntry(
        2, {}, {12, 99}, {{202, loaderSceneEntry(202)}, {201, loaderSceneEntry(201)}});
    data->spaces[3] = loaderSpaceEntry(3, {4}, {}, {{301, loaderSceneEntry(301)}});
    data->spaces[4] = loaderSpaceEntry(4, {}, {14}, {{401, loaderSceneEntry(401)}});
    for (GroupId group : {11u, 12u, 14u})
        data->groups[group] = GroupEntry{std::int32_t(group), QStringLiteral("Group"), 0};
    return data;
}

// The ids in the order the model announced their rows.
struct OrderRecorder
{
    explicit OrderRecorder(QAbstractItemModel& model, int role)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this, &model, role](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 ids.push_back(model.index(row, 0).data(role).toUInt());
                         });
    }
    std::vector<std::uint32_t> ids;
};

class TouchProjectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEMES_FOLDER)}); }

    ThemeLibrary m_library{false};
};

TEST_F(TouchProjectManagerTest, SpacesComeDepthFirstWithGroupsAndScenesAfterDescendants)
{
    ProjectManager manager(&m_library);
    OrderRecorder spaces(*manager.spaceModel(), SpaceObjectModel::SpaceIdRole);
    OrderRecorder groups(*manager.groupModel(), GroupObjectModel::GroupIdRole);
    OrderRecorder scenes(*manager.sceneModel(), 259);
    manager.load(loaderHierarchy());

    EXPECT_EQ(spaces.ids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // Group 99 is listed by space 2 but missing from the data.
    EXPECT_EQ(groups.ids, (std::vector<std::uint32_t>{12, 14, 11}));
    EXPECT_EQ(scenes.ids, (std::vector<std::uint32_t>{201, 202, 401, 301, 101}));
    EXPECT_EQ(manager.objectPropertyLookup()->sceneSpaceId(401), 4u);
    EXPECT_EQ(manager.objectPropertyLookup()->spaceName(3), QStringLiteral("Space 3"));
}

TEST_F(TouchProjectManagerTest, RootWithoutEntryLeavesModelsEmpty)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->rootSpace = 7;
    manager.load(std::move(data));
    EXPECT_EQ(manager.spaceModel()->rowCount(), 0);
    EXPECT_EQ(manager.sceneModel()->rowCount(), 0);
    EXPECT_EQ(manager.groupModel()->rowCount(), 0);
}

TEST_F(TouchProjectManagerTest, CorruptHierarchyLoadsEverySpaceOnce)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    // 4 lists the root as its child (a cycle), 2 lists 4 a second time, 3 names a missing space.
    data->spaces[4].childSpaces = {1};
    data->spaces[2].childSpaces = {4};
    data->spaces[3].childSpaces.insert(50);
    OrderRecorder spaces(*manager.spaceModel(), SpaceObjectModel::SpaceIdRole);
    OrderRecorder scenes(*manager.sceneModel(), 259);
    manager.load(std::move(data));
    EXPECT_EQ(spaces.ids, (std::vector<std::uint32_t>{1, 2, 4, 3}));
    EXPECT_EQ(scenes.ids, (std::vector<std::uint32_t>{401, 201, 202, 301, 101}));
}

TEST_F(TouchProjectManagerTest, UnknownThemeRegistersTheDefaultWithoutOverride)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->theme = QUuid::createUuid();
    manager.load(std::move(data));
    ThemeManager& themes = *manager.themeManager();
    const QUuid fallback = m_library.defaultThemeId();
    ASSERT_FALSE(fallback.isNull());
    EXPECT_TRUE(themes.currentTheme().isNull());
    EXPECT_EQ(themes.orientationOverride(), Orientation::Unspecified);
    EXPECT_EQ(themes.resourceRoot(), QStringLiteral("/") + fallback.toString(QUuid::WithoutBraces));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":") + themes.resourceRoot() +
                              QStringLiteral("/ProjectWindow.qml")));

    const QString root = themes.resourceRoot();
    manager.clear();
    EXPECT_TRUE(themes.resourceRoot().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml")));
    themes.unloadTheme(); // nothing registered: nothing happens
}

TEST_F(TouchProjectManagerTest, KnownThemeBecomesCurrent)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->theme = loaderStandardTheme;
    manager.load(std::move(data));
    EXPECT_EQ(manager.themeManager()->currentTheme(), loaderStandardTheme);
    EXPECT_EQ(manager.themeManager()->resourceRoot(),
              QStringLiteral("/5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915"));
}

TEST_F(TouchProjectManagerTest, TagsReachTheirModelsAndLookups)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->tagSets = {TagSetEntry{20,
                                 QStringLiteral("Mood"),
                                 1,
                                 0xff0000,
                                 false,
                                 {TagEntry{5, QStringLiteral("Calm"), 1},
                                  TagEntry{6, QStringLiteral("Party"), 2}}},
                     TagSetEntry{21,
                                 QStringLiteral("Season"),
                                 2,
                                 0x00ff00,
                                 false,
                                 {TagEntry{9, QStringLiteral("Winter"), 1}}}};
    manager.load(std::move(data));
    EXPECT_EQ(manager.tagModel()->rowCount(), 3);
    EXPECT_EQ(manager.tagSetModel()->rowCount(), 2);
    EXPECT_EQ(manager.parentTagSetLookup()->parentOf(9), 21u);
    EXPECT_TRUE(manager.activeTagLookup()->hasTagSet(20));
    EXPECT_EQ(manager.objectPropertyLookup()->tagName(6), QStringLiteral("Party"));
    EXPECT_EQ(manager.objectPropertyLookup()->tagSetName(21), QStringLiteral("Season"));

    manager.reloadTags(
        {TagSetEntry{
            30, QStringLiteral("Only"), 1, 0, false, {TagEntry{7, QStringLiteral("One"), 1}}}},
        IdBits());
    EXPECT_EQ(manager.tagModel()->rowCount(), 1);
    EXPECT_EQ(manager.parentTagSetLookup()->parentOf(9), noId);
    EXPECT_EQ(manager.parentTagSetLookup()->parentOf(7), 30u);
    EXPECT_FALSE(manager.activeTagLookup()->hasTagSet(20));
}

TEST_F(TouchProjectManagerTest, EventRecordsKeepTheFirstValidPerEvent)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->events = {EventDisplayRecord{noId, EventDisplayRecord::sceneTarget, 101, false},
                    EventDisplayRecord{1, 0, 101, false},
                    EventDisplayRecord{2, EventDisplayRecord::sceneTarget, -1, false},
                    EventDisplayRecord{3, EventDisplayRecord::sceneTarget, 101, true},
                    EventDisplayRecord{3, EventDisplayRecord::sceneTarget, 201, false}};
    manager.load(std::move(data));
    EventDisplayDataCache& events = *manager.eventDisplayDataCache();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(events.flag(3));
}

TEST_F(TouchProjectManagerTest, ClearAfterSkinsReturnsToNoSkinOnceAndKeepsRawBytes)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->defaultSkin = 1;
    data->images[QUuid::createUuid()] = loaderPngBytes(4, 4);
    manager.setRawProjectData(QByteArrayLiteral("raw"));
    manager.load(std::move(data));
    EXPECT_EQ(manager.activeSkin()->activeSkin(), 1);
    EXPECT_EQ(manager.imageCache()->size(), 1u);

    QSignalSpy skin(manager.activeSkin(), &ActiveSkin::activeSkinChanged);
    manager.clear();
    ASSERT_EQ(skin.count(), 1);
    EXPECT_EQ(skin.at(0).at(0).value<SkinId>(), noSkin);
    EXPECT_EQ(manager.activeSkin()->activeSkin(), noSkin);
    EXPECT_EQ(manager.imageCache()->size(), 0u);
    EXPECT_EQ(manager.spaceModel()->rowCount(), 0);
    EXPECT_EQ(manager.rawProjectData(), QByteArrayLiteral("raw"));
}

TEST_F(TouchProjectManagerTest, RefreshStateForgetsControllerReports)
{
    ProjectManager manager(&m_library);
    auto data = loaderHierarchy();
    data->tagSets = {TagSetEntry{
        20, QStringLiteral("Mood"), 1, 0, false, {TagEntry{5, QStringLiteral("Calm"), 1}}}};
    manager.load(std::move(data));
    manager.refreshState();
    EXPECT_EQ(manager.activeTagLookup()->activeTag(20), noId);
}

using TouchProjectManagerDeathTest = TouchProjectManagerTest;

TEST_F(TouchProjectManagerDeathTest, MissingDataOrTagModelAsserts)
{
    ProjectManager manager(&m_library);
    EXPECT_DEATH(manager.load(nullptr), "Assert: 'data' is FALSE");
    EXPECT_DEATH(ProjectLoader(nullptr), "Assert: 'projectData' is FALSE");
    EXPECT_DEATH(ActiveSkin(nullptr, nullptr), "Assert: 'tagModel' is FALSE");
}

class TouchActiveSkinTest : public ::testing::Test
{
protected:
    TouchActiveSkinTest()
    {
        ProjectData data;
        data.tagSets = {
            TagSetEntry{
                20,
                QStringLiteral("A"),
                1,
                0,
                false,
                {TagEntry{5, QStringLiteral("Five"), 1}, TagEntry{6, QStringLiteral("Six"), 2}}},
            TagSetEntry{
                21,
                QStringLiteral("B"),
                2,
                0,
                false,
                {TagEntry{9, QStringLiteral("Nine"), 1}, TagEntry{10, QStringLiteral("Ten"), 2}}},
            TagSetEntry{
                22, QStringLiteral("C"), 3, 0, false, {TagEntry{12, QStringLiteral("Twelve"), 1}}}};
        ProjectLoader::buildTagModels(data.tagSets, IdBits(), m_tagSets, *m_tags, *m_active,
                                      *m_parents);
    }

    ProjectData skins(std::map<TagId, SkinId> tagSkins, SkinId defaultSkin)
    {
        ProjectData data;
        data.tagSkins = std::move(tagSkins);
        data.defaultSkin = defaultSkin;
        return data;
    }

    std::shared_ptr<ParentTagSetLookup> m_parents = std::make_shared<ParentTagSetLookup>();
    std::shared_ptr<ActiveTagLookup> m_active = std::make_shared<ActiveTagLookup>(m_parents);
    TagSetObjectModel m_tagSets{m_active};
    std::shared_ptr<TagObjectModel> m_tags = std::make_shared<TagObjectModel>(m_parents, m_active);
    ActiveSkin m_skin{m_tags, m_active.get()};
};

TEST_F(TouchActiveSkinTest, LowestActiveTagWinsThenDefaultThenNone)
{
    m_skin.load(skins({{5, 2}, {9, 3}}, 7));
    EXPECT_EQ(m_skin.activeSkin(), 7);
    m_active->activateTag(9);
    EXPECT_EQ(m_skin.activeSkin(), 3);
    m_active->activateTag(5);
    EXPECT_EQ(m_skin.activeSkin(), 2);
    m_active->activateTag(6);
    EXPECT_EQ(m_skin.activeSkin(), 3);
    m_active->activateTag(10);
    EXPECT_EQ(m_skin.activeSkin(), 7);

    m_skin.clear();
    m_skin.load(skins({}, noSkin));
    EXPECT_EQ(m_skin.activeSkin(), noSkin);
}

TEST_F(TouchActiveSkinTest, UnwatchedTagSetDoesNotReEvaluate)
{
    m_skin.load(skins({{5, 2}}, 7));
    // Set directly; only a change in a watched tag set evaluates again.
    m_skin.setActiveSkin(4);
    QSignalSpy changed(&m_skin, &ActiveSkin::activeSkinChanged);
    m_active->activateTag(12);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_skin.activeSkin(), 4);
    m_active->activateTag(6);
    EXPECT_EQ(m_skin.activeSkin(), 7);
}

TEST(TouchDateTimeFormat, FormatsFollowTheClockAndDefaultDate)
{
    DateTimeFormat format;
    ProjectData data;
    data.dateFormat.clear();
    format.load(data);
    EXPECT_EQ(format.dateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(format.dateTimeFormat(), QStringLiteral("hh:mm dd/MM/yyyy"));
    data.use12HourClock = true;
    format.load(data);
    EXPECT_TRUE(format.isTwelveHourClock());
    EXPECT_EQ(format.dateTimeFormat(), QStringLiteral("h:mm ap dd/MM/yyyy"));
    data.dateFormat = QStringLiteral("yyyy-MM-dd");
    format.load(data);
    EXPECT_EQ(format.dateFormat(), QStringLiteral("yyyy-MM-dd"));

    QSignalSpy visible(&format, &DateTimeFormat::systemClockVisibilityChanged);
    format.setSystemClockVisible(true);
    format.setSystemClockVisible(false);
    format.setSystemClockVisible(false);
    format.setSystemClockVisible(true);
    ASSERT_EQ(visible.count(), 2);
    EXPECT_FALSE(visible.at(0).at(0).toBool());
    EXPECT_TRUE(visible.at(1).at(0).toBool());
}

class TouchProjectImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cache->set(m_wide, ImageCache::decode(loaderPngBytes(4000, 1000)));
        m_cache->set(m_small, ImageCache::decode(loaderPngBytes(40, 20)));
    }

    std::shared_ptr<ImageCache> m_cache = std::make_shared<ImageCache>();
    ProjectImageProvider m_provider{m_cache};
    QUuid m_wide = QUuid::createUuid();
    QUuid m_small = QUuid::createUuid();
};

TEST_F(TouchProjectImageTest, ServedImagesAreClampedAndScaled)
{
    struct Case
    {
        QString id;
        QSize requested;
        QSize image;
        QSize reported;
    };
    const QString wide = m_wide.toString();
    const Case cases[] = {
        {wide, QSize(), QSize(2048, 512), QSize(2048, 1000)},
        {m_wide.toString(QUuid::WithoutBraces), QSize(), QSize(2048, 512), QSize(2048, 1000)},
        {wide, QSize(100, 0), QSize(2048, 512), QSize(2048, 1000)},
        {wide, QSize(400, 400), QSize(400, 100), QSize(2048, 1000)},
        {m_small.toString(), QSize(5000, 5000), QSize(2048, 1024), QSize(40, 20)},
        {QStringLiteral("not-a-uuid"), QSize(), QSize(0, 0), QSize(0, 0)},
        {QUuid::createUuid().toString(), QSize(10, 10), QSize(0, 0), QSize(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        QSize reported(-5, -5);
        const QImage image = m_provider.requestImage(c.id, &reported, c.requested);
        EXPECT_EQ(image.size(), c.image);
        EXPECT_EQ(image.isNull(), c.image.isEmpty());
        EXPECT_EQ(reported, c.reported);
    }
    EXPECT_FALSE(m_provider.requestImage(wide, nullptr, QSize()).isNull());
}

TEST(TouchImageCache, BadBytesDecodeToNull)
{
    QByteArray truncated = loaderPngBytes(64, 64);
    truncated.truncate(truncated.size() / 2);
    // Headers declaring 20000 x 10 (a side too long) and 10000 x 7000 (267 MiB decoded).
    const QByteArray huge = loaderPngDeclaring(loaderPngBytes(1, 1), 20000, 10);
    const QByteArray large = loaderPngDeclaring(loaderPngBytes(1, 1), 10000, 7000);
    {
        QBuffer buffer;
        buffer.setData(large);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(QImageReader(&buffer).size(), QSize(10000, 7000));
    }
    const QByteArray inputs[] = {QByteArray(), QByteArrayLiteral("not an image"), truncated, huge,
                                 large};
    for (const QByteArray& bytes : inputs)
        EXPECT_TRUE(ImageCache::decode(bytes).isNull()) << bytes.size();
    EXPECT_EQ(ImageCache::decode(loaderPngBytes(3, 2)).size(), QSize(3, 2));

    ImageCache cache;
    const QUuid id = QUuid::createUuid();
    EXPECT_TRUE(cache.image(id).isNull());
    cache.set(id, ImageCache::decode(QByteArrayLiteral("junk")));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(cache.image(id).isNull());
}

} // namespace
