// The walkthrough step that points at a button of the control page and completes when the
// helper it opens is shown. The helper lives above the engine and is told by its class name,
// exactly, so that helpers derived from it do not count.
#pragma once

#include "appengine/walkthrough/targeted_walkthrough_step.h"

#include <QByteArray>

class TovikAppEngine;

class OpenHelperStep : public TargetedWalkthroughStep
{
    Q_OBJECT

public:
    OpenHelperStep(TovikAppEngine& engine, const QString& buttonName, const char* helperClass,
                   QObject* parent = nullptr);
    ~OpenHelperStep() override;

    bool handleEvent(QObject* receiver, QEvent* event) override;

private:
    QByteArray m_helperClass;
};
