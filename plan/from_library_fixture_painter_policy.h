// Places a fixture type from the library: creates a fixture in the space under the pointer, or,
// over an existing fixture, changes that fixture's type (its only instance) or replaces the
// instance by a new fixture of the type (a fixture with several instances).
#pragma once

#include "plan/fixture_painter_policy.h"

#include "model/fixture_model_key.h"

#include <QCoreApplication>

class FromLibraryFixturePainterPolicy : public FixturePainterPolicy
{
    Q_DECLARE_TR_FUNCTIONS(FromLibraryFixturePainterPolicy)
public:
    enum Action { None = 0, Create = 1, ChangeType = 2, Replace = 3 };

    FromLibraryFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts,
                                    const FixtureModelKey& key, bool dragging);

    Action action() const { return m_action; }
    bool isDragging() const { return m_dragging; }

    void updateAction() override;
    int pendingDropAction() const override;
    void commit(const QPointF& anchor) override;
    void finish() override;
    const FixtureModelKey* modelKey() const override { return &m_key; }
    bool canPatchTo(std::uint16_t universeKind) const override;
    void createPreview() override;
    void activate() override;
    void updateTexts() override;
    QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool acceptsTarget(int instanceId) const override;
    bool onFixtureModelsRemoved(const std::vector<FixtureModelKey>& removed) override;
    void setVisible(bool visible) override;

private:
    void setAction(Action action);

    FixtureModelKey m_key;
    bool m_dragging = false;
    Action m_action = None;
};
