#include "plan/station_painter.h"

#include "plan/painter_drag.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_item_provider.h"
#include "plan/tovik_plan_scene.h"

#include "commands/copy_station_command.h"
#include "commands/create_station_command.h"
#include "commands/operations/tovik_capacity_checks.h"
#include "commands/set_station_space_location_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/station_model_key_mime_data.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/station_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "operations/capacity_checks.h"

#include "model/station.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr std::uint8_t stationsContext = 3;
constexpr Archive::ArrayId stationSelectionArray = 50;

StationPainter::TouchStationHelperFactory& touchStationHelperFactory()
{
    static StationPainter::TouchStationHelperFactory factory;
    return factory;
}

template <class Command>
void pushStationPainterCommand(TovikAppEngine& engine, std::unique_ptr<Command> command)
{
    if (TovikUndoManager* manager = engineUndoManager(engine))
        manager->push(command);
}

void runTouchStationHelper(const StationModel& model, const SpaceLocation& location,
                           TovikAppEngine& engine)
{
    const std::unique_ptr<HelperWidget> helper =
        touchStationHelperFactory()(model, location, engine, nullptr);
    if (helper)
        helper->exec();
}

} // namespace

StationPainter::StationPainter(TovikAppEngine& engine)
    : ItemPainter(engine, nullptr, &m_preview), m_preview(engine)
{
    m_preview.setVisible(false);
    m_preview.setData(planPreviewItemKey, true);
    updateTexts();
}

StationPainter::~StationPainter()
{
    placePreview(false);
}

void StationPainter::setTouchStationHelperFactory(TouchStationHelperFactory factory)
{
    touchStationHelperFactory() = std::move(factory);
}

void StationPainter::attach()
{
    // The state machine is built after this member: the painter attaches at the first start.
    if (m_attached)
        return;
    TovikStateMachine& machine = engine().stateMachine();
    if (!machine.stationPainter())
        return;
    m_attached = true;
    attachState(machine.stationPainter());
    machine.stationPainter()->setToolStateText(&m_texts);
}

void StationPainter::clearStationSelection()
{
    if (TovikSelectionManager* selection = engineSelectionManager(engine()))
        selection->clearSelection(stationSelectionArray);
}

void StationPainter::setStationModelKey(const QUuid& key)
{
    if (key == m_key)
        return;
    attach();
    showModel(key);
    if (key.isNull()) {
        engine().stateMachine().postEvent(new DeactivateStationPainterEvent);
    } else {
        engine().contextManager().setContext(stationsContext);
        engine().stateMachine().postEvent(new ActivateStationPainterEvent);
    }
    emit stationModelKeyChanged(key);
}

void StationPainter::showModel(const QUuid& key)
{
    m_key = key;
    updateTexts();
    if (engine().stationLibrary().findStationModel(key)) {
        m_preview.setModel(key);
        placePreview(true);
    } else {
        placePreview(false);
    }
}

void StationPainter::startPainting(const QUuid& key)
{
    // Unknown models are refused: nothing could be placed.
    if (!key.isNull() && !engine().stationLibrary().findStationModel(key))
        return;
    clearStationSelection();
    setStationModelKey(key);
}

void StationPainter::startDrag(const QUuid& key, QObject* dragSource)
{
    if (!key.isNull() && !engine().stationLibrary().findStationModel(key))
        return;
    m_dragging = true;
    clearStationSelection();
    setStationModelKey(key);
    updateTexts();
    if (!key.isNull() && execPainterDrag(engine(), new StationModelKeyMimeData(key), Qt::CopyAction,
                                         dragSource, m_dragHooks))
        finish();
    m_dragging = false;
}

void StationPainter::startMoving(Archive::ObjectId id, const QPointF& point,
                                 Qt::KeyboardModifiers modifiers)
{
    attach();
    m_movingStationId = id;
    const auto station = Archive::ConstObjectPtr<Station>::find(id);
    if (!station) {
        finishMoving();
        return;
    }
    // The preview shows the station's model; the painter state stays as it is.
    showModel(station->getModel().id);
    trackPointer(point, modifiers);
    engine().stateMachine().postEvent(new StartMovingStationsEvent);
}

void StationPainter::updateTexts()
{
    const StationModel* model = engine().stationLibrary().findStationModel(m_key);
    m_texts.setTitleText(tr("Adding %1").arg(model ? model->name : tr("devices")));
    m_texts.setTipText(m_dragging ? tr("Drop on the canvas to create a device. Press Escape to "
                                       "cancel.")
                                  : tr("Click on the canvas to create a device. Ctrl+click to "
                                       "create multiple devices. Press Escape to cancel."));
}

void StationPainter::finishMoving()
{
    m_movingStationId = Archive::INVALID_OBJECT;
    // The key and the preview go without the painter state's own end event.
    showModel(QUuid());
    emit stationModelKeyChanged(m_key);
    engine().stateMachine().postEvent(new FinishMovingStationsEvent);
}

bool StationPainter::canDrop() const
{
    return hasSpace();
}

void StationPainter::applySpaceColour(std::uint32_t colour)
{
    m_preview.setSpaceColour(colour);
}

bool StationPainter::runTouchStationChecks() const
{
    return PendaxOperations::checkStationCapacity(1) &&
           PendaxOperations::checkProjectRemoteDeviceCapacity(1) &&
           TovikOperations::checkTouchDeviceLimit(1);
}

void StationPainter::createAt(const SpaceLocation& location, bool finishAfterCreate)
{
    const StationModel* model = engine().stationLibrary().findStationModel(m_key);
    if (!model)
        return;
    if (finishAfterCreate && model->deviceType < touchStationCodeLimit) {
        if (!runTouchStationChecks())
            return;
        if (touchStationHelperFactory()) {
            if (!m_dragging) {
                runTouchStationHelper(*model, location, engine());
                return;
            }
            // A drop arrives inside the drag's own loop: the modal helper runs once it ended.
            queueTouchStationHelper(m_key, location);
            return;
        }
    }
    pushStationPainterCommand(engine(),
                              std::make_unique<CreateStationCommand>(m_key, location, engine()));
}

void StationPainter::queueTouchStationHelper(const QUuid& key, const SpaceLocation& location)
{
    QTimer::singleShot(0, this, [this, key, location] {
        // Still inside the drag's loop: wait for another turn.
        if (m_dragging) {
            queueTouchStationHelper(key, location);
            return;
        }
        if (const StationModel* dropped = engine().stationLibrary().findStationModel(key))
            runTouchStationHelper(*dropped, location, engine());
    });
}

void StationPainter::copyTo(const SpaceLocation& location)
{
    if (m_movingStationId != Archive::INVALID_OBJECT)
        pushStationPainterCommand(
            engine(), std::make_unique<CopyStationCommand>(m_movingStationId, location, engine()));
}

void StationPainter::moveTo(const SpaceLocation& location)
{
    if (m_movingStationId == Archive::INVALID_OBJECT)
        return;
    const PendaxOperations::StationLocationList moves{{m_movingStationId, location}};
    pushStationPainterCommand(
        engine(), std::make_unique<SetStationSpaceLocationCommand>(
                      moves, engine(), QCoreApplication::translate("QObject", "Move Device")));
}

void StationPainter::finish()
{
    // The painter state's end event does nothing during a move: end the move itself.
    if (m_movingStationId != Archive::INVALID_OBJECT)
        finishMoving();
    setStationModelKey(QUuid());
}

void StationPainter::detach(int)
{
    // The plan scene goes with the project; the preview must not go with it.
    placePreview(false);
}

void StationPainter::retranslate()
{
    updateTexts();
}
