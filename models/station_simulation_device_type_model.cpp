#include "models/station_simulation_device_type_model.h"

#include "appengine/mobile_device_library.h"
#include "appengine/station_library.h"

#include "zelkor_core/assertions.h"

#include <optional>

namespace {

// Where the check of a station type's screen diagonal is reported.
constexpr unsigned diagonalCheckLine = 26;
constexpr const char diagonalCheckSource[] = "models/station_simulation_device_type_model";

void registerScreenTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DeviceScreenProperties>("DeviceScreenProperties");
        qRegisterMetaType<Mobile::ScreenProperties>("Mobile::ScreenProperties");
        return true;
    }();
    (void)registered;
}

} // namespace

QVariant StationSimulationDeviceTypeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    registerScreenTypes();
    if (const DeviceTypeEntry* entry = entryAt(index)) {
        switch (role) {
        case Qt::DisplayRole:
            return entry->name;
        case ScreenRole:
            return QVariant::fromValue(entry->screen);
        case IsMobileDeviceRole:
            return false;
        default:
            return QVariant();
        }
    }
    if (role == IsMobileDeviceRole)
        return true;
    if (role == ScreenRole) {
        const QVariant screen = mapToSource(index).data(IsMobileDeviceRole);
        if (screen.canConvert<Mobile::ScreenProperties>()) {
            const auto mobile = screen.value<Mobile::ScreenProperties>();
            const double ratio = mobile.devicePixelRatio;
            DeviceScreenProperties result;
            result.diagonal = mobile.diagonal;
            result.size = QSize(qRound(mobile.width / ratio), qRound(mobile.height / ratio));
            result.pixelRatio = ratio;
            return QVariant::fromValue(result);
        }
    }
    return AppendProxyModel::data(index, role);
}

bool StationSimulationDeviceTypeModel::appendStationType(const StationType& type)
{
    if (type.flagged)
        return false;
    const std::optional<double> ctc = stationScreenDiagonal(stationModelCodeFromId(type.modelId));
    if (!ctc.has_value()) {
        // Only the 5" and 8" touch screens have a screen of their own to simulate.
        reportError("Assert: 'ctc.has_value()' is FALSE", diagonalCheckLine, diagonalCheckSource);
        return false;
    }
    DeviceTypeEntry entry;
    entry.name = type.name;
    entry.screen.diagonal = *ctc;
    entry.screen.size = type.size;
    entry.screen.pixelRatio = 1.0;
    appendEntry(entry);
    return true;
}
