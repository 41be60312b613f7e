// The Control tab over the real engine with doubles of the launch actions, the project summary
// model and the integration bindings: its grid of cards and their actions, the summaries as
// detail texts (the location on two lines), the attention dot of the interactions card, the
// column widths, and the tag simulation that follows the GUI feature "Tags".
#include "control_tab_doubles.h"
#include "panel_engine_test.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"

#include "appengine/gui_features_manager.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

using namespace ControlTabTest;

constexpr int summaryMember = 45;

class ControlTabTest : public PanelTest::PanelEngineTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(HelperLaunchActionAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<LaunchActionsDouble>();
            launch = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        if (withSummary)
            EngineServiceFactories::set(summaryMember, [this](TovikAppEngine&) {
                auto service = std::make_unique<SummaryService>();
                summary = &service->model;
                return std::unique_ptr<EngineService>(std::move(service));
            });
        EngineServiceFactories::set(IntegrationBindingErrorsAccess::member,
                                    [this](TovikAppEngine&) {
                                        auto service = std::make_unique<BindingErrorsService>();
                                        bindings = service.get();
                                        return std::unique_ptr<EngineService>(std::move(service));
                                    });
    }

    void build()
    {
        tab = std::make_unique<ControlContextWidget>(*engine);
        tab->retranslate();
    }

    void setTags(int state)
    {
        GuiFeatures features;
        for (int i = 0; i < GuiFeatureCount; ++i)
            features.setState(i, GuiFeatures::Auto);
        features.setState(FeatureTags, state);
        engine->guiFeaturesManager().update(features);
    }

    static bool hasDetail(const CardButton* button)
    {
        return button->cardStyle().options.testFlag(CardStyle::ShowDetailedText);
    }

    void TearDown() override
    {
        tab.reset();
        PanelTest::PanelEngineTest::TearDown();
    }

    bool withSummary = true;
    LaunchActionsDouble* launch = nullptr;
    SummaryModelDouble* summary = nullptr;
    BindingErrorsService* bindings = nullptr;
    std::unique_ptr<ControlContextWidget> tab;
};

TEST_F(ControlTabTest, FiveCardsInTheirCellsWithTheirLaunchActions)
{
    build();
    const struct
    {
        CardButton* button;
        int row;
        int column;
        int action;
        const char* name;
    } cells[] = {
        {tab->configureTagsButton(), 0, 0, 5, "configureTagsButton"},
        {tab->scheduleButton(), 0, 1, 7, "scheduleButton"},
        {tab->interactionsButton(), 0, 2, 3, ""},
        {tab->tagScenesButton(), 1, 0, 11, "tagScenesButton"},
        {tab->locationButton(), 1, 1, 8, ""},
    };
    EXPECT_EQ(tab->grid()->spacing(), 0);
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.action);
        EXPECT_EQ(tab->grid()->itemAtPosition(cell.row, cell.column)->widget(), cell.button);
        EXPECT_EQ(cell.button->defaultAction(), launch->launchAction(cell.action));
        EXPECT_EQ(cell.button->text(), QStringLiteral("Action %1").arg(cell.action));
        EXPECT_EQ(cell.button->objectName(), QString::fromLatin1(cell.name));
        EXPECT_TRUE(cell.button->cardStyle().options.testFlag(CardStyle::ShowDecoration));
        EXPECT_EQ(cell.button->cardStyle().size, CardStyle::Normal);
        EXPECT_EQ(cell.button->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        EXPECT_EQ(cell.button->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    }
    EXPECT_EQ(tab->grid()->itemAtPosition(1, 2), nullptr);
}

struct SummaryCase
{
    const char* name;
    int id;
    QString value;
    QString detail;
};

void PrintTo(const SummaryCase& c, std::ostream* out)
{
    *out << c.name;
}

class ControlTabSummaryTest : public ControlTabTest,
                              public ::testing::WithParamInterface<SummaryCase>
{
};

