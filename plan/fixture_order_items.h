// The fixture order overlay of the canvas while the order editor is open: a dot on every
// instance taking part, a larger dot per order step at the centre of its instances, spokes to
// them and a path from step to step, dotted across a gap in the numbering.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointF>

#include <cstdint>
#include <memory>
#include <vector>

class FixtureOrderCanvasTool;
class FixtureOrderLineItem;
class FixtureOrderNodeItem;
class QGraphicsItem;
class QGraphicsScene;
class TovikPlanItemProvider;

class FixtureOrderItems : public QObject
{
    Q_OBJECT
public:
    // The editor's Qt object announces orderChanged(); editorObject may be null.
    FixtureOrderItems(QGraphicsScene& scene, const TovikPlanItemProvider& items);
    ~FixtureOrderItems() override;

    void setEditor(FixtureOrderCanvasTool* editor, QObject* editorObject);
    void setActive(bool active);
    Q_SLOT void rebuildPath();

    const std::vector<std::unique_ptr<FixtureOrderNodeItem>>& markers() const { return m_markers; }
    const std::vector<std::unique_ptr<FixtureOrderNodeItem>>& stepNodes() const
    {
        return m_stepNodes;
    }
    const std::vector<std::unique_ptr<FixtureOrderLineItem>>& lines() const { return m_lines; }

private:
    bool instancePoint(std::uint32_t instanceId, QPointF& point) const;
    void addLine(const QPointF& from, const QPointF& to, int style);
    void addToScene(QGraphicsItem* item);
    // Takes the items added after the first `kept` off the scene.
    void removeFromScene(std::size_t kept);
    void dropPath();

    QGraphicsScene& m_scene;
    const TovikPlanItemProvider& m_items;
    FixtureOrderCanvasTool* m_editor = nullptr;
    QObject* m_editorObject = nullptr;
    QMetaObject::Connection m_orderConnection;
    std::vector<std::unique_ptr<FixtureOrderNodeItem>> m_markers;
    std::vector<std::unique_ptr<FixtureOrderNodeItem>> m_stepNodes;
    std::vector<std::unique_ptr<FixtureOrderLineItem>> m_lines;
    // Every item on the scene in the order it was added: the markers first, then the path.
    std::vector<QGraphicsItem*> m_added;
};
