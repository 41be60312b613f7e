// The project's resource index: registration order and issues, use counts, and the move of the
// owned copies to another project folder.
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/adjustment.h"
#include "model/background_element.h"
#include "model/composition.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/programming/dmx_recording.h"
#include "model/project_properties.h"
#include "model/touch_station.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "support/kind_table_database.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ResourceIndexTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        projectFolder = temp.path() + "/project";
        QDir().mkpath(projectFolder + "/resources");
        KindTableDatabaseTest::SetUp();
        edit([this] {
            Archive::ObjectId id = ProjectProperties::singletonId;
            Archive::addObject(0, id, Archive::ObjectPtr<ProjectProperties>::create(), dbId);
        });
    }

    template <class T> Archive::ObjectId add(const T& object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    QString source(const QString& name, const QByteArray& bytes)
    {
        return TestFiles::writeFile(temp.path() + "/sources/" + name, bytes);
    }
    // The project's own copy of a resource.
    void storeCopy(const QUuid& key, const QByteArray& bytes, const QString& suffix = "png")
    {
        TestFiles::writeFile(projectFolder + "/resources/" + key.toString() + "." + suffix, bytes);
    }

    Archive::ObjectId addClip(const QString& name, const QUuid& key, const QString& path)
    {
        MediaClip clip;
        clip.setUserId(UserObjectId(1, name));
        clip.setResourceId(key);
        clip.setResourceName(path);
        return add(clip);
    }
    Archive::ObjectId addBackground(const QUuid& key, const QString& path)
    {
        BackgroundElement element;
        element.setImageId(key);
        element.setImageName(path);
        return add(element);
    }
    Archive::ObjectId addLayout(std::uint32_t number, const std::vector<std::uint32_t>& ids)
    {
        Layout layout;
        layout.setUserId(UserObjectId(number, QString()));
        layout.setBackgroundElementIds(ids);
        return add(layout);
    }

    PendaxProjectResourceManager activated()
    {
        PendaxProjectResourceManager manager;
        Archive::EditTransaction transaction(dbId);
        manager.activate(projectFolder, dbId);
        return manager;
    }

    static std::int32_t uses(const PendaxProjectResourceManager& m, const QUuid& key,
                             ResourceKind kind)
    {
        const ResourceRecord* record = m.record(key);
        if (!record)
            return -1;
        int bit = 0;
        while ((1u << bit) != kind)
            ++bit;
        return record->useCounts[bit];
    }

    QTemporaryDir temp;
    QString projectFolder;
};

TEST_F(ResourceIndexTest, EditedSourceGivesOneIssueAndConflictingKey)
{
    const QUuid key = QUuid::createUuid();
    storeCopy(key, "copied image");
    const QString path = source("clip.mov", "edited since");
    addClip(QStringLiteral("Intro"), key, path);

    const auto manager = activated();
    ASSERT_EQ(manager.resourceIssues().size(), 1u);
    EXPECT_EQ(manager.resourceIssues()[0],
              (ResourceIssue{QStringLiteral("Intro"), key, path, MediaClipResource}));
    EXPECT_EQ(manager.conflictingKeys(), std::set<QUuid>{key});
    EXPECT_EQ(manager.projectFolder(), projectFolder);
    // The object keeps its key and path: registration changes no object.
    auto clips = Archive::ObjectIterator<MediaClip>(dbId);
    ASSERT_TRUE(clips.next());
    EXPECT_EQ(clips.get()->resourceId(), key);
    EXPECT_EQ(clips.get()->resourceName(), path);
}

TEST_F(ResourceIndexTest, MissingOrUnreadableSourceRaisesNothing)
{
    const QUuid copied = QUuid::createUuid();
    storeCopy(copied, "copied image");
    addClip(QStringLiteral("Gone"), copied, temp.path() + "/sources/gone.mov");
    // A folder in place of the file cannot be read, whoever runs the test.
    QDir().mkpath(temp.path() + "/sources/folder.mov");
    addClip(QStringLiteral("Unreadable"), QUuid::createUuid(), temp.path() + "/sources/folder.mov");
    addClip(QStringLiteral("Outside"), QUuid::createUuid(), QStringLiteral("../../etc/none"));

    const auto manager = activated();
    EXPECT_TRUE(manager.resourceIssues().empty());
    EXPECT_TRUE(manager.conflictingKeys().empty());
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(uses(manager, copied, MediaClipResource), 1);
}

