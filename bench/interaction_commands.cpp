// "Configure Controller Input Ports" switching input 0 from Digital to Analog while 1,000
// interactions (the capacity) use it as their source: the push (prepare, first execution with
// the library change and the clean-up of every interaction) and the undo, beside one plain edit
// transaction that clears the same 1,000 sources. Goal: each within 3x of the plain transaction.
// The engine is activated on a real project database.
#include "support/engine_bench_project.h"

#include "commands/configure_gpio_input_ports_command.h"

#include "operations/pendax_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/controller.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/tessaro_integration.h"

#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchInteractionCount = 1000;
constexpr GpioInput benchDigital{GpioInput::Digital, 20, 120};
constexpr GpioInput benchAnalog{GpioInput::Analog, 20, 120};

class InteractionProject
{
public:
    InteractionProject()
    {
        PendaxOperations::setCapacityCounts(&m_counts);
        m_project = std::make_unique<EngineBenchProject>([](int) { addController(); });
        addInteractions();
    }

    ~InteractionProject()
    {
        m_project.reset();
        PendaxOperations::setCapacityCounts(nullptr);
    }

    bool push()
    {
        auto command = std::make_unique<ConfigureGpioInputPortsCommand>(
            ConfigureGpioInputPortsCommand::Ports{benchAnalog, benchAnalog}, m_project->engine());
        return m_project->undoManager().push(command);
    }

    QUndoStack& stack() { return m_project->stack(); }
    int dbId() const { return m_project->dbId(); }
    const std::vector<Archive::ObjectId>& interactions() const { return m_interactions; }

private:
    static void addController()
    {
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(7);
        controller->setGpioInputType(0, benchDigital.type);
        controller->setGpioInputLow(0, benchDigital.low);
        controller->setGpioInputHigh(0, benchDigital.high);
        controller->setGpioInputType(1, benchAnalog.type);
        controller->setGpioInputLow(1, benchAnalog.low);
        controller->setGpioInputHigh(1, benchAnalog.high);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Controller>(), id, controller);
    }

    void addInteractions()
    {
        Archive::EditTransaction transaction(dbId());
        for (int i = 0; i < benchInteractionCount; ++i) {
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            binding->setSource({TessaroIntegration::DigitalInput, 19, 0, 0});
            binding->setSink({TessaroIntegration::DigitalOutput, 19, 0, std::uint32_t(i % 2)});
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<IntegrationBinding>(), id, binding);
            m_interactions.push_back(id);
        }
        transaction.commit();
    }

    UsageCapacityCounts m_counts;
    std::unique_ptr<EngineBenchProject> m_project;
    std::vector<Archive::ObjectId> m_interactions;
};

void BM_PlainTransactionClearsSources(benchmark::State& state)
{
    InteractionProject project;
    EngineBench::timeEditTransaction(state, project.dbId(), [&project] {
        for (const Archive::ObjectId id : project.interactions())
            Archive::ObjectPtr<IntegrationBinding>::edit(id)->setSource(IntegrationPropertyKey());
        return Archive::capturePendingEdits();
    });
    state.counters["interactions"] = benchInteractionCount;
}
BENCHMARK(BM_PlainTransactionClearsSources)->Unit(benchmark::kMillisecond);

void BM_ConfigureGpioCommandPush(benchmark::State& state)
{
    InteractionProject project;
    EngineBench::timePush(state, project);
    state.counters["interactions"] = benchInteractionCount;
}
BENCHMARK(BM_ConfigureGpioCommandPush)->Unit(benchmark::kMillisecond);

void BM_ConfigureGpioCommandUndo(benchmark::State& state)
{
    InteractionProject project;
    EngineBench::timeUndo(state, project);
    state.counters["interactions"] = benchInteractionCount;
}
BENCHMARK(BM_ConfigureGpioCommandUndo)->Unit(benchmark::kMillisecond);

} // namespace
