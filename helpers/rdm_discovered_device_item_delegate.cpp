#include "helpers/rdm_discovered_device_item_delegate.h"

#include "helpers/rdm_discovery_texts.h"

#include "models/rdm_device_model.h"

#include "widgets/theme_icons.h"

#include "model/fixture_model_key.h"
#include "model/rdm_key.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int deviceCardFixtureColumn = 2;
constexpr int deviceCardTypeColumn = 6;
constexpr int deviceCardStartColumn = 8;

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

void RdmDiscoveredDeviceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    TovikItemDelegate::initItem(item, index);
    const unsigned start = index.siblingAtColumn(deviceCardStartColumn).data(Qt::EditRole).toUInt();
    const QString startLine =
        deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Start address: %1")).arg(start);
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
                deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Device UID: %1"))
                    .arg(index.data().toString()),
                deviceCardText(QT_TRANSLATE_NOOP("QStyledItemDelegate", "Type: %1")).arg(type)}
                .join(QLatin1Char('\n'));
    } else {
        item.title = index.siblingAtColumn(deviceCardFixtureColumn).data().toString();
        item.detail = startLine;
    }
    item.icon = m_icon;
}
