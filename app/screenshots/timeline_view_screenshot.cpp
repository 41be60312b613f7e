#include "timeline_view_screenshot.h"

#include "screenshot_file.h"
#include "timeline_context_screenshot.h"

#include "app/tovik_app.h"

#include "widgets/tovik_gui.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_rows_widget.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/timescale_widget.h"

#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"
#include "model/programming/timeline.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QString>
#include <QUndoStack>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int viewRowHeight = 32;
constexpr std::int64_t sampleLength = 60000;

Archive::ObjectId firstTimelineScene()
{
    for (Archive::ObjectIterator<Scene> scenes; scenes.next();)
        if (scenes.get()->type() == Scene::Timeline)
            return scenes.id();
    return Archive::INVALID_OBJECT;
}

// The scene's timeline, made when it has none, 60 s long.
bool prepareTimeline(Archive::ObjectId sceneId)
{
    Archive::EditTransaction transaction(0);
    auto scene = Archive::ObjectPtr<Scene>::edit(sceneId);
    if (!scene)
        return false;
    Archive::ObjectId timelineId = scene->content();
    if (!Archive::ConstObjectPtr<Timeline>::find(timelineId)) {
        timelineId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Timeline>(), timelineId,
                           Archive::ObjectPtr<Timeline>::create());
        scene->setContent(timelineId);
    }
    Archive::ObjectPtr<Timeline>::edit(timelineId)->setLength(std::int32_t(sampleLength));
    transaction.commit();
    // The timeline was made past the project operations: the usage records learn its scene.
    Archive::EditTransaction usage(0);
    UsageTracker::activateProject();
    usage.commit();
    return true;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void sendMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, view->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
    settle();
}

// Clicks on the rows with the painter: each click one element of the default preset.
void paintSample(TimelineElementPainter& painter, const TimelineRowModel& rows)
{
    const std::int64_t starts[][2] = {{2000, 16000}, {30000, 44000}, {8000, 52000}};
    for (std::size_t row = 0; row < rows.rows().size() && row < 3; ++row) {
        for (const std::int64_t start : starts[row]) {
            painter.addPresetAction()->setChecked(true);
            settle();
            painter.setRow(rows.rows()[row]);
            painter.placeAt(start, 0.02);
            settle();
        }
    }
}

} // namespace

bool writeTimelineViewImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    const Archive::ObjectId sceneId =
        app.isProjectOpen() ? firstTimelineScene() : Archive::INVALID_OBJECT;
    SceneEditor* sceneEditor = engine ? engineSceneEditor(*engine) : nullptr;
    TimelineElementPainter* painter = engine ? engineTimelineElementPainter(*engine) : nullptr;
    TimeCursor* cursor = engine ? engineTimeCursor(*engine) : nullptr;
    SpaceMetaData* spaces = engine ? engineSpaceMetaData(*engine) : nullptr;
    if (sceneId == Archive::INVALID_OBJECT || !sceneEditor || !painter || !cursor || !spaces ||
        !prepareTimeline(sceneId)) {
        std::fprintf(stderr, "no project with a Timeline scene is open for timeline-view.png\n");
        return false;
    }
    settle();
    sceneEditor->setCurrentScene(int(sceneId));
    settle();
    SceneEditorState* state = engine->stateMachine().sceneEditor();
    if (!state->active()) {
        std::fprintf(stderr, "the Timeline scene did not open for timeline-view.png\n");
        return false;
    }

    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Timeline"));
    auto* grid = new QGridLayout(&frame);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* ruler = new TimescaleWidget(sceneEditor->timescaleModel(), sceneEditor->elementEditor(),
                                      *cursor, &frame);
    auto* headers = new TimelineRowsWidget(sceneEditor->rowModel(), *spaces,
                                           engine->spaceGroupCache(), viewRowHeight, &frame);
    auto* view = new TimelineWidget(sceneEditor->rowModel(), sceneEditor->elementEditor(), painter,
                                    sceneEditor->timescaleModel(), *cursor, viewRowHeight, &frame);
    grid->addWidget(ruler, 0, 1);
    grid->addWidget(headers, 1, 0);
    grid->addWidget(view, 1, 1);
    grid->setColumnStretch(1, 1);
    frame.resize(900, ruler->sizeHint().height() + 4 * viewRowHeight + 8);
    frame.show();
    settle();
    sceneEditor->timescaleModel().setVisibleRange(0, sampleLength);
    paintSample(*painter, sceneEditor->rowModel());
    bool ok = writeWindowImage(frame, folder + QStringLiteral("/timeline-view.png"));

    // A drag of the painter in progress on the first row, from 32 s to 42 s.
    painter->addPresetAction()->setChecked(true);
    settle();
    const auto at = [view](std::int64_t time) {
        return QPoint(view->timePositionMapper().timeToPos(time), viewRowHeight / 2);
    };
    sendMouse(view, QEvent::MouseMove, at(32000), Qt::NoButton, Qt::NoButton);
    sendMouse(view, QEvent::MouseButtonPress, at(32000), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, at(36000), Qt::NoButton, Qt::LeftButton);
    sendMouse(view, QEvent::MouseMove, at(42000), Qt::NoButton, Qt::LeftButton);
    ok = writeWindowImage(frame, folder + QStringLiteral("/timeline-painter.png")) && ok;
    sendMouse(view, QEvent::MouseButtonRelease, at(42000), Qt::LeftButton, Qt::NoButton);
    painter->addPresetAction()->setChecked(false);
    settle();
    frame.hide();
    ok = writeTimelineContextImages(*engine, folder) && ok;
    if (QWidget* window = app.mainWindow())
        ok = writePresetChooserImage(*engine, *window, folder) && ok;
    // Back to a clean edit, so that Cancel asks nothing.
    sceneEditor->undoStack().setIndex(0);
    state->cancelAction()->trigger();
    settle();
    return ok;
}
