// The location pages: the city list with its search field and keys, and the location page with
// its coordinate editors, time-zone combo box and daylight-saving lines, driven by real keys and
// clicks over small stand-ins for the engine's city and time-zone lists.
#include "location_list_doubles.h"

#include "helpers/choose_city_helper_page.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/location_property_widget.h"

#include "appengine/engine_service_factories.h"
#include "appengine/location_list_services.h"
#include "appengine/tovik_app_engine.h"
#include "property_models/location_property_model.h"
#include "widgets/geo_coord_edit_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "zelkor_widgets/input/search_field.h"

#include "support/settings_sandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace location_pages_test {

using location_doubles::City;
using location_doubles::CityListService;
using location_doubles::TimeZone;
using location_doubles::TimeZoneListService;

const GeoCoord londonLatitude{GeoCoord::North, 51, 30, 26};
const GeoCoord londonLongitude{GeoCoord::South, 0, 7, 39};

std::vector<City> cities()
{
    const auto eu = location_doubles::euRules();
    return {
        {"Paris, France", GeoCoord{0, 48, 51, 24}, GeoCoord{0, 2, 21, 8}, 60, QString("EU"), eu},
        {"London, United Kingdom", londonLatitude, londonLongitude, 0, QString("EU"), eu},
        {"Tokyo, Japan", GeoCoord{0, 35, 41, 22}, GeoCoord{0, 139, 41, 30}, 540, QString(),
         std::nullopt},
        {"Barcelona, Spain", GeoCoord{0, 41, 23, 19}, GeoCoord{0, 2, 10, 24}, 60, QString("EU"),
         eu},
        {"LONGYEARBYEN, Svalbard", GeoCoord{0, 78, 13, 0}, GeoCoord{0, 15, 39, 0}, 60,
         QString("EU"), eu},
        {"Colombo, Sri Lanka", GeoCoord{0, 6, 56, 4}, GeoCoord{0, 79, 50, 52}, 330, QString(),
         std::nullopt},
        // A row whose roles give nothing, and one whose rule set is not in the table.
        {"Nowhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"Atlantis, Ocean", GeoCoord{1, 30, 0, 0}, GeoCoord{1, 20, 0, 0}, -120, QString("XX"),
         std::nullopt},
    };
}

std::vector<TimeZone> timeZones()
{
    return {
        {"(UTC) Reykjavik", 0, QString()},
        {"(UTC) London", 0, "EU"},
        {"(UTC+01:00) Paris", 60, "EU"},
        // Beyond the location model's limits (UTC+14:00): the model refuses it.
        {"(UTC+14:45) Beyond", 885, QString()},
        {"(UTC-05:00) New York", -300, "US"},
    };
}

// A parent that records the key presses its children leave unhandled.
class KeyRecorder : public QWidget
{
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class LocationPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::clearAll();
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    void startEngine(bool withLists, bool builtInLists = false)
    {
        if (builtInLists) {
            registerLocationListServices();
        } else if (withLists) {
            EngineServiceFactories::set(CityModelAccess::member, [](TovikAppEngine&) {
                std::map<QString, DstRules> table{{"EU", location_doubles::euRules()},
                                                  {"US", location_doubles::usRules()}};
                return std::make_unique<CityListService>(cities(), table);
            });
            EngineServiceFactories::set(66, [](TovikAppEngine&) {
                return std::make_unique<TimeZoneListService>(timeZones());
            });
        }
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }

    std::unique_ptr<TovikAppEngine> engine;
};

