// The fixture project of the space, group, media clip and scene models: the fixture model's
// canvas and spaces, with the database watches of the arrays those models follow attached, and
// small builders of spaces and groups.
#pragma once

#include "fixture_property_model_project.h"

#include "model/fix_or_group_key.h"
#include "model/group.h"
#include "model/space.h"
#include "scheduling/user_object_id.h"

#include <QColor>

namespace SelectionModelsTest {

class SelectionModelsProject : public FixtureModelTest::FixtureModelProject
{
protected:
    // Activates the project and attaches the watches of the fixtures, instances, layouts,
    // groups, static scenes, media clips, timelines, spaces and scenes.
    void activateAllWatched()
    {
        activateWatched();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {5, &TovikAppEngine::onGroupsChanged},     {6, &TovikAppEngine::onStaticScenesChanged},
            {7, &TovikAppEngine::onMediaClipsChanged}, {14, &TovikAppEngine::onTimelinesChanged},
            {45, &TovikAppEngine::onSpacesChanged},    {48, &TovikAppEngine::onScenesChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
    }

    // Exactly these ids of the array selected.
    void selectOnly(Archive::ArrayId arrayId, std::initializer_list<Archive::ObjectId> list)
    {
        selection().select(arrayId, ids(TovikSelectionManager::capacity(arrayId), list),
                           SelectionManager::ClearAndSelect);
    }

    static void setSpace(Archive::ObjectId id, unsigned number, const QString& name,
                         std::uint32_t colour = 0xFF112233u)
    {
        auto space = Archive::ObjectPtr<Space>::edit(id);
        space->setUserId(UserObjectId(number, name));
        space->setColour(colour);
    }

    static Archive::ObjectId addGroup(unsigned number, const QString& name,
                                      std::initializer_list<FixOrGroupKey> members,
                                      std::uint32_t colour = 0xFF445566u)
    {
        auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        group->setUserId(UserObjectId(number, name));
        group->setColour(colour);
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(5, id, group);
        return id;
    }

    static Archive::ConstObjectPtr<Space> space(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Space>::find(id);
    }
    static Archive::ConstObjectPtr<Group> group(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Group>::find(id);
    }
};

} // namespace SelectionModelsTest
