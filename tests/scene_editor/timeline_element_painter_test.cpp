// The timeline element painter over the timeline scene's 60 s timeline: click placements and
// their limits, drags through the view, Escape, the Control rule of when the painter ends, the
// remembered values of the templates, the template after a deletion, the fade time new elements
// get, and the view's hatch and preview.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include "programming/presets/tovik_preset_library.h"

#include "appengine/tovik_preferences.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

using namespace SceneEditorTest;

// Named, so that the unity build keeps these apart from the other view tests.
namespace TimelineElementPainterTests {

using Span = std::pair<std::int64_t, std::int64_t>;

constexpr int rowHeight = 31;
// Space 1's row is the second row.
constexpr int spaceRowY = rowHeight + 15;
constexpr std::int64_t timelineLength = 60000;
// 50 ms grid steps: every time of the cases below is on the grid.
constexpr double finePixelsPerMs = 0.1;

class TimelineElementPainterTest : public SceneEditorProjectTest
{
protected:
    void registerServices() override
    {
        SceneEditorProjectTest::registerServices();
        registerTimelineEngineServices();
    }

    // The timeline scene open with these elements on space 1's row, a 600 px view of it all.
    void openWith(const std::vector<Span>& spans)
    {
        edit([&spans] {
            auto timeline = Archive::ObjectPtr<Timeline>::edit(elementsTimeline);
            timeline->setLength(std::int32_t(timelineLength));
            Timeline::Operations ops;
            for (const auto& [start, end] : spans) {
                TimelineEl el;
                el.linkedRows.insert(FixOrGroupKey::fromValue(spaceRow()));
                timeline->addElement(el, std::int32_t(start), std::int32_t(end), 0, 0,
                                     Timeline::noElement, Archive::INVALID_OBJECT, ops);
            }
        });
        // The static scene's template gets its project id, as the project's fix-up gives it.
        library().addProjectTemplates();
        edit([this] { library().ensurePresetTemplateIds(); });
        library().addProjectTemplates();
        open(timelineScene);
        elements().snapAction()->setChecked(false);
        view =
            std::make_unique<TimelineWidget>(sceneEditor().rowModel(), elements(), &painter(),
                                             sceneEditor().timescaleModel(), cursor(), rowHeight);
        view->resize(600, 100);
        sceneEditor().timescaleModel().setVisibleRange(0, timelineLength);
        view->show();
        QTest::qWaitForWindowExposed(view.get());
        settle();
    }
    static std::uint64_t spaceRow() { return TimelineRowModel::rowKey(22, 1); }
    TimelineElementPainter& painter() { return *engineTimelineElementPainter(*engine); }
    TimeCursor& cursor() { return *engineTimeCursor(*engine); }
    TovikTimelineElEditor& elements() { return sceneEditor().elementEditor(); }
    TovikPresetLibrary& library() { return engine->presetLibrary(); }
    // The x of a time: the view shows 0-60000 ms on 600 px.
    static int x(std::int64_t time) { return int(time / 100); }

