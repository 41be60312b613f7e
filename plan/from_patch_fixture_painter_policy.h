// Carries a drag of one fixture from the patch view to the canvas: places it (or a clone of it,
// inside the space that already holds it), gives its address to an unplaced fixture of the same
// model, or makes a hovered instance an instance of it.
#pragma once

#include "plan/fixture_painter_policy.h"

#include <QCoreApplication>

class FromPatchFixturePainterPolicy : public FixturePainterPolicy
{
    Q_DECLARE_TR_FUNCTIONS(FromPatchFixturePainterPolicy)
public:
    enum Action { None = 0, SetAddress = 1, Replace = 2, Add = 3 };

    // The fixture exists (the caller checked it).
    FromPatchFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts,
                                  Archive::ObjectId fixtureId);

    Action action() const { return m_action; }
    int homeSpaceId() const { return m_homeSpaceId; }

    void updateAction() override;
    int pendingDropAction() const override;
    void commit(const QPointF& anchor) override;
    void finish() override;
    const std::vector<Archive::ObjectId>* fixtureIds() const override { return &m_fixtureIds; }
    bool canPatchTo(std::uint16_t universeKind) const override;
    void createPreview() override;
    void activate() override;
    void updateTexts() override;
    int previewSpaceId() const override;
    QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool acceptsTarget(int instanceId) const override;
    bool onFixturesRemoved(const std::vector<Archive::ObjectId>& removed) override;
    void setVisible(bool visible) override;

private:
    Archive::ObjectId fixtureId() const { return m_fixtureIds.front(); }
    // The fixture of the target instance; -1 without one.
    std::int64_t targetFixtureId() const;

    std::vector<Archive::ObjectId> m_fixtureIds;
    int m_homeSpaceId = -1;
    Action m_action = None;
};
