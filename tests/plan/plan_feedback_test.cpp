// The live feedback: the perceptual table against libm's powf, the display colours of
// intensity, colour temperature and subtractive mixing, the mover's strobe timing and shutter
// ranges, what the change hook accepts, and the element table following the project: built on
// activation, kept but silent after deactivation, retired elements freed only on the next update.
#include "plan_feedback_project.h"
#include "protocols/python_script.h"

#include "plan/plan_feedback.h"

#include "components/lx_engine/playback/param_change_hook.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_element.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "support/application_layout.h"

#include "archive/array_change_signal.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace PlanFeedbackProject;

namespace {

constexpr std::uint32_t intensity = 0, cyan = 1, magenta = 2, yellow = 3, temperature = 4,
                        strobe = 7, colour = 11, firstEmitter = 40;
constexpr int genericClass = 4, spotClass = 5;

QColor rgb(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

} // namespace

TEST(PerceptualTable, MatchesLibmPowfThroughCtypes)
{
    const QString script =
        QStringLiteral("import ctypes, ctypes.util, math\n"
                       "m = ctypes.CDLL(ctypes.util.find_library('m'))\n"
                       "m.powf.restype = ctypes.c_float\n"
                       "m.powf.argtypes = [ctypes.c_float, ctypes.c_float]\n"
                       "f = lambda v: ctypes.c_float(v).value\n"
                       "print(' '.join(str(math.trunc(f(100.0 * m.powf(f(i / 100.0), 0.45)))) "
                       "for i in range(101)))\n");
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), script});
    ASSERT_TRUE(python.waitForFinished(20000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList expected =
        QString::fromLatin1(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(expected.size(), 101);
    const auto& table = perceptualTable();
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(int(table[std::size_t(i)]), expected[i].toInt()) << "at " << i;
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 12);
    EXPECT_EQ(table[5], 25);
    EXPECT_EQ(table[50], 73);
    EXPECT_EQ(table[96], 98);
    EXPECT_EQ(table[99], 99);
    EXPECT_EQ(table[100], 100);
}

class FeedbackElementTest : public PlanFeedbackProject::ProjectTest
{
protected:
    // One element of the given class and definition, as the feedback would build it.
    std::unique_ptr<FeedbackElement> make(int modelClass, const FixtureModelElement& definition,
                                          const std::vector<HueTable>& hueList = {})
    {
        return FeedbackElement::create(elementId, definition, modelClass, hueList, &animations);
    }

    QColor displayed(FeedbackElement& element)
    {
        element.update();
        ElementFeedbackColour colour;
        colour.update(element);
        return QColor(colour.displayColour.rgba());
    }

    // Shutter states over `ticks` animation steps.
    std::string shutterRun(FeedbackMoverElement& mover, int ticks)
    {
        std::string run;
        for (int i = 0; i < ticks; ++i) {
            mover.tick();
            run += mover.isShutterClosed() ? '_' : 'O';
        }
        return run;
    }

    const std::uint32_t elementId = 7;
    FeedbackAnimationSet animations{PlanFeedback::elementLimit};
};

TEST_F(FeedbackElementTest, IntensityScalesAndZeroIsBlack)
{
    const struct
    {
        int percent;
        QColor expected;
    } cases[] = {{0, rgb(0, 0, 0)}, {100, rgb(255, 255, 255)}, {50, rgb(186, 186, 186)}};
    for (const auto& item : cases) {
        auto element = make(genericClass, elementWith({intensity}));
        setValue(elementId, intensity, percent(item.percent));
        EXPECT_EQ(displayed(*element), item.expected) << item.percent;
    }
}

TEST_F(FeedbackElementTest, ColourTemperatureRunsFromOrangeOverWhiteToBlue)
{
    const struct
    {
        int percent;
        QColor expected;
    } cases[] = {{0, rgb(255, 128, 0)}, {50, rgb(255, 255, 255)}, {100, rgb(0, 128, 255)}};
    for (const auto& item : cases) {
        auto element = make(genericClass, elementWith({intensity, temperature}));
        setValue(elementId, intensity, percent(100));
        setValue(elementId, temperature, percent(item.percent));
        EXPECT_EQ(displayed(*element), item.expected) << item.percent;
    }
}

TEST_F(FeedbackElementTest, FullCyanShowsCyanAndAFountainSkipsThePerceptualTable)
{
    auto element = make(genericClass, elementWith({intensity, cyan, magenta, yellow}, 0x0001));
    setValue(elementId, intensity, percent(100));
    setValue(elementId, cyan, percent(100));
    EXPECT_EQ(displayed(*element), rgb(0, 255, 255));

    // A value that is not there leaves the component as it was.
    element->notify(magenta);
    setValue(elementId, magenta, PlanFeedbackRecord::noValue);
    EXPECT_EQ(displayed(*element), rgb(0, 255, 255));

    auto fountain = make(10, elementWith({intensity}));
    setValue(elementId, intensity, percent(50));
    EXPECT_EQ(displayed(*fountain), rgb(127, 127, 127));
}

TEST_F(FeedbackElementTest, HueTableEmittersMixTheirComponents)
{
    HueTable red;
    red.functionNumber = firstEmitter;
    red.name = QStringLiteral("Red");
    HueTable unknown;
    unknown.functionNumber = firstEmitter + 1;
    unknown.name = QStringLiteral("No such colour");
    auto element =
        make(genericClass, elementWith({intensity, firstEmitter}, 0x1000), {red, unknown});
    setValue(elementId, intensity, percent(100));
    setValue(elementId, firstEmitter, percent(100));
    setValue(elementId, firstEmitter + 1, percent(100));
    ASSERT_TRUE(element->notify(int(firstEmitter)));
    const QColor shown = displayed(*element);
    EXPECT_EQ(shown, hueComponentsToColour(*findHueComponents(QStringLiteral("Red"))));

    // A function above 27 outside the table is refused.
    const std::uint32_t generation = element->generation();
    EXPECT_FALSE(element->notify(int(firstEmitter + 5)));
    EXPECT_EQ(element->generation(), generation);
    EXPECT_EQ(element->pendingChanges(), 0u);
}

// The built-in RGB as the engine puts it out: each colour channel at its colour's level in its
// range, dimmed towards 0 by the virtual intensity and reported as its position in the range.
// The plan shows the colour itself, not a grey, at every intensity.
TEST_F(FeedbackElementTest, TheBuiltInRgbShowsTheColourItPutsOutAtEveryIntensity)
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
    const FixtureModelElement& definition = model->elements().front();
    const struct
    {
        QColor colour;
        int percent;
    } cases[] = {{rgb(255, 0, 0), 100},
                 {rgb(255, 0, 0), 50},
                 {rgb(0, 0, 255), 20},
                 {rgb(255, 128, 0), 35},
                 {rgb(0, 255, 0), 75}};
    for (const auto& item : cases) {
        auto element = make(model->spec().modelClass, definition, model->hueTables());
        const std::int64_t scale = item.percent * 0x10000 / 100;
        setValue(elementId, intensity, percent(item.percent));
        const int components[] = {item.colour.red(), item.colour.green(), item.colour.blue()};
        for (const std::uint32_t function : {cyan, magenta, yellow}) {
            const Parameter* channel = definition.parameter(function);
            ASSERT_TRUE(channel && !channel->ranges.empty()) << function;
            const ParamRange& range = channel->ranges.front();
            const std::uint32_t subtractive =
                std::uint32_t(255 - components[function - 1]) * 0x10000 / 255;
            const auto output = std::uint16_t((range.valueOf(subtractive) * scale + 0x8000) >> 16);
            setValue(elementId, function, std::int32_t(range.fractionOf(output)) * 100);
        }
        const QColor shown = displayed(*element);
        EXPECT_GE(shown.hsvSaturation(), 240)
            << item.colour.name().toStdString() << " at " << item.percent << " % shows "
            << shown.name().toStdString();
        EXPECT_LE(std::abs(shown.hsvHue() - item.colour.hsvHue()), 3)
            << item.colour.name().toStdString() << " at " << item.percent << " % shows "
            << shown.name().toStdString();
    }
}

