// A project for the patch cache, the usage calculator and the universe model: the build tests'
// project database with its usage records, plus fixture models whose elements have patch
// points and duplicated channels, controllers, universes with their patch records, pixture
// containers, and the change signal of an edited universe. Activation rebuilds the usage
// records and fills the process-wide patch cache; the cache is emptied after each test.
#pragma once

#include "build/build_test_project.h"

#include "output/patch_cache.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/pixture.h"
#include "model/pixture_container.h"
#include "model/universe.h"

#include "archive/array_change_signal.h"

#include <functional>
#include <memory>

namespace PatchTest {

// One element of a test model: (patch group, channels) runs and duplicated destinations.
struct ElementSpec
{
    std::vector<PatchPointData> points;
    std::vector<std::uint16_t> duplicateDestinations;
};

class PatchProjectTest : public BuildTest::BuildProjectTest
{
protected:
    void TearDown() override
    {
        cache().deactivateProject();
        cache().flushChanges();
        BuildTest::BuildProjectTest::TearDown();
    }

    static PatchCache& cache() { return *PatchCache::instance(); }

    Archive::ObjectId addPatchModel(const std::vector<ElementSpec>& specs)
    {
        std::vector<FixtureModelElement> elements(specs.size());
        for (std::size_t at = 0; at < specs.size(); ++at) {
            elements[at].index = std::uint16_t(at);
            elements[at].patchPoints = specs[at].points;
            for (const std::uint16_t destination : specs[at].duplicateDestinations) {
                DuplicateChanInfo duplicate;
                duplicate.destination = destination;
                elements[at].duplicates.push_back(duplicate);
            }
        }
        FixtureModel model;
        model.setElements(elements);
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }

    // A model of `count` elements with `channels` channels each in group 0.
    Archive::ObjectId addPlainModel(int count, std::uint16_t channels)
    {
        return addPatchModel(std::vector<ElementSpec>(
            std::size_t(count), ElementSpec{{PatchPointData(0, channels)}, {}}));
    }

    Archive::ObjectId addController(HardwareType kind, Archive::ObjectId id,
                                    const std::function<void(Controller&)>& shape = {})
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(kind);
        if (shape)
            shape(*controller);
        return addCommitted(controller, id);
    }

    Archive::ObjectId addUniverse(std::uint32_t controllerId, const UniverseAddress& address,
                                  const std::set<PatchRecord>& records = {},
                                  const std::set<ZrmPatchRecord>& zrm = {})
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto universe = Archive::ObjectPtr<Universe>::create(controllerId, address);
            for (const PatchRecord& record : records)
                universe->addPatchRecord(record);
            for (const ZrmPatchRecord& record : zrm)
                universe->addZrmPatchRecord(record);
            Archive::addObject(getArrayIdForType<Universe>(), id, universe);
            UsageTracker::addUniverse(*universe);
        });
        return id;
    }

    // A container holding pixtures of the model at the indexes.
    Archive::ObjectId addPixtureContainer(Archive::ObjectId modelId,
                                          const std::vector<int>& indexes)
    {
        auto container =
            Archive::ObjectPtr<PixtureContainer>::create(PixtureContainer::type4Capacity);
        const auto model = Archive::ConstObjectPtr<FixtureModel>::find(modelId);
        for (const int index : indexes) {
            Pixture pixture;
            pixture.fixtureModelId = std::uint16_t(modelId);
            container->add(index, pixture, model.get());
        }
        return addCommitted(container);
    }

    // Rebuilds the usage records and fills the cache.
    void activate()
    {
        edit([] { UsageTracker::activateProject(); });
        cache().activateProject();
    }

    // Edits a universe in a committed edit of its own; the change as its array reports it.
    Archive::ArrayChangeSignal editUniverse(Archive::ObjectId id,
                                            const std::function<void(Universe&)>& change)
    {
        const ObjectSlot before = Archive::ConstObjectPtr<Universe>::find(id).slot();
        edit([&] {
            auto universe = Archive::ObjectPtr<Universe>::edit(id);
            UsageTracker::removeUniverse(*Archive::ConstObjectPtr<Universe>::find(id));
            change(*universe);
            UsageTracker::addUniverse(*universe);
        });
        return changeSignal(id, before, Archive::ConstObjectPtr<Universe>::find(id).slot());
    }

    Archive::ArrayChangeSignal removeUniverse(Archive::ObjectId id)
    {
        const Archive::ConstObjectPtr<Universe> before =
            Archive::ConstObjectPtr<Universe>::find(id);
        edit([&] {
            UsageTracker::removeUniverse(*before);
            Archive::removeObject(getArrayIdForType<Universe>(), before);
        });
        return changeSignal(id, before.slot(), ObjectSlot());
    }

    static Archive::ArrayChangeSignal createdSignal(Archive::ObjectId id)
    {
        return changeSignal(id, ObjectSlot(), Archive::ConstObjectPtr<Universe>::find(id).slot());
    }

    static Archive::ArrayChangeSignal changeSignal(Archive::ObjectId id, const ObjectSlot& before,
                                                   const ObjectSlot& after)
    {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        changes->insert(Archive::ArrayObjectChange{id, after, before});
        return Archive::ArrayChangeSignal(0, getArrayIdForType<Universe>(), changes);
    }

    // The bits set in the controller's mask.
    static std::vector<std::size_t> maskBits(std::uint32_t controllerId)
    {
        const PatchCache::ElementMask held = cache().controllerElementMask(controllerId);
        std::vector<std::size_t> bits;
        for (std::size_t e = held.mask->find_first(); e != boost::dynamic_bitset<>::npos;
             e = held.mask->find_next(e))
            bits.push_back(e);
        return bits;
    }

    static UniverseAddress dmx(std::uint32_t number) { return {OutputDriverType::Dmx, number}; }
};

} // namespace PatchTest
