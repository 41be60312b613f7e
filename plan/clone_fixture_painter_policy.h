// Places further instances of an existing fixture in the space of a source instance, with that
// instance's look; the policy stays for more clones until Escape.
#pragma once

#include "plan/fixture_painter_policy.h"

#include "model/fixture_instance_settings.h"

#include <QCoreApplication>

class CloneFixturePainterPolicy : public FixturePainterPolicy
{
    Q_DECLARE_TR_FUNCTIONS(CloneFixturePainterPolicy)
public:
    // The instance exists (the caller checked it).
    CloneFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts,
                              Archive::ObjectId sourceInstanceId);

    Archive::ObjectId sourceInstanceId() const { return m_sourceInstanceId; }
    Archive::ObjectId sourceFixtureId() const { return m_sourceFixtureId; }

    void updateAction() override;
    int pendingDropAction() const override;
    void commit(const QPointF& anchor) override;
    void finish() override;
    void createPreview() override;
    void activate() override;
    void updateTexts() override;
    int previewSpaceId() const override;
    QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>& removed) override;

private:
    Archive::ObjectId m_sourceInstanceId;
    Archive::ObjectId m_sourceFixtureId = Archive::INVALID_OBJECT;
    int m_sourceSpaceId = -1;
    // The source's look, copied at the start.
    FixtureInstanceSettings m_look;
};
