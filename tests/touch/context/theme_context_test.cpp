#include "touch/station_models_fixture.h"

#include "touch/context/create_theme_context.h"
#include "touch/context/qml_interface_version_set.h"
#include "touch/context/theme_context.h"
#include "touch/context/theme_context_inputs.h"
#include "touch/context/v1_context_data.h"
#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/project_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/system_time_monitor.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_dates.h"
#include "touch/qml_project_model.h"
#include "touch/qml_tag_set_object_model.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

const char* const contextNames[] = {
    "dateTime",          "eventDetails",      "eventEditProperties", "groupModel",    "project",
    "sceneModel",        "scheduleEditState", "scheduleItems",       "scheduleState", "spaceModel",
    "systemTimeMonitor", "tagModel",          "tagSetModel"};

TEST(TouchQmlInterfaceVersions, OneMinorPerMajorTheHighestWins)
{
    QmlInterfaceVersionSet set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_FALSE(set.insert({0, 5}));
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(set.insert({1, 1}));
    EXPECT_FALSE(set.insert({1, 0}));
    EXPECT_FALSE(set.insert({1, 1}));
    EXPECT_EQ(set.size(), 1);

    struct Case
    {
        QmlInterfaceVersion version;
        bool supported;
    };
    for (const Case& c : {Case{{1, 0}, true}, Case{{1, 1}, true}, Case{{1, 2}, false},
                          Case{{2, 0}, false}, Case{{0, 0}, false}})
        EXPECT_EQ(set.supports(c.version), c.supported)
            << c.version.major << "." << c.version.minor;

    QmlInterfaceVersionSet registered;
    EXPECT_TRUE(registerSupportedInterfaceVersions(registered));
    EXPECT_EQ(registered.size(), 1);
    EXPECT_TRUE(registered.supports({1, 1}));
    EXPECT_FALSE(registered.supports({1, 2}));
    EXPECT_EQ(projectInterfaceVersion(Touch::ProjectData()), (QmlInterfaceVersion{1, 1}));
}

TEST(TouchQmlDates, DatesCrossAsUtcMidnight)
{
    const QDateTime midnight = Touch::V1::dateToQml(QDate(2024, 3, 31));
    EXPECT_EQ(midnight, QDateTime(QDate(2024, 3, 31), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(midnight.timeSpec(), Qt::UTC);
    EXPECT_EQ(Touch::V1::dateFromQml(
                  QDateTime(QDate(2024, 4, 1), QTime(1, 30), Qt::OffsetFromUTC, 2 * 3600)),
              QDate(2024, 3, 31));
}

struct ContextFixture : StationModels
{
    ContextFixture()
    {
        inputs.rootContext = engine.rootContext();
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
    }

    QQmlEngine engine;
    Touch::DateTimeFormat dateTimeFormat;
    Touch::ProjectModel project;
    Touch::ActiveSkin skin{std::make_shared<Touch::TagObjectModel>(parents, activeTags),
                           activeTags.get()};
    Touch::ThemeManager themes{nullptr};
    Touch::SystemTimeMonitor monitor{nullptr, [] { return QDateTime(); }};
    Touch::ScheduleViewCoordinator coordinator{nullptr, nullptr, nullptr,
                                               [] { return QDate(2026, 3, 3); }};
    Touch::ThemeContextInputs inputs;
};

TEST(TouchThemeContext, VersionOnePublishesExactlyTheThirteenWrappers)
{
    ContextFixture f;
    EXPECT_EQ(createThemeContext(f.inputs, {2, 0}), nullptr);
    EXPECT_EQ(createThemeContext(f.inputs, {0, 0}), nullptr);

    auto context = createThemeContext(f.inputs, {1, 1});
    ASSERT_NE(context, nullptr);
    QQmlContext* qml = context->context();
    ASSERT_NE(qml, nullptr);
    EXPECT_EQ(qml->parentContext(), f.engine.rootContext());

    auto* v1 = dynamic_cast<Touch::ThemeContext<Touch::V1::ContextData>*>(context.get());
    ASSERT_NE(v1, nullptr);
    const auto properties = v1->data()->properties();
    ASSERT_EQ(properties.size(), std::size(contextNames));
    for (std::size_t i = 0; i < properties.size(); ++i) {
        EXPECT_EQ(properties[i].first, contextNames[i]);
        EXPECT_EQ(qml->contextProperty(contextNames[i]).value<QObject*>(), properties[i].second)
            << contextNames[i];
        EXPECT_EQ(properties[i].second->parent(), nullptr) << contextNames[i];
    }
    EXPECT_NE(qobject_cast<Touch::V1::QmlTagSetObjectModel*>(
                  qml->contextProperty("tagSetModel").value<QObject*>()),
              nullptr);
    EXPECT_NE(qobject_cast<Touch::V1::QmlProjectModel*>(
                  qml->contextProperty("project").value<QObject*>()),
              nullptr);
    EXPECT_FALSE(qml->contextProperty("other").isValid());
    EXPECT_FALSE(f.engine.rootContext()->contextProperty("project").isValid());
}

TEST(TouchThemeContext, DestroysTheQmlContextFirstThenTheWrappersBackwards)
{
    ContextFixture f;
    auto context = createThemeContext(f.inputs, {1, 0});
    ASSERT_NE(context, nullptr);
    std::vector<QString> order;
    QObject::connect(context->context(), &QObject::destroyed,
                     [&order] { order.push_back("context"); });
    auto* v1 = static_cast<Touch::ThemeContext<Touch::V1::ContextData>*>(context.get());
    for (const auto& [name, object] : v1->data()->properties())
        QObject::connect(object, &QObject::destroyed,
                         [&order, name = name] { order.push_back(name); });
    context.reset();

    std::vector<QString> expected{"context"};
    for (auto it = std::rbegin(contextNames); it != std::rend(contextNames); ++it)
        expected.push_back(*it);
    EXPECT_EQ(order, expected);
}

TEST(TouchThemeContext, UnknownNamesAndInvalidDatesInQmlAreHarmless)
{
    ContextFixture f;
    auto context = createThemeContext(f.inputs, {1, 1});
    ASSERT_NE(context, nullptr);
    QQmlComponent component(&f.engine);
    component.setData("import QtQuick 2.12\n"
                      "QtObject {\n"
                      "  property var unknown: typeof other === 'undefined' ? 'none' : other\n"
                      "  property string page: project.schedulePageName\n"
                      "  Component.onCompleted: scheduleState.selectInstance(5, new Date(NaN))\n"
                      "}\n",
                      QUrl());
    const std::unique_ptr<QObject> object(component.create(context->context()));
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("unknown").toString(), "none");
    EXPECT_FALSE(object->property("page").toString().isEmpty());
}

TEST(TouchThemeContext, MissingInputsGiveNoContext)
{
    ContextFixture f;
    Touch::ThemeContextInputs noRoot = f.inputs;
    noRoot.rootContext = nullptr;
    EXPECT_EQ(createThemeContext(noRoot, {1, 1}), nullptr);
    Touch::ThemeContextInputs noCoordinator = f.inputs;
    noCoordinator.coordinator = nullptr;
    EXPECT_EQ(createThemeContext(noCoordinator, {1, 1}), nullptr);
}

} // namespace
