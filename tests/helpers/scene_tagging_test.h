// A real engine on a new project with the scene, space and tag models: two tag sets, scenes in
// two spaces and an Off scene, scene and tag commits delivered to the engine as the application
// does, for the scene tagging engine, its models, the grid and the helper.
#pragma once

#include "../models/tag_models_test.h"

#include "appengine/tovik_selection_manager.h"

#include "model/custom_tag_set.h"
#include "model/programming/scene.h"
#include "model/space.h"

namespace SceneTaggingTest {

class SceneTaggingTest : public TagModelTest::TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(48, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onScenesChanged(signal);
        };
        transponders.push_back(std::move(transponder));
        commit([this] {
            UsageTracker::ensureUsageRecords(project->databaseId());
            spaceA = makeSpace("Hall", 1);
            spaceB = makeSpace("Bar", 2);
            spaceEmpty = makeSpace("Store", 3);
            mood = addSet<CustomTagSet>("Mood", 1);
            calm = addTag(mood, "Calm", 1).id();
            busy = addTag(mood, "Busy", 2).id();
            daylight = addSet<CustomTagSet>("Daylight", 2);
            day = addTag(daylight, "Day", 1).id();
            night = addTag(daylight, "Night", 2).id();
            scene1 = addScene(1, spaceA, Scene::Static);
            scene2 = addScene(2, spaceA, Scene::Static);
            scene3 = addScene(3, spaceB, Scene::Static);
            offScene = addScene(4, spaceB, Scene::Off);
        });
    }

    static Archive::ObjectId makeSpace(const QString& name, std::uint32_t number)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setUserId(UserObjectId(number, name));
        space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(45, id, space);
        return id;
    }

    static Archive::ObjectId addScene(std::uint32_t number, Archive::ObjectId space,
                                      std::uint8_t type)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setUserObjectId(UserObjectId(number, QString("Scene %1").arg(number)));
        scene->setLocation(SpaceLocation(space, QPointF(5, 5)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        UsageTracker::addScene(*scene);
        return id;
    }

    void setSceneTags(Archive::ObjectId scene, std::vector<std::uint32_t> tags)
    {
        edit([&] {
            auto object = Archive::editObject<Scene>(scene);
            object->setTags(TaggableObject::Tags());
            for (const std::uint32_t tag : tags)
                object->setTag(tag, true);
        });
    }

    void selectInApplication(Archive::ArrayId arrayId, std::vector<Archive::ObjectId> ids)
    {
        TovikSelectionManager* selection = engineSelectionManager(*engine);
        selection->clearSelection(arrayId);
        for (const Archive::ObjectId id : ids)
            selection->select(arrayId, id, SelectionManager::Select);
    }

    static bool carries(Archive::ObjectId scene, std::uint32_t tag)
    {
        return Archive::ConstObjectPtr<Scene>::find(scene)->hasTag(tag);
    }

    Archive::ObjectId spaceA = 0, spaceB = 0, spaceEmpty = 0;
    Archive::ObjectId mood = 0, calm = 0, busy = 0, daylight = 0, day = 0, night = 0;
    Archive::ObjectId scene1 = 0, scene2 = 0, scene3 = 0, offScene = 0;
};

} // namespace SceneTaggingTest