TEST_P(ControlTabSummaryTest, ValueBecomesTheDetailOfItsCard)
{
    const SummaryCase& c = GetParam();
    build();
    CardButton* const buttons[] = {tab->configureTagsButton(), tab->tagScenesButton(),
                                   tab->scheduleButton(), tab->locationButton(),
                                   tab->interactionsButton()};
    summary->set(c.id, c.value);
    CardButton* button = buttons[c.id];
    EXPECT_EQ(button->cardStyle().detail, c.detail);
    EXPECT_EQ(hasDetail(button), !c.detail.isEmpty());

    // An empty value clears the card's detail area again.
    summary->set(c.id, QString());
    EXPECT_TRUE(button->cardStyle().detail.isEmpty());
    EXPECT_FALSE(hasDetail(button));
}

const QString twoLines = QStringLiteral("51.5074\u00b0 N") + QChar(0x2028) +
                         QStringLiteral("0.1278\u00b0 W");

INSTANTIATE_TEST_SUITE_P(
    Values, ControlTabSummaryTest,
    ::testing::Values(
        SummaryCase{"NoTags", 0, "There are no tags", "There are no tags"},
        SummaryCase{"ThreeTags", 0, "3 tags", "3 tags"},
        SummaryCase{"TaggedScenes", 1, "2 scenes tagged", "2 scenes tagged"},
        SummaryCase{"Events", 2, "There are no events", "There are no events"},
        SummaryCase{"LocationOnTwoLines", 3, QStringLiteral("51.5074\u00b0 N, 0.1278\u00b0 W"),
                    twoLines},
        SummaryCase{"LocationNotSet", 3, "The location is not set", "The location is not set"},
        SummaryCase{"CommaWithoutBlankStays", 3, "a,b", "a,b"},
        SummaryCase{"Interactions", 4, "1 interaction", "1 interaction"}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

TEST_F(ControlTabTest, LocationCardGrowsByOneLineForTheSecondPart)
{
    build();
    CardButton* location = tab->locationButton();
    summary->set(3, QStringLiteral("The location is not set"));
    const int oneLine = location->cardStyle().sizeHint().height();
    summary->set(3, QStringLiteral("51.5074\u00b0 N, 0.1278\u00b0 W"));
    EXPECT_EQ(location->cardStyle().sizeHint().height(),
              oneLine + QFontMetrics(location->cardStyle().detailFont).lineSpacing());
}

TEST_F(ControlTabTest, OtherPropertyIdsAreIgnoredAndRetranslateReadsAllFive)
{
    build();
    summary->set(5, QStringLiteral("ignored"));
    summary->set(-1, QStringLiteral("ignored"));
    for (CardButton* button : {tab->configureTagsButton(), tab->tagScenesButton(),
                               tab->scheduleButton(), tab->locationButton(),
                               tab->interactionsButton()})
        EXPECT_FALSE(hasDetail(button));

    // Values that changed unannounced are read again by the retranslation.
    summary->values[0] = QStringLiteral("There are no tags");
    summary->values[3] = QStringLiteral("Leeds, United Kingdom");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(tab.get(), &change);
    EXPECT_EQ(tab->configureTagsButton()->cardStyle().detail, "There are no tags");
    EXPECT_EQ(tab->locationButton()->cardStyle().detail,
              QStringLiteral("Leeds") + QChar(0x2028) + QStringLiteral("United Kingdom"));
}

class ControlTabWithoutSummaryTest : public ControlTabTest
{
protected:
    void SetUp() override
    {
        withSummary = false;
        ControlTabTest::SetUp();
    }
};

TEST_F(ControlTabWithoutSummaryTest, AnEmptyModelLeavesTitlesOnly)
{
    build();
    ASSERT_NE(tab->summaryModel(), nullptr);
    for (CardButton* button : {tab->configureTagsButton(), tab->tagScenesButton(),
                               tab->scheduleButton(), tab->locationButton(),
                               tab->interactionsButton()}) {
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_TRUE(button->cardStyle().detail.isEmpty());
        EXPECT_FALSE(hasDetail(button));
    }
}

TEST_F(ControlTabTest, BindingErrorsSetAndClearTheInteractionsDot)
{
    build();
    const auto dot = [this] {
        return tab->interactionsButton()->cardStyle().options.testFlag(CardStyle::ShowHotspot);
    };
    EXPECT_FALSE(dot());
    bindings->setErrors(true);
    EXPECT_TRUE(dot());
    // The other cards never get the dot.
    EXPECT_FALSE(tab->locationButton()->cardStyle().options.testFlag(CardStyle::ShowHotspot));
    bindings->setErrors(false);
    EXPECT_FALSE(dot());
}

// The dot takes room after the title: a shown tab gives the interactions card the width it then
// asks for, so its title is not cut to make room for the dot.
TEST_F(ControlTabTest, TheInteractionsDotWidensItsCardInsteadOfCuttingTheTitle)
{
    build();
    tab->resize(1280, 220);
    tab->show();
    const auto settle = [] {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    settle();
    CardButton* card = tab->interactionsButton();
    const int without = card->width();
    ASSERT_GE(without, card->sizeHint().width());
    bindings->setErrors(true);
    settle();
    EXPECT_GT(card->sizeHint().width(), without) << "the dot reserves room";
    EXPECT_GE(card->width(), card->sizeHint().width());
    bindings->setErrors(false);
    settle();
    EXPECT_GE(card->width(), card->sizeHint().width());
}

TEST_F(ControlTabTest, TagSimulationFollowsTheTagsFeatureAndTheCardsStay)
{
    build();
    tab->show();
    EXPECT_TRUE(tab->tagSimulation()->isVisible());
    setTags(GuiFeatures::Disabled);
    EXPECT_FALSE(tab->tagSimulation()->isVisible());
    for (CardButton* button : {tab->configureTagsButton(), tab->tagScenesButton(),
                               tab->scheduleButton(), tab->locationButton(),
                               tab->interactionsButton()})
        EXPECT_TRUE(button->isVisible());
    setTags(GuiFeatures::Enabled);
    EXPECT_TRUE(tab->tagSimulation()->isVisible());
}

TEST_F(ControlTabTest, LayoutRequestLinesUpTheTwoFullColumns)
{
    build();
    summary->set(3, QStringLiteral("A rather long location text, United Kingdom of Places"));
    // Wide enough for the cards and the tag simulation together.
    tab->resize(1280, 220);
    QEvent request(QEvent::LayoutRequest);
    QApplication::sendEvent(tab.get(), &request);
    int widest = 0;
    for (CardButton* button : {tab->configureTagsButton(), tab->tagScenesButton(),
                               tab->scheduleButton(), tab->locationButton()})
        widest = std::max(widest, button->sizeHint().width());
    EXPECT_GT(widest, 0);
    EXPECT_EQ(tab->grid()->columnMinimumWidth(0), widest);
    EXPECT_EQ(tab->grid()->columnMinimumWidth(1), widest);
    EXPECT_EQ(tab->grid()->columnMinimumWidth(2), 0);
}


// Counts the layout requests the tab receives.
class LayoutRequestCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

TEST_F(ControlTabTest, AShownTabSettlesItsColumnsInsteadOfRequestingLayoutsOverAndOver)
{
    build();
    summary->set(3, QStringLiteral("A rather long location text, United Kingdom of Places"));
    // Wide enough for the cards and the tag simulation together.
    tab->resize(1280, 220);
    tab->show();
    for (int round = 0; round < 5; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    LayoutRequestCounter counter;
    tab->installEventFilter(&counter);
    // Each delivered request that asked for another would come back on every round.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    tab->removeEventFilter(&counter);
    EXPECT_LE(counter.count, 1);
    int widest = 0;
    for (CardButton* button : {tab->configureTagsButton(), tab->tagScenesButton(),
                               tab->scheduleButton(), tab->locationButton()})
        widest = std::max(widest, button->sizeHint().width());
    EXPECT_EQ(tab->grid()->columnMinimumWidth(0), widest);
    EXPECT_EQ(tab->grid()->columnMinimumWidth(1), widest);
}

} // namespace
