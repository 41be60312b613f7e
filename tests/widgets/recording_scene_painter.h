// A scene painter for the panel tests: it records what the library asks and announces every
// type change as the real painter does.
#pragma once

#include "widgets/scene_painter_access.h"

#include "appengine/engine_service.h"

#include <QObject>

#include <string>
#include <vector>

namespace PainterPanelTest {

class RecordingScenePainter : public QObject, public EngineService, public ScenePainterAccess
{
    Q_OBJECT
    Q_PROPERTY(int sceneType READ sceneTypeNumber NOTIFY sceneTypeChanged)
public:
    std::uint8_t sceneType() const override { return type; }
    int sceneTypeNumber() const { return type; }
    void setSceneType(std::uint8_t next) override
    {
        calls.push_back("set " + std::to_string(int(next)));
        type = next;
        emit sceneTypeChanged(int(next));
    }
    void startDrag(std::uint8_t dragged, QObject* source) override
    {
        calls.push_back("drag " + std::to_string(int(dragged)));
        dragSource = source;
    }
    QObject* painterObject() override { return this; }

    std::uint8_t type = noSceneType;
    std::vector<std::string> calls;
    QObject* dragSource = nullptr;

signals:
    void sceneTypeChanged(int type);
};

} // namespace PainterPanelTest
