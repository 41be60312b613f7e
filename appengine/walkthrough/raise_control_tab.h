// The walkthrough step "Click Control.": points at the tab of the control page in the context
// panel's tab widget and completes when the control page is shown, or, when it shows already,
// when its tab is clicked.
#pragma once

#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>

class QTabBar;

class RaiseControlTab : public WalkthroughStep
{
    Q_OBJECT

public:
    explicit RaiseControlTab(TovikAppEngine& engine, QObject* parent = nullptr);
    ~RaiseControlTab() override;

    QWidget* targetWidget() const override;
    QRect targetRect() const override;
    QString title() const override;
    WalkthroughAlignment toolTipAlignment() const override;
    WalkthroughAlignment targetAnchor() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private:
    QPointer<QWidget> m_controlPage;
    QPointer<QTabBar> m_tabBar;
    QRect m_tabRect;
};
