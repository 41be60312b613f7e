// What a person sees of a running interaction: in the application, a project whose Occupancy
// tag set drives the intensity master of "Foyer" through a level per tag; activating
// "Unoccupied" sets the master to 25% and writes one interaction line to the log.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"
#include "foyer_interaction_steps.h"
#include "widgets/tovik_gui.h"
#include "zelkor_core/app/archive_project.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tessaro_integration.h"
#include "model/occupancy_tag_set.h"
#include "model/space.h"
#include "model/tag.h"

#include "zelkor_core/logging.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// The interaction log's lines ("IO", "Normal"), written on the playback thread.
class InteractionLines
{
public:
    InteractionLines() { addLogSink(&InteractionLines::sink, this); }
    ~InteractionLines() { removeLogSink(&InteractionLines::sink, this); }

    std::size_t countStartingWith(const std::string& start)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t count = 0;
        for (const std::string& line : m_lines)
            count += line.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }

private:
    static void sink(unsigned int category, long, const char* text, void* context)
    {
        if (category != 130 + 8 * 4 + 2)
            return;
        auto* self = static_cast<InteractionLines*>(context);
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lines.emplace_back(text);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

Archive::ObjectId addTag(int dbId, std::uint32_t number, const QString& name)
{
    auto tag = Archive::ObjectPtr<Tag>::create();
    tag->setUserObjectId(UserObjectId(number, name));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Tag>(), id, tag, dbId);
    return id;
}

TEST(AppInteractionsRuntime, AnActiveTagSetsTheFoyersIntensityMaster)
{
    const ProgramServices services;
    {
        InteractionLines lines;
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return FoyerInteractionTest::projectShown(run); }));
        const int dbId = run.app->project()->databaseId();
        Archive::ObjectId foyer = Archive::INVALID_OBJECT;
        Archive::ObjectId unoccupied = Archive::INVALID_OBJECT;
        {
            Archive::EditTransaction transaction(dbId);
            foyer = FoyerInteractionTest::nameFirstSpaceFoyer(dbId);
            ASSERT_NE(foyer, Archive::INVALID_OBJECT);

            const Archive::ObjectId occupied = addTag(dbId, 901, QStringLiteral("Occupied"));
            unoccupied = addTag(dbId, 902, QStringLiteral("Unoccupied"));
            auto set = Archive::ObjectPtr<OccupancyTagSet>::create();
            set->setUserObjectId(UserObjectId(90, QStringLiteral("Occupancy")));
            set->setTagIds({occupied, unoccupied});
            set->setEnabled(true);
            Archive::ObjectId setId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<TagSet>(), setId, set, dbId);

            auto levels = std::make_shared<TagFractionTransformDefinition>();
            levels->setLevel(occupied, 1.0);
            levels->setLevel(unoccupied, 0.25);
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            binding->setSource({TessaroIntegration::ActiveTag, 46, setId, 0});
            binding->setSink({TessaroIntegration::IntensityMaster, 45, foyer, 0});
            binding->setTransform(levels);
            Archive::ObjectId bindingId = Archive::INVALID_OBJECT;
            Archive::addObject(53, bindingId, binding, dbId);
            transaction.commit();
        }
        // The engine ticks while the project is simulated; it takes the edit in, then the tag
        // drives the master.
        ASSERT_TRUE(FoyerInteractionTest::tagSetsMaster(foyer, unoccupied, 25));
        EXPECT_TRUE(AppRun::waitUntil(
            [&] { return lines.countStartingWith("Unoccupied activated in Occupancy") > 0; }));
        EXPECT_EQ(lines.countStartingWith("Unoccupied activated in Occupancy"), 1u);
        PlaybackAPI::suspendTicks();
    }
    EngineServiceFactories::clearAll();
}

} // namespace
