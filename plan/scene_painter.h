// The painter that places scenes on the plan and moves or copies a placed scene by dragging it
// (engine member 83). The scene library arms it with a type (Static, Dynamic or Timeline): a
// click on the canvas creates a scene of that type where it lands, Ctrl+click several. A drag of
// a selected scene moves it, or copies it with Option held, but only within the scene's own
// space or a space nested in it. The preview is a half-transparent scene disc in the colour of
// the space under the pointer.
#pragma once

#include "plan/item_painter.h"
#include "plan/tovik_plan_scene_item.h"

#include "widgets/scene_painter_access.h"
#include "widgets/util/timed_drag.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_state_text.h"

class ScenePainter : public ItemPainter, public EngineService, public ScenePainterAccess
{
    Q_OBJECT
    // The type placed, for the walkthroughs, which reach the painter through its meta-object.
    Q_PROPERTY(int sceneType READ sceneTypeNumber NOTIFY sceneTypeChanged)
public:
    explicit ScenePainter(TovikAppEngine& engine);
    ~ScenePainter() override;

    // ScenePainterAccess
    std::uint8_t sceneType() const override { return m_sceneType; }
    int sceneTypeNumber() const { return m_sceneType; }
    void setSceneType(std::uint8_t type) override;
    void startDrag(std::uint8_t type, QObject* dragSource) override;
    QObject* painterObject() override { return this; }

    void updateTexts();
    const TovikStateText& texts() const { return m_texts; }
    Archive::ObjectId movingSceneId() const { return m_movingSceneId; }
    const TovikPlanSceneItem& previewItem() const { return m_preview; }
    // Tests replace the library drag's runner and clock.
    void setTimedDragHooks(const TimedDragHooks& hooks) { m_dragHooks = hooks; }

    // ItemPainterCanvasTool
    void startMoving(Archive::ObjectId id, const QPointF& point,
                     Qt::KeyboardModifiers modifiers) override;

    // ItemPainter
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
    void sceneTypeChanged(int type);

private:
    void attach();
    void updateTitle();
    SpaceLocation inMovingSpace(const SpaceLocation& location) const;

    TovikStateText m_texts;
    std::uint8_t m_sceneType = noSceneType;
    Archive::ObjectId m_movingSceneId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_movingSceneSpace = Archive::INVALID_OBJECT;
    TovikPlanSceneItem m_preview;
    TimedDragHooks m_dragHooks;
    bool m_attached = false;
};
