// Recording stand-ins for the members the canvas routes its input to: a scene or station
// painter, the station simulation and the fixture property model with its "Remove from canvas"
// action. Each is an engine service whose object() carries the canvas seam.
#pragma once

#include "plan/canvas_tools.h"

#include "appengine/engine_service.h"
#include "appengine/station_simulation_access.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QAction>
#include <QObject>

#include <vector>

class RecordingItemPainter : public QObject, public ItemPainterCanvasTool
{
public:
    void movePreview(const QPointF& point, Qt::KeyboardModifiers) override
    {
        previews.push_back(point);
    }
    void click(const QPointF& point, Qt::KeyboardModifiers) override { clicks.push_back(point); }
    void release(const QPointF& point, Qt::KeyboardModifiers) override
    {
        releases.push_back(point);
    }
    void finish() override { ++finished; }
    void startMoving(Archive::ObjectId id, const QPointF&, Qt::KeyboardModifiers) override
    {
        moved.push_back(id);
    }
    void showPreview(bool shown) override { previewShown = shown; }
    bool hasTargetSpace() const override { return targetSpace; }

    std::vector<QPointF> previews, clicks, releases;
    std::vector<Archive::ObjectId> moved;
    int finished = 0;
    bool previewShown = true;
    bool targetSpace = true;
};

class RecordingStations : public QObject, public StationSimulationAccess
{
public:
    void openStation(int stationId) override { opened.push_back(stationId); }
    std::vector<int> opened;
};

class RemoveFromCanvasModel : public AbstractPropertyModel
{
public:
    QAction* action(int actionId) const override { return actionId == 17 ? &remove : nullptr; }
    mutable QAction remove{nullptr};
};

// Holds one of the above as a member's Qt object.
template <class Object> class ObjectService : public EngineService
{
public:
    QObject* object() override { return &held; }
    Object held;
};
