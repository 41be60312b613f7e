// The user's road through the program built as main builds it: a new project from the
// new-project helper, a space, RGB fixtures placed with the fixture painter and patched, a
// timeline scene made with the scene painter's command and a preset placed with the timeline
// element painter, then the simulation. Every step goes through the program's own objects; the
// user interface double only answers the file dialogs and records the messages.
#pragma once

#include "app/app_run.h"

#include "model/fixture_model_key.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QMenu>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class PainterWidget;
class PatchView;
class QMimeData;
class RGBData;
class TovikAppEngine;
class TagsView;
class TovikGui;
class TovikUndoManager;

namespace EndToEnd {

// A drag of the data entering, moving over and dropped on the channel's cell (0-based) of the
// patch view, as the view receives a real one; the drop's action, or none when refused.
Qt::DropAction dropOnPatchCell(PatchView& view, int channel, const QMimeData* data,
                               Qt::DropActions actions);

// The Patch tab's channel grid in the window.
PatchView* patchViewOf(TovikGui& window);
// The Patch tab shown with the universe selected in the patch view; whether it came.
bool showUniverseOnPatchTab(AppRun& run, PatchView& view, std::uint32_t universe);

// The library card of the type dragged onto the channel (0-based) of the universe the patch
// view shows, as a real drag delivers it; the fixture made, or none.
std::uint32_t dropLibraryCard(TovikAppEngine& engine, PatchView& view, const FixtureModelKey& key,
                              int channel);

// The built-in "Generic RGB" type.
FixtureModelKey rgbType();
// The built-in "Generic Dimmer" type.
FixtureModelKey dimmerType();

// Turns the event loop for a while, for what is posted at once.
void settle(int milliseconds = 100);

// The program's window is up with a project open and its engine active.
bool projectShown(const AppRun& run);
// Whether the open project holds the space.
bool hasSpace(const AppRun& run, std::uint32_t spaceId);
// The folders under the working folders' root, by name.
QStringList workingFolders();

// "Static Scene" clicked on the painter panel's Scenes page, the pop-up closed: the scene
// painter is on; whether it came.
bool armStaticSceneTile(TovikGui& window, TovikAppEngine& engine);
// Ends the introductory walkthrough the program may offer a new project, including one whose
// posted start has not been delivered yet.
void endWalkthrough(TovikAppEngine& engine);
// Once the program has launched, a new project from the new-project helper, shown in the
// window with its engine active and any introductory walkthrough ended; whether all that came.
bool openNewProject(AppRun& run);
// The project file opened from the recent list, shown in the window with its engine active and
// any introductory walkthrough ended; whether all that came.
bool openRecentShown(AppRun& run, const QString& path);
// Turns the event loop until the build pool has drained.
bool waitForBuilds();

// The name of the context panel's current tab ("Home", "Patch", "Control", "Network").
QString currentContextTab(TovikGui& window);
// A click on the context panel's tab of that name.
void clickContextTab(TovikGui& window, const QString& name);
// The Control tab clicked, the tag list of its tag simulation card; null when it is not there.
TagsView* controlTagList(TovikGui& window);
// A plain click on the plan view at a point of the plan scene, the pointer moved there first.
void clickPlan(TovikGui& window, const QPointF& point);
// A mouse event of the type at the point of the plan view's viewport, sent as the window system
// sends it.
void sendPlanMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons buttons);

// A drag over the plan between two points of its viewport.
struct PlanDrag
{
    QPoint from;
    QPoint to;
};
// A drag of a few centimetres on the screen from near the space's top-left corner, at the zoom
// the plan shows, as a person drags: the pointer moved there, the press, moves in five steps
// with the button held, and the release. With a fixture type armed it lays out an array.
PlanDrag dragInSpace(TovikGui& window, TovikAppEngine& engine, std::uint32_t spaceId);
// Clicks the first tile of the painter panel's fixture types, once the fixtures page lists
// them, then closes the pop-ups: the type is armed for the plan.
void armFirstFixtureTile(TovikGui& window);
// The project tool bar's Add popover shown with the painter panel's fixtures page; the panel, null
// when the window has none.
PainterWidget* openPainterFixturesPage(TovikGui& window);

class ProgramRoad
{
public:
    explicit ProgramRoad(AppRun& run);

    TovikAppEngine& engine() const;
    int dbId() const;
    TovikUndoManager& undo() const;

