// The plan in project simulation with the real playback engine: a static scene started in
// simulation colours its fixtures on the canvas within two feedback ticks, the built-in RGB in the
// colour its channels put out, and leaving the simulation gives them back their space's tint.
#include "plan_scene_test.h"

#include "appengine/engine_service_doubles.h"

#include "plan/plan_feedback.h"
#include "plan/tovik_plan_fixture_item.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_state_machine.h"

#include "components/lx_engine/playback/playback_api.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "support/application_layout.h"

#include "model/function.h"
#include "model/programming/lkel.h"
#include "model/programming/static_scene.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <utility>
#include <vector>

namespace TovikPlanSceneTest {

namespace {

constexpr std::uint32_t intensityFunction = 0, cyanFunction = 1, magentaFunction = 2,
                        yellowFunction = 3;
constexpr std::uint8_t genericModelClass = 4;
constexpr Archive::ObjectId playedSceneId = 2;
constexpr int timeCursorMember = 75;

Lkel fullLevel(std::uint32_t elementId, std::uint32_t function, std::uint16_t value = 255)
{
    Lkel level;
    level.setElementId(std::uint16_t(elementId));
    level.setParamIndex(std::uint8_t(function));
    level.setType(LKEL_LEVEL);
    level.setValue(value);
    return level;
}

// The value of a share (0 to 0x10000) of the function's first range in the element.
std::uint16_t rangeValue(const FixtureModelElement& element, std::uint32_t function,
                         std::uint32_t share)
{
    const Parameter* channel = element.parameter(function);
    return channel && !channel->ranges.empty() ? channel->ranges.front().valueOf(share) : 0;
}

// Counts the feedback's timer events: the ticks in which it hands changes to the canvas.
class TickCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++ticks;
        return false;
    }
    int ticks = 0;
};

} // namespace

class PlanSimulationTest : public PlanSceneTest
{
protected:
    // The simulation controller is built over a time cursor (member 75).
    void registerServices() override
    {
        PlanSceneTest::registerServices();
        EngineServiceFactories::set(timeCursorMember, [this](TovikAppEngine&) {
            return std::make_unique<CursorRecorder>(timeCursorMember, log);
        });
    }

    // A colour-mixing fixture in space 1 (red) at scene (450, 150), clear of the scenes' discs,
    // and a Static scene in space 1 that plays it at full intensity and full cyan without a fade.
    void buildPlayedScene()
    {
        buildProject();
        edit([this] {
            addFunctions();
            const Archive::ObjectId fixtureId =
                addFixture(QStringLiteral("Wash"), genericModelClass,
                           {intensityFunction, cyanFunction, magentaFunction, yellowFunction},
                           FixtureModelElement::ColourMixing);
            addPlayedScene(fixtureId,
                           {fullLevel(0, intensityFunction), fullLevel(0, cyanFunction)});
        });
    }

    // The same with a fixture of the model, played at the given levels of its first element.
    void buildPlayedScene(const FixtureModel& model,
                          const std::vector<std::pair<std::uint32_t, std::uint16_t>>& levels)
    {
        buildProject();
        edit([&] {
            addFunctions();
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model));
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setUserName(QStringLiteral("RGB"));
            std::vector<Lkel> lkels;
            for (const auto& [function, value] : levels)
                lkels.push_back(fullLevel(0, function, value));
            addPlayedScene(fixtureId, lkels);
        });
    }

    // The project's Function objects of the well-known functions the models use.
    static void addFunctions()
    {
        for (std::uint32_t function :
             {intensityFunction, cyanFunction, magentaFunction, yellowFunction}) {
            Archive::ObjectId id = function;
            Archive::addObject(
                getArrayIdForType<Function>(), id,
                Archive::ObjectPtr<Function>::create(Function::wellKnownName(int(function)),
                                                     Function::wellKnownCategory(int(function))));
        }
    }

    // The fixture placed in space 1 and the Static scene that plays the levels (their element
    // ids set to the fixture's first element) without a fade.
    void addPlayedScene(Archive::ObjectId fixtureId, std::vector<Lkel> lkels)
    {
        instanceId = addInstance(fixtureId, 1, QPointF(350, 50));
        elementId = Archive::ObjectPtr<Fixture>::edit(fixtureId)->elementIds().at(0);
        for (Lkel& lkel : lkels)
            lkel.setElementId(std::uint16_t(elementId));
        auto content = Archive::ObjectPtr<StaticScene>::create();
        content->setUserObjectId(UserObjectId(1, QStringLiteral("Look")));
        content->look().lkels = lkels;
        content->look().setFadeTime(0);
        Archive::ObjectId contentId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<StaticScene>(), contentId, content);
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setUserObjectId(UserObjectId(1, QStringLiteral("Scene")));
        scene->setType(Scene::Static);
        scene->setContent(contentId);
        scene->setLocation(SpaceLocation(1, QPointF(50, 350)));
        Archive::ObjectId sceneId = playedSceneId;
        Archive::addObject(48, sceneId, scene);
    }

    // Triggers one of the simulation's actions as the tool bar does.
    void simulate(SimulatorActions::Kind kind)
    {
        SimulationController* simulation = engine->simulationController();
        ASSERT_NE(simulation, nullptr);
        QAction* action = simulation->actions().action(kind);
        ASSERT_TRUE(action && action->isEnabled()) << kind;
        action->trigger();
        flushQueuedCalls(&engine->stateMachine());
    }

    // The colour at the fixture's centre, the canvas rendered at 1:1.
    QColor fixtureColour()
    {
        const QPointF centre = scene().fixtureItem(instanceId)->scenePos();
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        scene().render(&painter, QRectF(0, 0, 20, 20),
                       QRectF(centre - QPointF(10, 10), QSizeF(20, 20)));
        painter.end();
        return image.pixelColor(10, 10);
    }

    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
    std::uint32_t elementId = 0;
};

