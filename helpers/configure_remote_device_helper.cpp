#include "helpers/configure_remote_device_helper.h"

#include "helpers/configure_device_network_page.h"
#include "helpers/configure_remote_device_helper_model.h"
#include "helpers/configure_remote_device_pages.h"
#include "helpers/predicate.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "network/remote_device_editor.h"

#include "appengine/tovik_app_engine.h"

#include "model/remote_device.h"

#include "zelkor_core/clocks.h"

namespace {

HelperNavigationMask configureButtons(int bits)
{
    return HelperNavigationMask(bits);
}

} // namespace

ConfigureRemoteDeviceHelper::ConfigureRemoteDeviceHelper(TovikAppEngine& engine,
                                                         const RemoteDevice& device,
                                                         QWidget* parent)
    : HelperWidget(parent), m_model(std::make_unique<ConfigureRemoteDeviceHelperModel>(
                                device, engineNodeController(engine)))
{
    createPages(engine);
    connect(this, &HelperWidget::pageChanged, this, &ConfigureRemoteDeviceHelper::onPageChanged,
            Qt::QueuedConnection);
    connect(m_model.get(), &ConfigureRemoteDeviceHelperModel::serialNumberChanged, this,
            [this] { setTitle(m_model->helperTitle()); });
    connect(&m_model->nodeEditor(), &NodeWatcher::nodeChanged, this,
            &ConfigureRemoteDeviceHelper::onNodeChanged);
    retranslate();
}

ConfigureRemoteDeviceHelper::~ConfigureRemoteDeviceHelper() = default;

void ConfigureRemoteDeviceHelper::createPages(TovikAppEngine& engine)
{
    if (m_model->isAssignedBySerial()) {
        m_startPage = new ConfigureRemoteDeviceStartPage(this, m_model->nodeEditor());
        m_startPage->setButtonMask(configureButtons(4));
        addPage(Start, m_startPage);
    } else {
        m_selectPage = new SelectRemoteDevicePage(this, engine, m_model->deviceKey());
        m_selectPage->setButtonMask(configureButtons(4));
        addPage(SelectDevice, m_selectPage);
        connect(m_selectPage, &HelperListPage::activated, this, [this](const QVariant& value) {
            m_model->setSerialNumber(NodeKey::fromVariant(value).serial);
            showPage(Menu);
        });
    }

    m_menuPage = new ConfigureRemoteDeviceMenuPage(this, *m_model);
    m_menuPage->setButtonMask(configureButtons(m_model->isAssignedBySerial() ? 4 : 5));
    addPage(Menu, m_menuPage);
    connect(m_menuPage, &ConfigureRemoteDeviceMenuPage::pageSelected, this,
            [this](Page page) { showPage(page); });

    m_networkPage = new ConfigureDeviceNetworkPage(this, m_model->nodeEditor());
    m_networkPage->setButtonMask(configureButtons(12));
    m_networkPage->setFinishHandler([this] {
        waitForNetworkConfiguration();
        return false;
    });
    m_networkPage->setCancelHandler([this] {
        goBackToPage(Menu);
        return false;
    });
    addPage(Network, m_networkPage);

    m_waitPage = new WaitForPredicatePage(this);
    m_waitPage->setButtonMask(configureButtons(9));
    connect(m_waitPage, &AbstractHelperProgressPage::complete, this,
            [this] { goBackToPage(Menu); });
    m_waitPage->setCancelHandler([this] {
        goBackToPage(Menu);
        return false;
    });
    addPage(WaitForNetwork, m_waitPage);

    if (m_model->isTouchStation()) {
        m_displayPage = new ConfigureStationDisplayPage(this, m_model->displayEditor());
        m_displayPage->setButtonMask(configureButtons(12));
        const auto toMenu = [this] {
            goBackToPage(Menu);
            return false;
        };
        m_displayPage->setFinishHandler(toMenu);
        m_displayPage->setCancelHandler(toMenu);
        addPage(Display, m_displayPage);
    }
}

void ConfigureRemoteDeviceHelper::retranslate()
{
    setTitle(m_model->helperTitle());
    HelperWidget::retranslate();
}

QString ConfigureRemoteDeviceHelper::finishButtonText() const
{
    return tr("Close");
}

HelperPageId ConfigureRemoteDeviceHelper::currentId() const
{
    return history().empty() ? HelperPageId(-1) : history().back().id;
}

HelperPageId ConfigureRemoteDeviceHelper::firstPage() const
{
    return m_model->isAssignedBySerial() ? Start : SelectDevice;
}

bool ConfigureRemoteDeviceHelper::start()
{
    if (!m_model->isAssignedBySerial())
        showPage(SelectDevice);
    else if (m_model->nodeEditor().isOnline())
        showPages({Start, Menu});
    else
        showPage(Start);
    return true;
}

void ConfigureRemoteDeviceHelper::waitForNetworkConfiguration()
{
    const std::int64_t since = millisecondsSinceBoot();
    NodeEditor* editor = &m_model->nodeEditor();
    m_waitPage->setPredicate(
        Predicate::wrap([editor, since] { return editor->nodeInfo().lastSeen > since; }));
    showPage(WaitForNetwork);
}

void ConfigureRemoteDeviceHelper::onNodeChanged()
{
    const HelperPageId current = currentId();
    if (current < 0)
        return;
    const bool online = m_model->nodeEditor().isOnline();
    if (current == Start) {
        if (online)
            showPage(Menu);
    } else if (!online && current != SelectDevice) {
        goBackToPage(firstPage());
    }
}

void ConfigureRemoteDeviceHelper::onPageChanged(HelperPageId id)
{
    if (id == SelectDevice)
        m_model->setSerialNumber(QString());
}
