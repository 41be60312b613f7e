// A station painter for the panel tests: it records what the library asks and announces every
// model change as the real painter does.
#pragma once

#include "widgets/station_painter_access.h"

#include "appengine/engine_service.h"

#include <QObject>

#include <string>
#include <vector>

namespace PainterPanelTest {

class RecordingStationPainter : public QObject, public EngineService, public StationPainterAccess
{
    Q_OBJECT
public:
    QUuid stationModelKey() const override { return key; }
    void startPainting(const QUuid& next) override
    {
        calls.push_back("paint " + next.toString().toStdString());
        key = next;
        emit stationModelKeyChanged(key);
    }
    void startDrag(const QUuid& dragged, QObject* source) override
    {
        calls.push_back("drag " + dragged.toString().toStdString());
        dragSource = source;
    }
    void finish() override
    {
        calls.push_back("finish");
        key = QUuid();
        emit stationModelKeyChanged(key);
    }
    QObject* painterObject() override { return this; }

    QUuid key;
    std::vector<std::string> calls;
    QObject* dragSource = nullptr;

signals:
    void stationModelKeyChanged(QUuid key);
};

} // namespace PainterPanelTest
