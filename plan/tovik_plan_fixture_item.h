// The canvas item of one fixture instance: the fixture drawing of its base, placed from the
// instance's space location, named "number: name" in its tool tip, showing element selections
// from the application's selection manager and opening the fixture context menu. The fixture
// store keeps one per instance.
#pragma once

#include "plan/abstract_plan_item_callback.h"
#include "plan/abstract_tovik_plan_item.h"
#include "plan/plan_fixture.h"

class TovikAppEngine;

class TovikPlanFixtureItem : public PlanFixture, public AbstractTovikPlanItem
{
public:
    TovikPlanFixtureItem(AbstractPlanItemCallback<TovikPlanFixtureItem>& callback,
                         TovikAppEngine& engine, QGraphicsItem* parent = nullptr);
    ~TovikPlanFixtureItem() override;

    enum { Type = QGraphicsItem::UserType + 3 };
    int type() const override { return Type; }

    void updatePosition() override;
    bool showsElementSelection() const override { return true; }
    bool isElementSelected(std::uint32_t elementId) const override;
    void showContextMenu(const QPointF& scenePos, const QPoint& screenPos) override;
    void rendererChanged() override;
    void fixtureInstanceChanged(const FixtureInstance& instance) override;
    Archive::ObjectId spaceId() const override { return m_spaceId; }
    void setSpaceColour(QRgb colour) override;
    QGraphicsItem* graphicsItem() override { return this; }

    Archive::ObjectId objectId() const { return fixtureInstanceId(); }

private:
    AbstractPlanItemCallback<TovikPlanFixtureItem>& m_callback;
    TovikAppEngine& m_engine;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
};
