// The steps of the fixture, patch, tag, schedule and scene tagging walkthroughs in a main window
// of stand-in classes with a recording fixture painter: what each points at and says, and the
// events and signals that complete or end it.
#include "main_window_doubles.h"

#include "support/settings_sandbox.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/add_event.h"
#include "appengine/walkthrough/add_fixture.h"
#include "appengine/walkthrough/add_tag_set.h"
#include "appengine/walkthrough/configure_tag_set.h"
#include "appengine/walkthrough/drag_fixture.h"
#include "appengine/walkthrough/drop_fixtures_on_patch.h"
#include "appengine/walkthrough/finish_fixture_painter.h"
#include "appengine/walkthrough/open_configure_tags_helper.h"
#include "appengine/walkthrough/open_scene_tagging_helper.h"
#include "appengine/walkthrough/open_schedule_helper.h"
#include "appengine/walkthrough/select_behaviour.h"
#include "appengine/walkthrough/select_fixture_type.h"
#include "appengine/walkthrough/select_scene.h"
#include "appengine/walkthrough/set_scene_tags.h"

#include "model/programming/scene.h"

#include "archive/array_change_signal.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace walkthrough_task_steps_test {

constexpr int mainWindowMember = 98;
constexpr int fixturePainterMember = 32;

class FixturePainterService : public EngineService
{
public:
    QObject* object() override { return &painter; }
    RecordingFixturePainter painter;
};

QToolButton* buttonFor(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    return button;
}

