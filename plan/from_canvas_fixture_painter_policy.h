// Carries a drag of the selected fixture instances on the canvas: moves them in their space,
// copies them (Option held), moves them into another space when every selected fixture is
// dragged, or, for one instance dropped onto another of its space, reassigns that instance to
// the dragged fixture. A drop on the patch view sets the fixtures' addresses instead.
#pragma once

#include "plan/fixture_painter_policy.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

class FromCanvasFixturePainterPolicy : public FixturePainterPolicy
{
    Q_DECLARE_TR_FUNCTIONS(FromCanvasFixturePainterPolicy)
public:
    enum Action { None = 0, Replace = 1, Copy = 2, Reparent = 3, Move = 4 };

    // Copies the selection of instances and the fixture selection order at once.
    FromCanvasFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts,
                                   const QPointF& pressPoint);

    Action action() const { return m_action; }
    int commonSpaceId() const { return m_commonSpaceId; }
    bool allFixturesDragged() const { return m_allFixturesDragged; }
    const bitvector& draggedInstances() const { return m_instances; }

    void updateAction() override;
    int pendingDropAction() const override;
    void commit(const QPointF& anchor) override;
    void finish() override;
    const std::vector<Archive::ObjectId>* fixtureIds() const override { return &m_fixtureOrder; }
    bool canPatchTo(std::uint16_t universeKind) const override;
    void createPreview() override;
    void activate() override;
    void updateTexts() override;
    int previewSpaceId() const override;
    QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool acceptsTarget(int instanceId) const override;
    bool onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>& removed) override;
    void setVisible(bool visible) override;

private:
    void setAction(Action action);
    // The dragged instances' canvas items are dimmed while the drop would move them.
    void applyDimming();

    QPointF m_pressPoint;
    bitvector m_instances;
    std::vector<Archive::ObjectId> m_fixtureOrder;
    int m_commonSpaceId = -1;
    bool m_allFixturesDragged = true;
    bool m_copyMode = false;
    Action m_action = None;
    // The target space that the reparent title names; -1 for the other actions.
    int m_titledSpaceId = -1;
    // The ghosts' scene points of the last pointer move, kept for their storage.
    std::vector<QPointF> m_ghostPoints;
    // What the canvas items show, so that a pointer move touches them only on a change.
    bool m_dimmed = false;
};
