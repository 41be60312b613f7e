// A project far north in the program as main builds it: the location chosen from the shipped
// city list as "Choose a city" takes it, the day-or-night tags as "Configure Tags..." makes
// them, and the project simulation at a date picked on its calendar. Under the midnight sun the
// Control tab shows Daytime in force all day and night; in the polar night, Night-time.
#include "program_road.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/tovik_undo_manager.h"

#include "helpers/choose_city_helper_page.h"
#include "helpers/location_list_models.h"

#include "property_models/location_property_model.h"

#include "widgets/control_context_widget.h"
#include "widgets/tags_view.h"
#include "widgets/tovik_gui.h"

#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/tovik_app_engine.h"

#include "models/tag_set_simulation_proxy_model.h"

#include "model/tag_set.h"

#include "archive/edit_transaction.h"

#include <QAction>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The row of the city list whose text begins with the name.
QModelIndex cityRow(QAbstractItemModel& cities, const QString& name)
{
    for (int row = 0; row < cities.rowCount(); ++row) {
        const QModelIndex index = cities.index(row, 0);
        if (index.data().toString().startsWith(name))
            return index;
    }
    return {};
}

// The tag of that name in the Control tab's list, as its first tag set shows it.
QModelIndex shownTag(QAbstractItemModel& tags, const QString& name)
{
    const QModelIndex set = tags.index(0, 0);
    for (int row = 0; row < tags.rowCount(set); ++row)
        if (tags.index(row, 0, set).data().toString() == name)
            return tags.index(row, 0, set);
    return {};
}

} // namespace

TEST(MidnightSunRoad, TheControlTabShowsDaytimeWhileTheSunDoesNotSet)
{
    AppRun run(QStringList{});
    ASSERT_TRUE(EndToEnd::openNewProject(run));
    TovikAppEngine* engine = run.app->engine();
    TovikGui* window = run.app->mainWindow();
    window->resize(1280, 800);

    QAbstractItemModel* cities = engineCityModel(*engine);
    ASSERT_NE(cities, nullptr);
    const QModelIndex longyearbyen = cityRow(*cities, QStringLiteral("Longyearbyen"));
    ASSERT_TRUE(longyearbyen.isValid());
    LocationPropertyModel location(*engine);
    location.setLocationData(ChooseCityHelperPage::locationAt(longyearbyen));
    auto commit = location.makeCommitCommand();
    ASSERT_TRUE(commit);
    ProgramRoad road(run);
    ASSERT_TRUE(road.undo().push(commit));
    {
        Archive::EditTransaction transaction(0);
        ASSERT_NE(TovikOperations::createTagSet(TagSet::Type::DayNight, *engine->flavour()),
                  Archive::INVALID_OBJECT);
        transaction.commit();
    }

    EndToEnd::clickContextTab(*window, QStringLiteral("Control"));
    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    auto* list = control->tagSimulation()->findChild<TagsView*>();
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* tags = list->model();
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 1; }));
    const QModelIndex daytime = shownTag(*tags, QStringLiteral("Daytime"));
    const QModelIndex night = shownTag(*tags, QStringLiteral("Night-time"));
    ASSERT_TRUE(daytime.isValid() && night.isValid());
    const auto active = [](const QModelIndex& tag) {
        return tag.data(TagSetSimulationProxyModel::activeRole).toBool();
    };

    SimulationController* simulation = engine->simulationController();
    ASSERT_NE(simulation, nullptr);
    simulation->actions().action(SimulatorActions::Play)->trigger();
    EndToEnd::settle();
    const struct
    {
        QDate date;
        QTime time;
        bool day;
    } cases[] = {{QDate(2027, 6, 21), QTime(23, 30), true},
                 {QDate(2027, 6, 22), QTime(2, 0), true},
                 {QDate(2027, 12, 21), QTime(12, 0), false},
                 {QDate(2027, 6, 21), QTime(12, 0), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " " +
                     c.time.toString().toStdString());
        simulation->clock().setDateTime(c.date, c.time);
        EXPECT_TRUE(AppRun::waitUntil([&] {
            return active(daytime) == c.day && active(night) == !c.day;
        })) << "Daytime shown "
            << active(daytime) << ", Night-time shown " << active(night);
    }
}

TEST(MidnightSunRoad, PlayedAgainAtNightTheControlTabShowsNightTime)
{
    AppRun run(QStringList{});
    ASSERT_TRUE(EndToEnd::openNewProject(run));
    TovikAppEngine* engine = run.app->engine();
    TovikGui* window = run.app->mainWindow();
    window->resize(1280, 800);
    ProgramRoad road(run);
    QAbstractItemModel* cities = engineCityModel(*engine);
    ASSERT_NE(cities, nullptr);
    const auto moveTo = [&](const QString& name) {
        const QModelIndex city = cityRow(*cities, name);
        ASSERT_TRUE(city.isValid());
        LocationPropertyModel location(*engine);
        location.setLocationData(ChooseCityHelperPage::locationAt(city));
        auto commit = location.makeCommitCommand();
        ASSERT_TRUE(commit);
        ASSERT_TRUE(road.undo().push(commit));
    };
    QString city = QStringLiteral("London");
    moveTo(city);
    {
        Archive::EditTransaction transaction(0);
        ASSERT_NE(TovikOperations::createTagSet(TagSet::Type::DayNight, *engine->flavour()),
                  Archive::INVALID_OBJECT);
        transaction.commit();
    }
    EndToEnd::clickContextTab(*window, QStringLiteral("Control"));
    auto* control = window->findChild<ControlContextWidget*>();
    ASSERT_NE(control, nullptr);
    auto* list = control->tagSimulation()->findChild<TagsView*>();
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* tags = list->model();
    ASSERT_NE(tags, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 1; }));
    const QModelIndex daytime = shownTag(*tags, QStringLiteral("Daytime"));
    const QModelIndex night = shownTag(*tags, QStringLiteral("Night-time"));
    ASSERT_TRUE(daytime.isValid() && night.isValid());
    const auto active = [](const QModelIndex& tag) {
        return tag.data(TagSetSimulationProxyModel::activeRole).toBool();
    };

    // Played at noon, stopped, then played again in the small hours, or (moved to Longyearbyen
    // while stopped) under the midnight sun and then in the polar night, where nothing of the
    // day-or-night set is scheduled at all.
    SimulationController* simulation = engine->simulationController();
    ASSERT_NE(simulation, nullptr);
    const struct
    {
        const char* city;
        QDate date;
        QTime time;
        bool day;
    } cases[] = {{"London", QDate(2027, 6, 21), QTime(12, 0), true},
                 {"London", QDate(2027, 6, 21), QTime(3, 0), false},
                 {"Longyearbyen", QDate(2027, 6, 21), QTime(12, 0), true},
                 {"Longyearbyen", QDate(2027, 12, 21), QTime(12, 0), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " " + c.date.toString(Qt::ISODate).toStdString() + " " +
                     c.time.toString().toStdString());
        simulation->actions().action(SimulatorActions::Stop)->trigger();
        EndToEnd::settle();
        if (QString::fromLatin1(c.city) != city) {
            city = QString::fromLatin1(c.city);
            moveTo(city);
        }
        simulation->clock().setDateTime(c.date, c.time);
        simulation->actions().action(SimulatorActions::Play)->trigger();
        EndToEnd::settle();
        EXPECT_TRUE(AppRun::waitUntil([&] {
            return active(daytime) == c.day && active(night) == !c.day;
        })) << "Daytime shown "
            << active(daytime) << ", Night-time shown " << active(night);
    }
}
