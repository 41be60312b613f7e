// Adding universes through the configure-outputs helper until the project holds its 80: with
// 60 DMX universes present, the helper is opened, the Art-Net list and its create page shown,
// "0-19" (the 20 eDMX outputs a project may have) typed key by key and added, and the helper
// finished as one undo step. Each run's step is undone outside the timing. The engine is
// activated on a real project database with the universe watch the application installs.
#include "support/engine_bench_project.h"

#include "helpers/configure_outputs_helper.h"
#include "helpers/create_universe_helper_pages.h"
#include "helpers/universe_helper_page.h"

#include "commands/add_universe_command.h"
#include "property_models/property_model_engine_services.h"
#include "widgets/universe_range_edit.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t dmxUniverseCount = 60;

class OutputsProject
{
public:
    OutputsProject()
    {
        registerPropertyModelEngineServices();
        m_project = std::make_unique<EngineBenchProject>([](int) {
            if (!Archive::findCurrentObject<Controller>(0)) {
                Archive::ObjectId id = 0;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
        });
        m_project->watchUniverses();

        std::vector<UniverseAddress> dmx;
        for (std::uint32_t n = 0; n < dmxUniverseCount; ++n)
            dmx.emplace_back(OutputDriverType::Dmx, n);
        auto command = std::make_unique<AddUniverseCommand>(engine(), dmx);
        undoManager().push(command);
        undoManager().projectStack().clear();
    }

    TovikAppEngine& engine() { return m_project->engine(); }
    TovikUndoManager& undoManager() { return m_project->undoManager(); }

private:
    std::unique_ptr<EngineBenchProject> m_project;
};

void BM_ConfigureOutputsAddUniversesToCapacity(benchmark::State& state)
{
    OutputsProject project;
    QUndoStack& stack = project.undoManager().projectStack();
    for (auto _ : state) {
        ConfigureOutputsHelper helper(project.engine(), nullptr);
        helper.resize(1000, 800);
        helper.open();
        auto* menu =
            static_cast<HelperMenuPage*>(helper.page(ConfigureOutputsHelper::SelectProtocolPageId));
        emit menu->activated(QVariant(4));
        static_cast<UniverseHelperPage*>(helper.page(ConfigureOutputsHelper::ArtNetPageId))
            ->addAction()
            ->trigger();
        QTest::keyClicks(helper.createArtNetPage()->rangeEdit(), QStringLiteral("0-19"));
        helper.finishButton()->click();
        helper.finishButton()->click();

        state.PauseTiming();
        if (stack.count() != 1)
            state.SkipWithError("the helper left no undo step");
        stack.undo();
        stack.clear();
        state.ResumeTiming();
    }
    state.counters["universes"] = double(dmxUniverseCount + 20);
}
BENCHMARK(BM_ConfigureOutputsAddUniversesToCapacity)->Unit(benchmark::kMillisecond);

} // namespace
