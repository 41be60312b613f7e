// Application entry point. The project layer (the application object over ZelkorApp with its
// project documents) is not part of this build, so the program opens no projects: it starts the
// Qt application with its organisation and application names and shows an empty main window.
// A project file named on the command line is refused with a message, not silently dropped.
// The project operations read their usage counts from the usage records from the start, the
// sampler mapping reports its timeline rebuilds through the operations' collection, the station
// operations take the remote-device codes of station models from the station catalogue, and a new
// project's initialisation makes its tag sets and Off scenes through the operations. Fixture
// template builders make their previews with the plan canvas's preview scene.
#include "commands/operations/tovik_new_project_operations.h"

#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/station_operations.h"
#include "operations/usage_capacity_counts.h"

#include "appengine/station_library.h"

#include "plan/fixture_template_preview_scene.h"

#include "fixture_library/fixture_template_builder.h"

#include "model/fixture_sampler_mapping.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMainWindow>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Veloran Controls"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    UsageCapacityCounts capacityCounts;
    PendaxOperations::setCapacityCounts(&capacityCounts);
    PendaxTimelineOperationsCollector timelineCollector;
    FixtureSamplerMapping::setTimelineOperationsCollector(&timelineCollector);
    PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
    TovikNewProjectOperations newProjectOperations;
    NewProjectOperations::setInstance(&newProjectOperations);
    FixtureTemplateBuilder::setPreviewSceneFactory(&FixtureTemplatePreviewScene::create);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.process(app);
    for (const QString& path : parser.positionalArguments()) {
        qWarning("Cannot open %s: this build cannot open projects yet.", qUtf8Printable(path));
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaro"));
    window.resize(1024, 768);
    window.show();
    const int exitCode = app.exec();
    FixtureTemplateBuilder::setPreviewSceneFactory(nullptr);
    NewProjectOperations::setInstance(nullptr);
    FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
    PendaxOperations::setCapacityCounts(nullptr);
    return exitCode;
}
