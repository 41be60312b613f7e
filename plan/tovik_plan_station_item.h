// The canvas item of one station: a disc in its space's colour with the picture of its touch
// station model and its name as a tool tip. The station store keeps one per station; the
// station painter makes a free-standing preview (station id INVALID_OBJECT).
#pragma once

#include "plan/abstract_plan_item_callback.h"
#include "plan/tovik_plan_item.h"

#include <cstdint>

class QUuid;
class Station;
class TovikAppEngine;

class TovikPlanStationItem : public TovikPlanItem
{
public:
    TovikPlanStationItem(TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    TovikPlanStationItem(AbstractPlanItemCallback<TovikPlanStationItem>& callback,
                         TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    ~TovikPlanStationItem() override;

    enum { Type = QGraphicsItem::UserType + 5 };
    int type() const override { return Type; }

    void setModel(const QUuid& modelId);
    void updateFromStation(const Station& station);

    void updatePosition() override;
    Archive::ObjectId spaceId() const override { return m_spaceId; }

    Archive::ObjectId objectId() const { return m_stationId; }
    std::uint8_t modelCode() const { return m_modelCode; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    bool isHovered() const override;
    void paintIcon(QPainter* painter, const QRectF& iconRect) override;

private:
    AbstractPlanItemCallback<TovikPlanStationItem>& m_callback;
    TovikAppEngine& m_engine;
    Archive::ObjectId m_stationId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    std::uint8_t m_modelCode = 255;
};