    void setControl(bool held)
    {
        // The key goes to the view's window, where the painter's filter looks.
        if (held)
            QTest::keyPress(view.get(), Qt::Key_Control, Qt::ControlModifier);
        else
            QTest::keyRelease(view.get(), Qt::Key_Control, Qt::NoModifier);
        settle();
    }
    void start(bool control = false)
    {
        if (control)
            setControl(true);
        painter().addPresetAction()->setChecked(true);
        settle();
    }
    std::vector<Span> spans()
    {
        std::vector<Span> found;
        const TimelineRowModel& rows = sceneEditor().rowModel();
        const bitvector used = rows.getUsedElementIds();
        for (auto id = used.find_first(); id != bitvector::npos; id = used.find_next(id))
            found.emplace_back(rows.getStartTime(std::uint32_t(id)),
                               rows.getEndTime(std::uint32_t(id)));
        std::sort(found.begin(), found.end());
        return found;
    }
    void mouse(QEvent::Type type, int atX, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint at(atX, spaceRowY);
        QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    // The pointer to the first x, a press there and moves to the others with the button held.
    void pressAndMove(const std::vector<int>& xs)
    {
        mouse(QEvent::MouseMove, xs.front(), Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, xs.front(), Qt::LeftButton, Qt::LeftButton);
        for (std::size_t i = 1; i < xs.size(); ++i)
            mouse(QEvent::MouseMove, xs[i], Qt::NoButton, Qt::LeftButton);
    }
    void release(int atX)
    {
        mouse(QEvent::MouseButtonRelease, atX, Qt::LeftButton, Qt::NoButton);
        settle();
    }
    void drag(const std::vector<int>& xs)
    {
        pressAndMove(xs);
        release(xs.back());
    }
    void click(int atX) { drag({atX}); }
    QImage render()
    {
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view->render(&image);
        return image;
    }

    std::unique_ptr<TimelineWidget> view;
};

struct ClickCase
{
    const char* name;
    std::vector<Span> existing;
    std::int64_t time;
    std::optional<Span> placed;
};

class PainterClickTest : public TimelineElementPainterTest,
                         public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(PainterClickTest, AClickPlacesAnElementUpToTheNextOne)
{
    const ClickCase& c = GetParam();
    openWith(c.existing);
    start();
    ASSERT_EQ(painter().state(), TimelineElementPainter::Hovering);
    painter().setRow(spaceRow());
    painter().placeAt(c.time, finePixelsPerMs);
    settle();
    std::vector<Span> expected = c.existing;
    if (c.placed)
        expected.push_back(*c.placed);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(spans(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PainterClickTest,
    ::testing::Values(
        ClickCase{"EmptyRow", {}, 3000, Span{3000, 13000}},
        ClickCase{"TwoSecondsBeforeTheNext", {{10000, 20000}}, 8000, Span{8000, 10000}},
        ClickCase{"FiftyMillisecondsBeforeTheNext", {{10000, 20000}}, 9950, std::nullopt},
        ClickCase{"InsideAnElement", {{10000, 20000}}, 15000, std::nullopt},
        ClickCase{"NearTheEnd", {}, 59950, Span{59950, 60000}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(TimelineElementPainterTest, ADragToTheRightPlacesOneElementOverTheDrag)
{
    openWith({});
    start();
    drag({x(10000), x(12000), x(25000)});
    EXPECT_EQ(spans(), (std::vector<Span>{{10000, 25000}}));
    // The step goes on the scene edit's own stack while the scene is open.
    QUndoStack& steps = sceneEditor().undoStack();
    ASSERT_GT(steps.count(), 0);
    EXPECT_EQ(steps.text(steps.count() - 1), QStringLiteral("New Timeline Element"));
    // One placement without Control ends the painter.
    EXPECT_EQ(painter().state(), TimelineElementPainter::Inactive);
    EXPECT_FALSE(painter().addPresetAction()->isChecked());
    // The new element is selected, so the marker shows its start; no pointer time is left.
    EXPECT_EQ(cursor().timeType(), TimeCursor::TimeType::Marker);
    EXPECT_EQ(cursor().time(), 10000);
}

TEST_F(TimelineElementPainterTest, ADragToTheLeftStartsNoPlacement)
{
    openWith({});
    start();
    pressAndMove({x(30000), x(20000)});
    EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
    mouse(QEvent::MouseMove, x(10000), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
    release(x(10000));
    // Nothing spans the leftward drag; the release counts as a click at the press point.
    EXPECT_EQ(spans(), (std::vector<Span>{{30000, 40000}}));
}

TEST_F(TimelineElementPainterTest, EscapeWhileDraggingPlacesNothing)
{
    openWith({});
    start();
    pressAndMove({x(10000), x(20000)});
    ASSERT_EQ(painter().state(), TimelineElementPainter::Placing);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_EQ(painter().state(), TimelineElementPainter::Cancelled);
    release(x(20000));
    EXPECT_TRUE(spans().empty());
    EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
}

TEST_F(TimelineElementPainterTest, HoldingControlKeepsThePainterUntilControlIsReleased)
{
    openWith({});
    start(true);
    for (std::int64_t t : {5000, 20000, 35000}) {
        click(x(t));
        EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
    }
    EXPECT_EQ(spans(), (std::vector<Span>{{5000, 15000}, {20000, 30000}, {35000, 45000}}));
    EXPECT_TRUE(painter().addPresetAction()->isChecked());
    setControl(false);
    EXPECT_EQ(painter().state(), TimelineElementPainter::Inactive);
    EXPECT_FALSE(painter().addPresetAction()->isChecked());
}

TEST_F(TimelineElementPainterTest, TemplatesGetTheirValuesBackUntilThePainterIsLeft)
{
    openWith({});
    start(true);
    TimelineElementPainterParameters& parameters = painter().parameters();
    const PresetTemplates::PresetTemplateId first = parameters.presetTemplateId();
    ASSERT_NE(first, PresetTemplates::noPresetTemplateId);
    // A second built-in template with a property.
    PresetTemplates::PresetTemplateId second = PresetTemplates::noPresetTemplateId;
    for (const auto& entry : library().entries()) {
        if (entry.id != first && entry.id != PresetTemplates::noPresetTemplateId &&
            entry.uuid != parameters.templateUuid()) {
            second = entry.id;
            break;
        }
    }
    ASSERT_NE(second, PresetTemplates::noPresetTemplateId);
    const PresetParameterValue defaults = parameters.presetValue();
    parameters.randomise();
    parameters.randomise();
    const PresetParameterValue changed = parameters.presetValue();
    ASSERT_NE(changed, defaults);

    parameters.setPresetTemplateId(second);
    EXPECT_EQ(parameters.presetValue().presetTemplateId(), second);
    parameters.setPresetTemplateId(first);
    EXPECT_EQ(parameters.presetValue(), changed);

    // Leaving the painter forgets them.
    parameters.setPresetTemplateId(second);
    setControl(false);
    painter().addPresetAction()->setChecked(false);
    settle();
    parameters.setPresetTemplateId(first);
    EXPECT_EQ(parameters.presetValue(), defaults);
}

TEST_F(TimelineElementPainterTest, AnIndexThatNamesNoTemplateKeepsTheCurrentOne)
{
    openWith({});
    TimelineElementPainterParameters& parameters = painter().parameters();
    const PresetTemplates::PresetTemplateId current = parameters.presetTemplateId();
    ASSERT_NE(current, PresetTemplates::noPresetTemplateId);
    const QUuid uuid = parameters.templateUuid();
    parameters.setPresetTemplateId(4000);
    parameters.setPresetTemplateId(PresetTemplates::noPresetTemplateId);
    EXPECT_EQ(parameters.presetTemplateId(), current);
    EXPECT_EQ(parameters.templateUuid(), uuid);
    EXPECT_FALSE(parameters.properties().empty());
}

TEST_F(TimelineElementPainterTest, ProjectChangesKeepTheChosenTemplateByItsUuid)
{
    openWith({});
    start();
    TimelineElementPainterParameters& parameters = painter().parameters();
    const QUuid sceneUuid = presetUuidFromNumber(staticScene);
    painter().setPresetTemplateId(library().indexOfTemplate(sceneUuid));
    ASSERT_EQ(parameters.templateUuid(), sceneUuid);
    painter().addPresetAction()->setChecked(false);
    settle();
    // Activation selects the template of the remembered uuid again.
    painter().reloadTemplate();
    EXPECT_EQ(parameters.presetTemplateId(), library().indexOfTemplate(sceneUuid));
    // Deactivation makes the default template the one the next project gets.
    painter().resetTemplate();
    EXPECT_EQ(parameters.templateUuid(), library().defaultPresetTemplateUuid());
    painter().reloadTemplate();
    EXPECT_EQ(parameters.presetTemplateId(),
              library().indexOfTemplate(library().defaultPresetTemplateUuid()));
}

TEST_F(TimelineElementPainterTest, TheTemplateIsNotSwitchedWhilePlacing)
{
    openWith({});
    start();
    const PresetTemplates::PresetTemplateId chosen = painter().parameters().presetTemplateId();
    pressAndMove({x(10000), x(20000)});
    ASSERT_EQ(painter().state(), TimelineElementPainter::Placing);
    painter().setPresetTemplateId(library().indexOfTemplate(presetUuidFromNumber(staticScene)));
    EXPECT_EQ(painter().parameters().presetTemplateId(), chosen);
    release(x(20000));
}

TEST_F(TimelineElementPainterTest, AZeroSizedViewWithThePainterDoesNothing)
{
    openWith({});
    start();
    view->resize(0, 0);
    QImage image(1, 1, QImage::Format_ARGB32);
    view->render(&image);
    drag({0, 5, 10});
    click(0);
    EXPECT_TRUE(spans().empty());
}

TEST_F(TimelineElementPainterTest, RemovingTheChosenScenesTemplateSwitchesToTheDefault)
{
    openWith({});
    start();
    TimelineElementPainterParameters& parameters = painter().parameters();
    const PresetTemplates::PresetTemplateId sceneTemplate =
        library().indexOfTemplate(presetUuidFromNumber(staticScene));
    ASSERT_NE(sceneTemplate, PresetTemplates::noPresetTemplateId);
    painter().setPresetTemplateId(sceneTemplate);
    ASSERT_EQ(parameters.presetTemplateId(), sceneTemplate);

    // Another scene changes nothing; the chosen one brings back the default template.
    painter().onScenesRemoved(Zelkor::makeBitvector(64, offScene));
    EXPECT_EQ(parameters.presetTemplateId(), sceneTemplate);
    painter().onScenesRemoved(Zelkor::makeBitvector(64, staticScene));
    EXPECT_EQ(parameters.templateUuid(), library().defaultPresetTemplateUuid());
}

TEST_F(TimelineElementPainterTest, AnAppliedClipIsPaintedUntilItIsDeleted)
{
    Archive::ObjectId clipId = 3;
    const QUuid clipUuid = QUuid::createUuid();
    edit([&] {
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setResourceId(clipUuid);
        Archive::addObject(getArrayIdForType<MediaClip>(), clipId, clip);
    });
    library().addMediaPresetTemplate(clipId);
    openWith({});
    start();
    const PresetTemplates::PresetTemplateId clipTemplate = library().indexOfTemplate(clipUuid);
    ASSERT_NE(clipTemplate, PresetTemplates::noPresetTemplateId);
    // Applied without a selection, the clip becomes the painter's preset.
    sceneEditor().applyMediaClip(int(clipId));
    ASSERT_EQ(painter().parameters().presetTemplateId(), clipTemplate);
    ASSERT_EQ(painter().parameters().templateUuid(), clipUuid);

    painter().onMediaClipsDeleted(Zelkor::makeBitvector(64, 5));
    EXPECT_EQ(painter().parameters().templateUuid(), clipUuid);
    painter().forgetMediaClips(Zelkor::makeBitvector(64, clipId));
    EXPECT_EQ(painter().parameters().templateUuid(), library().defaultPresetTemplateUuid());
    EXPECT_EQ(painter().parameters().presetTemplateId(),
              library().indexOfTemplate(library().defaultPresetTemplateUuid()));
}

TEST_F(TimelineElementPainterTest, NewElementsFadeAsTheirSceneOrThePreference)
{
    openWith({});
    engine->preferences().setValue(TovikPreferences::DefaultFadeTime, 1500);
    start();
    painter().setRow(spaceRow());
    painter().placeAt(1000, finePixelsPerMs);
    settle();

    edit([] { Archive::ObjectPtr<StaticScene>::edit(staticLook)->look().fadeTime = 35; });
    start();
    painter().setPresetTemplateId(library().indexOfTemplate(presetUuidFromNumber(staticScene)));
    ASSERT_EQ(painter().parameters().presetValue().type(), 100);
    painter().setRow(spaceRow());
    painter().placeAt(20000, finePixelsPerMs);
    settle();

    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(elementsTimeline);
    std::vector<std::pair<std::int64_t, std::int32_t>> fades;
    const TimelineRowModel& rows = sceneEditor().rowModel();
    const bitvector used = rows.getUsedElementIds();
    for (auto id = used.find_first(); id != bitvector::npos; id = used.find_next(id))
        fades.emplace_back(rows.getStartTime(std::uint32_t(id)),
                           timeline->getElementFadeIn(std::uint32_t(id)));
    std::sort(fades.begin(), fades.end());
    EXPECT_EQ(fades,
              (std::vector<std::pair<std::int64_t, std::int32_t>>{{1000, 1500}, {20000, 350}}));
}

TEST_F(TimelineElementPainterTest, ActionsCarryTheirTextsAndIcons)
{
    openWith({});
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restore =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    painter().retranslate();
    painter().updateIcons();
    QAction* add = painter().addPresetAction();
    EXPECT_EQ(add->text(), QStringLiteral("Add preset"));
    EXPECT_TRUE(add->toolTip().contains(
        QStringLiteral("Select and modify new preset to place on the timeline")));
    EXPECT_TRUE(add->isCheckable());
    QAction* reset = painter().parameters().resetAction();
    EXPECT_EQ(reset->text(), QStringLiteral("Reset"));
    EXPECT_TRUE(reset->toolTip().contains(QStringLiteral("Reset this preset to default settings")));
    QAction* randomise = painter().parameters().randomiseAction();
    EXPECT_EQ(randomise->text(), QStringLiteral("Randomise"));
    EXPECT_TRUE(
        randomise->toolTip().contains(QStringLiteral("Generate random settings for this preset")));
    for (QAction* action : {add, reset, randomise})
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    EXPECT_FALSE(add->icon().pixmap(16, QIcon::Normal, QIcon::On).isNull());
    EXPECT_FALSE(reset->icon().pixmap(16, QIcon::Disabled, QIcon::Off).isNull());
}

TEST_F(TimelineElementPainterTest, RowsThatRefuseThePresetAreHatched)
{
    // The static scene plays in space 2 (the first row), so space 1's row refuses its template.
    edit([] {
        Archive::ObjectPtr<Scene>::edit(staticScene)->setLocation(SpaceLocation(2, QPointF(5, 5)));
    });
    openWith({});
    const QImage before = render();
    start(true);
    painter().setPresetTemplateId(library().indexOfTemplate(presetUuidFromNumber(staticScene)));
    settle();
    ASSERT_TRUE(painter().canPlace(TimelineRowModel::rowKey(22, 2)));
    ASSERT_FALSE(painter().canPlace(spaceRow()));
    const QImage hatched = render();
    const auto changedPixels = [&](int y) {
        int changed = 0;
        for (int px = 0; px < 64; ++px)
            changed += hatched.pixel(px, y) != before.pixel(px, y);
        return changed;
    };
    EXPECT_GT(changedPixels(spaceRowY), 0);
    EXPECT_EQ(changedPixels(15), 0);
    setControl(false);
}

TEST_F(TimelineElementPainterTest, ThePreviewShowsTheSpanAndWhetherItFits)
{
    openWith({{40000, 50000}});
    const QImage before = render();
    start(true);
    pressAndMove({x(10000), x(30000)});
    ASSERT_EQ(painter().state(), TimelineElementPainter::Placing);
    ASSERT_TRUE(painter().placementValid());
    const QImage valid = render();
    EXPECT_NE(valid.pixel(x(20000), spaceRowY), before.pixel(x(20000), spaceRowY));
    EXPECT_EQ(valid.pixel(x(35000), spaceRowY), before.pixel(x(35000), spaceRowY));
    // Over the existing element the span collides and shows in another colour.
    mouse(QEvent::MouseMove, x(45000), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(painter().placementValid());
    const QImage colliding = render();
    EXPECT_NE(colliding.pixel(x(20000), spaceRowY), valid.pixel(x(20000), spaceRowY));
    release(x(45000));
    EXPECT_EQ(spans(), (std::vector<Span>{{40000, 50000}}));
    EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
    setControl(false);
}

TEST_F(TimelineElementPainterTest, EventsOutsideEveryRowDoNothing)
{
    openWith({});
    start();
    const QPoint below(x(10000), 95);
    QMouseEvent move(QEvent::MouseMove, below, view->mapToGlobal(below), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.get(), &move);
    EXPECT_FALSE(cursor().time());
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, below);
    settle();
    EXPECT_TRUE(spans().empty());
    EXPECT_EQ(painter().state(), TimelineElementPainter::Hovering);
}

} // namespace TimelineElementPainterTests
