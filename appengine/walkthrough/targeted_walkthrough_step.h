// A step that points at a widget found when it is made, with a fixed tool-tip placement. The
// concrete steps find their target in their constructor and add their texts and their watch.
#pragma once

#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>

class TargetedWalkthroughStep : public WalkthroughStep
{
    Q_OBJECT

public:
    TargetedWalkthroughStep(WalkthroughAlignment toolTipAlignment,
                            WalkthroughAlignment targetAnchor, QObject* parent = nullptr);
    ~TargetedWalkthroughStep() override;

    QWidget* targetWidget() const override { return m_target.data(); }
    WalkthroughAlignment toolTipAlignment() const override { return m_toolTipAlignment; }
    WalkthroughAlignment targetAnchor() const override { return m_targetAnchor; }

protected:
    void setTarget(QWidget* target) { m_target = target; }

private:
    QPointer<QWidget> m_target;
    WalkthroughAlignment m_toolTipAlignment;
    WalkthroughAlignment m_targetAnchor;
};
