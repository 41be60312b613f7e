// Carries a drag of the selected fixtures from the browser to the patch view, which patches
// them; the canvas takes no part.
#pragma once

#include "plan/fixture_painter_policy.h"

#include <QCoreApplication>

class FromBrowserFixturePainterPolicy : public FixturePainterPolicy
{
    Q_DECLARE_TR_FUNCTIONS(FromBrowserFixturePainterPolicy)
public:
    // Copies the fixture selection order at once.
    FromBrowserFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts);

    void updateAction() override;
    int pendingDropAction() const override;
    void commit(const QPointF& anchor) override;
    void finish() override;
    const std::vector<Archive::ObjectId>* fixtureIds() const override { return &m_fixtureOrder; }
    bool canPatchTo(std::uint16_t universeKind) const override;
    void createPreview() override;
    void activate() override;
    void updateTexts() override;
    QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool onFixturesRemoved(const std::vector<Archive::ObjectId>& removed) override;

private:
    std::vector<Archive::ObjectId> m_fixtureOrder;
};