TEST_F(ResourceIndexTest, IssuesFollowTheRegistrationOrder)
{
    // One conflicting key per kind; every object's source differs from the project's copy.
    std::vector<QUuid> keys;
    auto conflicting = [&](const QString& name) {
        keys.push_back(QUuid::createUuid());
        storeCopy(keys.back(), "copy " + name.toUtf8());
        return std::make_pair(keys.back(), source(name, "source " + name.toUtf8()));
    };
    // Added in reverse of the expected order, so that only the index imposes it.
    const auto composition = conflicting("composition.png");
    const auto adjustment = conflicting("adjustment.png");
    const auto model = conflicting("model.txt");
    const auto recording = conflicting("recording.dat");
    const auto clip = conflicting("clip.mov");
    const auto layoutImage = conflicting("layout.png");
    const auto projectImage = conflicting("project.png");
    const auto stationImage1 = conflicting("station1.png");
    const auto stationImage0 = conflicting("station0.png");

    Composition c;
    c.setUserId(UserObjectId(4, QString()));
    ContentTarget target;
    target.mask.kind = OutputMask::ImageMask;
    target.mask.imageId = composition.first;
    target.mask.imageName = composition.second;
    target.addInstance();
    c.insertTarget(2, target);
    add(c);
    Adjustment a;
    a.userId = UserObjectId(6, QStringLiteral("Wall"));
    a.mask.kind = OutputMask::ImageMask;
    a.mask.imageId = adjustment.first;
    a.mask.imageName = adjustment.second;
    add(a);
    FixtureModel m;
    m.spec().name = QStringLiteral("Par");
    m.spec().legacy = true;
    m.setExtraUuid(model.first);
    m.setExtraText2(model.second);
    add(m);
    DmxRecording r;
    r.setName(QStringLiteral("Show"));
    r.setResource(recording.first);
    r.setFile(recording.second);
    add(r);
    addClip(QStringLiteral("Clip"), clip.first, clip.second);
    addLayout(3, {addBackground(layoutImage.first, layoutImage.second)});
    const auto projectBackground = addBackground(projectImage.first, projectImage.second);
    {
        Archive::EditTransaction transaction(dbId);
        auto properties = Archive::editObject<ProjectProperties>(0, dbId);
        LayoutProperties layoutTemplate;
        layoutTemplate.backgroundElementIds = {projectBackground, 999};
        properties->setLayoutTemplate(layoutTemplate);
        transaction.commit();
    }
    TouchStation station;
    station.setUserObjectId(UserObjectId(2, QStringLiteral("Lobby")));
    station.setImageResource(0, stationImage0.first);
    station.setImagePath(0, stationImage0.second);
    station.setImageResource(1, stationImage1.first);
    station.setImagePath(1, stationImage1.second);
    add(station);

    const auto manager = activated();
    const std::vector<ResourceIssue> expected = {
        {QStringLiteral("Lobby"), stationImage0.first, stationImage0.second, StationImageResource},
        {QStringLiteral("Lobby"), stationImage1.first, stationImage1.second, StationImageResource},
        {QStringLiteral("Default layout background"), projectImage.first, projectImage.second,
         BackgroundImageResource},
        {QStringLiteral("Layout 3"), layoutImage.first, layoutImage.second,
         BackgroundImageResource},
        {QStringLiteral("Clip"), clip.first, clip.second, MediaClipResource},
        {QStringLiteral("Show"), recording.first, recording.second, RecordedDmxResource},
        {QStringLiteral("Par (Legacy)"), model.first, model.second, FixturePersonalityResource},
        {QStringLiteral("Wall"), adjustment.first, adjustment.second, ContentImageResource},
        {QStringLiteral("Composition 4 - Target 3"), composition.first, composition.second,
         ContentImageResource},
    };
    EXPECT_EQ(manager.resourceIssues(), expected);
    EXPECT_EQ(manager.conflictingKeys(), std::set<QUuid>(keys.begin(), keys.end()));
}

TEST_F(ResourceIndexTest, ReindexStartsFromAnEmptyIssueList)
{
    const QUuid key = QUuid::createUuid();
    storeCopy(key, "copied image");
    addClip(QStringLiteral("Intro"), key, source("clip.mov", "edited"));
    auto manager = activated();
    ASSERT_EQ(manager.resourceIssues().size(), 1u);
    Archive::EditTransaction transaction(dbId);
    manager.indexUsedResources(dbId);
    EXPECT_EQ(manager.resourceIssues().size(), 1u);
    EXPECT_EQ(manager.conflictingKeys().size(), 1u);
}

TEST_F(ResourceIndexTest, OneClipKeyTwiceRegistersOnceAndCountsTwice)
{
    const QUuid key = QUuid::createUuid();
    const QString path = source("clip.mov", "same file");
    addClip(QStringLiteral("A"), key, path);
    addClip(QStringLiteral("B"), key, path);
    const auto manager = activated();
    EXPECT_TRUE(manager.resourceIssues().empty());
    ASSERT_NE(manager.record(key), nullptr);
    EXPECT_EQ(manager.record(key)->typeMask, std::uint32_t(MediaClipResource));
    EXPECT_EQ(uses(manager, key, MediaClipResource), 2);
}

TEST_F(ResourceIndexTest, BackgroundInTwoLayoutsCountsTwiceAndMissingIdsAreSkipped)
{
    const QUuid key = QUuid::createUuid();
    const auto element = addBackground(key, source("plan.png", "plan"));
    addLayout(1, {element, 777});
    addLayout(2, {element});
    const auto manager = activated();
    EXPECT_EQ(uses(manager, key, BackgroundImageResource), 2);
    EXPECT_EQ(manager.record(key)->typeMask, std::uint32_t(BackgroundImageResource));
}

