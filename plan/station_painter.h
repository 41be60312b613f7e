// The painter that places devices (stations) on the plan and moves or copies a placed station by
// dragging it (engine member 85). The station library arms it with a station model: a click on
// the canvas creates a station of that model where it lands, Ctrl+click several. A single click
// with a touch-station model (device-type code below 100) first runs the station, remote-device
// and touch-device limits and then hands the place to the touch station wizard; until one is
// installed it creates the station directly. A dragged station may be dropped into any space.
#pragma once

#include "plan/item_painter.h"
#include "plan/tovik_plan_station_item.h"

#include "widgets/station_painter_access.h"
#include "widgets/util/timed_drag.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_state_text.h"

#include <functional>
#include <memory>

class HelperWidget;
class QWidget;
class StationModel;

class StationPainter : public ItemPainter, public EngineService, public StationPainterAccess
{
    Q_OBJECT
public:
    // Makes the touch station wizard for a model and a place on the plan.
    using TouchStationHelperFactory = std::function<std::unique_ptr<HelperWidget>(
        const StationModel& model, const SpaceLocation& location, TovikAppEngine& engine,
        QWidget* parent)>;
    // The device-type codes below this are touch stations, configured by the wizard.
    static constexpr int touchStationCodeLimit = 100;

    explicit StationPainter(TovikAppEngine& engine);
    ~StationPainter() override;

    // An empty factory makes a single click create the station directly.
    static void setTouchStationHelperFactory(TouchStationHelperFactory factory);

    void setStationModelKey(const QUuid& key);
    void updateTexts();
    const TovikStateText& texts() const { return m_texts; }
    Archive::ObjectId movingStationId() const { return m_movingStationId; }
    const TovikPlanStationItem& previewItem() const { return m_preview; }
    // Tests replace the library drag's runner and clock.
    void setTimedDragHooks(const TimedDragHooks& hooks) { m_dragHooks = hooks; }

    // StationPainterAccess
    QUuid stationModelKey() const override { return m_key; }
    void startPainting(const QUuid& key) override;
    void startDrag(const QUuid& key, QObject* dragSource) override;
    QObject* painterObject() override { return this; }

    // ItemPainterCanvasTool
    void startMoving(Archive::ObjectId id, const QPointF& point,
                     Qt::KeyboardModifiers modifiers) override;

    // ItemPainter (finish also ends for StationPainterAccess)
    void finishMoving() override;
    bool canDrop() const override;
    void applySpaceColour(std::uint32_t colour) override;
    void createAt(const SpaceLocation& location, bool finishAfterCreate) override;
    void copyTo(const SpaceLocation& location) override;
    void moveTo(const SpaceLocation& location) override;
    void finish() override;

    // EngineService
    void detach(int step) override;
    void retranslate() override;
    QObject* object() override { return this; }

signals:
    void stationModelKeyChanged(QUuid key);

private:
    void attach();
    void clearStationSelection();
    // Takes the key and shows its model on the preview, without events.
    void showModel(const QUuid& key);
    bool runTouchStationChecks() const;
    // Runs the touch station wizard for the model and place once no drag is running.
    void queueTouchStationHelper(const QUuid& key, const SpaceLocation& location);

    TovikStateText m_texts;
    QUuid m_key;
    Archive::ObjectId m_movingStationId = Archive::INVALID_OBJECT;
    bool m_dragging = false;
    TovikPlanStationItem m_preview;
    TimedDragHooks m_dragHooks;
    bool m_attached = false;
};
