// The set-location helper over a stored project: its menu cards, the city and custom roads to
// the location page, the discard question on Cancel and the one "Set Location" undo step.
#include "project_properties_helper_test.h"

#include "helpers/choose_city_helper_page.h"
#include "helpers/location_properties_helper_page.h"
#include "helpers/set_location_helper.h"
#include "helpers/set_location_helper_menu_page.h"

#include "property_models/location_property_model.h"
#include "widgets/card_button.h"
#include "widgets/geo_coord_edit_widget.h"
#include "widgets/util/helper/helper_widget.h"
#include "zelkor_widgets/input/search_field.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace HelperPagesTest {
namespace {

LocationData makeLocation(const GeoCoord& latitude, const GeoCoord& longitude, int offset,
                          const QString& zone = QString(), const DstRules& rules = DstRules())
{
    LocationData location;
    location.latitude = latitude;
    location.longitude = longitude;
    location.utcOffset = std::int16_t(offset);
    location.zoneText = zone;
    location.daylightSavingStart = rules.start;
    location.daylightSavingEnd = rules.end;
    location.flag = !zone.isEmpty();
    return location;
}

LocationData londonLocation()
{
    return makeLocation(GeoCoord(0, 51, 30, 26), GeoCoord(1, 0, 7, 39), 0, QStringLiteral("EU"),
                        location_doubles::euRules());
}

class SetLocationHelperTest : public ProjectPropertiesHelperTest
{
protected:
    void TearDown() override
    {
        // A question watcher of this test must not answer in the next one.
        *watching = false;
        helper.reset();
        ProjectPropertiesHelperTest::TearDown();
    }

    void open()
    {
        helper = std::make_unique<SetLocationHelper>(*engine, window.get());
        helper->show();
        QApplication::setActiveWindow(helper->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(helper->window()));
        ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    }

    CardButton* card(SetLocationHelperMenuPage::Option option) const
    {
        return helper->menuPage()->optionButton(QVariant::fromValue(option));
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // "lon" in the search field, Down to the first match, Return chooses it.
    void chooseLondon()
    {
        click(card(SetLocationHelperMenuPage::ChooseCity));
        ASSERT_EQ(helper->getCurrentPage(), helper->cityPage());
        auto* search = helper->cityPage()->findChild<SearchField*>();
        ASSERT_NE(search, nullptr);
        QWidget* target = search->focusProxy() ? search->focusProxy() : search;
        QTest::keyClicks(target, "lon");
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Return);
        ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    }

    // Answers the discard question, when it comes, with the button of that text; tells
    // whether it came.
    std::shared_ptr<bool> expectQuestion(const QString& answer)
    {
        auto asked = std::make_shared<bool>(false);
        auto attempt = std::make_shared<std::function<void(int)>>();
        const std::weak_ptr<std::function<void(int)>> self = attempt;
        const std::shared_ptr<bool> alive = watching;
        *attempt = [answer, asked, self, alive](int triesLeft) {
            if (!*alive)
                return;
            if (QPushButton* button = questionButton(answer)) {
                *asked = true;
                button->click();
                return;
            }
            if (triesLeft > 0)
                if (auto next = self.lock())
                    QTimer::singleShot(10, [next, triesLeft] { (*next)(triesLeft - 1); });
        };
        QTimer::singleShot(0, [attempt] { (*attempt)(300); });
        return asked;
    }

    // The button of the discard question's overlay, while the question shows.
    static QPushButton* questionButton(const QString& text)
    {
        bool question = false;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(widget))
                question = question ||
                           (label->isVisible() && label->text() == "Discard all changes made?");
        if (!question)
            return nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (button && button->isVisible() && button->text() == text &&
                button->objectName().isEmpty())
                return button;
        }
        return nullptr;
    }

    std::unique_ptr<SetLocationHelper> helper;
    std::shared_ptr<bool> watching = std::make_shared<bool>(true);
};

TEST_F(SetLocationHelperTest, SetLocationHelperShowsItsTitleAndMenuTexts)
{
    open();
    EXPECT_EQ(helper->title(), QStringLiteral("Set the location of the project"));
    EXPECT_EQ(card(SetLocationHelperMenuPage::ChooseCity)->text(), QStringLiteral("Choose a city"));
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->text(),
              QStringLiteral("Enter a custom location"));
    EXPECT_TRUE(card(SetLocationHelperMenuPage::EditLocation)->cardStyle().detail.isEmpty());
    QStringList texts;
    for (QLabel* label : helper->menuPage()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Select a location")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("The location is used to calculate sunrise, sunset and daylight savings.")));
    EXPECT_TRUE(helper->cancelButton()->isVisible());
    EXPECT_FALSE(helper->finishButton()->isVisible());
    EXPECT_NE(QMetaType::type("SetLocationHelperMenuPage::Option"), int(QMetaType::UnknownType));
}

