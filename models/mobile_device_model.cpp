#include "models/mobile_device_model.h"

#include "appengine/mobile_device_library.h"

#include "zelkor_core/assertions.h"

namespace {

// Where the check for a missing library is reported.
constexpr unsigned libraryCheckLine = 35;
constexpr const char libraryCheckSource[] = "models/mobile_device_model";

// The screen and maker travel in variants under their own names.
void registerDeviceTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Mobile::ScreenProperties>("Mobile::ScreenProperties");
        qRegisterMetaType<Mobile::Manufacturer>("Mobile::Manufacturer");
        return true;
    }();
    (void)registered;
}

} // namespace

namespace Mobile {

DeviceModel::DeviceModel(std::shared_ptr<DeviceLibrary> library) : m_library(std::move(library))
{
    if (!m_library)
        reportAssertionFailure("Assert: 'library' is FALSE", libraryCheckLine, libraryCheckSource);
    registerDeviceTypes();
}

int DeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_library->count());
}

QVariant DeviceModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    // A row past the library's end reads its default device.
    const DeviceType& device = m_library->entryAt(std::size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return device.name;
    case ScreenRole:
        return QVariant::fromValue(device.screen);
    case ManufacturerRole:
        return QVariant::fromValue(device.manufacturer);
    default:
        return QVariant();
    }
}

} // namespace Mobile
