#include "plan/fixture_painter.h"

#include "plan/clone_fixture_painter_policy.h"
#include "plan/fixture_instance_selection_mime_data.h"
#include "plan/fixture_painter_policy.h"
#include "plan/from_browser_fixture_painter_policy.h"
#include "plan/from_canvas_fixture_painter_policy.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/from_patch_fixture_painter_policy.h"
#include "plan/painter_drag.h"

#include "widgets/util/fixture_model_key_mime_data.h"
#include "widgets/util/patch_records_mime_data.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_array_change.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/item_under_mouse.h"
#include "appengine/move_fixtures_state.h"
#include "appengine/patch_record_lookup.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include <QDrag>
#include <QPointer>

namespace {

constexpr std::uint8_t fixturesContext = 1;
constexpr Archive::ArrayId selectedFixturesArray = 2;
constexpr Archive::ArrayId selectedInstancesArray = 4;

namespace PainterRow {
constexpr int Fixtures = 13;
constexpr int FixtureInstances = 15;
constexpr int FixtureModels = 16;
} // namespace PainterRow

template <class T> std::vector<Archive::ObjectId> removedIds(const Archive::ArrayChange<T>& record)
{
    std::vector<Archive::ObjectId> ids;
    ids.reserve(record.removed.size());
    for (const auto& object : record.removed)
        ids.push_back(object.id());
    return ids;
}

} // namespace

FixturePainter::FixturePainter(TovikAppEngine& engine)
    : m_engine(engine),
      m_dragRunner([](QDrag& drag, Qt::DropActions actions, Qt::DropAction defaultAction) {
          return drag.exec(actions, defaultAction);
      })
{
    // The state machine is built after this member: the painter attaches to its state at the
    // first start.
}

FixturePainter::~FixturePainter() = default;

void FixturePainter::attachToState()
{
    if (m_attached)
        return;
    FixturePainterState* state = m_engine.stateMachine().fixturePainter();
    if (!state)
        return;
    m_attached = true;
    state->setToolStateText(&m_texts);
    if (MoveFixturesState* moving = m_engine.stateMachine().moveFixtures())
        moving->setToolStateText(&m_texts);
    connect(state, &QAbstractState::exited, this, &FixturePainter::onStateExited);
}

void FixturePainter::startPolicy(std::unique_ptr<FixturePainterPolicy> policy)
{
    attachToState();
    m_engine.contextManager().setContext(fixturesContext);
    if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
        hover->clear();
    // The old policy goes without its end event: the new one's start event decides the state.
    m_policy.reset();
    m_policy = std::move(policy);
    ++m_starts;
    m_policy->start();
    emit policyChanged();
}

void FixturePainter::endPolicy()
{
    if (!m_policy)
        return;
    m_policy->finish();
    m_policy.reset();
    emit policyChanged();
}

void FixturePainter::startFromLibrary(const FixtureModelKey& key, bool dragging)
{
    if (!key.isComplete())
        return;
    startPolicy(
        std::make_unique<FromLibraryFixturePainterPolicy>(m_engine, m_texts, key, dragging));
}

void FixturePainter::startDragFromLibrary(const FixtureModelKey& key, QObject* dragSource)
{
    if (!key.isComplete())
        return;
    startFromLibrary(key, true);
    Qt::DropAction dropped = Qt::IgnoreAction;
    const bool dragged = execPainterDrag(m_engine, new FixtureModelKeyMimeData(key), Qt::CopyAction,
                                         dragSource, m_timedDragHooks, &dropped);
    // Only a short drag that no target took is the press and release on the entry that leaves
    // the painter for clicks; a drop the canvas or the patch took completed the gesture, however
    // quick it was.
    if (dragged || dropped != Qt::IgnoreAction)
        endPolicy();
}