QWidget* namedWidget(const char* name, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

class TaskMainWindow : public EngineService
{
public:
    TaskMainWindow()
    {
        window.resize(1000, 700);
        painter = new PainterWidget(&window);
        library = namedWidget("fixtureLibraryWidget", painter);
        planView = new PlanView(&window);
        auto* toolBar = new StateToolBar(&window);
        finish = namedWidget("finishAction", toolBar);
        patch = new QScrollArea(&window);
        patch->setObjectName(QStringLiteral("patchView"));
        elsewhere = new QWidget(&window);
        for (const char* name : {"configureTagsButton", "scheduleButton", "tagScenesButton"})
            buttons.push_back(namedWidget(name, &window));

        helper = new ConfigureTagsHelper(&window);
        behaviourPage = new SelectBehaviourPage(helper);
        tagSetPage = new ConfigureTagSetPage(helper);
        tagSetPage->finishText = QStringLiteral("Save");
        content = namedWidget("helperWidgetContent", helper);
        tagSetList = new ObjectViewWidget(helper);
        tagSetList->setObjectName(QStringLiteral("tagSetList"));
        tagSetList->addAction = new QAction(tagSetList);
        new QWidget(tagSetList);
        addTagSetButton = buttonFor(tagSetList->addAction, tagSetList);

        newEvent = new QAction(&window);
        newEvent->setObjectName(QStringLiteral("newEventAction"));
        addEventButton = buttonFor(newEvent, &window);

        sceneView = new QListView(&window);
        sceneView->setObjectName(QStringLiteral("sceneView"));
        scenes.appendRow(new QStandardItem(QStringLiteral("Dawn")));
        scenes.appendRow(new QStandardItem(QStringLiteral("Dusk")));
        sceneView->setModel(&scenes);
        tags = new TagsView(&window);
        tags->setObjectName(QStringLiteral("tagsView"));
    }
    QObject* object() override { return &window; }

    QStandardItemModel scenes;
    QWidget window;
    PainterWidget* painter;
    QWidget* library;
    PlanView* planView;
    QWidget* finish;
    QScrollArea* patch;
    QWidget* elsewhere;
    std::vector<QWidget*> buttons;
    ConfigureTagsHelper* helper;
    SelectBehaviourPage* behaviourPage;
    ConfigureTagSetPage* tagSetPage;
    QWidget* content;
    ObjectViewWidget* tagSetList;
    QToolButton* addTagSetButton;
    QAction* newEvent;
    QToolButton* addEventButton;
    QListView* sceneView;
    TagsView* tags;
};

class WalkthroughTaskStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(mainWindowMember, [this](TovikAppEngine&) {
            auto made = std::make_unique<TaskMainWindow>();
            window = made.get();
            return std::unique_ptr<EngineService>(std::move(made));
        });
        EngineServiceFactories::set(fixturePainterMember, [this](TovikAppEngine&) {
            auto made = std::make_unique<FixturePainterService>();
            painter = &made->painter;
            return std::unique_ptr<EngineService>(std::move(made));
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        engine->service(mainWindowMember);
        engine->service(fixturePainterMember);
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Offers the event to the step as the application would.
    static bool offer(WalkthroughStep& step, QObject* receiver, QEvent::Type type)
    {
        QEvent event(type);
        return step.handleEvent(receiver, &event);
    }

    std::unique_ptr<TovikAppEngine> engine;
    TaskMainWindow* window = nullptr;
    RecordingFixturePainter* painter = nullptr;
};

TEST_F(WalkthroughTaskStepsTest, WalkthroughTaskStepsPointAtTheirControls)
{
    ASSERT_NE(window, nullptr);
    struct Case
    {
        const char* title;
        std::function<std::unique_ptr<WalkthroughStep>()> make;
        QWidget* target;
        WalkthroughAlignment tip;
        WalkthroughAlignment anchor;
        const char* text;
    };
    TovikAppEngine& e = *engine;
    TaskMainWindow& w = *window;
    const Case cases[] = {
        {"Select a fixture type.", [&e] { return std::make_unique<SelectFixtureType>(e); },
         w.library, 0x0002, 0x0000, ""},
        {"Click on the canvas to add a fixture.", [&e] { return std::make_unique<AddFixture>(e); },
         w.planView, 0x0000, 0x0000, ""},
        {"Click to finish.", [&e] { return std::make_unique<FinishFixturePainter>(e); }, w.finish,
         0x0200, 0x0000, ""},
        {"Click and drag the fixture(s) you want to patch.",
         [&e] { return std::make_unique<DragFixture>(e); }, w.planView, 0x0000, 0x0000, ""},
        {"Drop the fixture(s) at the desired address.",
         [&e] { return std::make_unique<DropFixturesOnPatch>(e); }, w.patch->viewport(), 0x0200,
         0x0000, ""},
        {"Click Configure Tags.", [&e] { return std::make_unique<OpenConfigureTagsHelper>(e); },
         w.buttons[0], 0x0201, 0x0001, ""},
        {"Click Add.", [&e] { return std::make_unique<AddTagSet>(e); }, w.addTagSetButton, 0x0001,
         0x0201, ""},
        {"Select a behaviour for the tag set.",
         [&e] { return std::make_unique<SelectBehaviour>(e); }, w.behaviourPage, 0x0002, 0x0000,
         "There are some predefined behaviours that determine which tag is active."},
        {"Configure the tag set.", [&e] { return std::make_unique<ConfigureTagSet>(e); }, w.content,
         0x0002, 0x0000, "Press Save to save the changes."},
        {"Click Configure Schedule.", [&e] { return std::make_unique<OpenScheduleHelper>(e); },
         w.buttons[1], 0x0201, 0x0001, ""},
        {"Click Add.", [&e] { return std::make_unique<AddEvent>(e); }, w.addEventButton, 0x0001,
         0x0201, ""},
        {"Click Tag Scenes.", [&e] { return std::make_unique<OpenSceneTaggingHelper>(e); },
         w.buttons[2], 0x0201, 0x0001, ""},
        {"Select a scene.", [&e] { return std::make_unique<SelectScene>(e); }, w.sceneView, 0x0201,
         0x0001, ""},
        {"Select a tag for the scene.", [&e] { return std::make_unique<SetSceneTags>(e); }, w.tags,
         0x0201, 0x0001, ""},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<WalkthroughStep> step = c.make();
        EXPECT_EQ(step->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(step->text(), QString::fromLatin1(c.text)) << c.title;
        ASSERT_NE(c.target, nullptr) << c.title;
        EXPECT_EQ(step->targetWidget(), c.target) << c.title;
        EXPECT_TRUE(step->targetRect().isNull()) << c.title;
        EXPECT_EQ(step->toolTipAlignment(), c.tip) << c.title;
        EXPECT_EQ(step->targetAnchor(), c.anchor) << c.title;
    }
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughFixtureTypeStepFollowsThePainter)
{
    {
        // Closing the panel without a chosen type ends the walkthrough.
        SelectFixtureType step(*engine);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        EXPECT_FALSE(offer(step, window->elsewhere, QEvent::Hide));
        EXPECT_EQ(cancelled.count(), 0);
        EXPECT_FALSE(offer(step, window->painter, QEvent::Hide));
        EXPECT_EQ(cancelled.count(), 1);
        // Placing without the library (a moved fixture) is not the chosen type.
        painter->set(true, false, true);
        EXPECT_EQ(completed.count(), 0);
    }
    {
        SelectFixtureType step(*engine);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        painter->set(true, true, false);
        EXPECT_EQ(completed.count(), 1);
        // With a type chosen, closing the panel keeps the walkthrough.
        EXPECT_FALSE(offer(step, window->painter, QEvent::Hide));
        EXPECT_EQ(cancelled.count(), 0);
    }
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughFixturePlacingEndsOrFinishesWithThePainter)
{
    painter->set(true, true, false);
    AddFixture add(*engine);
    FinishFixturePainter finish(*engine);
    QSignalSpy addCancelled(&add, &WalkthroughStep::cancelled);
    QSignalSpy finished(&finish, &WalkthroughStep::completed);
    // A new library type is still placing: neither reacts.
    painter->set(true, true, false);
    EXPECT_EQ(addCancelled.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    painter->set(false, false, false);
    EXPECT_EQ(addCancelled.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughDragStepCompletesOnMovedFixturesAndEndsOnRelease)
{
    DragFixture step(*engine);
    QSignalSpy completed(&step, &WalkthroughStep::completed);
    QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
    // A release elsewhere, or a press on the canvas, does not end it.
    EXPECT_FALSE(offer(step, window->elsewhere, QEvent::MouseButtonRelease));
    EXPECT_FALSE(offer(step, window->planView, QEvent::MouseButtonPress));
    painter->set(true, true, false);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(cancelled.count(), 0);
    painter->set(true, false, true);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(offer(step, window->planView, QEvent::MouseButtonRelease));
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughDropBesideThePatchIsSwallowedAndEnds)
{
    QMimeData data;
    const auto drop = [&data](WalkthroughStep& step, QObject* receiver) {
        QDropEvent event(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        return step.handleEvent(receiver, &event);
    };
    {
        DropFixturesOnPatch step(*engine);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        // Not a widget: not looked at.
        QObject plain;
        EXPECT_FALSE(drop(step, &plain));
        EXPECT_FALSE(offer(step, window->elsewhere, QEvent::DragMove));
        EXPECT_EQ(cancelled.count(), 0);
        EXPECT_FALSE(drop(step, window->patch->viewport()));
        EXPECT_EQ(completed.count(), 1);
        EXPECT_EQ(cancelled.count(), 0);
    }
    {
        DropFixturesOnPatch step(*engine);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        EXPECT_TRUE(drop(step, window->planView));
        EXPECT_EQ(cancelled.count(), 1);
    }
    {
        DropFixturesOnPatch step(*engine);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        painter->set(false, false, false);
        EXPECT_EQ(cancelled.count(), 1);
    }
    {
        // Without the patch view every drop on a widget ends it.
        delete window->patch;
        DropFixturesOnPatch step(*engine);
        EXPECT_EQ(step.targetWidget(), nullptr);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        EXPECT_TRUE(drop(step, window->elsewhere));
        EXPECT_EQ(cancelled.count(), 1);
    }
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughHelperStepsCountOnlyTheExactClass)
{
    ConfigureTagsHelper tags;
    DerivedConfigureTagsHelper derivedTags;
    ScheduleHelper schedule;
    SceneTaggingHelper sceneTagging;
    struct Case
    {
        std::unique_ptr<WalkthroughStep> step;
        QWidget* helper;
    };
    Case cases[] = {
        {std::make_unique<OpenConfigureTagsHelper>(*engine), &tags},
        {std::make_unique<OpenScheduleHelper>(*engine), &schedule},
        {std::make_unique<OpenSceneTaggingHelper>(*engine), &sceneTagging},
    };
    for (Case& c : cases) {
        const char* name = c.helper->metaObject()->className();
        QSignalSpy completed(c.step.get(), &WalkthroughStep::completed);
        for (QWidget* other :
             {static_cast<QWidget*>(&derivedTags), window->elsewhere, static_cast<QWidget*>(&tags),
              static_cast<QWidget*>(&schedule), static_cast<QWidget*>(&sceneTagging)}) {
            if (other != c.helper)
                EXPECT_FALSE(offer(*c.step, other, QEvent::Show)) << name;
        }
        EXPECT_EQ(completed.count(), 0) << name;
        EXPECT_FALSE(offer(*c.step, c.helper, QEvent::Hide)) << name;
        EXPECT_FALSE(offer(*c.step, c.helper, QEvent::Show)) << name;
        EXPECT_EQ(completed.count(), 1) << name;
    }
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughAddStepsCompleteOnTheirAction)
{
    AddTagSet tagSet(*engine);
    AddEvent event(*engine);
    QSignalSpy tagSetAdded(&tagSet, &WalkthroughStep::completed);
    QSignalSpy eventAdded(&event, &WalkthroughStep::completed);
    window->newEvent->trigger();
    EXPECT_EQ(tagSetAdded.count(), 0);
    EXPECT_EQ(eventAdded.count(), 1);
    window->addTagSetButton->click();
    EXPECT_EQ(tagSetAdded.count(), 1);
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughBehaviourStepFollowsTheHelperPages)
{
    window->window.show();
    {
        SelectBehaviour step(*engine);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        window->tagSetPage->hide();
        window->helper->changePage(2);
        EXPECT_EQ(cancelled.count(), 1);
        window->tagSetPage->show();
        window->helper->changePage(3);
        EXPECT_EQ(completed.count(), 1);
    }
    {
        // The tag-set step completes on the next page change; once its page is gone the
        // finish button's text is empty.
        ConfigureTagSet step(*engine);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        EXPECT_EQ(step.text(), QStringLiteral("Press Save to save the changes."));
        delete window->tagSetPage;
        EXPECT_EQ(step.text(), QStringLiteral("Press  to save the changes."));
        window->helper->changePage(1);
        EXPECT_EQ(completed.count(), 1);
    }
    {
        // Without a tag helper the steps point at nothing and wait.
        delete window->helper;
        SelectBehaviour behaviour(*engine);
        ConfigureTagSet tagSet(*engine);
        EXPECT_EQ(behaviour.targetWidget(), nullptr);
        EXPECT_EQ(tagSet.targetWidget(), nullptr);
        EXPECT_EQ(tagSet.text(), QStringLiteral("Press  to save the changes."));
    }
}

TEST_F(WalkthroughTaskStepsTest, WalkthroughSceneStepCompletesOnASelection)
{
    SelectScene step(*engine);
    QSignalSpy completed(&step, &WalkthroughStep::completed);
    window->sceneView->setCurrentIndex(window->scenes.index(1, 0));
    EXPECT_EQ(completed.count(), 1);
}

TEST(WalkthroughSceneTagsTest, WalkthroughSceneTagsChangeWhenTheBitsDiffer)
{
    using Tags = TaggableObject::Tags;
    const auto scene = [](Tags tags) {
        auto made = std::make_shared<Scene>();
        made->setTags(tags);
        return ObjectSlot{made, 1, 0};
    };
    Tags one(8);
    one.set(1);
    Tags oneWider(64);
    oneWider.set(1);
    Tags two(8);
    two.set(2);
    struct Case
    {
        const char* name;
        ObjectSlot before;
        ObjectSlot after;
        bool changes;
    };
    const Case cases[] = {
        {"same tags", scene(one), scene(one), false},
        {"other tag", scene(one), scene(two), true},
        {"more bits", scene(one), scene(oneWider), true},
        {"added scene", ObjectSlot{}, scene(one), false},
        {"removed scene", scene(one), ObjectSlot{}, false},
    };
    for (const Case& c : cases) {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        changes->insert(Archive::ArrayObjectChange{1, c.after, c.before});
        const Archive::ArrayChangeSignal change(0, getArrayIdForType<Scene>(), changes);
        EXPECT_EQ(SetSceneTags::changesSceneTags(change), c.changes) << c.name;
    }
    EXPECT_FALSE(SetSceneTags::changesSceneTags(Archive::ArrayChangeSignal()));
}

} // namespace walkthrough_task_steps_test
