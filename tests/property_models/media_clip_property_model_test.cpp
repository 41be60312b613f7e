// The media clip panel's model over a real engine and project: the clips' common name (an empty
// name allowed, never merged), the metadata cells that stay empty without a record, and the
// Delete action.
#include "selection_models_project.h"

#include "property_models/media_clip_property_model.h"

#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"

#include "playback/media_test_support.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "support/event_wait.h"
#include "zelkor_core/chrono_meta_type.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QUuid>

namespace {

using MPM = MediaClipPropertyModel;
using std::chrono::milliseconds;

class MediaClipPropertyModelTest : public SelectionModelsTest::SelectionModelsProject
{
protected:
    void SetUp() override
    {
        SelectionModelsProject::SetUp();
        buildCanvas();
        edit([this] {
            // The records a deletion edits.
            if (!Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
                    PendaxProjectResourceManager::fixedId)) {
                Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
                Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), id,
                                   Archive::ObjectPtr<PendaxProjectResourceManager>::create());
            }
            if (!Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId)) {
                Archive::ObjectId id = PresetTemplateState::fixedId;
                Archive::addObject(getArrayIdForType<PresetTemplateState>(), id,
                                   Archive::ObjectPtr<PresetTemplateState>::create());
            }
            first = addClip(1, QStringLiteral("Intro"));
            second = addClip(2, QStringLiteral("Outro"));
            unnamed = addClip(3, QString());
        });
        activateAllWatched();
        clips = engineMediaClipPropertyModel(*engine);
        ASSERT_NE(clips, nullptr);
    }

    static Archive::ObjectId addClip(unsigned number, const QString& name)
    {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setUserId(UserObjectId(number, name));
        // A resource the project does not hold: the clip has no file and no metadata.
        clip->setResourceId(QUuid::createUuid());
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(7, id, clip);
        return id;
    }
    static Archive::ConstObjectPtr<MediaClip> clip(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<MediaClip>::find(id);
    }
    void selectClips(std::initializer_list<Archive::ObjectId> list) { selectOnly(7, list); }

    MediaClipPropertyModel* clips = nullptr;
    Archive::ObjectId first = 0, second = 0, unnamed = 0;
};

TEST_F(MediaClipPropertyModelTest, NamesAreRenamedInOneStepThatNeverMerges)
{
    selectClips({first, second});
    EXPECT_FALSE(clips->value(MPM::Name).isValid());
    const int steps = stack().count();
    ASSERT_TRUE(clips->setValue(MPM::Name, QStringLiteral("Loop")));
    EXPECT_EQ(clip(first)->getUserName(), QStringLiteral("Loop"));
    EXPECT_EQ(clip(second)->getUserName(), QStringLiteral("Loop"));
    ASSERT_TRUE(clips->setValue(MPM::Name, QStringLiteral("Loop 2")));
    EXPECT_EQ(stack().count(), steps + 2);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set media name"));
    EXPECT_FALSE(clips->setValue(MPM::Name, QStringLiteral("Loop 2"))) << "nothing changes";
}

TEST_F(MediaClipPropertyModelTest, ClearingTheNameStoresItEmpty)
{
    selectClips({first});
    EXPECT_EQ(int(clips->flags(MPM::Name)), 3);
    ASSERT_TRUE(clips->setValue(MPM::Name, QString()));
    EXPECT_TRUE(clip(first)->getUserName().isEmpty());
    EXPECT_TRUE(clips->flags(MPM::Name).testFlag(AbstractPropertyModel::Placeholder));
}

// Typing the name a clip without one already shows (its file's name, or "Media N") gives it no
// name of its own, as the media list's rename does; another clip of the selection takes it.
TEST_F(MediaClipPropertyModelTest, TheNameAnUnnamedClipShowsIsNoNameOfItsOwn)
{
    Archive::ObjectId filed = 0;
    edit([&filed] {
        filed = addClip(4, QString());
        Archive::editObject<MediaClip>(filed)->setResourceName(QStringLiteral("media/lobby.mp4"));
    });
    struct Case
    {
        const char* name;
        // The one or two clips selected.
        Archive::ObjectId selected, alsoSelected;
        QString typed;
        bool pushed;
        // The clips' own names afterwards: unnamed, filed, first.
        QString unnamedName, filedName, firstName;
    };
    const Case cases[] = {
        {"the file's name", filed, filed, "lobby.mp4", false, "", "", "Intro"},
        {"the numbered name", unnamed, unnamed, "Media 3", false, "", "", "Intro"},
        {"another clip's shown name", unnamed, unnamed, "lobby.mp4", true, "lobby.mp4", "",
         "Intro"},
        {"with a named clip", filed, first, "lobby.mp4", true, "", "", "lobby.mp4"},
    };
    for (const Case& c : cases) {
        edit([this, filed] {
            for (const Archive::ObjectId id : {unnamed, filed})
                Archive::editObject<MediaClip>(id)->setUserName(QString());
            Archive::editObject<MediaClip>(first)->setUserName(QStringLiteral("Intro"));
        });
        selectClips({c.selected, c.alsoSelected});
        const int steps = stack().count();
        EXPECT_EQ(clips->setValue(MPM::Name, c.typed), c.pushed) << c.name;
        EXPECT_EQ(stack().count(), steps + (c.pushed ? 1 : 0)) << c.name;
        EXPECT_EQ(clip(unnamed)->getUserName(), c.unnamedName) << c.name;
        EXPECT_EQ(clip(filed)->getUserName(), c.filedName) << c.name;
        EXPECT_EQ(clip(first)->getUserName(), c.firstName) << c.name;
    }
}

