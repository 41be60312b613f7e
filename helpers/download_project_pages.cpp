#include "helpers/download_project_pages.h"

#include "helpers/download_project_helper_model.h"

#include "models/discovered_devices_model.h"
#include "models/download_project_controller_proxy_model.h"
#include "models/item_model_engine_services.h"

#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "protocols/size_text.h"

#include "widgets/card_style.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_menu_page_entry.h"
#include "widgets/util/product_constants.h"

#include "appengine/node_controller_access.h"
#include "appengine/tovik_app_engine.h"

#include "helpers/no_node_controller.h"

#include "zelkor_core/versioned_settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListView>
#include <QStandardPaths>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int downloadUuidColumn = 5;
constexpr int downloadNameColumn = 6;

bool rowHasProject(const QModelIndex& index)
{
    return !index.siblingAtColumn(downloadUuidColumn).data(Qt::EditRole).toUuid().isNull();
}

} // namespace

QString DownloadProjectControllerItemDelegate::descriptionText(const QModelIndex& index,
                                                               const QString& title)
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("DownloadProjectControllerItemDelegate", source);
    };
    if (!index.data(DiscoveredDevicesModel::ConfiguredRole).toBool())
        return text("%1 is not on the local network").arg(title);
    if (!index.data(DiscoveredDevicesModel::FirmwareInOrderRole).toBool())
        return text("%1 requires a firmware reload").arg(title);
    if (!rowHasProject(index))
        return text("No project loaded");
    const QString name = index.siblingAtColumn(downloadNameColumn).data(Qt::EditRole).toString();
    return text("Project: %1").arg(name.isEmpty() ? text("Unnamed") : name);
}

void DownloadProjectControllerItemDelegate::initItem(CardStyle& item,
                                                     const QModelIndex& index) const
{
    item.detail = descriptionText(index, item.title);
    item.options |= CardStyle::ShowDetailedText;
}

DownloadProjectControllerPage::DownloadProjectControllerPage(QWidget* helper,
                                                             TovikAppEngine& engine,
                                                             DownloadProjectHelperModel& model)
    : HelperPage(helper), m_model(model), m_title(new TovikTitleLabel(this)),
      m_view(new QListView(this))
{
    NodeControllerAccess* nodes = engineNodeControllerAccess(engine);
    if (!nodes)
        nodes = new NoNodeController(this);
    m_proxy = new DownloadProjectControllerProxyModel(*nodes, this);
    m_proxy->setDeviceTypes({DownloadProjectHelperModel::controllerDeviceType});
    if (DiscoveredDevicesModel* devices = engineDiscoveredDevicesModel(engine))
        m_proxy->setSourceModel(devices);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setMouseTracking(true);
    m_view->setModel(m_proxy);
    m_view->setModelColumn(0);
    m_view->setItemDelegate(new DownloadProjectControllerItemDelegate(m_view));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_view, 1);
    setFocusProxy(m_view);
    connect(m_view, &QAbstractItemView::clicked, this, &DownloadProjectControllerPage::choose);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this,
            &DownloadProjectControllerPage::updateTitle);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this,
            &DownloadProjectControllerPage::updateTitle);
    connect(m_proxy, &QAbstractItemModel::modelReset, this,
            &DownloadProjectControllerPage::updateTitle);
    updateTitle();
}

DownloadProjectControllerPage::~DownloadProjectControllerPage() = default;

void DownloadProjectControllerPage::choose(const QModelIndex& index)
{
    if (!index.isValid() || !(m_proxy->flags(index) & Qt::ItemIsEnabled))
        return;
    const NodeKey key = NodeKey::fromVariant(index.data(Qt::EditRole));
    m_model.setControllerSerial(key.serial);
    emit activated();
}

QString DownloadProjectControllerPage::titleText() const
{
    const QString product = ProductConstants::controllerProductName;
    return m_proxy->rowCount() > 0 ? tr("Select %1 to download the project from").arg(product)
                                   : tr("No %1(s) online.").arg(product);
}

void DownloadProjectControllerPage::updateTitle()
{
    m_title->setText(titleText());
}

void DownloadProjectControllerPage::retranslate()
{
    updateTitle();
}

DownloadProjectSavePathPage::DownloadProjectSavePathPage(QWidget* helper,
                                                         DownloadProjectHelperModel& model)
    : HelperFileBrowserPage(helper), m_model(model)
{
    setMode(2);
}

