// The second project model's classes are registered under "Vob" and made by registry code alone,
// with their defaults; its abstract play action has no factory.
#include "model/programming/vob_credentials.h"
#include "model/programming/vob_media_resource_key.h"
#include "model/programming/vob_play_action.h"

#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

TEST(VobRegistrations, EveryCodeIsRegisteredAsVob)
{
    for (int code : {350, 351, 352, 353, 355, 356, 357, 358, 359, 360, 361,
                     362, 363, 376, 377, 379, 381, 382, 404, 405, 511})
        EXPECT_EQ(Archive::Registry::nameOf(code), QStringLiteral("Vob")) << code;
}

TEST(VobRegistrations, ObjectClassesAreMadeByCode)
{
    // Project, Panorama, PanoramaViewState, ProjectViewState, Playlist, PanoramaContentInstance,
    // MediaResource, ScheduleViewState, PasswordStore, OverrideProperties, the playlist
    // directory, User.
    for (int code : {350, 351, 352, 353, 355, 363, 377, 379, 381, 382, 404, 405}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->typeCode(), code);
    }
}

TEST(VobRegistrations, PlayActionsAndValueRecordsAreMadeByCode)
{
    for (int code : {357, 358, 359, 360, 361, 362}) {
        EXPECT_EQ(Archive::Registry::rootOf(code), Archive::RegistryRoot::PlayAction);
        std::unique_ptr<Vob::PlayAction> action(
            static_cast<Vob::PlayAction*>(Archive::Registry::create(code)));
        ASSERT_TRUE(action) << code;
        EXPECT_EQ(action->typeCode(), code);
    }
    try {
        Archive::Registry::create(356);
        ADD_FAILURE() << "the abstract play action was made";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Trying to make an abstract object, id 356");
    }

    std::unique_ptr<Vob::MediaResourceKey> key(
        static_cast<Vob::MediaResourceKey*>(Archive::Registry::create(376)));
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, Vob::MediaResourceKey(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));
    std::unique_ptr<Vob::Credentials> credentials(
        static_cast<Vob::Credentials*>(Archive::Registry::create(511)));
    ASSERT_TRUE(credentials);
    EXPECT_TRUE(credentials->userName.isEmpty());
    EXPECT_TRUE(credentials->password.isEmpty());
}
