#include "touch_theme_context_screenshot.h"

#include "screenshot_file.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"
#include "touch/context/create_theme_context.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/models/active_skin.h"
#include "touch/models/calendar_item.h"
#include "touch/models/date_time_format.h"
#include "touch/models/group_object_model.h"
#include "touch/models/project_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/space_object_model.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_calendar_item.h"
#include "touch/qml_type_registration.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

Touch::TagSetEntry themeTagSet(Touch::TagSetId id, const char* name, int number,
                               std::vector<Touch::TagEntry> tags)
{
    Touch::TagSetEntry entry;
    entry.id = id;
    entry.name = name;
    entry.userNumber = number;
    entry.manualOverrideAllowed = true;
    entry.tags = std::move(tags);
    return entry;
}

} // namespace

bool writeTouchThemeContextImage(const QString& folder)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    Touch::V1::registerEnumNamespace();
    Touch::V1::registerTypes();

    auto parents = std::make_shared<Touch::ParentTagSetLookup>();
    auto activeTags = std::make_shared<Touch::ActiveTagLookup>(parents);
    Touch::SpaceObjectModel spaces;
    Touch::GroupObjectModel groups;
    Touch::SceneObjectModel scenes;
    Touch::TagObjectModel tags{parents, activeTags};
    Touch::TagSetObjectModel tagSets{activeTags};
    const std::vector<Touch::TagSetEntry> sets = {
        themeTagSet(3, "Seasons", 1, {{30, "Summer", 2}, {31, "Winter", 1}}),
        themeTagSet(8, "Days", 0, {{80, "Workday", 0}, {81, "Holiday", 1}})};
    tagSets.reset(sets);
    for (const auto& set : sets) {
        activeTags->addTagSet(set.id);
        for (const auto& tag : set.tags) {
            parents->setParent(set.id, tag.id);
            tags.addTag(tag);
        }
    }
    Touch::DateTimeFormat dateTimeFormat;
    Touch::ProjectModel project;
    Touch::ActiveSkin skin(std::make_shared<Touch::TagObjectModel>(parents, activeTags),
                           activeTags.get());
    Touch::ThemeManager themes(nullptr);
    Touch::SystemTimeMonitor monitor;
    Touch::ScheduleViewCoordinator coordinator(nullptr, nullptr, nullptr,
                                               [] { return QDate(2026, 3, 3); });

    QQuickWidget view;
    Touch::ThemeContextInputs inputs;
    inputs.rootContext = view.engine()->rootContext();
    inputs.dateTimeFormat = &dateTimeFormat;
    inputs.projectModel = &project;
    inputs.activeSkin = &skin;
    inputs.themeManager = &themes;
    inputs.systemTimeMonitor = &monitor;
    inputs.groupModel = &groups;
    inputs.sceneModel = &scenes;
    inputs.spaceModel = &spaces;
    inputs.tagModel = &tags;
    inputs.tagSetModel = &tagSets;
    inputs.coordinator = &coordinator;
    const std::unique_ptr<Touch::ThemeContextData> context = createThemeContext(inputs, {1, 1});
    if (!context)
        return false;
    QQmlComponent component(view.engine(),
                            QUrl::fromLocalFile(QStringLiteral(TESSARO_TOUCH_TEST_THEME_WINDOW)));
    const std::unique_ptr<QQuickItem> window(
        qobject_cast<QQuickItem*>(component.create(context->context())));
    if (!window) {
        std::fprintf(stderr, "the test theme did not load: %s\n",
                     qPrintable(component.errorString()));
        return false;
    }
    if (auto* calendar = window->findChild<Touch::V1::QmlCalendarItem*>())
        calendar->calendar().daysLayout().setMonthAndYear(Zelkor::March, 2026);
    window->setParentItem(view.quickWindow()->contentItem());
    view.resize(800, 600);
    return writeWindowImage(view, folder + QStringLiteral("/touch-theme-context.png"));
}
