// The walkthrough step "Click to open the library.": points at the main window's add button
// (or at its tool bar's extension button while the add button sits in the extension menu) and
// completes when the painter panel is shown.
#pragma once

#include "appengine/walkthrough/walkthrough_step.h"

#include <QPointer>

class ShowPainterWidget : public WalkthroughStep
{
    Q_OBJECT

public:
    explicit ShowPainterWidget(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ShowPainterWidget() override;

    QWidget* targetWidget() const override;
    QString title() const override;
    WalkthroughAlignment toolTipAlignment() const override;
    WalkthroughAlignment targetAnchor() const override;
    bool handleEvent(QObject* receiver, QEvent* event) override;

private:
    QPointer<QWidget> m_button;
};