TEST_F(PlanSimulationTest, AStaticScenePlayedInSimulationColoursItsFixturesUntilItEnds)
{
    buildPlayedScene();
    activateWatched();
    ASSERT_NE(scene().fixtureItem(instanceId), nullptr);
    PlanFeedback* feedback = enginePlanFeedback(*engine);
    ASSERT_NE(feedback, nullptr);
    ASSERT_TRUE(feedback->isActive());
    ASSERT_TRUE(PlaybackAPI::isEngineRunning());

    // Red at 25 % over white while arranging.
    const QColor tint(255, 191, 191);
    EXPECT_EQ(fixtureColour(), tint);

    simulate(SimulatorActions::Play);
    ASSERT_TRUE(engine->stateMachine().projectSimulationActive()->active());
    EXPECT_TRUE(scene().fixtureStore().isSimulationActive());
    EXPECT_EQ(fixtureColour(), QColor(Qt::black)) << "live colour before the scene";

    TickCounter counter;
    feedback->installEventFilter(&counter);
    PlaybackAPI::startScene(std::int32_t(playedSceneId), 0, PlaybackAPI::getCurrentTime());
    // The look goes on in the engine's tick after the start; the canvas's ticks count from then.
    const auto engineLevel = [this](std::uint32_t function) {
        std::uint16_t level = 0;
        return PlaybackAPI::getParameterLevel(elementId, function, level) ? int(level) : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return engineLevel(intensityFunction) == 255 && engineLevel(cyanFunction) == 255; },
        5000));
    counter.ticks = 0;
    const QColor cyan(0, 255, 255);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return fixtureColour() == cyan || counter.ticks >= 2; }, 5000));
    EXPECT_EQ(fixtureColour(), cyan) << "after " << counter.ticks << " ticks";
    feedback->removeEventFilter(&counter);

    simulate(SimulatorActions::Stop);
    EXPECT_FALSE(scene().fixtureStore().isSimulationActive());
    EXPECT_EQ(fixtureColour(), tint);
}

// The built-in RGB mixes its intensity into its colour channels: played red at half intensity,
// the canvas shows a dim red, the colour those channels put out, not a grey.
TEST_F(PlanSimulationTest, TheBuiltInRgbPlayedRedAtHalfIntensityShowsADimRed)
{
    QTemporaryDir user;
    QTemporaryDir downloads;
    FixtureLibrary library(builtProgramFolder() +
                               QStringLiteral("/../share/tessaro/system_library"),
                           user.path(), downloads.path());
    MultipleAnnotatedMessageHandler errors;
    library.load(&errors);
    const FixtureModel* model = library.findFixtureModel(FixtureModelKey(0, 13, 0));
    ASSERT_NE(model, nullptr);
    const FixtureModelElement& element = model->elements().front();
    const std::uint16_t half = rangeValue(element, intensityFunction, 0x8000);
    buildPlayedScene(*model, {{intensityFunction, half},
                              {cyanFunction, rangeValue(element, cyanFunction, 0)},
                              {magentaFunction, rangeValue(element, magentaFunction, 0x10000)},
                              {yellowFunction, rangeValue(element, yellowFunction, 0x10000)}});
    activateWatched();
    ASSERT_NE(scene().fixtureItem(instanceId), nullptr);
    simulate(SimulatorActions::Play);
    PlaybackAPI::startScene(std::int32_t(playedSceneId), 0, PlaybackAPI::getCurrentTime());
    const auto engineLevel = [this](std::uint32_t function) {
        std::uint16_t level = 0;
        return PlaybackAPI::getParameterLevel(elementId, function, level) ? int(level) : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return engineLevel(intensityFunction) == half; }, 5000));
    const auto dimRed = [](const QColor& colour) {
        return colour.red() >= 120 && colour.green() <= 20 && colour.blue() <= 20;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return dimRed(fixtureColour()); }, 5000))
        << fixtureColour().name().toStdString();
    simulate(SimulatorActions::Stop);
}

} // namespace TovikPlanSceneTest
