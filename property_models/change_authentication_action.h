// The controller panel's log-in state button: a widget action whose button opens the model's
// menu (holding "Log out") at once on a click, without a menu arrow. Its text and tool tip are
// the logged-in user's name, which a menu row shows beside the icon.
#pragma once

#include <QWidgetAction>

class QMenu;

class ChangeAuthenticationAction : public QWidgetAction
{
    Q_OBJECT
public:
    ChangeAuthenticationAction(QMenu* menu, QObject* parent);

protected:
    QWidget* createWidget(QWidget* parent) override;
};