TEST_F(FeedbackElementTest, StrobePeriodFollowsTheStrobeValue)
{
    const struct
    {
        int percent;
        std::string run;
    } cases[] = {{100, "__O__O__O"},
                 {1, "_" + std::string(19, '_') + "O" + std::string(20, '_') + "O"}};
    for (const auto& item : cases) {
        auto element = make(spotClass, elementWith({intensity, strobe}));
        auto& mover = static_cast<FeedbackMoverElement&>(*element);
        setValue(elementId, intensity, percent(100));
        setValue(elementId, strobe, percent(item.percent), QStringLiteral("Strobe"));
        mover.update();
        EXPECT_TRUE(mover.isStrobing());
        EXPECT_TRUE(animations.test(elementId));
        EXPECT_EQ(shutterRun(mover, int(item.run.size())), item.run) << item.percent;
    }
}

TEST_F(FeedbackElementTest, ClosedAndOpenShutterRangesStopTheStrobe)
{
    auto element = make(spotClass, elementWith({intensity, strobe}));
    auto& mover = static_cast<FeedbackMoverElement&>(*element);
    setValue(elementId, intensity, percent(100));
    setValue(elementId, strobe, percent(50), QStringLiteral("Strobe"));
    mover.update();
    ASSERT_TRUE(animations.test(elementId));

    const struct
    {
        const char* name;
        std::int32_t value;
        bool dark;
    } cases[] = {{"closed", percent(30), true}, {"open", percent(30), false}, {"Strobe", 0, true}};
    for (const auto& item : cases) {
        mover.notify(strobe);
        setValue(elementId, strobe, item.value, QString::fromLatin1(item.name));
        mover.update();
        EXPECT_FALSE(mover.isStrobing()) << item.name;
        EXPECT_FALSE(animations.test(elementId)) << item.name;
        shutterRun(mover, 5);
        ElementFeedbackColour shown;
        shown.update(mover);
        EXPECT_EQ(shown.displayColour == QColor(Qt::black), item.dark) << item.name;
    }
}

