// A fixture on the canvas, or the preview of a fixture model that follows the pointer while one is
// dragged from the library. The item owns a renderer made for its model's class and layout and
// asks it for bounds, shape, elements and paint; subclasses (the canvas's fixture item) fill in
// the placement, element selection and context menu hooks.
#pragma once

#include "plan/plan_fixture_renderer.h"

#include <QGraphicsItem>
#include <QRgb>

#include <cstdint>
#include <memory>

class FixtureInstance;
class PlanFeedback;

class PlanFixture : public QGraphicsItem
{
public:
    enum StateBit : std::uint8_t { CornerAnchored = 0x02, Dimmed = 0x04, GridRenderer = 0x08 };
    static constexpr std::uint32_t noId = 0xFFFFFFFF;

    explicit PlanFixture(PlanFeedback* feedback, QGraphicsItem* parent = nullptr);
    ~PlanFixture() override;

    // Shows a model only (the placement preview); no fixture or instance.
    void setFixtureModel(const FixtureModelData& model, bool cornerAnchored);
    // Binds the item to an instance and rebuilds the renderer from its fixture's model.
    void setFixtureInstance(const FixtureInstance& instance);
    // Refreshes size, shape, colour and place from the instance; the renderer stays.
    void updateFixtureInstance(const FixtureInstance& instance);
    void setElementSize(const ElementSize& size);
    void setElementShape(int shape);
    void setColour(QRgb rgba);
    void setDimmed(bool dimmed);
    // Repaints when the renderer's elements changed their live colours.
    void refreshFeedback();
    void setHighlightState(int state);

    bool isDimmed() const { return (m_state & Dimmed) != 0; }
    bool isCornerAnchored() const { return (m_state & CornerAnchored) != 0; }
    // Whether the renderer is a grid of cells, the only kind drawing element selections; read
    // without reaching the renderer.
    bool hasGridRenderer() const { return (m_state & GridRenderer) != 0; }
    std::uint32_t fixtureId() const { return m_fixtureId; }
    std::uint32_t fixtureInstanceId() const { return m_instanceId; }
    std::uint32_t spaceId() const { return m_spaceId; }
    PlanFixtureRenderer* renderer() const { return m_renderer.get(); }
    PlanFeedback* feedback() const { return m_feedback; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Places and turns the item from its instance, after every geometry change.
    virtual void updatePosition();
    virtual bool showsElementSelection() const;
    virtual bool isElementSelected(std::uint32_t elementId) const;
    virtual void showContextMenu(const QPointF& scenePos, const QPoint& screenPos);
    virtual void rendererChanged();
    virtual void fixtureInstanceChanged(const FixtureInstance& instance);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    bool createRenderer(const FixtureModelData& model, const ElementSize& size,
                        const std::vector<std::uint32_t>* visibleElementIds,
                        const FixtureInstance* instance = nullptr);

    std::uint8_t m_state = 0;
    std::uint32_t m_fixtureId = noId;
    std::uint32_t m_instanceId = noId;
    std::uint32_t m_spaceId = noId;
    std::unique_ptr<PlanFixtureRenderer> m_renderer;
    PlanFeedback* m_feedback = nullptr;
};
