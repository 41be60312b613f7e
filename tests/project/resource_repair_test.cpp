// Settling conflicting resource keys: re-keying the objects, or clearing the conflicts.
#include "resource_test_project.h"

#include "support/test_files.h"

#include "model/background_element.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_theme.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/touch_station.h"

namespace {

using ResourceTest::ResourceProjectTest;
using TestFiles::writeFile;

class ResourceRepairTest : public ResourceProjectTest
{
protected:
    // A key whose project copy holds "copy" while the source file now holds "changed".
    QUuid conflictingKey(const QString& name)
    {
        const QUuid key = QUuid::createUuid();
        writeFile(projectFolder + QStringLiteral("/resources/") + key.toString() + ".mov", "copy");
        sources[key] =
            writeFile(root + QStringLiteral("/sources/") + name, "changed " + name.toUtf8());
        return key;
    }
    Archive::ObjectId addClip(const QUuid& key)
    {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setResourceId(key);
        clip->setResourceName(sources[key]);
        return add(clip);
    }
    bool takenForEditing(Archive::ArrayId array, Archive::ObjectId id)
    {
        return Archive::findCurrentObject(array, id, dbId).get() !=
               Archive::findObject(array, id, dbId).get();
    }

    std::map<QUuid, QString> sources;
    PendaxProjectResourceManager manager;
};

TEST_F(ResourceRepairTest, AnEmptyConflictSetChangesNothingButTakesEveryTheme)
{
    Archive::ObjectId themeId = Archive::INVALID_OBJECT;
    Archive::ObjectId clip = Archive::INVALID_OBJECT;
    const QUuid key = QUuid::createUuid();
    {
        Archive::EditTransaction transaction(dbId);
        themeId = add(Archive::ObjectPtr<InterfaceTheme>::create());
        auto clipObject = Archive::ObjectPtr<MediaClip>::create();
        clipObject->setResourceId(key);
        clip = add(clipObject);
        transaction.commit();
    }
    Archive::EditTransaction transaction(dbId);
    manager.activate(projectFolder, dbId);
    ASSERT_TRUE(manager.conflictingKeys().empty());
    EXPECT_FALSE(manager.rekeyConflictingResources(dbId));
    EXPECT_TRUE(takenForEditing(27, themeId));
    EXPECT_FALSE(takenForEditing(7, clip));
    EXPECT_EQ(current<MediaClip>(clip)->resourceId(), key);
}

TEST_F(ResourceRepairTest, ClipsSharingAConflictingKeyGetTwoNewKeys)
{
    Archive::EditTransaction transaction(dbId);
    const QUuid shared = conflictingKey(QStringLiteral("a.mov"));
    const auto first = addClip(shared);
    const auto second = addClip(shared);
    manager.activate(projectFolder, dbId);
    ASSERT_EQ(manager.conflictingKeys(), std::set<QUuid>{shared});
    EXPECT_TRUE(manager.rekeyConflictingResources(dbId));
    const QUuid firstKey = current<MediaClip>(first)->resourceId();
    const QUuid secondKey = current<MediaClip>(second)->resourceId();
    EXPECT_FALSE(firstKey.isNull());
    EXPECT_NE(firstKey, shared);
    EXPECT_NE(secondKey, shared);
    EXPECT_NE(firstKey, secondKey);
    EXPECT_EQ(current<MediaClip>(first)->resourceName(), sources[shared]);
    // The set stays until it is cleared.
    EXPECT_EQ(manager.conflictingKeys(), std::set<QUuid>{shared});
    manager.clearConflicts({QUuid::createUuid(), shared});
    EXPECT_TRUE(manager.conflictingKeys().empty());
}

TEST_F(ResourceRepairTest, EveryKindOfHolderIsReKeyed)
{
    Archive::EditTransaction transaction(dbId);
    const QUuid image = conflictingKey(QStringLiteral("plan.png"));
    const QUuid logo = conflictingKey(QStringLiteral("logo.png"));
    auto element = Archive::ObjectPtr<BackgroundElement>::create();
    element->setImageId(image);
    element->setImageName(sources[image]);
    const auto elementId = add(element);
    auto layout = Archive::ObjectPtr<Layout>::create();
    layout->setBackgroundElementIds({elementId});
    add(layout);
    auto station = Archive::ObjectPtr<TouchStation>::create();
    station->setImageResource(0, logo);
    station->setImagePath(0, sources[logo]);
    const auto stationId = add(station);
    manager.activate(projectFolder, dbId);
    ASSERT_EQ(manager.conflictingKeys().size(), 2u);

    // Fonts and theme images are not indexed; their keys are re-keyed when they conflict.
    auto font = Archive::ObjectPtr<InterfaceFont>::create();
    font->setUuid(image);
    const auto fontId = add(font);
    auto theme = Archive::ObjectPtr<InterfaceTheme>::create();
    theme->setImageSource(2, ThemeImageSourceLookup(logo, QString(), 1));
    theme->addImage(3, ThemeImageSourceLookup(image, QString(), 1));
    theme->addImage(3, ThemeImageSourceLookup(QUuid::createUuid(), QString(), 1));
    const QUuid untouched = theme->imageTable(3).at(1).uuid;
    const auto themeId = add(theme);

    EXPECT_TRUE(manager.rekeyConflictingResources(dbId));
    const QUuid newImage = current<BackgroundElement>(elementId)->getImageId();
    EXPECT_NE(newImage, image);
    EXPECT_NE(current<TouchStation>(stationId)->getImageResource(0), logo);
    EXPECT_NE(current<InterfaceFont>(fontId)->uuid(), image);
    const auto rekeyedTheme = current<InterfaceTheme>(themeId);
    EXPECT_NE(rekeyedTheme->imageSource(2).uuid, logo);
    EXPECT_FALSE(rekeyedTheme->imageSource(2).uuid.isNull());
    EXPECT_NE(rekeyedTheme->imageTable(3).at(0).uuid, image);
    EXPECT_EQ(rekeyedTheme->imageTable(3).at(1).uuid, untouched);
    EXPECT_TRUE(rekeyedTheme->imageSource(1).uuid.isNull());
}

} // namespace
