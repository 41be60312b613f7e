// Objects of the second project model in a real database: saved into its folder, reopened in a
// new database and read back whole; edits clone them and roll back cleanly.
#include "model/programming/vob_media_play_action.h"
#include "model/programming/vob_media_resource.h"
#include "model/programming/vob_override_properties.h"
#include "model/programming/vob_panorama.h"
#include "model/programming/vob_panorama_content_instance.h"
#include "model/programming/vob_panorama_view_state.h"
#include "model/programming/vob_password_store.h"
#include "model/programming/vob_playlist.h"
#include "model/programming/vob_playlist_directory.h"
#include "model/programming/vob_project.h"
#include "model/programming/vob_project_view_state.h"
#include "model/programming/vob_schedule_view_state.h"
#include "model/programming/vob_user.h"

#include "vob_test_support.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator_base.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

namespace {

Archive::DatabaseSettings vobFolderSettings()
{
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("Vob");
    settings.binary = true;
    settings.binarySuffix = QStringLiteral("quib");
    settings.textSuffix = QStringLiteral("quibt");
    settings.indexFileName = QStringLiteral(".vob_project");
    settings.streamVersion = VobTest::currentVersion;
    return settings;
}

class VobSavedDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    void TearDown() override
    {
        if (dbId >= 0 && Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // A database on the folder: a new one, or the one saved there.
    void openDatabase(bool existing)
    {
        if (dbId >= 0)
            Archive::Database::destroy(dbId);
        dbId = Archive::Database::create(vobFolderSettings(), VobTest::vobArrayDefinitions());
        Archive::Database::setDefaultId(dbId);
        Archive::DatabaseOpenOptions options;
        options.path = temp.path() + QStringLiteral("/archive.quib");
        options.version = VobTest::currentVersion;
        options.openExisting = existing;
        Archive::Database::open(options, dbId);
    }

    template <class T> Archive::ObjectId add(const T& object, Archive::ArrayId array)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(array, id, Archive::ObjectPtr<T>::create(object), dbId);
        return id;
    }

    // Each stored object's bytes by (array, id).
    std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> storedBytes() const
    {
        std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> bytes;
        for (Archive::ArrayId array : {0u, 1u, 2u, 5u, 8u, 9u, 11u}) {
            Archive::ObjectIteratorBase objects(array, dbId);
            while (objects.next()) {
                const Archive::ObjectBase& object = *objects.current().object;
                bytes[{array, object.id}] = VobTest::objectBytes(object);
            }
        }
        return bytes;
    }

    QTemporaryDir temp;
    int dbId = -1;
};

} // namespace

TEST_F(VobSavedDatabaseTest, ObjectsSurviveSaveAndReopen)
{
    openDatabase(false);
    Archive::ObjectId playlistId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Vob::Project project;
        project.setName(QStringLiteral("Atrium"));
        project.setLabel(2, 3, QStringLiteral("pair"));
        add(project, 1);
        Vob::Panorama panorama;
        panorama.setUserId(UserObjectId(0, QString()));
        panorama.setRate(30);
        add(panorama, 2);
        Vob::PanoramaContentInstance content;
        content.setKind(252);
        content.setObjectId(3, 44);
        const Archive::ObjectId contentId = add(content, 8);
        add(Vob::MediaResource(Vob::MediaResourceKey(1, 1, 1), 0, contentId, 500), 9);
        Vob::User user;
        user.setName(QStringLiteral("operator"));
        user.setCredential(QByteArray("\x01\x02\x03", 3));
        add(user, 11);

        Vob::Playlist playlist;
        playlist.addAction(Vob::MediaPlayAction(), Vob::Playlist::Main, 0);
        playlist.addAction(Vob::MediaPlayAction(), Vob::Playlist::Main, 0);
        playlist.removeAction(0);
        playlist.setLooping(true);
        playlistId = add(playlist, 5);

        add(Vob::OverrideProperties(), 0);
        Vob::ProjectViewState projectView;
        projectView.setValue(3, 4);
        add(projectView, 0);
        add(Vob::PanoramaViewState(), 0);
        add(Vob::ScheduleViewState(), 0);
        Vob::PasswordStore store;
        store.setCredentials(NodeKey(2, QStringLiteral("S-1")),
                             Vob::Credentials(QStringLiteral("admin"), QStringLiteral("pw")));
        add(store, 0);
        transaction.commit();
    }
    {
        // The playlists' directory numbers the playlist.
        Archive::EditTransaction transaction(dbId);
        Archive::ArchiveDirectory<Vob::Playlist, 5u> directory;
        directory.insert(7, playlistId);
        add(directory, 0);
        transaction.commit();
    }
    const auto saved = storedBytes();
    ASSERT_EQ(saved.size(), 12u);
    Archive::Database::save(dbId, Archive::Database::SaveForce);

    openDatabase(true);
    EXPECT_EQ(storedBytes(), saved);
    const auto playlist = Archive::ConstObjectPtr<Vob::Playlist>::find(playlistId, dbId);
    ASSERT_TRUE(playlist);
    EXPECT_TRUE(playlist->isLooping());
    EXPECT_EQ(playlist->slotCount(), 2u);
    EXPECT_EQ(playlist->order(), (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(Vob::Panorama::displayName(0), QStringLiteral("Panorama 0"));
    EXPECT_EQ(Vob::Project::nameForId(0), QStringLiteral("Atrium"));
    EXPECT_EQ(Vob::User::displayName(0, dbId), QStringLiteral("operator"));
    const auto resource = Archive::ConstObjectPtr<Vob::MediaResource>::find(0, dbId);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->sourceId(), 44u);
    EXPECT_EQ(resource->duration(), 50);
}

TEST_F(VobSavedDatabaseTest, EditsWorkOnClonesAndRollBack)
{
    openDatabase(false);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        id = add(Vob::Playlist(), 5);
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(dbId);
        auto edited = Archive::ObjectPtr<Vob::Playlist>::edit(id, dbId);
        ASSERT_TRUE(edited);
        edited->setLooping(true);
        edited->addAction(Vob::MediaPlayAction(), Vob::Playlist::Intro, 0);
        // Not committed.
    }
    const auto committed = Archive::ConstObjectPtr<Vob::Playlist>::find(id, dbId);
    EXPECT_FALSE(committed->isLooping());
    EXPECT_EQ(committed->slotCount(), 0u);
}
