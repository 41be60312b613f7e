// The landing page's card that announces newer releases of the application: shown while the
// release monitor offers any, titled for one release or several, with their versions as detail;
// a click runs the monitor's action.
#pragma once

#include "widgets/card_button.h"

class OnlineNotificationMonitor;

class SoftwareReleaseCardButton : public CardButton
{
    Q_OBJECT
public:
    explicit SoftwareReleaseCardButton(OnlineNotificationMonitor& monitor,
                                       QWidget* parent = nullptr);

protected:
    void initCardStyle(CardStyle& card) const override;

private:
    OnlineNotificationMonitor& m_monitor;
};
