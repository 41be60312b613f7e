// A small project in a real object database for engine tests: the typed arrays the engine loads,
// and helpers that add fixtures, groups, timelines, static scenes, controllers with universes of
// any output type, pixel matrices, paths, curves, FX tables and playback groups, each in its own
// committed edit. Ids may be given (to place objects at table bounds) or allocated.
#pragma once

#include "model/controller.h"
#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/pixmat_fixture_info.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/project_properties.h"
#include "model/universe.h"

#include "engine_arrays.h"
#include "support/array_table_database.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class EngineProjectTest : public ArrayTableDatabaseTest
{
protected:
    EngineProjectTest() : ArrayTableDatabaseTest(engineArrays(), QStringLiteral("engine project"))
    {
    }

    static const Archive::ArrayDefinition* engineArrays() { return engineArrayDefinitions(); }

    // One committed object; answers its id.
    template <class T>
    Archive::ObjectId addCommitted(Archive::ObjectPtr<T> object,
                                   Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        transaction.commit();
        return id;
    }

    // One committed edit of an object, and one removal.
    template <class T> void edit(Archive::ObjectId id, const std::function<void(T&)>& change)
    {
        Archive::EditTransaction transaction(dbId);
        auto object = Archive::editObject<T>(id, dbId);
        change(*object);
        transaction.commit();
    }

    template <class T> void remove(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<T>(), Archive::findObject<T>(id, dbId), dbId);
        transaction.commit();
    }

    // A model of one element with 8-bit channels (function id -> default value).
    Archive::ObjectId addModel(const std::map<std::uint32_t, std::uint16_t>& channels,
                               std::uint16_t flags = FixtureModelElement::ColourMixing,
                               bool wide = false)
    {
        FixtureModelElement element;
        element.index = 0;
        element.flags = flags;
        std::uint16_t offset = 0;
        for (const auto& [functionId, defaultValue] : channels) {
            Parameter parameter;
            parameter.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
            parameter.patchOffset = offset;
            offset += wide ? 2 : 1;
            parameter.defaultValue = defaultValue;
            parameter.ranges.push_back(ParamRange(0, wide ? 0xFFFF : 255, QStringLiteral("Range")));
            element.parameters[functionId] = parameter;
        }
        element.patchPoints.push_back(PatchPointData(0, offset));
        FixtureModel model;
        model.setElements({element});
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }

    // A fixture of the model with a user number; answers its fixture element ids.
    std::vector<std::uint32_t> addFixture(Archive::ObjectId modelId, std::uint32_t number,
                                          std::uint8_t daliType = Fixture::notDali,
                                          Archive::ObjectId* fixtureIdOut = nullptr)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        fixture->setUserId(UserObjectId(number, QStringLiteral("Fixture")));
        fixture->setDaliType(daliType);
        const std::vector<std::uint32_t> elements = fixture->elementIds();
        transaction.commit();
        if (fixtureIdOut != nullptr)
            *fixtureIdOut = fixtureId;
        return elements;
    }

    Archive::ObjectId addGroup(Archive::ObjectId id, std::uint32_t number,
                               const std::vector<FixOrGroupKey>& members)
    {
        auto group = Archive::ObjectPtr<Group>::create();
        group->setUserId(UserObjectId(number, QStringLiteral("Group")));
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        return addCommitted(group, id);
    }

    Archive::ObjectId addTimeline(Archive::ObjectId id, std::uint32_t number)
    {
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(number, QStringLiteral("Timeline")));
        return addCommitted(timeline, id);
    }

    Archive::ObjectId addCuelist(Archive::ObjectId id)
    {
        return addCommitted(Archive::ObjectPtr<Cuelist>::create(), id);
    }

    Archive::ObjectId addStaticScene(Archive::ObjectId id, std::uint32_t number)
    {
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setUserObjectId(UserObjectId(number, QStringLiteral("Scene")));
        return addCommitted(scene, id);
    }

    Archive::ObjectId addController(Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        return addCommitted(Archive::ObjectPtr<Controller>::create(), id);
    }

    // A universe of a controller (0xFFFFFFFF: none) with its patch.
    Archive::ObjectId addUniverse(std::uint32_t controllerId, OutputDriverType type,
                                  std::uint32_t value, const std::vector<PatchRecord>& patch = {})
    {
        auto universe =
            Archive::ObjectPtr<Universe>::create(controllerId, UniverseAddress(type, value));
        for (const PatchRecord& record : patch)
            universe->addPatchRecord(record);
        return addCommitted(universe);
    }

    // A pixel matrix with single-element placements at the given cells.
    Archive::ObjectId addPixelMatrix(std::uint32_t number, const QSize& size,
                                     const std::vector<std::pair<PixelOccupant, QPoint>>& cells)
    {
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->setUserId(UserObjectId(number, QStringLiteral("Matrix")));
        matrix->setSize(size);
        for (const auto& [occupant, cell] : cells)
            matrix->addFixture(PixmatFixtureInfo(occupant.fixtureId, occupant.elementId, cell));
        return addCommitted(matrix);
    }

    Archive::ObjectId addPlaybackGroup(std::uint32_t number, const QString& name)
    {
        auto group = Archive::ObjectPtr<PlaybackGroup>::create();
        group->setUserObjectId(UserObjectId(number, name));
        return addCommitted(group);
    }

    void setProjectProperties(std::int32_t mainPlaybackValue)
    {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        properties->setMainPlaybackValue(mainPlaybackValue);
        addCommitted(properties, 0);
    }
};
