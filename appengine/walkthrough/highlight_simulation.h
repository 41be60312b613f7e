// The tour step that shows the simulator: the run of simulator buttons (Play to Stop) in the tool
// bar of the selection context's tab widget, or the whole tools panel when they are not there.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <QRect>

class TovikAppEngine;

class HighlightSimulation : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit HighlightSimulation(TovikAppEngine& engine, QObject* parent = nullptr);
    ~HighlightSimulation() override;

    QRect targetRect() const override { return m_rect; }
    QString title() const override;
    QString text() const override;

private:
    bool targetSimulatorButtons(TovikAppEngine& engine, QWidget* window);

    QRect m_rect;
};
