#include "widgets/device_item_delegate.h"

#include "widgets/tovik_style.h"

#include "protocols/device_types.h"

#include "model/node_key.h"
#include "model/remote_device.h"

#include "zelkor_core/painting_helpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr int deviceTileWidth = 200;
constexpr std::uint8_t touchAppType = 113;
const QChar detailLineSeparator(0x2028);

const std::pair<std::uint8_t, const char*> deviceImagePaths[] = {
    {7, "vlrn:/images/gnl.png"},     {111, "vlrn:/images/gnv5.png"},
    {112, "vlrn:/images/gnv8.png"},  {113, "vlrn:/images/zazo.png"},
    {115, "vlrn:/images/muvd4.png"}, {114, "vlrn:/images/muvg4.png"}};

bool isControllerDeviceType(int type)
{
    return type >= 1 && type <= 10;
}

bool isRemoteDeviceTypeCode(int type)
{
    return type >= 101 && type <= 118;
}

QString deviceDelegateText(const char* text, int n = -1)
{
    return QCoreApplication::translate("DeviceItemDelegate", text, nullptr, n);
}

// The network state shown under the name.
QString deviceStatusText(const QModelIndex& index, const NodeKey& key, bool serialAddressed)
{
    const int online = index.data(DeviceItemDelegate::OnlineRole).toInt();
    if (serialAddressed) {
        if (key.serial.isEmpty())
            return deviceDelegateText("Unassigned");
        if (online != 0)
            return key.serial;
        return key.serial + QStringLiteral(", ") + deviceDelegateText("Offline");
    }
    if (online == 1)
        return index.data(DeviceItemDelegate::SerialNumberRole).toString();
    if (online == 0)
        return deviceDelegateText("Offline");
    return deviceDelegateText("%n device(s) online", online);
}

} // namespace

DeviceItemDelegate::DeviceItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Vertical;
    // A device's name goes on in a second line on its tile before it is shortened.
    itemTemplate.options |=
        CardStyle::ShowDecoration | CardStyle::ShowDetailedText | CardStyle::WrapTitle;
    refillImages();
}

void DeviceItemDelegate::refillImages()
{
    for (const auto& [type, path] : deviceImagePaths) {
        if (m_images.count(type))
            continue;
        DeviceImage image{QIcon(QString::fromLatin1(path)), QSize()};
        const QList<QSize> sizes = image.icon.availableSizes();
        if (!sizes.isEmpty())
            image.size =
                *std::min_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
                    return a.width() * a.height() < b.width() * b.height();
                });
        m_images.emplace(type, image);
    }
}

QString DeviceItemDelegate::detailText(const QModelIndex& index)
{
    const NodeKey key = index.data(NodeKeyRole).value<NodeKey>();
    const int variant = index.data(HardwareVariantRole).toInt();
    const int number = index.data(DeviceNumberRole).toInt();
    QString name = deviceTypeName(key.deviceType, std::uint8_t(variant), false);
    const bool remote = isRemoteDeviceTypeCode(key.deviceType);
    const bool byWheel =
        remote && number <= int(RemoteDevice::maxDeviceNumberForType(key.deviceType));
    if (byWheel)
        name += QLatin1Char(' ') + QString::number(number);
    const QString status = deviceStatusText(
        index, key, isControllerDeviceType(key.deviceType) || (remote && !byWheel));
    if (key.deviceType == touchAppType || status.isEmpty())
        return name;
    return name + detailLineSeparator + QLatin1Char('(') + status + QLatin1Char(')');
}

void DeviceItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const NodeKey key = index.data(NodeKeyRole).value<NodeKey>();
    const auto image = m_images.find(key.deviceType);
    if (image != m_images.end()) {
        item.icon = image->second.icon;
        item.iconSize = image->second.size;
    }
    item.detail = detailText(index);
    const QColor space = index.data(SpaceColourRole).value<QColor>();
    if (space.isValid()) {
        item.leftTagBrush = QBrush(space);
        item.options |= CardStyle::ShowLeftColourTag;
    }
    if (index.data(UnderMouseRole).toBool())
        item.outlineColour =
            TovikStyle::colourOf(item.style, QPalette::Active, TovikStyle::Positive);
}

int DeviceItemDelegate::itemWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return scaledPixels(deviceTileWidth);
}