TEST_F(MediaClipPropertyModelTest, WithoutRecordsTheFactsReadInvalidAndStayReadOnly)
{
    selectClips({unnamed, second});
    for (int id = MPM::Format; id <= MPM::BitRate; ++id) {
        EXPECT_FALSE(clips->value(id).isValid()) << id;
        EXPECT_EQ(int(clips->flags(id)), 2) << id;
        EXPECT_FALSE(clips->setValue(id, 1)) << id;
    }
}

TEST_F(MediaClipPropertyModelTest, DeletePushesDeleteMedia)
{
    QAction* remove = clips->action(MPM::Delete);
    EXPECT_FALSE(remove->isEnabled());
    selectClips({second});
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    ASSERT_GT(stack().count(), 0);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Delete Media"));
    EXPECT_FALSE(clip(second));
    EXPECT_TRUE(clip(first));
    EXPECT_EQ(clips->action(1), nullptr);
}

// Clips 3 and 8 over media made by ffmpeg: the facts shown are clip 8's, as ffprobe reads them.
TEST_F(MediaClipPropertyModelTest, FactsAreTheHighestClipsAsFfprobeReadsThem)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir media;
    QTemporaryDir folder;
    ASSERT_TRUE(media.isValid() && folder.isValid());
    // Made by ffmpeg at build time: 1 s of testsrc at 320x240 and 10 fps, and 2 s at 1920x1080
    // and 25 fps.
    const QString small = MediaTools::copyOfBuilt(media, "small.mp4", "small.mp4");
    const QString clip = MediaTools::copyOfBuilt(media, "clip.mp4", "clip.mp4");
    engine->mediaMetaDataProvider().setProjectFolder(folder.path());
    const auto addFileClip = [this](Archive::ObjectId id, const QString& path) {
        const QUuid uuid = QUuid::createUuid();
        edit([&] {
            auto manager = Archive::editObject<PendaxProjectResourceManager>(
                PendaxProjectResourceManager::fixedId);
            manager->addResource(4, uuid, path);
            manager->addReference(uuid, 4, true);
            auto made = Archive::ObjectPtr<MediaClip>::create();
            made->setUserId(UserObjectId(id, QString()));
            made->setResourceId(uuid);
            made->setResourceName(QFileInfo(path).fileName());
            Archive::ObjectId wanted = id;
            Archive::addObject(7, wanted, made);
        });
    };
    addFileClip(3, small);
    addFileClip(8, clip);
    selectClips({3, 8});
    // The highest clip's record may arrive after the wait; its arrival refreshes the model.
    QElapsedTimer timer;
    timer.start();
    while (!clips->value(MPM::Resolution).isValid() && timer.elapsed() < 30000)
        processEventsWaiting(50);
    const QJsonObject probed = MediaTools::probe(clip);
    const QJsonObject stream = probed["streams"].toArray()[0].toObject();
    EXPECT_EQ(clips->value(MPM::Resolution).toString(), QStringLiteral("1920x1080"));
    EXPECT_EQ(clips->value(MPM::Format).toString(), stream["codec_name"].toString());
    EXPECT_DOUBLE_EQ(clips->value(MPM::FrameRate).toDouble(), 25.0);
    EXPECT_NEAR(double(clips->value(MPM::Duration).value<milliseconds>().count()),
                probed["format"].toObject()["duration"].toString().toDouble() * 1000, 1.0);
    if (stream.contains("bit_rate"))
        EXPECT_DOUBLE_EQ(clips->value(MPM::BitRate).toDouble(),
                         stream["bit_rate"].toString().toDouble() / 1000);
    // Unnamed, the clip shows its file's name as a placeholder.
    selectClips({8});
    EXPECT_EQ(clips->value(MPM::Name).toString(), QStringLiteral("clip.mp4"));
    EXPECT_TRUE(clips->flags(MPM::Name).testFlag(AbstractPropertyModel::Placeholder));
}

} // namespace