class PlanFeedbackTest : public PlanFeedbackProject::ProjectTest
{
protected:
    void TearDown() override
    {
        feedback.reset();
        ProjectTest::TearDown();
    }

    Archive::ArrayChangeSignal elementChanges(
        const std::vector<std::tuple<Archive::ObjectId, ObjectSlot, ObjectSlot>>& entries)
    {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        for (const auto& [id, oldVersion, newVersion] : entries) {
            Archive::ArrayObjectChange change;
            change.objectId = id;
            change.oldVersion = oldVersion;
            change.newVersion = newVersion;
            changes->insert(change);
        }
        return Archive::ArrayChangeSignal(dbId, 3, changes);
    }

    ObjectSlot slotOf(Archive::ObjectId elementId)
    {
        return Archive::ConstObjectPtr<FixtureElement>::find(elementId, dbId).slot();
    }

    std::unique_ptr<PlanFeedback> feedback = std::make_unique<PlanFeedback>();
};

TEST_F(PlanFeedbackTest, ActivationBuildsOneElementPerFixtureElementAndHooksTheEngine)
{
    const auto led = addModel(genericClass, {elementWith({intensity}), elementWith({intensity})});
    const auto spot = addModel(spotClass, {elementWith({intensity, strobe})});
    const auto ledElements = elementsOf(addFixture(led));
    const auto spotElements = elementsOf(addFixture(spot));
    addFixture(9999); // a fixture whose model is missing is skipped
    feedback->activate(dbId);
    EXPECT_TRUE(ParamChangeHook::isInstalled());
    ASSERT_EQ(ledElements.size(), 2u);
    EXPECT_NE(dynamic_cast<FeedbackICMYElement*>(feedback->element(ledElements[1])), nullptr);
    EXPECT_NE(dynamic_cast<FeedbackMoverElement*>(feedback->element(spotElements[0])), nullptr);
    EXPECT_EQ(feedback->element(PlanFeedback::elementLimit), nullptr);

    QSignalSpy changed(feedback.get(), &PlanFeedback::feedbackChanged);
    const std::uint32_t before = feedback->element(ledElements[0])->generation();
    PlanFeedback::onFunctionChanged(std::int32_t(ledElements[0]), intensity, feedback.get());
    PlanFeedback::onFunctionChanged(-1, intensity, feedback.get());
    PlanFeedback::onFunctionChanged(2000, intensity, feedback.get());
    EXPECT_EQ(feedback->element(ledElements[0])->generation(), before + 1);
    EXPECT_TRUE(changed.wait(1000));

    feedback->deactivate();
    EXPECT_FALSE(ParamChangeHook::isInstalled());
    EXPECT_NE(feedback->element(ledElements[0]), nullptr);
    changed.clear();
    PlanFeedback::onFunctionChanged(std::int32_t(ledElements[0]), intensity, feedback.get());
    QTest::qWait(200);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PlanFeedbackTest, AStrobingMoverAloneKeepsTheSignalComing)
{
    const auto spot = addModel(spotClass, {elementWith({intensity, strobe})});
    const auto elements = elementsOf(addFixture(spot));
    setValue(elements[0], intensity, percent(100));
    setValue(elements[0], strobe, percent(100), QStringLiteral("Strobe"));
    feedback->activate(dbId);
    feedback->element(elements[0])->update();
    ASSERT_TRUE(feedback->animations().test(elements[0]));
    QSignalSpy changed(feedback.get(), &PlanFeedback::feedbackChanged);
    EXPECT_TRUE(changed.wait(1000));
    EXPECT_TRUE(changed.wait(1000));
    feedback->deactivate();
    EXPECT_FALSE(feedback->animations().any());
}