void FixturePainter::runPolicyDrag(QMimeData* data, QObject* dragSource, Qt::DropActions actions,
                                   Qt::DropAction defaultAction)
{
    const std::uint64_t started = m_starts;
    // The source owns the drag: when it goes during the drag, it takes the drag with it.
    QPointer<QDrag> drag = new QDrag(dragSource);
    drag->setMimeData(data);
    // The policy's mode start is posted to the state machine, which the platform's drag loop
    // does not deliver before the drag reaches the canvas; the canvas takes a fixture's drag
    // only in the painter's mode, so a fixture dragged from the browser or the patch could not
    // be dropped on the plan. The posted events are delivered first, as for a library card.
    flushQueuedCalls(&m_engine.stateMachine());
    m_dragRunner(*drag, actions, defaultAction);
    if (drag)
        drag->deleteLater();
    // A removal during the drag may have ended the policy already, or a new gesture started
    // since; only the drag's own policy ends here.
    if (m_starts == started)
        endPolicy();
}

void FixturePainter::startFromPatch(Archive::ObjectId fixtureId)
{
    if (!Archive::findObject<Fixture>(fixtureId))
        return;
    startPolicy(std::make_unique<FromPatchFixturePainterPolicy>(m_engine, m_texts, fixtureId));
}

void FixturePainter::startDragFromPatch(Archive::ObjectId fixtureId, QObject* dragSource)
{
    if (!Archive::findObject<Fixture>(fixtureId))
        return;
    startFromPatch(fixtureId);
    runPolicyDrag(new FixtureIdMimeData(fixtureId), dragSource, Qt::CopyAction, Qt::CopyAction);
}

void FixturePainter::startDragFromPatchRecords(std::uint32_t recordId, int grabOffset,
                                               QObject* dragSource)
{
    const std::int64_t fixtureId = enginePatchRecordFixture(m_engine, recordId);
    if (fixtureId < 0 || !Archive::findObject<Fixture>(Archive::ObjectId(fixtureId)))
        return;
    startFromPatch(Archive::ObjectId(fixtureId));
    runPolicyDrag(new PatchRecordsMimeData(recordId, Archive::ObjectId(fixtureId), grabOffset),
                  dragSource, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void FixturePainter::startFromBrowser()
{
    startPolicy(std::make_unique<FromBrowserFixturePainterPolicy>(m_engine, m_texts));
}

void FixturePainter::startDragFromBrowser(QObject* dragSource)
{
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!selection || !selection->isSelected(selectedFixturesArray, Archive::INVALID_OBJECT))
        return;
    startFromBrowser();
    runPolicyDrag(new FixtureSelectionMimeData, dragSource, Qt::CopyAction, Qt::CopyAction);
}

void FixturePainter::startFromCanvas(const QPointF& pressPoint)
{
    startPolicy(std::make_unique<FromCanvasFixturePainterPolicy>(m_engine, m_texts, pressPoint));
}

void FixturePainter::startDragFromCanvas(const QPointF& pressPoint, QObject* dragSource)
{
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    if (!selection || !selection->isSelected(selectedInstancesArray, Archive::INVALID_OBJECT))
        return;
    startFromCanvas(pressPoint);
    runPolicyDrag(new FixtureInstanceSelectionMimeData, dragSource, Qt::CopyAction | Qt::MoveAction,
                  Qt::MoveAction);
}

void FixturePainter::startClone(Archive::ObjectId instanceId)
{
    if (!Archive::findObject<FixtureInstance>(instanceId))
        return;
    startPolicy(std::make_unique<CloneFixturePainterPolicy>(m_engine, m_texts, instanceId));
}

void FixturePainter::trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (m_policy)
        m_policy->trackPointer(point, modifiers);
}

void FixturePainter::commit()
{
    if (m_policy)
        m_policy->commit(m_policy->anchor());
}

int FixturePainter::pendingDropAction() const
{
    return m_policy ? m_policy->pendingDropAction() : 0;
}

std::optional<QPointF> FixturePainter::anchor() const
{
    if (!m_policy)
        return std::nullopt;
    return m_policy->anchor();
}

void FixturePainter::setPreviewVisible(bool visible)
{
    if (m_policy)
        m_policy->setPreviewVisible(visible);
}