    // A space of 4 by 3 metres in the project's root space; its id.
    std::uint32_t createSpace();
    // A new project opened in the run (openNewProject), a space made by createSpace (its id in
    // space) and the fixtures placeFixtures places in it; the fixtures, none when a step failed.
    std::vector<std::uint32_t> openSpaceWithFixtures(const FixtureModelKey& type, int count,
                                                     std::uint32_t& space);
    // Fixtures of the type placed one by one with the fixture painter along the space's middle.
    std::vector<std::uint32_t> placeFixtures(std::uint32_t spaceId, const FixtureModelKey& type,
                                             int count);
    // The project's DMX universe 1 (made when missing) with the fixtures patched one after another
    // from its first channel, in one "Patch Fixtures" step; the universe's id.
    std::uint32_t patchFixtures(const std::vector<std::uint32_t>& fixtures, int channelsEach);
    // A scene of the kind (Scene::Type) placed in the space with the scene painter's command;
    // the scene editor opens it. The scene's id.
    std::uint32_t createScene(std::uint8_t kind, std::uint32_t spaceId);
    std::uint32_t createTimelineScene(std::uint32_t spaceId);
    // A static scene made as createScene makes it, its fixtures given the colour through the
    // colour card's editor; the edit stays open. The scene's id.
    std::uint32_t editStaticScene(std::uint32_t spaceId, const RGBData& colour);
    // The preset placed at the time (ms; the start by default) of the scene's first row that
    // takes it, with the timeline element painter; whether an element was added.
    bool placePreset(const QString& templateName, std::int64_t at = 0);
    // Commit in the scene editor's tool bar.
    bool commitEdit();

    // Play in the project simulation's controls, then the scene started as the browser's play
    // button starts it.
    void playInProjectSimulation(std::uint32_t sceneId);
    // The colour the plan shows for each fixture's first element (its live feedback).
    std::vector<QColor> planColours(const std::vector<std::uint32_t>& fixtures) const;
    // The universe's output channels (value per channel), empty when the engine has none.
    std::vector<int> universeChannels(std::uint32_t universeId) const;
    // The colour each of the first fixtures puts out, patched one after another from the
    // universe's first channel with red, green and blue channels; invalid where none is patched.
    std::vector<QColor> channelColours(std::uint32_t universeId, int fixtureCount) const;

private:
    AppRun& m_run;
};

// Whether the readings move: at least three different readings within the time (a playing
// effect), sampled as the event loop turns.
template <class Read> bool animatesWithin(Read read, int milliseconds)
{
    std::vector<decltype(read())> seen{read()};
    return AppRun::waitUntil(
        [&] {
            const auto now = read();
            if (std::find(seen.begin(), seen.end(), now) == seen.end())
                seen.push_back(now);
            return seen.size() >= 3;
        },
        milliseconds);
}

// Whether the readings show hues at least `degrees` apart within the time (a colour effect, not
// only brighter and darker greys), sampled as the event loop turns. Readings too grey or too dark
// to carry a hue are left out, here and below.
bool showsHuesApartWithin(const std::function<std::vector<QColor>()>& read, int degrees,
                          int milliseconds);
// Whether what the plan shows has the hue of what the fixtures put out: `samples` pairs of
// readings, one of each per fixture, agree within `degrees` within the time, and hardly any
// pair differs.
bool huesAgreeWithin(const std::function<std::vector<QColor>()>& shown,
                     const std::function<std::vector<QColor>()>& emitted, int degrees, int samples,
                     int milliseconds);

// The shown widget of the class: a top-level window of it, or one inside a top-level window (a
// helper over the main window); null when none shows.
template <class Widget> Widget* shownWidget()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* widget = qobject_cast<Widget*>(top))
            if (widget->isVisible())
                return widget;
        for (auto* widget : top->findChildren<Widget*>())
            if (widget->isVisible())
                return widget;
    }
    return nullptr;
}

// Clicks the entry of that text, where it shows, in the next popup menu that holds it enabled;
// any other popup menu is closed. Runs while the object lives.
class MenuEntryClicker
{
public:
    explicit MenuEntryClicker(const QString& text) : m_text(text)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start();
    }
    bool clicked() const { return m_clicked; }
    void stop() { m_timer.stop(); }

private:
    void step()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || m_clicked)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == m_text && action->isEnabled()) {
                m_clicked = true;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    }

    QString m_text;
    QTimer m_timer;
    bool m_clicked = false;
};

// Once the time has passed, closes a popup menu and rejects any shown helper of the classes, so
// that a road that went wrong fails instead of waiting on a modal dialog.
template <class... Helpers> class GiveUpAfter
{
public:
    explicit GiveUpAfter(int milliseconds)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                menu->close();
            (rejectShown<Helpers>(), ...);
        });
        m_timer.start(milliseconds);
    }
    void start(int milliseconds) { m_timer.start(milliseconds); }
    void stop() { m_timer.stop(); }

private:
    template <class Helper> static void rejectShown()
    {
        if (auto* helper = shownWidget<Helper>())
            helper->reject();
    }

    QTimer m_timer;
};

} // namespace EndToEnd
