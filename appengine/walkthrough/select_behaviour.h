// "Add a tag set": choose one of the tag helper's predefined behaviours. The helper turning to a
// shown tag-set page completes the step; any other page ends the walkthrough. Without a tag
// helper the step points at nothing and waits.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

class TovikAppEngine;

class SelectBehaviour : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    explicit SelectBehaviour(TovikAppEngine& engine, QObject* parent = nullptr);
    ~SelectBehaviour() override;

    QString title() const override;
    QString text() const override;

private slots:
    void onPageChanged();

private:
    QPointer<QWidget> m_helper;
};