bool FixturePainter::isPreviewItem(const QGraphicsItem* item) const
{
    return m_policy && m_policy->isPreviewItem(item);
}

const FixtureModelKey* FixturePainter::modelKey() const
{
    return m_policy ? m_policy->modelKey() : nullptr;
}

const std::vector<Archive::ObjectId>* FixturePainter::fixtureIds() const
{
    return m_policy ? m_policy->fixtureIds() : nullptr;
}

bool FixturePainter::canPatchTo(std::uint16_t universeKind) const
{
    return m_policy && m_policy->canPatchTo(universeKind);
}

void FixturePainter::updateTexts()
{
    if (m_policy)
        m_policy->updateTexts();
}

void FixturePainter::onFixturesRemoved(const std::vector<Archive::ObjectId>& removed)
{
    if (m_policy && m_policy->onFixturesRemoved(removed))
        endPolicy();
}

void FixturePainter::onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>& removed)
{
    if (m_policy && m_policy->onFixtureInstancesRemoved(removed))
        endPolicy();
}

void FixturePainter::onFixtureModelsRemoved(const std::vector<FixtureModelKey>& removed)
{
    if (m_policy && m_policy->onFixtureModelsRemoved(removed))
        endPolicy();
}

void FixturePainter::finish()
{
    endPolicy();
}

void FixturePainter::onStateExited()
{
    endPolicy();
}

void FixturePainter::setDragRunner(DragRunner runner)
{
    m_dragRunner = std::move(runner);
}

void FixturePainter::setTimedDragHooks(const TimedDragHooks& hooks)
{
    m_timedDragHooks = hooks;
}

FixtureModelKey FixturePainter::currentModelKey() const
{
    const FixtureModelKey* key = modelKey();
    return key ? *key : FixtureModelKey();
}

bool FixturePainter::hasMovedFixtures() const
{
    const std::vector<Archive::ObjectId>* fixtures = fixtureIds();
    return fixtures && !fixtures->empty();
}

void FixturePainter::paintModel(const FixtureModelKey& key, bool asDrag)
{
    startFromLibrary(key, asDrag);
}

void FixturePainter::dragModel(const FixtureModelKey& key, QObject* dragSource)
{
    startDragFromLibrary(key, dragSource);
}

void FixturePainter::cloneInstance(Archive::ObjectId instanceId)
{
    startClone(instanceId);
}

void FixturePainter::stopPainting()
{
    onStateExited();
}

void FixturePainter::movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    trackPointer(point, modifiers);
}

bool FixturePainter::pendingPlacement(QPointF& point) const
{
    if (pendingDropAction() == 0)
        return false;
    point = m_policy->anchor();
    return true;
}

int FixturePainter::placementAnswer() const
{
    return pendingDropAction();
}

void FixturePainter::commitPendingPlacement()
{
    commit();
}

void FixturePainter::showPreview(bool shown)
{
    setPreviewVisible(shown);
}

void FixturePainter::moveDrag(const QPointF& point, QObject* source)
{
    startDragFromCanvas(point, source);
}

void FixturePainter::onArrayChange(int watchRow, const EngineArrayChange& change)
{
    switch (watchRow) {
    case PainterRow::Fixtures:
        if (const auto* record = change.record<Fixture>(); record && !record->removed.empty())
            onFixturesRemoved(removedIds(*record));
        break;
    case PainterRow::FixtureInstances:
        if (const auto* record = change.record<FixtureInstance>();
            record && !record->removed.empty())
            onFixtureInstancesRemoved(removedIds(*record));
        break;
    case PainterRow::FixtureModels:
        if (const auto* record = change.record<FixtureModel>();
            record && !record->removed.empty()) {
            std::vector<FixtureModelKey> keys;
            for (const auto& model : record->removed)
                keys.push_back(model->spec().key);
            onFixtureModelsRemoved(keys);
        }
        break;
    default:
        break;
    }
}

void FixturePainter::retranslate()
{
    updateTexts();
}