TEST_F(SetLocationHelperTest, SetLocationHelperCardReadsEditLocationWithTheSummary)
{
    editStoredProperties(
        [](ProjectProperties& properties) { properties.setLocationData(londonLocation()); });
    open();
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->text(),
              QStringLiteral("Edit location"));
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->cardStyle().detail,
              QStringLiteral("London, United Kingdom"));
}

TEST_F(SetLocationHelperTest, SetLocationHelperCustomStartsFromAnEmptyLocation)
{
    editStoredProperties(
        [](ProjectProperties& properties) { properties.setLocationData(londonLocation()); });
    open();
    click(card(SetLocationHelperMenuPage::ChooseCity));
    ASSERT_EQ(helper->getCurrentPage(), helper->cityPage());
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Custom..."));
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    EXPECT_EQ(helper->model()->locationData(), LocationData());
    // Nothing typed yet: the location cannot be finished.
    EXPECT_FALSE(helper->finishButton()->isEnabled());

    click(helper->backButton());
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->text(),
              QStringLiteral("Enter a custom location"));
    EXPECT_TRUE(card(SetLocationHelperMenuPage::EditLocation)->cardStyle().detail.isEmpty());
}

TEST_F(SetLocationHelperTest, SetLocationHelperCardFollowsTheChosenCity)
{
    open();
    chooseLondon();
    click(helper->backButton());
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->text(),
              QStringLiteral("Edit location"));
    EXPECT_EQ(card(SetLocationHelperMenuPage::EditLocation)->cardStyle().detail,
              QStringLiteral("London, United Kingdom"));
    // The location page starts from the city last chosen.
    click(card(SetLocationHelperMenuPage::EditLocation));
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    EXPECT_EQ(helper->model()->locationData(), londonLocation());
}

TEST_F(SetLocationHelperTest, SetLocationHelperTypedCustomLocationFinishesOnceComplete)
{
    open();
    click(card(SetLocationHelperMenuPage::ChooseCity));
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    auto* latitude = helper->locationPage()->findChild<GeoCoordEditWidget*>("latitudeEditor");
    auto* longitude = helper->locationPage()->findChild<GeoCoordEditWidget*>("longitudeEditor");
    ASSERT_NE(latitude, nullptr);
    ASSERT_NE(longitude, nullptr);

    click(latitude->widget());
    QTest::keyClicks(latitude->widget(), "51.5");
    QTest::keyClick(latitude->widget(), Qt::Key_Tab);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    click(longitude->widget());
    QTest::keyClicks(longitude->widget(), "-0.12");
    QTest::keyClick(longitude->widget(), Qt::Key_Tab);
    ASSERT_TRUE(helper->finishButton()->isEnabled());

    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(projectStack().count(), 1);
    // 0.5 degrees are 30 minutes; 0.12 degrees are 432 seconds, 7 minutes 12 seconds, west.
    EXPECT_EQ(
        storedProperties().getLocationData(),
        makeLocation(GeoCoord(GeoCoord::North, 51, 30, 0), GeoCoord(GeoCoord::South, 0, 7, 12), 0));
}

TEST_F(SetLocationHelperTest, SetLocationHelperCancelAfterOnlyLookingAsksNothing)
{
    open();
    click(card(SetLocationHelperMenuPage::ChooseCity));
    click(helper->backButton());
    click(card(SetLocationHelperMenuPage::EditLocation));
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    const auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), int(QDialog::Rejected));
}

TEST_F(SetLocationHelperTest, SetLocationHelperCancelAfterChoosingACityAsksBeforeDiscarding)
{
    open();
    chooseLondon();
    EXPECT_EQ(helper->model()->locationData(), londonLocation());

    auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), helper->locationPage());

    asked = expectQuestion(QStringLiteral("Discard"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedProperties().getLocationData(), LocationData());
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(SetLocationHelperTest, SetLocationHelperUnchangedFinishPushesNothing)
{
    editStoredProperties(
        [](ProjectProperties& properties) { properties.setLocationData(londonLocation()); });
    open();
    click(card(SetLocationHelperMenuPage::EditLocation));
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), int(QDialog::Accepted));
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedProperties().getLocationData(), londonLocation());
}

