// How a fixture model is laid out on the canvas: the bounds and shape of a fixture item in item
// coordinates, which element lies under a point or inside a rectangle, and the live colours of its
// elements. Owned by a `PlanFixture`; the two kinds are `SimplePlanFixture` (one shape) and
// `CompositePlanFixture` (a grid of element cells).
#pragma once

#include <QPainterPath>
#include <QPalette>
#include <QRectF>
#include <QTransform>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <vector>

class FixtureInstance;
class FixtureModelSpec;
class PlanFeedback;
class PlanFixture;
class PlanFixtureBrush;
class QPainter;

using FixtureModelData = FixtureModelSpec;

struct ElementSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// What one paint of a fixture needs besides the renderer.
struct PlanFixtureRenderState
{
    enum Flag : std::uint32_t {
        Selectable = 0x001,
        Selected = 0x002,
        ElementSelected = 0x004,
        ElementPass = 0x008,
        UseFixtureColour = 0x020,
        Feedback = 0x080,
        Highlight3 = 0x200
    };

    QRectF bounds;
    QRectF elementRect;
    double rotation = 0;
    double levelOfDetail = 1;
    QPalette palette;
    std::uint32_t flags = 0;

    bool has(Flag flag) const { return (flags & flag) != 0; }
};

class PlanFixtureRenderer
{
public:
    static constexpr std::uint32_t noElement = 0xFFFFFFFF;
    static constexpr int highlighted = 3;
    using ElementSet = boost::dynamic_bitset<std::uint64_t>;

    PlanFixtureRenderer(PlanFeedback* feedback, PlanFixture* owner, PlanFixtureBrush* brush);
    PlanFixtureRenderer(const PlanFixtureRenderer&) = delete;
    PlanFixtureRenderer& operator=(const PlanFixtureRenderer&) = delete;
    virtual ~PlanFixtureRenderer();

    // Lays the model out at `size`; an instance's element shape, when given, stands for the
    // model's, so the shape path is built once.
    virtual void setModel(const FixtureModelData& model, bool cornerAnchored,
                          const ElementSize& size,
                          const std::vector<std::uint32_t>* visibleElementIds,
                          const FixtureInstance* instance = nullptr) = 0;
    virtual void setElementSize(const ElementSize& size) = 0;
    virtual bool isComposite() const = 0;
    // The element under a point of item coordinates mapped by `transform`; noElement when none.
    virtual std::uint32_t elementAt(const QPointF& point, const QTransform& transform) const = 0;
    // A 2000-bit set of the elements inside (or touched by) the rectangle.
    virtual ElementSet elementsIn(const QRectF& rect, const QTransform& transform,
                                  Qt::ItemSelectionMode mode) const = 0;
    // Recomputes the colours of elements whose feedback changed (all when forced); true when any
    // did.
    virtual bool updateFeedback(bool force) = 0;
    virtual void paint(QPainter* painter, const PlanFixtureRenderState& state) = 0;
    // Whether the renderer draws the selection of any of the elements (only grids of cells do).
    virtual bool drawsAnyElementOf(const ElementSet& elements) const
    {
        (void)elements;
        return false;
    }

    void setFeedbackEnabled(bool enabled);
    bool isFeedbackEnabled() const { return m_feedbackEnabled; }
    void setHighlightState(int state) { m_highlightState = state; }
    int highlightState() const { return m_highlightState; }
    void updateFromInstance(const FixtureInstance& instance);
    // Tints the brush with the colour of the instance's space.
    void tintFromSpaceOf(const FixtureInstance& instance);
    void paintItem(QPainter* painter, const QPalette& palette, bool selected, bool selectable);

    const QRectF& bounds() const { return m_bounds; }
    const QPainterPath& shape() const { return m_shape; }
    int modelClass() const { return m_modelClass; }
    bool isCornerAnchored() const { return m_cornerAnchored; }
    PlanFixtureBrush& brush() const { return *m_brush; }

protected:
    PlanFeedback* feedback() const { return m_feedback; }
    PlanFixture* owner() const { return m_owner; }

    PlanFeedback* m_feedback = nullptr;
    int m_modelClass = 0;
    QRectF m_bounds;
    bool m_cornerAnchored = false;
    QPainterPath m_shape;
    bool m_feedbackEnabled = false;
    int m_highlightState = 0;
    PlanFixtureBrush* m_brush = nullptr;
    PlanFixture* m_owner = nullptr;
};
