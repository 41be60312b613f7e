#include "helpers/rdm_discovered_device_item_delegate.h"

#include "helpers/rdm_discovery_texts.h"

#include "models/rdm_device_model.h"

#include "widgets/theme_icons.h"

#include "model/fixture_model_key.h"
#include "model/rdm_key.h"

#include "protocols/rdm_uid.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int deviceCardFixtureColumn = 2;
constexpr int deviceCardTypeColumn = 6;
constexpr int deviceCardStartColumn = 8;
constexpr unsigned deviceCardUniverseSlots = 512;

QString deviceCardText(const char* source)
{
    return QCoreApplication::translate("QStyledItemDelegate", source);
}

} // namespace

RdmDiscoveredDeviceItemDelegate::RdmDiscoveredDeviceItemDelegate(QObject* parent)
    : TovikItemDelegate(parent)
{
    itemTemplate.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
    loadIcons();
}

void RdmDiscoveredDeviceItemDelegate::loadIcons()
{
    m_icon = createThemeIcon(u"fixtures", {{QIcon::Normal, QIcon::Off}});
}

QSize RdmDiscoveredDeviceItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    QSize size = TovikItemDelegate::sizeHint(option, index);
    // The list lays its cards out across its viewport; measure them at that width.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view)
        return size;
    const CardStyle card = createItem(option, index);
    if (card.hasHeightForWidth())
        size.setHeight(std::max(size.height(), card.heightForWidth(view->viewport()->width())));
    return size;
}

void RdmDiscoveredDeviceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    TovikItemDelegate::initItem(item, index);
    // RDM start addresses are 1-based; a device without one reports 0xFFFF.
    const unsigned start = index.siblingAtColumn(deviceCardStartColumn).data(Qt::EditRole).toUInt();
    const QString startLine =
        start >= 1 && start <= deviceCardUniverseSlots
            ? deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Start address: %1"))
                  .arg(start)
            : deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Start address: none"));
    bool isNumber = false;
    const unsigned fixture = index.data(RdmDeviceModel::FixtureIdRole).toUInt(&isNumber);
    if (isNumber && fixture == RdmDeviceModel::noFixture) {
        const QVariant proposed = index.data(RdmDeviceModel::ProposedTypeRole);
        const QString type =
            proposed.canConvert<FixtureModelKey>() && proposed.value<FixtureModelKey>().isComplete()
                ? index.siblingAtColumn(deviceCardTypeColumn).data().toString()
                : fillRdmKeyText(deviceCardText(QT_TRANSLATE_NOOP(
                                     "QStyledItemDelegate",
                                     "Unknown (Manufacturer 0x%1 Model 0x%2 Personality 0x%3)")),
                                 index.data(RdmDeviceModel::RdmKeyRole).value<RdmKey>());
        item.title = deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "New fixture"));
        item.detail =
            QStringList{
                startLine,
                // The whole UID, manufacturer part included, in its one text form.
                deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Device UID: %1"))
                    .arg(Rdm::uidToString(
                        index.data(RdmDeviceModel::DeviceIdRole).value<Rdm::DeviceId>())),
                deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Type: %1")).arg(type)}
                .join(QLatin1Char('\n'));
    } else {
        item.title = index.siblingAtColumn(deviceCardFixtureColumn).data().toString();
        item.detail = startLine;
    }
    item.icon = m_icon;
}
