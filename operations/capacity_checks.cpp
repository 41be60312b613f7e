#include "operations/capacity_checks.h"

#include "operations/capacity_counts.h"
#include "operations/capacity_refusal_texts.h"
#include "operations/pendax_operations.h"

#include "model/controller.h"

#include "archive/object_access.h"

#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/assertions.h"

#include <QCoreApplication>

#include <climits>
#include <limits>

namespace {

// Kinds whose checks count the live objects of their typed array.
constexpr Archive::ArrayId fixtureKind = 2;
constexpr Archive::ArrayId fixtureElementKind = 3;
constexpr Archive::ArrayId fixtureInstanceKind = 4;
constexpr Archive::ArrayId groupKind = 5;
constexpr Archive::ArrayId staticSceneKind = 6;
constexpr Archive::ArrayId mediaClipKind = 7;
constexpr Archive::ArrayId pixelMatrixKind = 8;
constexpr Archive::ArrayId frameArrayKind = 9;
constexpr Archive::ArrayId daliInterfaceKind = 12;
constexpr Archive::ArrayId daliSceneKind = 13;
constexpr Archive::ArrayId timelineKind = 14;
constexpr Archive::ArrayId remoteDeviceKind = 20;
constexpr Archive::ArrayId kinetPowerSupplyKind = 21;
constexpr Archive::ArrayId layoutKind = 23;
constexpr Archive::ArrayId folderKind = 28;
constexpr Archive::ArrayId universeKind = 30;
constexpr Archive::ArrayId fixtureModelKind = 34;
constexpr Archive::ArrayId spaceKind = 45;
constexpr Archive::ArrayId tagSetKind = 46;
constexpr Archive::ArrayId tagKind = 47;
constexpr Archive::ArrayId fixtureSamplerKind = 49;
constexpr Archive::ArrayId stationKind = 50;
constexpr Archive::ArrayId backgroundElementKind = 51;
// The noun-table key of project functions.
constexpr Archive::ArrayId functionNounKind = 8;

std::uint32_t clampToUint32(std::uint64_t value)
{
    return value > std::numeric_limits<std::uint32_t>::max()
               ? std::numeric_limits<std::uint32_t>::max()
               : std::uint32_t(value);
}

int pluralCount(std::uint64_t value)
{
    return value > std::uint64_t(INT_MAX) ? INT_MAX : int(value);
}

QString capacityTr(const char* context, const char* text, std::uint64_t count = 0,
                   bool plural = false)
{
    return QCoreApplication::translate(context, text, nullptr, plural ? pluralCount(count) : -1);
}

// The own-message checks of the PendaxOperations context: the number enters as plain %1.
bool checkWithOwnMessage(Archive::ArrayId kind, std::uint64_t count, const char* text,
                         const char* informativeText)
{
    const std::uint64_t free = PendaxOperations::remainingCapacity(kind);
    if (free >= count)
        return true;
    PendaxOperations::showCapacityRefusal(
        capacityTr("PendaxOperations", text),
        capacityTr("PendaxOperations", informativeText).arg(QString::number(free)));
    return false;
}

// The own-message checks of the QObject context whose number enters as the plural %n.
bool checkWithPluralMessage(Archive::ArrayId kind, std::uint64_t count, const QString& text,
                            const char* informativeText)
{
    const std::uint64_t free = PendaxOperations::remainingCapacity(kind);
    if (free >= count)
        return true;
    PendaxOperations::showCapacityRefusal(text, capacityTr("QObject", informativeText, free, true));
    return false;
}

const CapacityCounts* requireCapacityCounts()
{
    const CapacityCounts* counts = PendaxOperations::capacityCounts();
    if (!counts)
        reportError("capacity check without installed usage counts", __LINE__, __FILE__);
    return counts;
}

} // namespace

namespace PendaxOperations {

std::uint64_t remainingCapacity(Archive::ArrayId kind)
{
    const std::uint64_t limit = Archive::arrayIdLimit(kind);
    const std::uint64_t count = Archive::objectCount(kind);
    return count >= limit ? 0 : limit - count;
}

bool hasCapacity(Archive::ArrayId kind, std::uint64_t count)
{
    return remainingCapacity(kind) >= count;
}

bool checkCapacity(Archive::ArrayId kind, std::uint64_t count)
{
    const std::uint64_t free = remainingCapacity(kind);
    if (free >= count)
        return true;
    showCapacityMessage(kind, clampToUint32(free), clampToUint32(count));
    return false;
}

void showCapacityMessage(Archive::ArrayId kind, std::uint32_t freePlaces, std::uint32_t requested)
{
    showCapacityRefusal(capacityRefusalText(kind, requested),
                        remainingCapacityText(kind, freePlaces));
}

void showCapacityRefusal(const QString& text, const QString& informativeText)
{
    AppUserInterface* ui = userInterface();
    if (!ui) {
        reportError("capacity refusal without a user interface: " + text.toStdString(), __LINE__,
                    __FILE__);
        return;
    }
    ui->showMessage(AppUserInterface::NoIcon, QString(), text, informativeText);
}

bool checkFixtureCapacity(std::uint64_t count)
{
    return checkCapacity(fixtureKind, count);
}

bool checkFixtureElementCapacity(std::uint64_t count)
{
    return checkCapacity(fixtureElementKind, count);
}

bool checkFixtureInstanceCapacity(std::uint64_t count)
{
    return checkCapacity(fixtureInstanceKind, count);
}

bool checkFixtureModelCapacity(std::uint64_t count)
{
    return checkCapacity(fixtureModelKind, count);
}

bool checkTimelineCapacity(std::uint64_t count)
{
    return checkCapacity(timelineKind, count);
}

bool checkSpaceCapacity(std::uint64_t count)
{
    return checkCapacity(spaceKind, count);
}

bool checkProjectRemoteDeviceCapacity(std::uint64_t count)
{
    return checkCapacity(remoteDeviceKind, count);
}

bool checkUniverseCapacity(std::uint64_t count)
{
    return checkCapacity(universeKind, count);
}

bool checkKinetPowerSupplyCapacity(std::uint64_t count)
{
    return checkCapacity(kinetPowerSupplyKind, count);
}

bool checkStaticSceneCapacity(std::uint64_t count)
{
    return checkCapacity(staticSceneKind, count);
}

bool checkDaliInterfaceCapacity(std::uint64_t count)
{
    return checkCapacity(daliInterfaceKind, count);
}

bool checkDaliSceneCapacity(std::uint64_t count)
{
    return checkCapacity(daliSceneKind, count);
}

bool checkLayoutCapacity(std::uint64_t count)
{
    return checkCapacity(layoutKind, count);
}

bool checkFolderCapacity(std::uint64_t count)
{
    return checkCapacity(folderKind, count);
}

bool checkBackgroundElementCapacity(std::uint64_t count)
{
    return checkWithOwnMessage(
        backgroundElementKind, count,
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "There is insufficient capacity to create these background elements."),
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "You can only create %1 more background elements in this project."));
}