// The city page inside a key recorder, shown, with the search field focused; every chosen
// location is kept.
class ChooseCityLocationPage : public LocationPageTest
{
protected:
    void open(bool withLists = true, bool builtInLists = false)
    {
        startEngine(withLists, builtInLists);
        page = new ChooseCityHelperPage(&window, *engine);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        QObject::connect(page, &ChooseCityHelperPage::citySelected,
                         [this](const LocationData& data) { chosen.push_back(data); });
        window.resize(400, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        search = page->findChild<SearchField*>();
        list = page->findChild<QListView*>();
        ASSERT_NE(search, nullptr);
        ASSERT_NE(list, nullptr);
        page->setFocus();
    }

    QStringList shownCities() const
    {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data().toString();
        return texts;
    }

    QString currentCity() const { return list->currentIndex().data().toString(); }

    KeyRecorder window;
    ChooseCityHelperPage* page = nullptr;
    SearchField* search = nullptr;
    QListView* list = nullptr;
    std::vector<LocationData> chosen;
};

TEST_F(ChooseCityLocationPage, TypingFiltersCaseInsensitivelyInTheListOrder)
{
    open();
    EXPECT_EQ(shownCities().size(), 8);
    EXPECT_TRUE(search->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "lon");
    EXPECT_EQ(shownCities(), (QStringList{"London, United Kingdom", "Barcelona, Spain",
                                          "LONGYEARBYEN, Svalbard"}));
    QTest::keyClicks(search, "DON");
    EXPECT_EQ(shownCities(), QStringList{"London, United Kingdom"});
    search->clear();
    EXPECT_EQ(shownCities().size(), 8);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ChooseCityLocationPage, DownThenReturnChoosesTheFirstMatch)
{
    open();
    QTest::keyClicks(search, "lon");
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentCity(), "London, United Kingdom");
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    const LocationData& data = chosen.front();
    EXPECT_EQ(data.latitude, londonLatitude);
    EXPECT_EQ(data.longitude, londonLongitude);
    EXPECT_EQ(data.utcOffset, 0);
    EXPECT_EQ(data.zoneText, "EU");
    EXPECT_TRUE(data.flag);
    EXPECT_EQ(data.daylightSavingStart, location_doubles::euRules().start);
    EXPECT_EQ(data.daylightSavingEnd, location_doubles::euRules().end);
    // The keys stayed in the field.
    EXPECT_TRUE(window.keys.empty());
}

TEST_F(ChooseCityLocationPage, ReturnWithoutCurrentRowChoosesNothingAndIsConsumed)
{
    open();
    QTest::keyClicks(search, "lon");
    QTest::keyClick(search, Qt::Key_Return);
    QTest::keyClick(search, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(window.keys.empty());
    // A key the page leaves alone still reaches the window around it.
    QTest::keyClick(search, Qt::Key_F5);
    EXPECT_EQ(window.keys, std::vector<int>{Qt::Key_F5});
}

TEST_F(LocationPageTest, ChooseCityLocationPageReturnDoesNotReachTheHelpersFinish)
{
    startEngine(true);
    QWidget window;
    window.resize(800, 600);
    window.show();
    HelperWidget helper(&window);
    auto* page = new ChooseCityHelperPage(&helper, *engine);
    page->setButtonMask(HelperNavigation::Finish);
    int finishes = 0;
    page->setFinishHandler([&finishes] {
        ++finishes;
        return false;
    });
    std::vector<LocationData> chosen;
    QObject::connect(page, &ChooseCityHelperPage::citySelected,
                     [&chosen](const LocationData& data) { chosen.push_back(data); });
    helper.addPage(0, page);
    helper.show();
    QApplication::setActiveWindow(&window);
    auto* search = page->findChild<SearchField*>();
    ASSERT_NE(search, nullptr);
    search->setFocus();
    ASSERT_TRUE(helper.finishButton()->isVisibleTo(&helper));
    QTest::keyClicks(search, "lon");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(chosen.empty());
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(finishes, 0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().latitude, londonLatitude);
    // Return outside the field does run the helper's Finish.
    QTest::keyClick(&helper, Qt::Key_Return);
    EXPECT_EQ(finishes, 1);
}

TEST_F(ChooseCityLocationPage, UpWithoutRowPicksTheLastAndTheEndsHold)
{
    open();
    QTest::keyClicks(search, "lon");
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(currentCity(), "LONGYEARBYEN, Svalbard");
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentCity(), "LONGYEARBYEN, Svalbard");
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(currentCity(), "Barcelona, Spain");
    QTest::keyClick(search, Qt::Key_Up);
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(currentCity(), "London, United Kingdom");
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(window.keys.empty());
}

