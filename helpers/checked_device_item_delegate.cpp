#include "helpers/checked_device_item_delegate.h"

#include "network/node_beacon.h"

#include "models/discovered_devices_model.h"

#include "widgets/theme_icons.h"

#include "zelkor_widgets/action_tool_tip.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QToolTip>

namespace {

constexpr const char* cardContext = "CheckedDeviceItemDelegate";

QString text(const char* source)
{
    return QCoreApplication::translate(cardContext, source);
}

Cloud::DeviceStatus statusOf(const QModelIndex& index)
{
    const QVariant value = index.data(DiscoveredDevicesModel::CloudStatusRole);
    if (value.canConvert<Cloud::DeviceStatus>())
        return value.value<Cloud::DeviceStatus>();
    bool ok = false;
    const uint bits = value.toUInt(&ok);
    return ok ? Cloud::DeviceStatus(int(bits)) : Cloud::DeviceStatus();
}

bool showsRemoteSite(Cloud::DeviceStatus status)
{
    return status.testFlag(Cloud::DeviceStatusFlag::HasDeviceId) ||
           status.testFlag(Cloud::DeviceStatusFlag::SiteConnected);
}

QString remoteSiteLine(const QModelIndex& index)
{
    const QString site = index.siblingAtColumn(7).data().toString();
    return site.isEmpty()
               ? text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Connected to Remote Site"))
               : text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Connected to %1")).arg(site);
}

QString projectLine(const QModelIndex& index)
{
    const QVariant project = index.siblingAtColumn(5).data(Qt::EditRole);
    if (!project.isValid())
        return QString();
    if (project.toUuid().isNull())
        return text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "No project loaded"));
    const QString name = index.siblingAtColumn(6).data().toString();
    return name.isEmpty()
               ? text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Project: Unnamed"))
               : text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Project: %1")).arg(name);
}

// The failing readiness checks, in the order security, configuration, firmware.
QStringList problems(const QModelIndex& index)
{
    QStringList found;
    if (!index.data(DiscoveredDevicesModel::SecurityInitialisedRole).toBool())
        found << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Security is uninitialised"));
    if (!index.data(DiscoveredDevicesModel::ConfiguredRole).toBool())
        found << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Requires configuration"));
    if (!index.data(DiscoveredDevicesModel::FirmwareInOrderRole).toBool())
        found << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Requires firmware reload"));
    return found;
}

struct CardLines
{
    QStringList lines;
    bool hasAddress = false;
    bool hasProblems = false;
};

CardLines cardLines(const QModelIndex& index)
{
    CardLines card;
    const bool online = index.data(DiscoveredDevicesModel::ReachableRole).toBool();
    const QString address = index.siblingAtColumn(3).data().toString();
    card.hasAddress = !address.isEmpty();
    const Cloud::DeviceStatus status = statusOf(index);
    if (online) {
        if (showsRemoteSite(status))
            card.lines << remoteSiteLine(index);
        if (card.hasAddress) {
            const QStringList found = problems(index);
            card.hasProblems = !found.isEmpty();
            if (card.hasProblems)
                card.lines << found.join(QStringLiteral(", "));
        }
        if (showsRemoteSite(status) || (card.hasAddress && !card.hasProblems)) {
            const QString project = projectLine(index);
            if (!project.isEmpty())
                card.lines << project;
        }
    } else if (status.testFlag(Cloud::DeviceStatusFlag::HasDeviceId)) {
        card.lines << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Offline")) +
                          QStringLiteral(" - ") + remoteSiteLine(index);
    } else {
        card.lines << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Offline"));
    }
    if (card.hasAddress)
        card.lines
            << text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "IP Address: %1")).arg(address);
    return card;
}

} // namespace

CheckedDeviceItemDelegate::CheckedDeviceItemDelegate(NodeBeacon* beacon, QObject* parent)
    : CheckedItemDelegate(parent), m_beacon(beacon)
{
    itemTemplate.size = CardStyle::Normal;
    updateIcons();
}

void CheckedDeviceItemDelegate::updateIcons()
{
    CheckedItemDelegate::updateIcons();
    m_beaconIcon = createThemeIcon(
        u"beacon",
        {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}, {QIcon::Disabled, QIcon::Off}});
    m_configureIcon = createThemeIcon(u"configure_controller",
                                      {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
}

QString CheckedDeviceItemDelegate::detailText(const QModelIndex& index)
{
    return cardLines(index).lines.join(QLatin1Char('\n'));
}

void CheckedDeviceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    const CardLines card = cardLines(index);
    item.detail = card.lines.join(QLatin1Char('\n'));
    if (!item.detail.isEmpty())
        item.options |= CardStyle::ShowDetailedText;
    if (card.hasProblems && configurable)
        item.actions.push_back(CardAction{ConfigureAction, m_configureIcon, QStyle::State_Enabled});
    if (card.hasAddress && m_beacon) {
        const NodeKey key = NodeKey::fromVariant(index.siblingAtColumn(0).data(Qt::EditRole));
        QStyle::State state = QStyle::State_Enabled;
        if (m_beacon->isBeaconOn(key))
            state |= QStyle::State_On;
        item.actions.push_back(CardAction{BeaconAction, m_beaconIcon, state});
    }
}

bool CheckedDeviceItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option,
                                            const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (handleMouseEvent(static_cast<QMouseEvent*>(event), createItem(option, index), index))
            return true;
        break;
    default:
        break;
    }
    return CheckedItemDelegate::editorEvent(event, model, option, index);
}

bool CheckedDeviceItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        const CardStyle card = createItem(option, index);
        const auto [id, rect] = card.actionAt(QPointF(event->pos()));
        if (id != CardStyle::NoAction &&
            showActionToolTip(event->globalPos(), view ? view->viewport() : nullptr, rect.toRect(),
                              id, index))
            return true;
        QToolTip::showText(event->globalPos(), QString());
        return true;
    }
    return CheckedItemDelegate::helpEvent(event, view, option, index);
}

bool CheckedDeviceItemDelegate::actionPressed(quint32, const QModelIndex&)
{
    return true;
}

bool CheckedDeviceItemDelegate::actionClicked(quint32 id, const QModelIndex& index)
{
    const NodeKey key = NodeKey::fromVariant(index.siblingAtColumn(0).data(Qt::EditRole));
    if (id == ConfigureAction) {
        emit configurationRequested(key);
    } else if (id == BeaconAction && m_beacon) {
        m_beacon->setBeacon(key, !m_beacon->isBeaconOn(key));
    }
    return true;
}

bool CheckedDeviceItemDelegate::showActionToolTip(const QPoint& globalPosition, QWidget* widget,
                                                  const QRect& actionRect, quint32 id,
                                                  const QModelIndex&)
{
    QString tip;
    if (id == ConfigureAction)
        tip = makeActionToolTip(
            text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Configure controller...")),
            QKeySequence(),
            text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate",
                                   "The controller needs configuring before it can be used with "
                                   "this project")));
    else if (id == BeaconAction)
        tip = makeActionToolTip(
            text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate", "Beacon")), QKeySequence(),
            text(QT_TRANSLATE_NOOP("CheckedDeviceItemDelegate",
                                   "Identify associated device by flashing the status LEDs")));
    else
        return false;
    QToolTip::showText(globalPosition, tip, widget, actionRect);
    return true;
}
