// Building a station's version-1 theme context with createThemeContext and creating the test
// theme's window in it, against building the same thirteen wrappers by hand, setting them as
// context properties and creating the same window. Goal: the context within 1.3 times the
// hand-built form.
#include "touch/appengine/project_manager.h"
#include "touch/base/theme_library.h"
#include "touch/context/create_theme_context.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/qml_date_time_format.h"
#include "touch/qml_event_details_model.h"
#include "touch/qml_event_property_model.h"
#include "touch/qml_group_object_model.h"
#include "touch/qml_project_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_schedule_edit_interface.h"
#include "touch/qml_schedule_view_item_data.h"
#include "touch/qml_schedule_view_state.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_system_time_monitor.h"
#include "touch/qml_tag_object_model.h"
#include "touch/qml_tag_set_object_model.h"
#include "touch/qml_type_registration.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The theme's types, registered before the component reads the theme.
struct CalendarType
{
    CalendarType()
    {
        Touch::V1::registerEnumNamespace();
        Touch::V1::registerTypes();
    }
};

struct Station : CalendarType
{
    Station()
    {
        inputs.rootContext = engine.rootContext();
        inputs.dateTimeFormat = manager.dateTimeFormat();
        inputs.projectModel = manager.projectModel();
        inputs.activeSkin = manager.activeSkin();
        inputs.themeManager = manager.themeManager();
        inputs.systemTimeMonitor = manager.systemTimeMonitor();
        inputs.groupModel = manager.groupModel().get();
        inputs.sceneModel = manager.sceneModel().get();
        inputs.spaceModel = manager.spaceModel().get();
        inputs.tagModel = manager.tagModel().get();
        inputs.tagSetModel = manager.tagSetModel().get();
        inputs.coordinator = &coordinator;
    }

    Touch::ThemeLibrary library{false};
    Touch::ProjectManager manager{&library};
    Touch::ScheduleViewCoordinator coordinator{manager.eventDisplayDataCache(),
                                               manager.objectPropertyLookup().get()};
    QQmlEngine engine;
    QQmlComponent component{&engine,
                            QUrl::fromLocalFile(QStringLiteral(BENCH_TOUCH_TEST_THEME_WINDOW))};
    Touch::ThemeContextInputs inputs;
};

Station& station()
{
    static Station s;
    return s;
}

void BM_CreateThemeContext(benchmark::State& state)
{
    Station& s = station();
    if (!s.component.isReady()) {
        state.SkipWithError(qPrintable(s.component.errorString()));
        return;
    }
    for (auto _ : state) {
        auto context = createThemeContext(s.inputs, {1, 1});
        std::unique_ptr<QObject> window(s.component.create(context->context()));
        benchmark::DoNotOptimize(window.get());
        window.reset();
        context.reset();
    }
}
BENCHMARK(BM_CreateThemeContext)->Unit(benchmark::kMicrosecond);

void BM_HandSetContextProperties(benchmark::State& state)
{
    namespace V1 = Touch::V1;
    Station& s = station();
    const Touch::ThemeContextInputs& in = s.inputs;
    for (auto _ : state) {
        V1::QmlDateTimeFormat dateTime(in.dateTimeFormat);
        V1::QmlEventDetailsModel details(in.coordinator->eventDetailsModel());
        V1::QmlEventPropertyModel edit(in.coordinator->eventPropertyModel());
        V1::QmlGroupObjectModel groups(in.groupModel);
        V1::QmlProjectModel project(in.projectModel, in.activeSkin, in.themeManager);
        V1::QmlSceneObjectModel scenes(in.sceneModel);
        V1::QmlScheduleEditInterface editState(in.coordinator->editInterface());
        V1::QmlScheduleViewItemData items(in.coordinator->viewItemCache());
        V1::QmlScheduleViewState viewState(in.coordinator->viewState());
        V1::QmlSpaceObjectModel spaces(in.spaceModel);
        V1::QmlSystemTimeMonitor monitor(in.systemTimeMonitor);
        V1::QmlTagObjectModel tags(in.tagModel);
        V1::QmlTagSetObjectModel tagSets(in.tagSetModel);
        auto context = std::make_unique<QQmlContext>(in.rootContext);
        context->setContextProperty("dateTime", &dateTime);
        context->setContextProperty("eventDetails", &details);
        context->setContextProperty("eventEditProperties", &edit);
        context->setContextProperty("groupModel", &groups);
        context->setContextProperty("project", &project);
        context->setContextProperty("sceneModel", &scenes);
        context->setContextProperty("scheduleEditState", &editState);
        context->setContextProperty("scheduleItems", &items);
        context->setContextProperty("scheduleState", &viewState);
        context->setContextProperty("spaceModel", &spaces);
        context->setContextProperty("systemTimeMonitor", &monitor);
        context->setContextProperty("tagModel", &tags);
        context->setContextProperty("tagSetModel", &tagSets);
        std::unique_ptr<QObject> window(s.component.create(context.get()));
        benchmark::DoNotOptimize(window.get());
        window.reset();
        context.reset();
    }
}
BENCHMARK(BM_HandSetContextProperties)->Unit(benchmark::kMicrosecond);

} // namespace
