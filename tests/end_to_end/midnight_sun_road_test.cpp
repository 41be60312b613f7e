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

// A new project in the program with a day-or-night tag set, the Control tab shown at 1280 x 800.
class MidnightSunRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EndToEnd::openNewProject(run));
        engine = run.app->engine();
        window = run.app->mainWindow();
        window->resize(1280, 800);
        cities = engineCityModel(*engine);
        ASSERT_NE(cities, nullptr);
    }

    // Sets the project's location to the city as "Choose a city" does, as one undo step.
    void moveTo(const QString& name)
    {
        const QModelIndex city = cityRow(*cities, name);
        ASSERT_TRUE(city.isValid());
        LocationPropertyModel location(*engine);
        location.setLocationData(ChooseCityHelperPage::locationAt(city));
        auto commit = location.makeCommitCommand();
        ASSERT_TRUE(commit);
        ASSERT_TRUE(road.undo().push(commit));
    }

    // Adds the day-or-night set and finds its two tags in the Control tab's list.
    void showDayNightTags()
    {
        {
            Archive::EditTransaction transaction(0);
            ASSERT_NE(TovikOperations::createTagSet(TagSet::Type::DayNight, *engine->flavour()),
                      Archive::INVALID_OBJECT);
            transaction.commit();
        }
        TagsView* list = EndToEnd::controlTagList(*window);
        ASSERT_NE(list, nullptr);
        QAbstractItemModel* tags = list->model();
        ASSERT_NE(tags, nullptr);
        ASSERT_TRUE(AppRun::waitUntil([&] { return tags->rowCount() == 1; }));
        daytime = shownTag(*tags, QStringLiteral("Daytime"));
        night = shownTag(*tags, QStringLiteral("Night-time"));
        ASSERT_TRUE(daytime.isValid() && night.isValid());
        simulation = engine->simulationController();
        ASSERT_NE(simulation, nullptr);
    }

    static bool active(const QModelIndex& tag)
    {
        return tag.data(TagSetSimulationProxyModel::activeRole).toBool();
    }

    // Waits until the Control tab shows Daytime (day) or Night-time in force.
    void expectShown(bool day)
    {
        EXPECT_TRUE(AppRun::waitUntil([&] {
            return active(daytime) == day && active(night) == !day;
        })) << "Daytime shown "
            << active(daytime) << ", Night-time shown " << active(night);
    }

    AppRun run{QStringList{}};
    ProgramRoad road{run};
    TovikAppEngine* engine = nullptr;
    TovikGui* window = nullptr;
    QAbstractItemModel* cities = nullptr;
    SimulationController* simulation = nullptr;
    QModelIndex daytime;
    QModelIndex night;
};

TEST_F(MidnightSunRoad, TheControlTabShowsDaytimeWhileTheSunDoesNotSet)
{
    moveTo(QStringLiteral("Longyearbyen"));
    showDayNightTags();
    if (HasFatalFailure())
        return;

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
        expectShown(c.day);
    }
}

TEST_F(MidnightSunRoad, PlayedAgainAtNightTheControlTabShowsNightTime)
{
    QString city = QStringLiteral("London");
    moveTo(city);
    showDayNightTags();
    if (HasFatalFailure())
        return;

    // Played at noon, stopped, then played again in the small hours, or (moved to Longyearbyen
    // while stopped) under the midnight sun and then in the polar night, where nothing of the
    // day-or-night set is scheduled at all.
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
        expectShown(c.day);
    }
}
