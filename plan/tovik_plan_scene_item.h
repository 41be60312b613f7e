// The canvas item of one Static, Dynamic or Timeline scene: a disc in its space's colour with the
// scene type's icon, the number, name and type as a tool tip, and a glow while the scene plays.
// The scene store keeps one per scene; the scene painter makes a free-standing preview
// (scene id INVALID_OBJECT) that shows a type's icon.
#pragma once

#include "plan/abstract_plan_item_callback.h"
#include "plan/tovik_plan_item.h"

#include <cstdint>

class QGraphicsEllipseItem;
class Scene;
class TovikAppEngine;

class TovikPlanSceneItem : public TovikPlanItem
{
public:
    TovikPlanSceneItem(TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    TovikPlanSceneItem(AbstractPlanItemCallback<TovikPlanSceneItem>& callback,
                       TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    ~TovikPlanSceneItem() override;

    enum { Type = QGraphicsItem::UserType + 2 };
    int type() const override { return Type; }

    void updateFromScene(const Scene& scene);
    void setPlayState(std::uint8_t state);
    void setPreviewType(std::uint8_t type);

    void updatePosition() override;
    Archive::ObjectId spaceId() const override { return m_spaceId; }

    Archive::ObjectId objectId() const { return m_sceneId; }
    std::uint8_t sceneType() const { return m_sceneType; }
    std::uint8_t playState() const { return m_playState; }
    QGraphicsEllipseItem* glow() const { return m_glow; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    bool isHovered() const override;
    void dimmedChanged() override;
    void paintIcon(QPainter* painter, const QRectF& iconRect) override;

private:
    void applyGlowVisibility();

    AbstractPlanItemCallback<TovikPlanSceneItem>& m_callback;
    TovikAppEngine& m_engine;
    Archive::ObjectId m_sceneId = Archive::INVALID_OBJECT;
    std::uint8_t m_sceneType = 255;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    std::uint8_t m_playState = 0;
    QGraphicsEllipseItem* m_glow;
};
