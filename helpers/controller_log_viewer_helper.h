// "Log Viewer": follows one controller's log while the log page is current and lets a logged-in
// user clear it on the controller (logging in first when needed). A controller that is not
// connected keeps the helper on the start page, whose readiness text says why. Opened from the
// controller's "View log..." with its serial.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include <memory>

class ControllerLogViewerHelperModel;
class ControllerLogViewerPage;
class ControllerLogViewerStartPage;
class NodeLoginPage;
class TovikAppEngine;

class ControllerLogViewerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, LogPage = 1, LoginPage = 2 };

    // The engine must have a node controller.
    ControllerLogViewerHelper(TovikAppEngine& engine, const QString& serial, QWidget* parent);
    ~ControllerLogViewerHelper() override;

    bool start() override;
    void retranslate() override;
    void styleChanged() override;

    ControllerLogViewerHelperModel& model() const { return *m_model; }
    ControllerLogViewerStartPage* startPage() const { return m_startPage; }
    ControllerLogViewerPage* logPage() const { return m_logPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }

    // Asks, then clears the log or shows the login page first.
    void requestClear();

private:
    void onNodeChanged();
    HelperPageId currentId() const;

    std::unique_ptr<ControllerLogViewerHelperModel> m_model;
    ControllerLogViewerStartPage* m_startPage;
    ControllerLogViewerPage* m_logPage;
    NodeLoginPage* m_loginPage;
};
