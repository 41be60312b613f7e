// The phones and tablets the station simulation can imitate, as a flat list over the shared
// device library: each row gives a device's name (DisplayRole and 256), its screen
// (Mobile::ScreenProperties, 257) and its maker (Mobile::Manufacturer, 258). The simulation's
// screen list takes it as its source.
#pragma once

#include <QAbstractListModel>

#include <memory>

namespace Mobile {

class DeviceLibrary;

class DeviceModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { NameRole = 256, ScreenRole = 257, ManufacturerRole = 258 };

    // The library must be given: an empty pointer ends the process with a failed check.
    explicit DeviceModel(std::shared_ptr<DeviceLibrary> library);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<DeviceLibrary> m_library;
};

} // namespace Mobile
