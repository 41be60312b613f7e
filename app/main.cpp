// Application entry point: registers the built-in resource bundles, creates the application
// object (which reads the command line and, in its first event-loop turn, creates the engine and
// opens the project named there) and runs the event loop.
// The project operations read their usage counts from the usage records from the start, the
// sampler mapping reports its timeline rebuilds through the operations' collection, the station
// operations take the remote-device codes of station models from the station catalogue, and a new
// project's initialisation makes its tag sets and Off scenes through the operations. Fixture
// template builders make their previews with the plan canvas's preview scene. The engine's
// theme and length strategy come from the style, the project profile model from the property
// models.
#include "app/run_application.h"
#include "app/tovik_app.h"

#include "property_models/property_model_engine_services.h"

#include "commands/operations/tovik_new_project_operations.h"
#include "commands/undo_engine_services.h"

#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/station_operations.h"
#include "operations/usage_capacity_counts.h"

#include "appengine/station_library.h"

#include "plan/fixture_template_preview_scene.h"

#include "fixture_library/fixture_library_resources.h"
#include "fixture_library/fixture_template_builder.h"

#include "model/fixture_sampler_mapping.h"

#include "zelkor_widgets/kit_resources.h"

#include "widgets/style_engine_services.h"

#include <QQuickStyle>
#include <QtGlobal>

#include <memory>

// The translations under ":/i18n"; outside any namespace, as Q_INIT_RESOURCE asks.
static void registerTranslationResources()
{
    Q_INIT_RESOURCE(tovik_translations);
}

int main(int argc, char* argv[])
{
    registerKitResources();
    registerFixtureLibraryResources();
    registerTranslationResources();
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    UsageCapacityCounts capacityCounts;
    PendaxOperations::setCapacityCounts(&capacityCounts);
    PendaxTimelineOperationsCollector timelineCollector;
    FixtureSamplerMapping::setTimelineOperationsCollector(&timelineCollector);
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    TovikNewProjectOperations newProjectOperations;
    NewProjectOperations::setInstance(&newProjectOperations);
    FixtureTemplateBuilder::setPreviewSceneFactory(&FixtureTemplatePreviewScene::create);
    registerStyleEngineServices();
    registerUndoEngineServices();
    registerPropertyModelEngineServices();

    const int exitCode = runApplication([&argc, argv]() -> std::unique_ptr<QApplication> {
        return std::make_unique<TovikApp>(argc, argv);
    });

    FixtureTemplateBuilder::setPreviewSceneFactory(nullptr);
    NewProjectOperations::setInstance(nullptr);
    FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
    PendaxOperations::setCapacityCounts(nullptr);
    return exitCode;
}
