// "Upload Project": sends the open project to the project's controller, over the controller
// connection when the controller is on the local network, else through the remote site. Before
// it uploads it prepares a controller that needs it, checks the controller's clock (offering to
// set it), warns about overrides an upload would lose and asks for a login where one is needed.
// The controller's "Upload project..." action (and Ctrl+U) runs it on the stack.
#pragma once

#include "widgets/util/helper/helper_widget.h"

#include "model/node_key.h"

#include <QString>

class IncorrectClockPage;
class NodeEditor;
class NodeLoginPage;
class PrepareControllerHelperModule;
class SetNodeClockPage;
class TovikAppEngine;
class UploadProjectFinishPage;
class UploadProjectProgressPage;
class UploadProjectStartPage;
class WaitForPredicatePage;

class UploadProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        ClockPage = 1,
        LoginPage = 2,
        SetClockPage = 3,
        ClockWaitPage = 4,
        RemoteSettingsPage = 5,
        OverridesPage = 6,
        ProgressPage = 7,
        FinishPage = 8
    };
    static constexpr std::int64_t clockToleranceSeconds = 3600;
    // How long opening waits for a controller that has not yet reported its status (and so its
    // clock) before it opens without asking about the clock.
    static constexpr int statusWaitMilliseconds = 3000;

    UploadProjectHelper(TovikAppEngine& engine, const QString& serial, QWidget* parent);
    ~UploadProjectHelper() override;

    bool start() override;
    void retranslate() override;

    // Upload anyway was chosen, or the clock is right; a clock the controller has not yet
    // reported is not judged.
    bool isClockAcceptable() const;
    bool uploadAnyway() const { return m_uploadAnyway; }
    NodeEditor& watcher() const { return *m_editor; }
    PrepareControllerHelperModule& preparation() const { return *m_preparation; }
    UploadProjectProgressPage* progressPage() const { return m_progressPage; }
    UploadProjectFinishPage* finishPage() const { return m_finishPage; }
    NodeLoginPage* loginPage() const { return m_loginPage; }
    WaitForPredicatePage* clockWaitPage() const { return m_waitPage; }

private:
    void createPages();
    // Runs the events until the local controller has reported its status, it is no longer
    // online here, or statusWaitMilliseconds have passed.
    void waitForStatus();
    void uploadIfLoggedIn();
    void onStartNext();
    void onPreparationDone();
    void onClockChoice(const QVariant& value);
    void onLoginDone();
    bool verifyClockChange();
    void onClockVerified();
    bool backToClockChoice();

    TovikAppEngine& m_engine;
    NodeKey m_key;
    NodeEditor* m_editor;
    PrepareControllerHelperModule* m_preparation = nullptr;
    bool m_uploadAnyway = false;
    UploadProjectStartPage* m_startPage = nullptr;
    IncorrectClockPage* m_clockPage = nullptr;
    NodeLoginPage* m_loginPage = nullptr;
    SetNodeClockPage* m_setClockPage = nullptr;
    WaitForPredicatePage* m_waitPage = nullptr;
    HelperPage* m_remotePage = nullptr;
    HelperPage* m_overridesPage = nullptr;
    UploadProjectProgressPage* m_progressPage = nullptr;
    UploadProjectFinishPage* m_finishPage = nullptr;
};
