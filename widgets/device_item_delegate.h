// Tiles of the network list's rows: the device's image, its model name (with its wheel number
// when it is addressed by one) and, on a second line, its state on the network (serial number,
// "Offline", "Unassigned" or how many matching devices are online); a bound station's space
// colour as the left stripe and a highlight while its station is under the mouse. Reads the
// network model's roles; the network panel uses it.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QIcon>
#include <QSize>

#include <cstdint>
#include <map>

class DeviceItemDelegate : public AbstractTovikItemDelegate
{
public:
    // The network model's roles this delegate reads.
    enum Roles {
        NodeKeyRole = 260,
        HardwareVariantRole = 261,
        SerialNumberRole = 262,
        OnlineRole = 263,
        SpaceColourRole = 264,
        DeviceNumberRole = 267,
        UnderMouseRole = 268
    };

    explicit DeviceItemDelegate(QObject* parent = nullptr);

    // Loads the device images not yet held; its users call it again on style changes.
    void refillImages();

    // The two-line detail of a row: model name, then the network state after a line separator.
    static QString detailText(const QModelIndex& index);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    int itemWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct DeviceImage
    {
        QIcon icon;
        QSize size;
    };

    std::map<std::uint8_t, DeviceImage> m_images;
};
