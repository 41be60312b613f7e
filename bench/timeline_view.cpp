// The timeline view painting a 60 s timeline of 2,000 elements over 20 rows (20 groups of the
// root space, 100 elements each) into a QImage, beside a plain QPainter::drawRect of the same
// 2,000 rectangles. Goal: the view within 3x of the plain loop. A second case is the
// repaint that follows every pointer move while the element painter is active (the move, the
// tracking and the paint). Every element plays the default template. The engine is activated on
// a real project database.
#include "support/activated_engine_project.h"
#include "support/scene_editor_bench_project.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/scene/timeline/timeline_widget.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/tovik_state_machine.h"

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/tovik_preset_library.h"

#include "model/group.h"
#include "model/programming/timeline.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr Archive::ObjectId timelineId = 1;
constexpr Archive::ObjectId sceneId = 1;
constexpr int groupRows = 20;
constexpr int elementsPerRow = 100;
constexpr int benchRowHeight = 30;
constexpr int viewWidth = 1200;
constexpr std::int32_t elementLength = 500;
constexpr std::int32_t elementStep = 600;

// A Timeline scene in the root space, its rows filled end to end with gaps between elements.
class TimelineViewProject : private SceneEditorBenchServices, public ActivatedEngineProject
{
public:
    TimelineViewProject() : ActivatedEngineProject(&addObjects)
    {
        flushQueuedCalls(&engine().stateMachine());
        giveElementsTheDefaultPreset();
        SceneEditor& editor = *engineSceneEditor(engine());
        editor.setCurrentScene(int(sceneId));
        flushQueuedCalls(&engine().stateMachine());
        m_view = std::make_unique<TimelineWidget>(
            editor.rowModel(), editor.elementEditor(), engineTimelineElementPainter(engine()),
            editor.timescaleModel(), *engineTimeCursor(engine()), benchRowHeight);
        m_view->resize(viewWidth, benchRowHeight * groupRows);
        editor.timescaleModel().setVisibleRange(0, elementStep * elementsPerRow);
        m_image = QImage(m_view->size(), QImage::Format_ARGB32_Premultiplied);
    }

    TimelineWidget& view() { return *m_view; }
    QImage& image() { return m_image; }
    int rowCount() { return int(engineSceneEditor(engine())->rowModel().rows().size()); }
    void paint() { m_view->render(&m_image); }
    void startPainter()
    {
        engineTimelineElementPainter(engine())->addPresetAction()->setChecked(true);
        flushQueuedCalls(&engine().stateMachine());
        QCoreApplication::processEvents();
    }

private:
    // Every element plays the registry's default template (with its icon), as painted ones do.
    void giveElementsTheDefaultPreset()
    {
        TovikPresetLibrary& library = engine().presetLibrary();
        const auto made = library.createPresetTemplate(
            library.indexOfTemplate(library.defaultPresetTemplateUuid()));
        if (!made)
            return;
        PresetParameterValue value;
        made->initialiseValue(value);
        Archive::EditTransaction transaction(dbId());
        auto timeline = Archive::ObjectPtr<Timeline>::edit(timelineId, dbId());
        const bitvector ids = timeline->getElementIdMask();
        for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
            timeline->getElementForEdit(std::uint32_t(id)).value = value;
        transaction.commit();
    }

    static void addObjects(int dbId)
    {
        std::vector<FixOrGroupKey> rows;
        for (int group = 0; group < groupRows; ++group) {
            auto made = Archive::ObjectPtr<Group>::create();
            made->setSpaceId(0);
            made->setUserId(UserObjectId(std::uint32_t(group + 100), QStringLiteral("Group")));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Group>(), id, made, dbId);
            rows.push_back(FixOrGroupKey::fromValue(TimelineRowModel::rowKey(3, id)));
        }
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(elementStep * elementsPerRow);
        Timeline::Operations ops;
        for (const FixOrGroupKey& row : rows) {
            for (int i = 0; i < elementsPerRow; ++i) {
                TimelineEl el;
                el.linkedRows.insert(row);
                timeline->addElement(el, i * elementStep, i * elementStep + elementLength, 0, 0,
                                     Timeline::noElement, Archive::INVALID_OBJECT, ops);
            }
        }
        addRootTimelineScene(dbId, sceneId, timelineId, timeline);
    }

    std::unique_ptr<TimelineWidget> m_view;
    QImage m_image;
};

void BM_TimelineViewPaint(benchmark::State& state)
{
    TimelineViewProject project;
    if (project.rowCount() != groupRows) {
        state.SkipWithError("the timeline does not have its 20 rows");
        return;
    }
    for (auto _ : state)
        project.paint();
    state.SetItemsProcessed(state.iterations() * groupRows * elementsPerRow);
}
BENCHMARK(BM_TimelineViewPaint)->Unit(benchmark::kMicrosecond);

// The same boxes as the view draws them (pen and no brush), the background filled as a widget
// render fills it.
void BM_PlainRectangles(benchmark::State& state)
{
    QImage image(viewWidth, benchRowHeight * groupRows, QImage::Format_ARGB32_Premultiplied);
    const double pixelsPerMs = double(viewWidth) / (elementStep * elementsPerRow);
    std::vector<QRect> boxes;
    for (int row = 0; row < groupRows; ++row)
        for (int i = 0; i < elementsPerRow; ++i)
            boxes.emplace_back(int(i * elementStep * pixelsPerMs), row * benchRowHeight + 1,
                               int(elementLength * pixelsPerMs), benchRowHeight - 1);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const QRect& box : boxes)
            painter.drawRect(box);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(boxes.size()));
}
BENCHMARK(BM_PlainRectangles)->Unit(benchmark::kMicrosecond);

// One pointer move over the rows while the painter is active, and the repaint it asks for.
void BM_TimelineViewPainterMove(benchmark::State& state)
{
    TimelineViewProject project;
    project.startPainter();
    TimelineWidget& view = project.view();
    int x = 0;
    for (auto _ : state) {
        const QPoint at(x, benchRowHeight * 5 + 5);
        x = (x + 7) % viewWidth;
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        project.paint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimelineViewPainterMove)->Unit(benchmark::kMicrosecond);

} // namespace
