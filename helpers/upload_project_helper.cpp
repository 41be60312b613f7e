#include "helpers/upload_project_helper.h"

#include "helpers/cloud_upload_settings_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/confirm_remove_overrides_page.h"
#include "helpers/incorrect_clock_page.h"
#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/set_node_clock_page.h"
#include "helpers/upload_project_finish_page.h"
#include "helpers/upload_project_progress_page.h"
#include "helpers/upload_project_start_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "property_models/property_model_engine_services.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/tovik_app_engine.h"

#include "project/pendax_tessaro_project.h"

#include "archive/database.h"

#include <QEventLoop>
#include <QTimer>

namespace {

constexpr std::uint8_t controllerDeviceType = 7;

HelperNavigationMask buttons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

UploadProjectHelper::UploadProjectHelper(TovikAppEngine& engine, const QString& serial,
                                         QWidget* parent)
    : HelperWidget(parent), m_engine(engine), m_key(controllerDeviceType, serial),
      m_editor(new NodeEditor(engineNodeController(engine)))
{
    m_editor->setParent(this);
    m_editor->setNodeKey(m_key);
    createPages();
}

UploadProjectHelper::~UploadProjectHelper() = default;

void UploadProjectHelper::createPages()
{
    NodeController* nodes = engineNodeController(m_engine);
    ControllerPropertyModel* model = engineControllerPropertyModel(m_engine);
    const CloudFacadeAccess* cloud = CloudFacadeAccess::of(m_engine);

    m_startPage = new UploadProjectStartPage(this, *m_editor, model, cloud);
    m_startPage->setButtonMask(buttons(10));
    m_startPage->setNextHandler([this] { onStartNext(); });
    addPage(StartPage, m_startPage);

    if (nodes) {
        m_preparation = new PrepareControllerHelperModule(this, *nodes);
        m_preparation->setNodeKey(m_key);
        m_preparation->setFirstPageButtonMask(buttons(10));
        m_preparation->setFirstPageNextHandler([this] { onPreparationDone(); });
        connect(m_preparation, &PrepareControllerHelperModule::validityChanged, this,
                &HelperWidget::validityChanged);
    }

    m_clockPage = new IncorrectClockPage(this, *m_editor);
    m_clockPage->setButtonMask(buttons(8));
    connect(m_clockPage, &HelperMenuPage::activated, this, &UploadProjectHelper::onClockChoice);
    addPage(ClockPage, m_clockPage);

    if (nodes) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->setButtonMask(buttons(11));
        m_loginPage->watcher().setNodeKey(m_key);
        connect(m_loginPage, &NodeLoginPage::authenticated, this,
                &UploadProjectHelper::onLoginDone);
        addPage(LoginPage, m_loginPage);
    }

    m_setClockPage = new SetNodeClockPage(this, *m_editor);
    m_setClockPage->setButtonMask(buttons(12));
    m_setClockPage->setFinishHandler([this] { return verifyClockChange(); });
    m_setClockPage->setCancelHandler([this] { return backToClockChoice(); });
    addPage(SetClockPage, m_setClockPage);

    m_waitPage = new WaitForPredicatePage(this);
    m_waitPage->setButtonMask(buttons(9));
    m_waitPage->setCancelHandler([this] { return backToClockChoice(); });
    connect(m_waitPage, &AbstractHelperProgressPage::complete, this,
            &UploadProjectHelper::onClockVerified);
    addPage(ClockWaitPage, m_waitPage);

    m_remotePage = new CloudUploadSettingsPage(this, *m_editor, cloud, m_engine.preferences());
    m_remotePage->setButtonMask(buttons(11));
    m_remotePage->setNextHandler([this] { showPage(ProgressPage); });
    addPage(RemoteSettingsPage, m_remotePage);

    m_overridesPage = new ConfirmRemoveOverridesPage(this, *m_editor);
    m_overridesPage->setButtonMask(buttons(11));
    m_overridesPage->setNextHandler([this] { uploadIfLoggedIn(); });
    addPage(OverridesPage, m_overridesPage);

    m_progressPage =
        new UploadProjectProgressPage(this, m_engine, nodes, cloud, m_engine.flavour(), &m_key);
    m_progressPage->setButtonMask(buttons(8));
    addPage(ProgressPage, m_progressPage);