TEST_F(SetLocationHelperTest, SetLocationHelperChangeIsOneStepThatUndoRestoresInTheDatabase)
{
    const LocationData lagos = makeLocation(GeoCoord(0, 6, 27, 6), GeoCoord(0, 3, 23, 44), 60);
    editStoredProperties([&](ProjectProperties& properties) { properties.setLocationData(lagos); });
    open();
    chooseLondon();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());

    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Set Location"));
    EXPECT_EQ(storedProperties().getLocationData(), londonLocation());

    undoManager().undoAction()->trigger();
    EXPECT_EQ(storedProperties().getLocationData(), lagos);
    undoManager().redoAction()->trigger();
    EXPECT_EQ(storedProperties().getLocationData(), londonLocation());
}

TEST_F(SetLocationHelperTest, SetLocationHelperStoredRulesOutsideTheTableCountAsUnchanged)
{
    // A stored zone whose rule set the table does not hold: the model shows no rules, and only
    // looking must neither ask on Cancel nor rewrite the record on Finish.
    DstRules australian;
    australian.start = DaylightSavingRule(10, 7, 1, DaylightSavingRule::Standard, 120);
    australian.end = DaylightSavingRule(4, 7, 1, DaylightSavingRule::Standard, 180);
    const LocationData sydney = makeLocation(GeoCoord(1, 33, 52, 4), GeoCoord(0, 151, 12, 36), 600,
                                             QStringLiteral("AU"), australian);
    editStoredProperties(
        [&](ProjectProperties& properties) { properties.setLocationData(sydney); });
    open();
    click(card(SetLocationHelperMenuPage::EditLocation));
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedProperties().getLocationData(), sydney);
}

TEST_F(SetLocationHelperTest, SetLocationHelperWithoutAPropertiesObjectStoresNothing)
{
    removeStoredProperties();
    open();
    EXPECT_EQ(helper->model()->locationData(), LocationData());
    chooseLondon();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(SetLocationHelperTest, SetLocationHelperMenuValuesOutsideTheOptionsOpenNothing)
{
    open();
    for (const QVariant& value :
         {QVariant(2), QVariant(-1), QVariant(QStringLiteral("city")), QVariant()}) {
        emit helper->menuPage()->activated(value);
        EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());
    }
    emit helper->menuPage()->activated(QVariant(1));
    EXPECT_EQ(helper->getCurrentPage(), helper->locationPage());
}

TEST_F(SetLocationHelperTest, SetLocationHelperPagesShowTheirButtons)
{
    struct Case
    {
        const char* page;
        bool back, next, finish, cancel;
    };
    const std::vector<Case> cases = {
        {"menu", false, false, false, true},
        {"city", true, true, false, true},
        {"location", true, false, true, true},
    };
    open();
    for (const Case& c : cases) {
        if (QByteArray(c.page) == "city")
            click(card(SetLocationHelperMenuPage::ChooseCity));
        else if (QByteArray(c.page) == "location")
            click(helper->nextButton());
        EXPECT_EQ(helper->backButton()->isVisible(), c.back) << c.page;
        EXPECT_EQ(helper->nextButton()->isVisible(), c.next) << c.page;
        EXPECT_EQ(helper->finishButton()->isVisible(), c.finish) << c.page;
        EXPECT_EQ(helper->cancelButton()->isVisible(), c.cancel) << c.page;
    }
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Finish"));
    EXPECT_EQ(helper->cancelButton()->text(), QStringLiteral("Cancel"));
}

// The helper over an engine that also knows a time-zone list.
class SetLocationHelperZonesTest : public SetLocationHelperTest
{
protected:
    void SetUp() override
    {
        EngineServiceFactories::set(66, [](TovikAppEngine&) {
            using location_doubles::TimeZone;
            return std::make_unique<location_doubles::TimeZoneListService>(
                std::vector<TimeZone>{{QStringLiteral("(UTC) London"), 0, QStringLiteral("EU")},
                                      {QStringLiteral("(UTC+01:00) Lagos"), 60, QString()}});
        });
        SetLocationHelperTest::SetUp();
    }
};

TEST_F(SetLocationHelperZonesTest, SetLocationHelperCustomShowsEmptyEditorsAndNoTimeZone)
{
    editStoredProperties(
        [](ProjectProperties& properties) { properties.setLocationData(londonLocation()); });
    open();
    click(card(SetLocationHelperMenuPage::EditLocation));
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    auto* latitude = helper->locationPage()->findChild<GeoCoordEditWidget*>("latitudeEditor");
    auto* longitude = helper->locationPage()->findChild<GeoCoordEditWidget*>("longitudeEditor");
    auto* zones = helper->locationPage()->findChild<QComboBox*>("timeZoneCombo");
    auto* start = helper->locationPage()->findChild<QLabel*>("daylightSavingStartText");
    ASSERT_TRUE(latitude && longitude && zones && start);
    // The stored location first fills the editors ...
    EXPECT_FALSE(latitude->widget()->text().isEmpty());
    EXPECT_FALSE(longitude->widget()->text().isEmpty());
    EXPECT_TRUE(start->isVisible());

    // ... a chosen city selects its zone ...
    click(helper->backButton());
    chooseLondon();
    EXPECT_NE(zones->currentIndex(), -1);

    // ... and "Custom..." empties them.
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->cityPage());
    click(helper->nextButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    EXPECT_TRUE(latitude->widget()->text().isEmpty());
    EXPECT_TRUE(longitude->widget()->text().isEmpty());
    EXPECT_EQ(zones->currentIndex(), -1);
    EXPECT_FALSE(start->isVisible());
}