QString DownloadProjectSavePathPage::settingsKey()
{
    return QStringLiteral("File/LastProjectDownload");
}

QString DownloadProjectSavePathPage::withProjectSuffix(const QString& path)
{
    if (QFileInfo(path).suffix() == ProductConstants::projectFileExtension)
        return path;
    return path + QLatin1Char('.') + ProductConstants::projectFileExtension;
}

void DownloadProjectSavePathPage::retranslate()
{
    setTitle(tr("Select a location to save the project to"));
    setDialogTitle(tr("Select a location"));
    setNameFilters({tr("Project files (*.%1)").arg(ProductConstants::projectFileExtension)});
}

void DownloadProjectSavePathPage::enter()
{
    if (!filePath().isEmpty())
        return;
    QString start = VersionedSettings::instance()->value(settingsKey(), QString(), true).toString();
    if (start.isEmpty())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    setDefaultPath(start);
}

bool DownloadProjectSavePathPage::leave(HelperLeaveReason reason)
{
    if (reason != HelperLeaveReason::Next)
        return true;
    const QString path = withProjectSuffix(filePath());
    if (QFileInfo::exists(path) &&
        execMessage(tr("Confirm overwrite"),
                    tr("%1 already exists. Do you want to overwrite it?").arg(path),
                    {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                     HelperMenuPageEntry{tr("Overwrite"), QString(), 2, true}}) != QVariant(true))
        return false;
    m_model.setSavePath(path);
    VersionedSettings::instance()->setValue(settingsKey(), path);
    return true;
}

DownloadProjectProgressPage::DownloadProjectProgressPage(QWidget* helper,
                                                         DownloadProjectHelperModel& model)
    : HelperProgressPage(helper)
{
    pageFlags |= HelperPageFlag::SkipOnBack;
    work = [&model](ProgressHandler& progress) { model.downloadProject(progress); };
}

DownloadProjectFailedPage::DownloadProjectFailedPage(QWidget* helper,
                                                     DownloadProjectHelperModel& model)
    : HelperPage(helper), m_model(model), m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addStretch(1);
}

QString DownloadProjectFailedPage::descriptionText() const
{
    if (!m_model.isFinished())
        return QString();
    const QString name = m_model.watcher().displayNameWithSerial();
    switch (m_model.result()) {
    case DownloadProjectResult::NotStarted:
        return tr("The download didn't start. Check that %1 is online.").arg(name);
    case DownloadProjectResult::TimedOut:
        return tr("%1 took too long to respond.").arg(name);
    case DownloadProjectResult::WriteError:
        return tr("There was an error writing the project to disk.");
    case DownloadProjectResult::ConnectionError:
        return tr("The connection to %1 encountered an error.").arg(name);
    case DownloadProjectResult::ControllerError:
        return tr("An unknown error occurred at %1.").arg(name);
    case DownloadProjectResult::TooLarge:
        return tr("%1 sent more than %2, far more than any project holds. The download was "
                  "stopped.")
            .arg(name, sizeText(std::uint64_t(m_model.controller().downloadLimit())));
    default:
        return tr("An unknown error occurred.");
    }
}

void DownloadProjectFailedPage::retranslate()
{
    m_header->setTitle(tr("The download failed."));
    m_header->setDescription(descriptionText());
    setNextButtonText(tr("Retry"));
}

void DownloadProjectFailedPage::enter()
{
    m_header->setDescription(descriptionText());
}

DownloadProjectSucceededPage::DownloadProjectSucceededPage(QWidget* helper,
                                                           DownloadProjectHelperModel& model)
    : HelperPage(helper), m_model(model), m_header(new TovikHeaderLabel(this)),
      m_open(new QCheckBox(this))
{
    m_open->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_open);
    layout->addStretch(1);
}

void DownloadProjectSucceededPage::retranslate()
{
    m_header->setTitle(tr("The download succeeded."));
    m_header->setDescription(tr("The project was saved to %1.").arg(m_model.savePath()));
    m_open->setText(tr("Open the project"));
}

void DownloadProjectSucceededPage::enter()
{
    m_header->setDescription(tr("The project was saved to %1.").arg(m_model.savePath()));
}

bool DownloadProjectSucceededPage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish && m_open->isChecked())
        m_model.openDownloadedProject();
    return true;
}