    m_finishPage = new UploadProjectFinishPage(this, *m_editor, model);
    m_finishPage->setButtonMask(buttons(4));
    m_finishPage->setNextHandler([this] { showPage(ProgressPage); });
    addPage(FinishPage, m_finishPage);
    connect(m_progressPage, &AbstractHelperProgressPage::complete, this, [this] {
        m_finishPage->setResult(m_progressPage->result());
        showPage(FinishPage);
    });
}

bool UploadProjectHelper::isClockAcceptable() const
{
    return m_uploadAnyway || !m_editor->hasReportedStatus() ||
           m_editor->isClockInSync(clockToleranceSeconds);
}

void UploadProjectHelper::waitForStatus()
{
    NodeController* nodes = engineNodeController(m_engine);
    const auto settled = [this] {
        return m_editor->hasReportedStatus() || !m_editor->isOnline() || !m_editor->isLocal();
    };
    if (!nodes || settled())
        return;
    // A controller that has just appeared sends its status once its session is ready; until
    // then its record's clock reads 1970.
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&] {
        if (settled())
            loop.quit();
    };
    const QMetaObject::Connection clock =
        connect(nodes, &NodeController::nodeClockChanged, &loop, check);
    const QMetaObject::Connection changed =
        connect(m_editor, &NodeWatcher::nodeChanged, &loop, check);
    bound.start(statusWaitMilliseconds);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(clock);
    disconnect(changed);
}

bool UploadProjectHelper::start()
{
    if (!m_editor->isOnline() || !m_editor->isLocal()) {
        showPage(StartPage);
        return true;
    }
    if (m_preparation && !m_preparation->isReady()) {
        showPage(StartPage);
        m_preparation->start();
        return true;
    }
    waitForStatus();
    if (!isClockAcceptable())
        showPages({StartPage, ClockPage});
    else
        showPage(StartPage);
    return true;
}

void UploadProjectHelper::retranslate()
{
    setTitle(tr("Upload Project"));
    if (m_preparation)
        m_preparation->retranslate();
    m_waitPage->setTitle(tr("Setting the clock..."));
    m_remotePage->setNextButtonText(tr("Upload Project"));
    HelperWidget::retranslate();
}

void UploadProjectHelper::uploadIfLoggedIn()
{
    if (m_editor->isAuthenticated() || !m_loginPage) {
        showPage(ProgressPage);
        return;
    }
    m_loginPage->setMessage(tr("You must log in to upload the project."));
    showPage(LoginPage);
}

void UploadProjectHelper::onStartNext()
{
    if (!m_editor->isLocal()) {
        showPage(RemoteSettingsPage);
        return;
    }
    PendaxTessaroProject* document = m_engine.activeProject();
    const QUuid project = Archive::Database::uuid(document ? document->databaseId() : 0);
    if (m_editor->hasUnappliedOverrides(project)) {
        showPage(OverridesPage);
        return;
    }
    uploadIfLoggedIn();
}

void UploadProjectHelper::onPreparationDone()
{
    if (isClockAcceptable())
        goBackToPage(StartPage);
    else
        showPage(ClockPage);
}

void UploadProjectHelper::onClockChoice(const QVariant& value)
{
    m_uploadAnyway = value.value<IncorrectClockAction>() == UploadAnywayAction;
    if (m_uploadAnyway) {
        goBackToPage(StartPage);
        return;
    }
    if (m_editor->isAuthenticated() || !m_loginPage) {
        showPage(SetClockPage);
        return;
    }
    m_loginPage->setMessage(tr("You must log in to set the clock."));
    showPage(LoginPage);
}

void UploadProjectHelper::onLoginDone()
{
    if (isClockAcceptable())
        showPage(ProgressPage);
    else
        showPage(SetClockPage);
}

bool UploadProjectHelper::verifyClockChange()
{
    const std::int64_t before = m_editor->nodeInfo().status.clockSeconds;
    NodeEditor* editor = m_editor;
    m_waitPage->setPredicate(Predicate::wrap(
        [editor, before] { return editor->nodeInfo().status.clockSeconds != before; }));
    showPage(ClockWaitPage);
    return false;
}

void UploadProjectHelper::onClockVerified()
{
    if (m_uploadAnyway || m_editor->isClockInSync(clockToleranceSeconds))
        goBackToPage(StartPage);
    else
        goBackToPage(ClockPage);
}

bool UploadProjectHelper::backToClockChoice()
{
    goBackToPage(ClockPage);
    return false;
}
