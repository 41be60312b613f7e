#include "helpers/controller_log_viewer_helper.h"

#include "helpers/controller_log_viewer_helper_model.h"
#include "helpers/controller_log_viewer_pages.h"
#include "helpers/node_login_page.h"

#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "widgets/util/helper/helper_menu_page_entry.h"

#include "appengine/tovik_app_engine.h"

#include <QAction>

ControllerLogViewerHelper::ControllerLogViewerHelper(TovikAppEngine& engine, const QString& serial,
                                                     QWidget* parent)
    : HelperWidget(parent), m_model(std::make_unique<ControllerLogViewerHelperModel>(
                                *engineNodeController(engine), serial)),
      m_startPage(new ControllerLogViewerStartPage(this, *m_model)),
      m_logPage(new ControllerLogViewerPage(this, *m_model)),
      m_loginPage(new NodeLoginPage(this, *engineNodeController(engine)))
{
    m_startPage->setButtonMask(HelperNavigation::Cancel);
    addPage(StartPage, m_startPage);
    m_logPage->setButtonMask(HelperNavigation::Finish);
    addPage(LogPage, m_logPage);
    m_loginPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next);
    m_loginPage->watcher().setNodeKey(m_model->nodeKey());
    addPage(LoginPage, m_loginPage);

    connect(&m_model->watcher(), &NodeWatcher::nodeChanged, this,
            &ControllerLogViewerHelper::onNodeChanged);
    connect(m_model->clearAction(), &QAction::triggered, this,
            &ControllerLogViewerHelper::requestClear);
    connect(m_loginPage, &NodeLoginPage::authenticated, this, [this] {
        m_model->clearLog();
        goBackToPage(LogPage);
    });
}

ControllerLogViewerHelper::~ControllerLogViewerHelper() = default;

HelperPageId ControllerLogViewerHelper::currentId() const
{
    return history().empty() ? HelperPageId(-1) : history().back().id;
}

bool ControllerLogViewerHelper::start()
{
    const NodeWatcher& watcher = m_model->watcher();
    if (watcher.hasMatchingFirmware() && watcher.isOnCorrectNetwork())
        showPages({StartPage, LogPage});
    else
        showPage(StartPage);
    return true;
}

void ControllerLogViewerHelper::onNodeChanged()
{
    const bool connected = m_model->watcher().isConnected();
    const HelperPageId current = currentId();
    if (current == StartPage && connected)
        showPage(LogPage);
    else if (current != StartPage && current >= 0 && !connected)
        goBackToPage(StartPage);
}

void ControllerLogViewerHelper::requestClear()
{
    const QString name = m_model->watcher().displayNameWithSerial();
    const QVariant answer =
        execMessage(this, tr("Are you sure you want to clear the log on %1?").arg(name),
                    tr("This action cannot be undone."),
                    {HelperMenuPageEntry{tr("Clear log"), QString(), 4, true},
                     HelperMenuPageEntry{tr("Cancel"), QString(), 3, false}});
    if (answer != QVariant(true))
        return;
    if (m_model->watcher().isAuthenticated())
        m_model->clearLog();
    else
        showPage(LoginPage);
}

void ControllerLogViewerHelper::retranslate()
{
    setTitle(tr("Log Viewer"));
    m_model->retranslate();
    m_loginPage->setMessage(tr("You must log in to clear the log."));
    HelperWidget::retranslate();
}

void ControllerLogViewerHelper::styleChanged()
{
    m_model->updateIcon();
    HelperWidget::styleChanged();
}