TEST_F(SetLocationHelperTest, SetLocationHelperCityWithoutRulesHidesTheDaylightSavingLines)
{
    struct Case
    {
        const char* typed;
        bool shown;
    };
    open();
    for (const Case& c : {Case{"lag", false}, Case{"lon", true}, Case{"lag", false}}) {
        click(card(SetLocationHelperMenuPage::ChooseCity));
        ASSERT_EQ(helper->getCurrentPage(), helper->cityPage());
        auto* search = helper->cityPage()->findChild<SearchField*>();
        ASSERT_NE(search, nullptr);
        QWidget* target = search->focusProxy() ? search->focusProxy() : search;
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->clear();
        QTest::keyClicks(target, c.typed);
        QTest::keyClick(target, Qt::Key_Down);
        QTest::keyClick(target, Qt::Key_Return);
        ASSERT_EQ(helper->getCurrentPage(), helper->locationPage()) << c.typed;
        for (const char* name : {"daylightSavingStartCaption", "daylightSavingStartText",
                                 "daylightSavingEndCaption", "daylightSavingEndText"}) {
            auto* label = helper->locationPage()->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->isVisible(), c.shown) << c.typed << " " << name;
        }
        click(helper->backButton());
        click(helper->backButton());
        ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    }
}

TEST_F(SetLocationHelperTest, SetLocationHelperCancelOnTheCityAndMenuPagesAsksAfterAChange)
{
    open();
    chooseLondon();
    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->cityPage());
    auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_EQ(helper->getCurrentPage(), helper->cityPage());

    click(helper->backButton());
    ASSERT_EQ(helper->getCurrentPage(), helper->menuPage());
    asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), helper->menuPage());

    asked = expectQuestion(QStringLiteral("Discard"));
    click(helper->cancelButton());
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(storedProperties().getLocationData(), LocationData());
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(SetLocationHelperTest, SetLocationHelperSuccessiveRunsStaySeparateSteps)
{
    const LocationData lagos = makeLocation(GeoCoord(0, 6, 27, 6), GeoCoord(0, 3, 23, 44), 60);
    open();
    chooseLondon();
    click(helper->finishButton());
    ASSERT_FALSE(helper->isVisible());

    open();
    click(card(SetLocationHelperMenuPage::ChooseCity));
    auto* search = helper->cityPage()->findChild<SearchField*>();
    ASSERT_NE(search, nullptr);
    QWidget* target = search->focusProxy() ? search->focusProxy() : search;
    QTest::keyClicks(target, "lag");
    QTest::keyClick(target, Qt::Key_Down);
    QTest::keyClick(target, Qt::Key_Return);
    ASSERT_EQ(helper->getCurrentPage(), helper->locationPage());
    click(helper->finishButton());
    ASSERT_FALSE(helper->isVisible());

    ASSERT_EQ(projectStack().count(), 2);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Set Location"));
    EXPECT_EQ(projectStack().text(1), QStringLiteral("Set Location"));
    EXPECT_EQ(storedProperties().getLocationData(), lagos);
    undoManager().undoAction()->trigger();
    EXPECT_EQ(storedProperties().getLocationData(), londonLocation());
    undoManager().undoAction()->trigger();
    EXPECT_EQ(storedProperties().getLocationData(), LocationData());
}

TEST_F(SetLocationHelperTest, SetLocationHelperChoosingTheStoredCityAgainIsNoChange)
{
    editStoredProperties(
        [](ProjectProperties& properties) { properties.setLocationData(londonLocation()); });
    open();
    chooseLondon();
    const auto asked = expectQuestion(QStringLiteral("Cancel"));
    click(helper->cancelButton());
    EXPECT_FALSE(*asked);
    EXPECT_FALSE(helper->isVisible());

    open();
    chooseLondon();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(storedProperties().getLocationData(), londonLocation());
}

} // namespace
} // namespace HelperPagesTest
