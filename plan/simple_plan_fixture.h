// A fixture drawn as one shape of its element size: every model that is not a grid of cells.
// `Brush` fills and strokes it (the canvas uses `TovikPlanFixture`).
#pragma once

#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_fixture_renderer.h"

#include "model/fixture_model_spec.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

template <class Brush> class SimplePlanFixture : public PlanFixtureRenderer
{
public:
    SimplePlanFixture(PlanFeedback* feedback, PlanFixture* owner)
        : PlanFixtureRenderer(feedback, owner, &m_brushValue)
    {
    }

    void setModel(const FixtureModelData& model, bool cornerAnchored, const ElementSize& size,
                  const std::vector<std::uint32_t>* visibleElementIds,
                  const FixtureInstance* instance = nullptr) override
    {
        m_brushValue.setShapeFromModel(model);
        if (instance)
            m_brushValue.setFromInstance(*instance);
        m_modelClass = model.modelClass;
        m_cornerAnchored = cornerAnchored;
        setElementSize(size);
        if (visibleElementIds && !visibleElementIds->empty())
            m_elementId = visibleElementIds->front();
    }

    void setElementSize(const ElementSize& size) override
    {
        const QPointF offset =
            m_cornerAnchored ? QPointF(-0.5, -0.5) : QPointF(-size.width / 2.0, -size.height / 2.0);
        m_bounds = QRectF(offset, QSizeF(size.width, size.height));
        m_shape = QPainterPath();
        m_brushValue.addShape(m_shape, m_bounds);
    }

    bool isComposite() const override { return false; }

    std::uint32_t elementAt(const QPointF&, const QTransform&) const override
    {
        return m_elementId;
    }

    ElementSet elementsIn(const QRectF&, const QTransform&, Qt::ItemSelectionMode) const override
    {
        ElementSet set(PlanFeedback::elementLimit);
        if (m_elementId < PlanFeedback::elementLimit)
            set.set(m_elementId);
        return set;
    }

    bool updateFeedback(bool force) override
    {
        if (!m_feedbackEnabled || m_elementId == noElement || !m_feedback)
            return false;
        FeedbackElement* element = m_feedback->element(m_elementId);
        if (!element)
            return false;
        const std::uint32_t generation = element->generation();
        if (generation == m_generation && !force)
            return false;
        m_generation = generation;
        element->update();
        m_colour.update(*element);
        return true;
    }

    void paint(QPainter* painter, const PlanFixtureRenderState& state) override
    {
        PlanFixtureRenderState own = state;
        own.bounds = m_bounds;
        own.elementRect = m_bounds;
        own.levelOfDetail =
            QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
        m_brushValue.paintElement(painter, own, m_colour);
    }

    std::uint32_t elementId() const { return m_elementId; }
    const ElementFeedbackColour& feedbackColour() const { return m_colour; }

private:
    Brush m_brushValue;
    std::uint32_t m_elementId = noElement;
    std::uint32_t m_generation = 0;
    ElementFeedbackColour m_colour;
};
