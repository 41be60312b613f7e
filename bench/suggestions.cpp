// The suggestion library over a project whose fixture array is full (2,000 fixtures, the most a
// project holds): recomputing every row's state after
// an onboarding-state commit (the marks read again, one announcement, every row's state read as
// the home page's sorted list reads it), and rebuilding the whole list after a feature change
// (each suggestion made anew, counting its array). Settings live in a temporary folder.
#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_state.h"

#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/tovik_app_engine.h"
#include "commands/undo_engine_services.h"

#include "model/fixture.h"
#include "model/gui_features.h"
#include "model/onboarding_state.h"
#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The fixture array's capacity in the project kind table.
constexpr int benchFixtureCount = 2000;

class SuggestionProject
{
public:
    SuggestionProject()
    {
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path());
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        registerUndoEngineServices();
        registerSuggestionEngineServices();
        m_engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        m_dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        ensureProjectDefaults(m_dbId, *m_flavour, [] { return 7u; });
        for (int i = 0; i < benchFixtureCount; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Fixture>(), id,
                               Archive::ObjectPtr<Fixture>::create(), m_dbId);
        }
        auto state = Archive::editObject<OnboardingState>(OnboardingState::singletonId, m_dbId);
        state->setIgnored(QUuid(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}")), true);
        transaction.commit();
        library().projectOpened();
    }

    ~SuggestionProject()
    {
        library().projectClosed();
        m_engine.reset();
        Archive::Database::setDefaultId(-1);
        Archive::Database::destroy(m_dbId);
        EngineServiceFactories::clearAll();
    }

    SuggestionLibrary& library() const { return *engineSuggestionLibrary(*m_engine); }
    GuiFeaturesManager& features() const { return m_engine->guiFeaturesManager(); }

private:
    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
};

void BM_SuggestionStateRecompute(benchmark::State& state)
{
    SuggestionProject project;
    SuggestionLibrary& library = project.library();
    for (auto _ : state) {
        library.onSuggestionStateChanged();
        int ignored = 0;
        for (int row = 0; row < library.rowCount(); ++row) {
            const auto rowState =
                library.index(row).data(SuggestionLibrary::StateRole).value<SuggestionState>();
            ignored += rowState == SuggestionState::Ignored ? 1 : 0;
        }
        benchmark::DoNotOptimize(ignored);
    }
    state.SetItemsProcessed(state.iterations() * library.rowCount());
}
BENCHMARK(BM_SuggestionStateRecompute)->Unit(benchmark::kMicrosecond);

void BM_SuggestionListRebuild(benchmark::State& state)
{
    SuggestionProject project;
    GuiFeatures tagsOff;
    tagsOff.setState(42, GuiFeatures::Disabled);
    GuiFeatures tagsOn;
    tagsOn.setState(42, GuiFeatures::Enabled);
    bool off = false;
    for (auto _ : state) {
        project.features().update(off ? tagsOn : tagsOff);
        off = !off;
        benchmark::DoNotOptimize(project.library().rowCount());
    }
}
BENCHMARK(BM_SuggestionListRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
