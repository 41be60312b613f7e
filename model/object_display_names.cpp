#include "model/object_display_names.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/dali_interface.h"
#include "model/kinet_power_supply.h"
#include "model/layout.h"
#include "model/remote_device.h"

#include "protocols/device_types.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

// Steps 3 to 5 of every member: the name or the default, then the numbered form.
QString namedOrDefault(const UserObjectId& userId, const QString& defaultText, bool prefixed,
                       bool* defaulted)
{
    const bool generated = userId.name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    QString text = generated ? defaultText : userId.name();
    if (prefixed)
        text = QString::number(userId.number()) + QStringLiteral(": ") + text;
    return text;
}

QString wordAndNumber(const QString& word, std::uint32_t number)
{
    return word + QLatin1Char(' ') + QString::number(number);
}

} // namespace

QString layoutDisplayName(std::uint32_t layoutId, bool* defaulted)
{
    if (layoutId == Archive::INVALID_OBJECT)
        return QString();
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return QString();
    const UserObjectId& userId = layout->userId();
    return namedOrDefault(userId,
                          QCoreApplication::translate("QObject", "Layout %1").arg(userId.number()),
                          false, defaulted);
}

QString compositionDisplayName(std::uint32_t compositionId, bool prefixed, bool* defaulted,
                               int dbId)
{
    if (compositionId == Archive::INVALID_OBJECT)
        return QString();
    const auto composition = Archive::ConstObjectPtr<Composition>::find(compositionId, dbId);
    if (!composition)
        return QString();
    const UserObjectId& userId = composition->userId();
    return namedOrDefault(
        userId,
        wordAndNumber(QCoreApplication::translate("QObject", "Composition"), userId.number()),
        prefixed, defaulted);
}

QString adjustmentDisplayName(std::uint32_t adjustmentId, bool prefixed, bool* defaulted)
{
    if (adjustmentId == Archive::INVALID_OBJECT)
        return QString();
    const auto adjustment = Archive::ConstObjectPtr<Adjustment>::find(adjustmentId);
    if (!adjustment)
        return QString();
    return namedOrDefault(adjustment->userId,
                          wordAndNumber(QCoreApplication::translate("QObject", "Adjustment"),
                                        adjustment->userId.number()),
                          prefixed, defaulted);
}

QString kinetPowerSupplyDisplayName(std::uint32_t supplyId, bool prefixed, bool typeNameFallback,
                                    bool* defaulted)
{
    if (supplyId == Archive::INVALID_OBJECT)
        return QString();
    const auto supply = Archive::ConstObjectPtr<KinetPowerSupply>::find(supplyId);
    if (!supply)
        return QString();
    return namedOrDefault(supply->userId(), typeNameFallback ? supply->typeName() : QString(),
                          prefixed, defaulted);
}

QString daliInterfaceDisplayName(std::uint32_t interfaceId, bool* defaulted)
{
    if (interfaceId == Archive::INVALID_OBJECT)
        return QString();
    const auto daliInterface = Archive::ConstObjectPtr<DaliInterface>::find(interfaceId);
    if (!daliInterface)
        return QString();
    const UserObjectId& userId = daliInterface->userObjectId();
    return namedOrDefault(
        userId, QCoreApplication::translate("QObject", "Interface %1").arg(userId.number()), false,
        defaulted);
}

QString deviceKeyText(const RDKey& key, std::uint8_t brand, bool anyWhenZero, bool capitalised)
{
    const std::uint8_t type = key.deviceType;
    const QString typeName = (type == RDKey::anyDevice || type == RDKey::controllerItself)
                                 ? QStringLiteral("???")
                                 : deviceTypeName(type, brand, false);
    const std::uint8_t number = key.deviceNumber;
    if (number == 0 && anyWhenZero)
        return (capitalised ? QCoreApplication::translate("QObject", "Any %1")
                            : QCoreApplication::translate("QObject", "any %1"))
            .arg(typeName);
    const bool touchType = (type >= 111 && type <= 113) || (type >= 116 && type <= 118);
    if (touchType && number == 0)
        return typeName;
    return typeName + QStringLiteral(" number ") +
           (number == 0 ? QStringLiteral("???") : QString::number(number));
}

QString remoteDeviceDisplayName(std::uint32_t deviceId, std::uint8_t brand, bool prefixed,
                                bool withType, bool* defaulted, int dbId)
{
    if (deviceId == Archive::INVALID_OBJECT)
        return QString();
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceId, dbId);
    if (!device)
        return QString();
    const bool generated = device->name().isEmpty();
    if (defaulted)
        *defaulted = generated;
    QString text = device->name();
    if (generated) {
        if (device->deviceType() == 114)
            text =
                QCoreApplication::translate("QObject", "Remote DMX %1").arg(device->deviceNumber());
        else if (device->deviceType() == 115)
            text = QCoreApplication::translate("QObject", "Remote DALI %1")
                       .arg(device->deviceNumber());
        else
            text = deviceKeyText(device->key(), brand);
    }
    if (prefixed)
        text = QString::number(device->deviceNumber()) + QStringLiteral(": ") + text;
    if (withType)
        text += QStringLiteral(" (") + deviceTypeName(device->deviceType(), brand, false) +
                QLatin1Char(')');
    return text;
}