TEST_F(ChooseCityLocationPage, AClickChoosesTheCityOnce)
{
    open();
    const QModelIndex tokyo = list->model()->index(2, 0);
    ASSERT_EQ(tokyo.data().toString(), "Tokyo, Japan");
    const QPoint centre = list->visualRect(tokyo).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().latitude, (GeoCoord{0, 35, 41, 22}));
    EXPECT_EQ(chosen.front().utcOffset, 540);
    EXPECT_TRUE(chosen.front().zoneText.isEmpty());
    EXPECT_FALSE(chosen.front().flag);
    EXPECT_EQ(chosen.front().daylightSavingStart, DaylightSavingRule());
    // Typing after the click still goes to the search field.
    QTest::keyClicks(QApplication::focusWidget(), "tok");
    EXPECT_EQ(search->text(), "tok");
}

// With the program's own lists: the zones whose rules the table cannot hold are offered too, and
// the pointer resting on such a city shows what its rules hold; a city of ordinary rules shows
// no tool tip. Choosing one fills in its rule set.
TEST_F(ChooseCityLocationPage, ZonesOfIrregularRulesAreOfferedAndExplainThemselvesInATooltip)
{
    open(true, true);
    // The tool tip the list shows for the one city the search leaves.
    const auto tipAt = [&](const QString& city) {
        search->clear();
        QTest::keyClicks(search, city);
        EXPECT_EQ(shownCities().size(), 1) << city.toStdString();
        const QModelIndex row = list->model()->index(0, 0);
        const QPoint at = list->visualRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_TRUE(tipAt(QStringLiteral("Casablanca")).contains(QStringLiteral("2027")));
    EXPECT_TRUE(tipAt(QStringLiteral("Lord Howe")).contains(QStringLiteral("30 minutes")));
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Cairo"));
    ASSERT_EQ(shownCities().size(), 1);
    EXPECT_FALSE(list->model()->index(0, 0).data(Qt::ToolTipRole).isValid())
        << "Egypt's rules fit the table";
    for (const char* city : {"Gaza", "Hebron", "Chisinau", "Chatham", "El Aaiun", "Troll"}) {
        search->clear();
        QTest::keyClicks(search, QString::fromLatin1(city));
        EXPECT_EQ(shownCities().size(), 1) << city;
    }
    search->clear();
    QTest::keyClicks(search, QStringLiteral("Cairo"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front().utcOffset, 120);
    EXPECT_EQ(chosen.front().zoneText, QStringLiteral("Egypt"));
    QToolTip::hideText();
}

TEST_F(ChooseCityLocationPage, ADoubleClickChoosesTheCityAndOpensNoEditor)
{
    open();
    const QModelIndex colombo = list->model()->index(5, 0);
    ASSERT_EQ(colombo.data().toString(), "Colombo, Sri Lanka");
    const QPoint centre = list->visualRect(colombo).center();
    // A double click is a click (clicked) followed by a double-click event (activated).
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // The list is for choosing only: no editor opens over the city's name.
    EXPECT_TRUE(list->viewport()->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(colombo.data().toString(), "Colombo, Sri Lanka");
    ASSERT_EQ(chosen.size(), 2u);
    for (const LocationData& data : chosen) {
        EXPECT_EQ(data.latitude, (GeoCoord{0, 6, 56, 4}));
        EXPECT_EQ(data.utcOffset, 330);
    }
}

TEST_F(ChooseCityLocationPage, TheListIsAFramelessUnsortedViewWithoutSelection)
{
    open();
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_TRUE(list->hasMouseTracking());
    EXPECT_EQ(list->focusPolicy(), Qt::ClickFocus);
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(list->model());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->parent(), page);
    EXPECT_EQ(proxy->sortColumn(), -1);
    // Moving through the list selects nothing.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(currentCity(), "Paris, France");
    EXPECT_FALSE(list->selectionModel()->hasSelection());
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(ChooseCityLocationPage, FocusInAndOutOfTheSearchFieldRepaintTheList)
{
    open();
    auto* other = new QLineEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    QApplication::processEvents();
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    ASSERT_EQ(counter.paints, 0);
    other->setFocus();
    ASSERT_FALSE(search->hasFocus());
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    counter.paints = 0;
    search->setFocus();
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    // The field still takes the focus and the typing.
    QTest::keyClicks(search, "par");
    EXPECT_EQ(search->text(), "par");
}

struct ChosenCase
{
    const char* filter;
    GeoCoord latitude;
    GeoCoord longitude;
    int offset;
    const char* ruleName;
    bool hasDst;
    DstRules rules;
};

class ChooseCityLocationPageRoles : public ChooseCityLocationPage,
                                    public ::testing::WithParamInterface<ChosenCase>
{
};

TEST_P(ChooseCityLocationPageRoles, TheChosenLocationComesFromTheRoles)
{
    const ChosenCase c = GetParam();
    open();
    QTest::keyClicks(search, c.filter);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1u);
    const LocationData& data = chosen.front();
    EXPECT_EQ(data.latitude, c.latitude);
    EXPECT_EQ(data.longitude, c.longitude);
    EXPECT_EQ(data.utcOffset, c.offset);
    EXPECT_EQ(data.zoneText, c.ruleName);
    EXPECT_EQ(data.flag, c.hasDst);
    EXPECT_EQ(data.daylightSavingStart, c.rules.start);
    EXPECT_EQ(data.daylightSavingEnd, c.rules.end);
}

INSTANTIATE_TEST_SUITE_P(
    Cities, ChooseCityLocationPageRoles,
    ::testing::Values(
        ChosenCase{"colombo", GeoCoord{0, 6, 56, 4}, GeoCoord{0, 79, 50, 52}, 330, "", false, {}},
        ChosenCase{"paris", GeoCoord{0, 48, 51, 24}, GeoCoord{0, 2, 21, 8}, 60, "EU", true,
                   location_doubles::euRules()},
        // Roles that give nothing: unset coordinates, offset 0, no rules.
        ChosenCase{"nowhere", GeoCoord{}, GeoCoord{}, 0, "", false, {}},
        // A rule name without rules: daylight saving is on, the rules stay zero.
        ChosenCase{
            "atlantis", GeoCoord{1, 30, 0, 0}, GeoCoord{1, 20, 0, 0}, -120, "XX", true, {}}));

TEST_F(ChooseCityLocationPage, WithoutACityListNothingIsOfferedAndReturnIsStillConsumed)
{
    open(false);
    EXPECT_EQ(list->model()->rowCount(), 0);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_FALSE(list->currentIndex().isValid());
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(window.keys.empty());
}

TEST_F(ChooseCityLocationPage, TheTitleAsksForACity)
{
    open();
    bool found = false;
    for (const QLabel* label : page->findChildren<QLabel*>())
        found = found || label->text() == "Choose a city";
    EXPECT_TRUE(found);
    EXPECT_EQ(page->focusProxy(), search);
    EXPECT_EQ(list->focusProxy(), search);
}

// The location page over a location model, shown in a window.
class LocationPropertiesLocationPage : public LocationPageTest
{
protected:
    void open(bool withLists = true, bool builtInLists = false)
    {
        startEngine(withLists, builtInLists);
        model = std::make_unique<LocationPropertyModel>(*engine);
        page = new LocationPropertiesHelperPage(&window, *engine, model.get());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        window.resize(500, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        widget = page->propertyWidget();
        latitude = widget->findChild<GeoCoordEditWidget*>("latitudeEditor");
        longitude = widget->findChild<GeoCoordEditWidget*>("longitudeEditor");
        zones = widget->findChild<QComboBox*>("timeZoneCombo");
        startCaption = widget->findChild<QLabel*>("daylightSavingStartCaption");
        startText = widget->findChild<QLabel*>("daylightSavingStartText");
        endCaption = widget->findChild<QLabel*>("daylightSavingEndCaption");
        endText = widget->findChild<QLabel*>("daylightSavingEndText");
        ASSERT_TRUE(latitude && longitude && zones && startCaption && startText && endCaption &&
                    endText);
    }

    // Types a coordinate as the user does and finishes it with Return.
    static void type(GeoCoordEditWidget* editor, const QString& text)
    {
        editor->widget()->setFocus();
        editor->widget()->selectAll();
        QTest::keyClick(editor->widget(), Qt::Key_Backspace);
        QTest::keyClicks(editor->widget(), text);
        QTest::keyClick(editor->widget(), Qt::Key_Return);
    }

    bool daylightSavingShown() const
    {
        const bool start = startCaption->isVisible() && startText->isVisible();
        const bool end = endCaption->isVisible() && endText->isVisible();
        EXPECT_EQ(start, end);
        return start && end;
    }

    KeyRecorder window;
    std::unique_ptr<LocationPropertyModel> model;
    LocationPropertiesHelperPage* page = nullptr;
    LocationPropertyWidget* widget = nullptr;
    GeoCoordEditWidget* latitude = nullptr;
    GeoCoordEditWidget* longitude = nullptr;
    QComboBox* zones = nullptr;
    QLabel* startCaption = nullptr;
    QLabel* startText = nullptr;
    QLabel* endCaption = nullptr;
    QLabel* endText = nullptr;
};

TEST_F(LocationPropertiesLocationPage, ShowsTheLoadedLocationWithItsRules)
{
    open();
    LocationData london;
    london.latitude = londonLatitude;
    london.longitude = londonLongitude;
    london.utcOffset = 0;
    london.zoneText = "EU";
    model->setLocationData(london);
    EXPECT_EQ(latitude->widget()->text(), QString::fromUtf8("51° 30′ 26″ N"));
    EXPECT_EQ(longitude->widget()->text(), QString::fromUtf8("0° 7′ 39″ W"));
    EXPECT_EQ(zones->currentIndex(), 1);
    ASSERT_TRUE(daylightSavingShown());
    EXPECT_EQ(startText->text(), "Last Sunday of March at 01:00 UTC");
    EXPECT_EQ(endText->text(), "Last Sunday of October at 01:00 UTC");
}

TEST_F(LocationPropertiesLocationPage, AZoneMatchingNoRowShowsNoSelection)
{
    open();
    model->setTimeZone(TimeZoneKey{60, "EU"});
    EXPECT_EQ(zones->currentIndex(), 2);
    // Offset and rule name must both match a row.
    for (const TimeZoneKey& key :
         {TimeZoneKey{60, "US"}, TimeZoneKey{45, QString()}, TimeZoneKey{-300, "us"}}) {
        model->setTimeZone(key);
        EXPECT_EQ(zones->currentIndex(), -1) << key.offset << key.ruleName.toStdString();
    }
}

TEST_F(LocationPropertiesLocationPage, AnEmptyRuleNameHidesTheDaylightSavingLines)
{
    open();
    // A fresh model: offset 0 and no rule set.
    EXPECT_EQ(zones->currentIndex(), 0);
    EXPECT_FALSE(daylightSavingShown());
    model->setTimeZone(TimeZoneKey{-300, "US"});
    ASSERT_TRUE(daylightSavingShown());
    EXPECT_EQ(startText->text(), "First Sunday on or after March 8 at 02:00");
    EXPECT_EQ(endText->text(), "First Sunday on or after November 1 at 02:00");
    model->setTimeZone(TimeZoneKey{0, QString()});
    EXPECT_FALSE(daylightSavingShown());
    EXPECT_TRUE(startText->text().isEmpty());
}

TEST_F(LocationPropertiesLocationPage, ChoosingAZoneWritesItsKeyAndShowsItsRules)
{
    open();
    zones->setFocus();
    QTest::keyClick(zones, Qt::Key_End);
    EXPECT_EQ(model->value(LocationPropertyModel::TimeZone).value<TimeZoneKey>(),
              (TimeZoneKey{-300, "US"}));
    EXPECT_EQ(model->locationData().utcOffset, -300);
    ASSERT_TRUE(daylightSavingShown());
    EXPECT_EQ(startText->text(), "First Sunday on or after March 8 at 02:00");
    QTest::keyClick(zones, Qt::Key_Home);
    EXPECT_EQ(model->value(LocationPropertyModel::TimeZone).value<TimeZoneKey>(),
              (TimeZoneKey{0, QString()}));
    EXPECT_FALSE(daylightSavingShown());
}

TEST_F(LocationPropertiesLocationPage, ARefusedZoneLeavesTheComboOnTheModelsZone)
{
    open();
    model->setTimeZone(TimeZoneKey{60, "EU"});
    ASSERT_EQ(zones->currentIndex(), 2);
    zones->setFocus();
    QTest::keyClick(zones, Qt::Key_Down);
    EXPECT_EQ(model->value(LocationPropertyModel::TimeZone).value<TimeZoneKey>(),
              (TimeZoneKey{60, "EU"}));
    // The combo box shows the zone that a commit would store, with its rules.
    EXPECT_EQ(zones->currentIndex(), 2);
    EXPECT_TRUE(daylightSavingShown());
    QTest::keyClick(zones, Qt::Key_End);
    EXPECT_EQ(zones->currentIndex(), 4);
    EXPECT_EQ(model->locationData().utcOffset, -300);
}

TEST_F(LocationPropertiesLocationPage, TypedCoordinatesReachTheModelAndMakeThePageValid)
{
    open();
    QSignalSpy validity(page, &HelperPage::validityChanged);
    EXPECT_FALSE(page->isValid());
    // 51.508113 degrees = 51 deg 30 min 29.2 s; 0.075951 degrees = 4 min 33.4 s.
    type(latitude, "51.508113");
    EXPECT_EQ(model->locationData().latitude, (GeoCoord{GeoCoord::North, 51, 30, 29}));
    EXPECT_FALSE(page->isValid());
    type(longitude, "-0.075951");
    EXPECT_EQ(model->locationData().longitude, (GeoCoord{GeoCoord::South, 0, 4, 33}));
    EXPECT_TRUE(page->isValid());
    EXPECT_GE(validity.count(), 2);
    // Loading a location into the model does not echo back as an edit.
    LocationData unset;
    model->setLocationData(unset);
    EXPECT_FALSE(page->isValid());
    EXPECT_EQ(model->locationData().latitude, GeoCoord());
}

TEST_F(LocationPropertiesLocationPage, AnUnsetLocationShowsEmptyCoordinateEditors)
{
    open();
    EXPECT_TRUE(latitude->widget()->text().isEmpty());
    LocationData paris;
    paris.latitude = GeoCoord{0, 48, 51, 24};
    paris.longitude = GeoCoord{0, 2, 21, 8};
    model->setLocationData(paris);
    EXPECT_EQ(longitude->widget()->text(), QString::fromUtf8("2° 21′ 8″ E"));
    // As after "Custom...": the default location.
    model->setLocationData(LocationData());
    EXPECT_TRUE(latitude->widget()->text().isEmpty());
    EXPECT_TRUE(longitude->widget()->text().isEmpty());
    EXPECT_FALSE(page->isValid());
    // Leaving the empty editor sets nothing.
    latitude->widget()->setFocus();
    longitude->widget()->setFocus();
    EXPECT_EQ(model->locationData().latitude, GeoCoord());
}

struct RangeCase
{
    int axis;
    const char* typed;
    GeoCoord expected;
};

class LocationPropertiesLocationPageRange : public LocationPropertiesLocationPage,
                                            public ::testing::WithParamInterface<RangeCase>
{
};

// Out-of-range typing ends at the limit of the axis (90 degrees of latitude, 180 of longitude,
// nothing beyond the whole degree there), inside the model's limits.
TEST_P(LocationPropertiesLocationPageRange, TypedCoordinatesStayWithinTheLimits)
{
    const RangeCase c = GetParam();
    open();
    const bool isLatitude = c.axis == LatitudeAxis;
    type(isLatitude ? latitude : longitude, QString::fromUtf8(c.typed));
    const LocationData& data = model->locationData();
    EXPECT_EQ(isLatitude ? data.latitude : data.longitude, c.expected);
    EXPECT_TRUE(LocationPropertyModel::isCoordinateInRange(c.expected, c.axis));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, LocationPropertiesLocationPageRange,
    ::testing::Values(RangeCase{LatitudeAxis, "95 10 20 N", GeoCoord{0, 90, 0, 0}},
                      RangeCase{LatitudeAxis, "-91", GeoCoord{1, 90, 0, 0}},
                      RangeCase{LatitudeAxis, "90 30 0 S", GeoCoord{1, 90, 0, 0}},
                      RangeCase{LongitudeAxis, "-200", GeoCoord{1, 180, 0, 0}},
                      RangeCase{LongitudeAxis, "180 30 0 E", GeoCoord{0, 180, 0, 0}},
                      RangeCase{LongitudeAxis, "179 59 59 W", GeoCoord{1, 179, 59, 59}}));

TEST_F(LocationPropertiesLocationPage, AStoredCoordinateOutOfRangeLeavesThePageInvalid)
{
    open();
    LocationData stored;
    stored.latitude = GeoCoord{0, 95, 0, 0};
    stored.longitude = GeoCoord{0, 10, 0, 0};
    model->setLocationData(stored);
    EXPECT_FALSE(page->isValid());
    EXPECT_TRUE(latitude->widget()->text().isEmpty());
    EXPECT_EQ(longitude->widget()->text(), QString::fromUtf8("10° 0′ 0″ E"));
}

TEST_F(LocationPropertiesLocationPage, TabMovesFromLatitudeToLongitudeToTimeZone)
{
    open();
    page->setFocus();
    EXPECT_TRUE(latitude->widget()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(longitude->widget()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(zones->hasFocus());
}

TEST_F(LocationPropertiesLocationPage, CaptionsAndTitle)
{
    open();
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    for (const char* expected :
         {"Configure the project's location",
          "Set the latitude e.g. 51\u00b0 30\u2032 29.2\u2033 N or 51.508113",
          "Set the longitude e.g. 0\u00b0 04\u2032 33.4\u2033 W or -0.075951", "Set the time zone",
          "Daylight saving start", "Daylight saving end"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

// Answers every text of one context with the text in brackets.
class ContextTranslator : public QTranslator
{
public:
    explicit ContextTranslator(const char* context) : m_context(context) {}

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (m_context != context)
            return QString();
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }

private:
    QByteArray m_context;
};

TEST_F(LocationPropertiesLocationPage, TheCaptionsAreTranslatedInTheWidgetContext)
{
    open();
    ContextTranslator translator("QWidget");
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the window, then its children.
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    QCoreApplication::removeTranslator(&translator);
    for (const char* expected :
         {"[Set the latitude e.g. 51\u00b0 30\u2032 29.2\u2033 N or 51.508113]",
          "[Set the longitude e.g. 0\u00b0 04\u2032 33.4\u2033 W or -0.075951]",
          "[Set the time zone]", "[Daylight saving start]", "[Daylight saving end]"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    QApplication::processEvents();
}

TEST_F(LocationPropertiesLocationPage, WithoutATimeZoneListTheComboStaysEmpty)
{
    open(false);
    EXPECT_EQ(zones->count(), 0);
    EXPECT_EQ(zones->currentIndex(), -1);
    EXPECT_FALSE(daylightSavingShown());
}

} // namespace location_pages_test
