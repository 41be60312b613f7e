// What the painter panel's station library needs of the canvas's station painter (engine member
// 85): the station model being placed, starting to place a model by a click or by a drag,
// ending, and the painter's Qt object, which announces stationModelKeyChanged(QUuid) after every
// change. The station painter implements it beside EngineService; while the slot is empty the
// library only shows its tiles.
#pragma once

#include <QUuid>

class QObject;
class TovikAppEngine;

class StationPainterAccess
{
public:
    static constexpr int member = 85;

    virtual ~StationPainterAccess();

    // The painter of the engine's slot, or null while the slot is empty.
    static StationPainterAccess* of(const TovikAppEngine& engine);

    // The model being placed; null while nothing is placed.
    virtual QUuid stationModelKey() const = 0;
    // Starts placing the model, clearing the station selection first.
    virtual void startPainting(const QUuid& key) = 0;
    // Places the model as a drag from the source; a drag of half a second or more ends the
    // placing once it has been dropped, a shorter one keeps it running like a click.
    virtual void startDrag(const QUuid& key, QObject* dragSource) = 0;
    // Ends placing.
    virtual void finish() = 0;
    // The Qt object that emits stationModelKeyChanged(QUuid).
    virtual QObject* painterObject() = 0;
};