TEST_F(PlanFeedbackTest, ChangedAndRemovedElementsWaitForTheNextUpdate)
{
    const auto led = addModel(genericClass, {elementWith({intensity}), elementWith({intensity})});
    const auto elements = elementsOf(addFixture(led));
    feedback->activate(dbId);
    FeedbackElement* first = feedback->element(elements[0]);
    first->notify(intensity);
    first->notify(intensity);
    const std::uint32_t generation = first->generation();

    // A changed element gets a new object that keeps the generation; a removed one is gone.
    const ObjectSlot firstSlot = slotOf(elements[0]);
    const ObjectSlot secondSlot = slotOf(elements[1]);
    feedback->update(elementChanges(
        {{elements[0], firstSlot, firstSlot}, {elements[1], secondSlot, ObjectSlot()}}));
    FeedbackElement* replaced = feedback->element(elements[0]);
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->generation(), generation);
    EXPECT_EQ(feedback->element(elements[1]), nullptr);
    EXPECT_EQ(feedback->retiredCount(), 2u);
    // A notification for the removed element is dropped.
    PlanFeedback::onFunctionChanged(std::int32_t(elements[1]), intensity, feedback.get());

    feedback->update(elementChanges({}));
    EXPECT_EQ(feedback->retiredCount(), 0u);
    feedback->deactivate();
}

TEST_F(PlanFeedbackTest, ElementsReplacedWhileTheEngineThreadNotifiesStayValid)
{
    const auto led = addModel(genericClass, {elementWith({intensity}), elementWith({intensity})});
    const auto elements = elementsOf(addFixture(led));
    feedback->activate(dbId);
    std::atomic<bool> running{true};
    // The engine thread's side: the hook as the play parameters call it.
    std::thread engine([&] {
        while (running.load()) {
            for (std::uint32_t id : elements) {
                std::atomic<bool> notified{false};
                ParamChangeHook::notify(std::int32_t(id), intensity, notified);
            }
        }
    });
    const ObjectSlot firstSlot = slotOf(elements[0]);
    for (int round = 0; round < 2000; ++round)
        feedback->update(elementChanges({{elements[0], firstSlot, firstSlot}}));
    running.store(false);
    engine.join();
    EXPECT_NE(feedback->element(elements[0]), nullptr);
    feedback->deactivate();
    EXPECT_EQ(feedback->retiredCount(), 0u);
}
