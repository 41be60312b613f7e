// Adding universes through the configure-outputs helper until the project holds its 80: with
// 60 DMX universes present, the helper is opened, the Art-Net list and its create page shown,
// "0-19" (the 20 eDMX outputs a project may have) typed key by key and added, and the helper
// finished as one undo step. Each run's step is undone outside the timing. The engine is
// activated on a real project database with the universe watch the application installs.
#include "helpers/configure_outputs_helper.h"
#include "helpers/create_universe_helper_pages.h"
#include "helpers/universe_helper_page.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "property_models/property_model_engine_services.h"
#include "widgets/universe_range_edit.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUuid>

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
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(m_dbId);
        {
            Archive::EditTransaction transaction(m_dbId);
            ensureProjectDefaults(m_dbId, *m_flavour, [] { return 7u; });
            if (!Archive::findCurrentObject<Controller>(0)) {
                Archive::ObjectId id = 0;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            transaction.commit();
        }
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
        m_universeWatch = std::make_unique<Archive::ArrayTransponder>(30, m_dbId);
        TovikAppEngine* engine = m_engine.get();
        m_universeWatch->callback = [engine](const Archive::ArrayChangeSignal& signal) {
            engine->onUniversesChanged(signal);
        };

        std::vector<UniverseAddress> dmx;
        for (std::uint32_t n = 0; n < dmxUniverseCount; ++n)
            dmx.emplace_back(OutputDriverType::Dmx, n);
        auto command = std::make_unique<AddUniverseCommand>(*m_engine, dmx);
        undoManager().push(command);
        undoManager().projectStack().clear();
    }

    ~OutputsProject()
    {
        m_universeWatch.reset();
        ProgressHandler quiet;
        if (m_engine->hasActiveProject())
            m_engine->deactivateProject(quiet);
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
        QStandardPaths::setTestModeEnabled(false);
    }

    TovikAppEngine& engine() { return *m_engine; }
    TovikUndoManager& undoManager() { return *engineUndoManager(*m_engine); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    std::unique_ptr<Archive::ArrayTransponder> m_universeWatch;
    int m_dbId = -1;
};

void BM_ConfigureOutputsAddUniversesToCapacity(benchmark::State& state)
{
    OutputsProject project;
    QUndoStack& stack = project.undoManager().projectStack();
    for (auto _ : state) {
        ConfigureOutputsHelper helper(project.engine(), nullptr);
        helper.resize(1000, 800);
        helper.open();
        auto* menu = static_cast<HelperMenuPage*>(
            helper.page(ConfigureOutputsHelper::SelectProtocolPageId));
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
