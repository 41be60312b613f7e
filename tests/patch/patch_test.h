// The patch model and view on a real engine: the command tests' project with fixtures of a few
// channel counts, universes of the four channel-count kinds and the patch member registered.
#pragma once

#include "commands/fixture_command_test.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"

#include "appengine/canvas_engine_services.h"

#include <string>
#include <vector>

namespace PatchTest {

class PatchEngineTest : public CommandsTest::FixtureSetCommands
{
protected:
    void registerServices() override
    {
        FixtureSetCommands::registerServices();
        registerCanvasEngineServices();
        registerPatchEngineServices();
    }

    void SetUp() override
    {
        FixtureSetCommands::SetUp();
        model = enginePatchModel(*engine);
        ASSERT_NE(model, nullptr);
        connect("universeAboutToChange", &PatchModel::universeAboutToChange);
        connect("patchChanged", &PatchModel::patchChanged);
        QObject::connect(model, &PatchModel::universeChanged, [this](std::int32_t id) {
            heard.push_back("universeChanged " + std::to_string(id));
        });
    }

    void TearDown() override
    {
        model = nullptr;
        FixtureSetCommands::TearDown();
    }

    template <class Signal> void connect(const char* name, Signal signal)
    {
        QObject::connect(model, signal, [this, name] { heard.push_back(name); });
    }

    std::uint32_t universeOf(OutputDriverType type)
    {
        Archive::EditTransaction transaction(project->databaseId());
        const std::uint32_t id = PendaxOperations::createUniverse(0, {type, nextUniverse++});
        transaction.commit();
        processEvents();
        return id;
    }

    // A fixture of a one-element type of that many channels, patched at the 1-based address (the
    // record holds the channel counted from 0).
    Archive::ObjectId patchedFixture(std::uint16_t channels, std::uint32_t universe,
                                     std::uint16_t address)
    {
        const FixtureModelKey key = addModel(std::uint16_t(100 + channels), 1, channels);
        const Archive::ObjectId id = unplacedFixture(key);
        patchAt(id, universe, std::uint16_t(address - 1));
        engine->afterArchiveEdit();
        return id;
    }

    void selectUniverses(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(TovikSelectionManager::capacity(30));
        for (const auto id : ids)
            set.set(id);
        selection->select(30, set, 5);
        model->onSelectionChanged(IdChangeSet(), IdChangeSet({{30, set}}));
    }

    PatchModel* model = nullptr;
    std::vector<std::string> heard;
};

} // namespace PatchTest