bool checkFixtureSamplerCapacity(std::uint64_t count)
{
    return checkWithOwnMessage(
        fixtureSamplerKind, count,
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "There is insufficient capacity to create these fixture samplers."),
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "You can only create %1 more fixture samplers in this project."));
}

bool checkPixelMatrixCapacity(std::uint64_t count)
{
    return checkWithOwnMessage(
        pixelMatrixKind, count,
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "There is insufficient capacity to create these pixel matrices."),
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "You can only create %1 more pixel matrices in this project."));
}

bool checkStationCapacity(std::uint64_t count)
{
    return checkWithOwnMessage(
        stationKind, count,
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "There is insufficient capacity to create these stations."),
        QT_TRANSLATE_NOOP("PendaxOperations",
                          "You can only create %1 more stations in this project."));
}

bool checkGroupCapacity(std::uint64_t count, bool defaultGroups)
{
    QString text = capacityTr("QObject", "There is insufficient capacity to create these groups.");
    if (defaultGroups)
        text += QLatin1Char('\n') +
                capacityTr("QObject",
                           "Adding these fixtures requires new default groups to be created.");
    return checkWithPluralMessage(groupKind, count, text,
                                  QT_TRANSLATE_NOOP("QObject", "You can only create %n more "
                                                               "group(s) in this project."));
}

bool checkFrameArrayCapacity(std::uint64_t count)
{
    return checkWithPluralMessage(
        frameArrayKind, count,
        capacityTr("QObject", "There is insufficient capacity to create these frame arrays."),
        QT_TRANSLATE_NOOP("QObject",
                          "You can only create %n more frame array(s) in this project."));
}

bool checkMediaCapacity(std::uint64_t count)
{
    const std::uint64_t free = remainingCapacity(mediaClipKind);
    if (free >= count)
        return true;
    const QString informativeText =
        free == 0
            ? capacityTr("QObject", "The limit has been reached.")
            : capacityTr("QObject", "You can only add %n more piece(s) of media in this project.",
                         free, true);
    showCapacityRefusal(capacityTr("QObject", "There is insufficient capacity to add this media."),
                        informativeText);
    return false;
}

bool checkFunctionCapacity(std::uint64_t count)
{
    const CapacityCounts* counts = requireCapacityCounts();
    if (!counts)
        return false;
    const std::uint64_t free = counts->countFreeFunctionIds();
    if (free >= count)
        return true;
    showCapacityMessage(functionNounKind, clampToUint32(free), clampToUint32(count));
    return false;
}

bool checkRemoteDeviceCapacity(std::uint32_t controllerId, std::uint64_t count)
{
    const CapacityCounts* counts = requireCapacityCounts();
    if (!counts)
        return false;
    const std::uint64_t used = counts->getRemoteDeviceCount(controllerId);
    const auto controller = Archive::ConstObjectPtr<Controller>::find(controllerId);
    const std::uint32_t limit = controller ? controller->remoteDeviceLimit() : 0;
    // Compared without adding, so that no count can wrap past the limit.
    if (used <= limit && count <= limit - used)
        return true;
    const QString name = controllerDisplayName(controllerId, false, 6);
    const QString text =
        limit != 0 ? capacityTr("QObject", "%1 can only support %2 remote devices.")
                         .arg(name, QString::number(limit))
                   : capacityTr("QObject", "%1 does not support remote devices.").arg(name);
    AppUserInterface* ui = userInterface();
    if (!ui) {
        reportError("capacity refusal without a user interface: " + text.toStdString(), __LINE__,
                    __FILE__);
        return false;
    }
    ui->showMessage(AppUserInterface::Warning, capacityTr("QObject", "New Remote Device"), text,
                    QString());
    return false;
}

} // namespace PendaxOperations

bool canCreateTags(std::uint64_t count)
{
    return PendaxOperations::checkCapacity(tagKind, count);
}

bool canCreateTagSets(std::uint64_t count)
{
    return PendaxOperations::checkCapacity(tagSetKind, count);
}