TEST_F(ResourceIndexTest, AdjustmentOfOtherContentTypeIsCountedNotRegistered)
{
    const QUuid copied = QUuid::createUuid();
    storeCopy(copied, "copied");
    Adjustment parametric;
    parametric.mask.kind = OutputMask::ParametricMask;
    parametric.mask.imageId = copied;
    parametric.mask.imageName = source("changed.png", "changed"); // would conflict if registered
    add(parametric);
    const QUuid notStored = QUuid::createUuid();
    Adjustment other;
    other.mask.kind = OutputMask::NoMask;
    other.mask.imageId = notStored;
    other.mask.imageName = source("other.png", "other");
    add(other);

    const auto manager = activated();
    EXPECT_TRUE(manager.resourceIssues().empty());
    EXPECT_EQ(uses(manager, copied, ContentImageResource), 1);
    EXPECT_EQ(manager.record(notStored), nullptr);
}

TEST_F(ResourceIndexTest, TargetWithThreeInstancesGivesThreeIssuesOneKey)
{
    const QUuid key = QUuid::createUuid();
    storeCopy(key, "copied");
    const QString path = source("target.png", "changed");
    Composition c;
    c.setUserId(UserObjectId(1, QStringLiteral("Facade")));
    ContentTarget target;
    target.mask.kind = OutputMask::ImageMask;
    target.mask.imageId = key;
    target.mask.imageName = path;
    for (int i = 0; i < 3; ++i)
        target.addInstance();
    c.insertTarget(0, target);
    ContentTarget empty = target; // no instances: neither registered nor counted
    empty.instances.clear();
    empty.mask.imageId = QUuid::createUuid();
    storeCopy(empty.mask.imageId, "another copy");
    c.insertTarget(1, empty);
    add(c);

    const auto manager = activated();
    ASSERT_EQ(manager.resourceIssues().size(), 3u);
    for (const ResourceIssue& issue : manager.resourceIssues())
        EXPECT_EQ(issue, manager.resourceIssues().front());
    EXPECT_EQ(manager.resourceIssues()[0].kind, std::uint32_t(ContentImageResource));
    EXPECT_EQ(manager.conflictingKeys(), std::set<QUuid>{key});
    EXPECT_EQ(uses(manager, key, ContentImageResource), 3);
    EXPECT_EQ(uses(manager, empty.mask.imageId, ContentImageResource), 0);
}

TEST_F(ResourceIndexTest, FixtureModelsWithoutKeyAreSkippedAndStationSlotsCount)
{
    FixtureModel keyless;
    keyless.setExtraText2(source("keyless.txt", "definition"));
    add(keyless);
    const QUuid key = QUuid::createUuid();
    FixtureModel custom;
    custom.setExtraUuid(key);
    custom.setExtraText2(source("custom.txt", "definition"));
    add(custom);
    const QUuid image = QUuid::createUuid();
    TouchStation station;
    station.setImageResource(0, image);
    station.setImagePath(0, source("s.png", "s"));
    station.setImageResource(1, image);
    station.setImagePath(1, source("s.png", "s"));
    add(station);

    const auto manager = activated();
    EXPECT_EQ(manager.count(), 2);
    EXPECT_EQ(uses(manager, key, FixturePersonalityResource), 1);
    EXPECT_EQ(uses(manager, image, StationImageResource), 2);
}

TEST_F(ResourceIndexTest, ChangeProjectFolder)
{
    PendaxProjectResourceManager never;
    never.changeProjectFolder(temp.path() + "/elsewhere");
    EXPECT_TRUE(never.projectFolder().isEmpty());

    const QUuid key = QUuid::createUuid();
    storeCopy(key, "copied");
    auto manager = activated();
    const QString before = manager.record(key)->relativePath;
    manager.changeProjectFolder(projectFolder + "/");
    EXPECT_EQ(manager.projectFolder(), projectFolder);
    EXPECT_EQ(manager.record(key)->relativePath, before);

    const QString saved = temp.path() + "/saved";
    manager.changeProjectFolder(saved);
    EXPECT_EQ(manager.projectFolder(), saved);
    EXPECT_EQ(manager.record(key)->relativePath, saved + "/resources/" + key.toString() + ".png");
}

} // namespace

namespace {

TEST_F(ResourceIndexTest, LinksOutOfTheResourcesFolderAreNotTheProjectsOwn)
{
    const QUuid outside = QUuid::createUuid();
    const QUuid inside = QUuid::createUuid();
    const QString target = source("secret.png", "outside the project");
    ASSERT_TRUE(QFile::link(target, projectFolder + "/resources/" + outside.toString() + ".png"));
    storeCopy(inside, "own copy");
    ASSERT_TRUE(
        QFile::link(projectFolder + "/resources/" + inside.toString() + ".png",
                    projectFolder + "/resources/" + QUuid::createUuid().toString() + ".png"));
    const auto manager = activated();
    EXPECT_EQ(manager.record(outside), nullptr);
    ASSERT_NE(manager.record(inside), nullptr);
    EXPECT_TRUE(manager.record(inside)->stored);
    EXPECT_EQ(manager.count(), 2);
}

} // namespace
