#include "plan/fixture_order_items.h"

#include "plan/canvas_tools.h"
#include "plan/fixture_order_line_item.h"
#include "plan/fixture_order_node_item.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_item_provider.h"

#include "appengine/usage_tracker.h"

#include <QGraphicsScene>
#include <QLineF>

#include <algorithm>

namespace {

constexpr std::size_t instanceCapacity = 4000;

} // namespace

FixtureOrderItems::FixtureOrderItems(QGraphicsScene& scene, const TovikPlanItemProvider& items)
    : m_scene(scene), m_items(items)
{
}

FixtureOrderItems::~FixtureOrderItems() = default;

void FixtureOrderItems::setEditor(FixtureOrderCanvasTool* editor, QObject* editorObject)
{
    m_editor = editor;
    m_editorObject = editorObject;
}

bool FixtureOrderItems::instancePoint(std::uint32_t instanceId, QPointF& point) const
{
    const TovikPlanFixtureItem* item = m_items.fixtureItem(Archive::ObjectId(instanceId));
    if (!item)
        return false;
    point = item->mapToScene(QPointF(0, 0));
    return true;
}

void FixtureOrderItems::addToScene(QGraphicsItem* item)
{
    m_scene.addItem(item);
    m_added.push_back(item);
}

void FixtureOrderItems::removeFromScene(std::size_t kept)
{
    // Last added first: the scene drops its last top-level item in constant time, any other
    // one by a search from the front of all of its top-level items.
    for (std::size_t at = m_added.size(); at > kept; --at)
        m_scene.removeItem(m_added[at - 1]);
    m_added.resize(std::min(kept, m_added.size()));
}

void FixtureOrderItems::dropPath()
{
    removeFromScene(m_markers.size());
    m_lines.clear();
    m_stepNodes.clear();
}

void FixtureOrderItems::setActive(bool active)
{
    QObject::disconnect(m_orderConnection);
    removeFromScene(0);
    m_lines.clear();
    m_stepNodes.clear();
    m_markers.clear();
    if (!active || !m_editor)
        return;
    const bitvector instances = m_editor->orderInstances();
    for (auto id = instances.find_first(); id != bitvector::npos; id = instances.find_next(id)) {
        QPointF at;
        if (!instancePoint(std::uint32_t(id), at))
            continue;
        auto marker = std::make_unique<FixtureOrderNodeItem>();
        marker->setStyle(1);
        marker->setPos(at);
        addToScene(marker.get());
        m_markers.push_back(std::move(marker));
    }
    if (m_editorObject && m_editorObject->metaObject()->indexOfSignal("orderChanged()") >= 0)
        m_orderConnection =
            QObject::connect(m_editorObject, SIGNAL(orderChanged()), this, SLOT(rebuildPath()));
    rebuildPath();
}

void FixtureOrderItems::addLine(const QPointF& from, const QPointF& to, int style)
{
    auto line = std::make_unique<FixtureOrderLineItem>();
    line->setLine(QLineF(from, to));
    line->setStyle(style);
    addToScene(line.get());
    m_lines.push_back(std::move(line));
}

void FixtureOrderItems::rebuildPath()
{
    dropPath();
    if (!m_editor)
        return;
    bool havePrevious = false;
    bool afterGap = false;
    QPointF previous;
    for (const int position : m_editor->orderSteps()) {
        if (position < 0) {
            afterGap = true;
            continue;
        }
        // The tracker only sets bits that the set already holds.
        bitvector instances(instanceCapacity);
        const bitvector fixtures = m_editor->fixturesAtPosition(position);
        for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id))
            UsageTracker::getInstancesOfFixture(std::uint32_t(id), instances);
        std::vector<QPointF> points;
        for (auto id = instances.find_first(); id != bitvector::npos;
             id = instances.find_next(id)) {
            QPointF at;
            if (instancePoint(std::uint32_t(id), at))
                points.push_back(at);
        }
        // A step without items on the canvas has no place on the path.
        if (points.empty())
            continue;
        QPointF centre;
        for (const QPointF& at : points)
            centre += at;
        centre /= double(points.size());
        for (const QPointF& at : points)
            addLine(at, centre, 2);
        auto node = std::make_unique<FixtureOrderNodeItem>();
        node->setStyle(0);
        node->setPos(centre);
        addToScene(node.get());
        m_stepNodes.push_back(std::move(node));
        if (havePrevious)
            addLine(previous, centre, afterGap ? 1 : 0);
        previous = centre;
        havePrevious = true;
        afterGap = false;
    }
}
