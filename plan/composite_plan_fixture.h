// A fixture drawn as a grid of element cells placed by its model's geometry (16.16 positions in
// element cells), each cell filled with its own element's live colour. `Brush` fills and strokes
// the cells and the outline (the canvas uses `TovikPlanFixture`).
#pragma once

#include "plan/feedback_element.h"
#include "plan/plan_feedback.h"
#include "plan/plan_fixture.h"
#include "plan/plan_fixture_renderer.h"

#include "model/fixture_model_spec.h"

#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionGraphicsItem>

// The offset of a geometry position in plan units: position × size ÷ 65536, in 64 bits so that
// large positions or sizes cannot overflow.
inline double geometryCellOffset(std::int32_t position, std::int32_t size)
{
    return double(std::int64_t(position) * std::int64_t(size) / 65536);
}

template <class Brush> class CompositePlanFixture : public PlanFixtureRenderer
{
public:
    using GeometryPoint = FixtureModelSpec::GeometryPoint;

    CompositePlanFixture(PlanFeedback* feedback, PlanFixture* owner)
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
        m_geometry = model.geometry;
        setElementSize(size);
        if (visibleElementIds) {
            m_elementIds = *visibleElementIds;
            m_generations.assign(m_elementIds.size(), 0);
            m_colours.assign(m_elementIds.size(), ElementFeedbackColour());
        }
    }

    void setElementSize(const ElementSize& size) override
    {
        m_size = size;
        m_shape = QPainterPath();
        m_bounds = QRectF();
        for (std::size_t i = 0; i < m_geometry.size(); ++i) {
            const QRectF cell(cellOffset(i), QSizeF(size.width, size.height));
            m_brushValue.addShape(m_shape, cell);
            m_bounds = m_bounds.isNull() ? cell : m_bounds.united(cell);
        }
        if (m_cornerAnchored) {
            m_shift = QPointF(-0.5, -0.5);
        } else {
            m_bounds = m_shape.boundingRect();
            m_shift = QPointF(-m_bounds.width() / 2, -m_bounds.height() / 2);
        }
        m_bounds.translate(m_shift);
        m_shape.translate(m_shift);
    }

    bool isComposite() const override { return true; }

    std::uint32_t elementAt(const QPointF& point, const QTransform& transform) const override
    {
        const QPointF mapped = transform.inverted().map(point);
        for (std::size_t i = 0; i < m_geometry.size(); ++i) {
            if (cell(i).contains(mapped))
                return i < m_elementIds.size() ? m_elementIds[i] : noElement;
        }
        return noElement;
    }

    ElementSet elementsIn(const QRectF& rect, const QTransform& transform,
                          Qt::ItemSelectionMode mode) const override
    {
        ElementSet set(PlanFeedback::elementLimit);
        const QPolygonF area(rect);
        for (std::size_t i = 0; i < m_geometry.size() && i < m_elementIds.size(); ++i) {
            const std::uint32_t id = m_elementIds[i];
            if (id >= PlanFeedback::elementLimit)
                continue;
            const QRectF box = cell(i);
            bool marked = false;
            if (mode == Qt::IntersectsItemShape) {
                marked = !transform.map(QPolygonF(box)).intersected(area).isEmpty();
            } else if (mode == Qt::ContainsItemShape) {
                marked = rect.contains(transform.map(box.topLeft())) &&
                         rect.contains(transform.map(box.topRight())) &&
                         rect.contains(transform.map(box.bottomLeft())) &&
                         rect.contains(transform.map(box.bottomRight()));
            }
            if (marked)
                set.set(id);
        }
        return set;
    }

    bool updateFeedback(bool force) override
    {
        if (!m_feedbackEnabled || !m_feedback)
            return false;
        bool changed = false;
        for (std::size_t i = 0; i < m_elementIds.size(); ++i) {
            FeedbackElement* element = m_feedback->element(m_elementIds[i]);
            if (!element)
                continue;
            const std::uint32_t generation = element->generation();
            if (generation == m_generations[i] && !force)
                continue;
            m_generations[i] = generation;
            element->update();
            m_colours[i].update(*element);
            changed = true;
        }
        return changed;
    }

    void paint(QPainter* painter, const PlanFixtureRenderState& state) override
    {
        PlanFixtureRenderState own = state;
        own.bounds = m_bounds;
        own.elementRect = QRectF(0, 0, m_size.width, m_size.height);
        own.levelOfDetail =
            QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
        own.flags |= PlanFixtureRenderState::ElementPass;
        const bool showSelection = state.has(PlanFixtureRenderState::Selectable) &&
                                   !m_elementIds.empty() && m_owner &&
                                   m_owner->showsElementSelection();
        static const ElementFeedbackColour dark;
        for (std::size_t i = 0; i < m_geometry.size(); ++i) {
            const bool hasId = i < m_elementIds.size();
            if (showSelection && hasId && m_owner->isElementSelected(m_elementIds[i]))
                own.flags |= PlanFixtureRenderState::ElementSelected;
            own.elementRect.moveTopLeft(cell(i).topLeft());
            const bool useColour = m_feedbackEnabled && hasId && i < m_colours.size();
            m_brushValue.paintElement(painter, own, useColour ? m_colours[i] : dark);
            own.flags &= ~std::uint32_t(PlanFixtureRenderState::ElementSelected);
        }
        own.elementRect.moveTopLeft(QPointF(0, 0));
        own.flags = state.flags;
        m_brushValue.paintOutline(painter, own);
    }

    bool drawsAnyElementOf(const ElementSet& elements) const override
    {
        for (const std::uint32_t id : m_elementIds)
            if (id < elements.size() && elements.test(id))
                return true;
        return false;
    }

    // Cell i in item coordinates, where the shape drew it.
    QRectF cell(std::size_t i) const
    {
        return QRectF(cellOffset(i) + m_shift, QSizeF(m_size.width, m_size.height));
    }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }
    const ElementFeedbackColour* feedbackColour(std::size_t i) const
    {
        return i < m_colours.size() ? &m_colours[i] : nullptr;
    }

private:
    QPointF cellOffset(std::size_t i) const
    {
        return QPointF(geometryCellOffset(m_geometry[i].first, m_size.width),
                       geometryCellOffset(m_geometry[i].second, m_size.height));
    }

    Brush m_brushValue;
    std::vector<GeometryPoint> m_geometry;
    ElementSize m_size;
    // What moved the cells from their geometry places to item coordinates.
    QPointF m_shift;
    std::vector<std::uint32_t> m_elementIds;
    std::vector<std::uint32_t> m_generations;
    std::vector<ElementFeedbackColour> m_colours;
};
