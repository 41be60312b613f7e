#include "model/target_key_texts.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/object_display_names.h"
#include "model/pixel_matrix.h"
#include "model/pixture.h"
#include "model/pixture_container.h"

#include "archive/name_tables.h"
#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <set>

namespace {

// The 24-bit value of key bytes 3-5, high byte first.
std::uint32_t keyEntryIndex(const FixOrGroupKey& key)
{
    return (std::uint32_t(key.byte(3)) << 16) | (std::uint32_t(key.byte(4)) << 8) | key.byte(5);
}

// The name a model stores for one patch point; empty when it stores none.
QString storedPatchPointName(std::uint32_t modelId, int index)
{
    if (index < 0 || modelId == Archive::INVALID_OBJECT)
        return QString();
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(modelId);
    return model ? model->patchGroupName(std::uint32_t(index)) : QString();
}

QString fixturePatchPointName(std::uint32_t fixtureId, int index)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    return fixture ? storedPatchPointName(fixture->fixtureModelId(), index) : QString();
}

// The pixture record of a container's entry, null when the container or the entry is missing.
const Pixture* pixtureEntry(const Archive::ConstObjectPtr<PixtureContainer>& container,
                            std::uint32_t entryIndex)
{
    if (!container || entryIndex > std::uint32_t(std::numeric_limits<int>::max()))
        return nullptr;
    return container->entryAt(int(entryIndex));
}

QString pixturePatchPointName(const FixOrGroupKey& key)
{
    const auto container = Archive::ConstObjectPtr<PixtureContainer>::find(key.id());
    const Pixture* pixture = pixtureEntry(container, keyEntryIndex(key));
    if (!pixture || pixture->fixtureModelId == Pixture::noModel)
        return QString();
    return storedPatchPointName(pixture->fixtureModelId, key.byte(6));
}

// The element's name from its fixture's model, and the fixture's id (left unwritten when the
// element, the fixture or the model is missing).
QString elementName(std::uint32_t elementId, std::uint32_t* fixtureOut)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    if (!element)
        return QString();
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(element->fixtureId());
    if (!fixture)
        return QString();
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
    if (!model || element->elementIndex() >= model->elements().size())
        return QString();
    if (fixtureOut)
        *fixtureOut = element->fixtureId();
    return model->elements()[element->elementIndex()].name;
}

QString elementKeyText(const FixOrGroupKey& key, bool withFixture)
{
    std::uint32_t fixtureId = Archive::INVALID_OBJECT;
    const QString name = elementName(key.elementId(), &fixtureId);
    if (fixtureId == Archive::INVALID_OBJECT)
        return QString();
    if (!withFixture)
        return name;
    return fixtureDisplayName(fixtureId, true) + QStringLiteral(" - ") + name;
}

QString audioOutputText(std::uint32_t id, bool* defaulted)
{
    // The simulation's own output is no controller.
    if (id == 40)
        return QCoreApplication::translate("QObject", "Simulation Audio");
    const auto controller = Archive::ConstObjectPtr<Controller>::find(id);
    if (!controller)
        return QString();
    if (controller->kind() != 2)
        return QCoreApplication::translate("QObject", "Audio");
    return QCoreApplication::translate("QObject", "%1 audio")
        .arg(controllerDisplayName(id, true, 6, defaulted));
}

} // namespace

QString fixOrGroupKeyText(const FixOrGroupKey& key, bool withFixture, bool plain, bool* defaulted)
{
    const std::uint32_t id = key.id();
    const bool prefixed = !plain;
    switch (key.kind()) {
    case 1:
    case 7:
        return fixtureDisplayName(id, prefixed);
    case 2:
        return elementKeyText(key, withFixture);
    case 3:
        return groupDisplayName(id, prefixed, defaulted);
    case 4:
        return pixelMatrixDisplayName(id, 0, defaulted);
    case 5:
        return QCoreApplication::translate("QObject", "Scenes");
    case 6:
        return daliInterfaceDisplayName(id, defaulted);
    case 8:
        return daliGroupDisplayName(id, key.byte(3), prefixed, defaulted);
    case 9:
    case 20:
        return fixturePatchPointName(id, key.byte(3));
    case 10:
        return controllerDisplayName(id, true, 6, defaulted);
    case 11:
        // The packed key has room for an 8-bit container id only.
        return pixtureDisplayName(std::min<std::uint32_t>(id, 255) | (keyEntryIndex(key) << 8),
                                  true);
    case 12:
        return compositionDisplayName(id, prefixed, defaulted, 0);
    case 13:
        return Archive::contentTargetName(key.byte(3));
    case 14:
        return contentTargetText(key.byte(4));
    case 15:
        return QCoreApplication::translate("QObject", "Adjustments");
    case 16:
        return adjustmentDisplayName(id, prefixed, defaulted);
    case 17:
        return QCoreApplication::translate("QObject", "All Fixtures");
    case 18:
        return pixturePatchPointName(key);
    case 19:
        return audioOutputText(id, defaulted);
    case 21:
        return pixtureGroupDisplayName(id, true, defaulted);
    case 22:
        return spaceDisplayName(id, prefixed, defaulted);
    default:
        return QString();
    }
}

QString groupFaderKeyText(std::uint32_t key, bool prefixed, bool* defaulted)
{
    switch (key & 0xFFu) {
    case 1:
        return groupDisplayName(key >> 16, prefixed, defaulted);
    case 2:
        return Archive::contentTargetName(int(key >> 24));
    case 3:
        return spaceDisplayName((key >> 8) & 0xFFu, prefixed, defaulted);
    default:
        return QStringLiteral("Invalid GroupFaderKey");
    }
}

QString contentTargetText(std::uint8_t code)
{
    return Archive::contentTargetName(code >> 4) + QStringLiteral(" [") +
           QString::number((code & 0xF) + 1) + QLatin1Char(']');
}

QString pixtureDisplayName(std::uint32_t packedKey, bool prefixed)
{
    const std::uint32_t containerId = packedKey & 0xFFu;
    if (packedKey > 0xFFFFFEFFu || containerId == 0xFFu)
        return QString();
    const auto container = Archive::ConstObjectPtr<PixtureContainer>::find(containerId);
    const Pixture* pixture = pixtureEntry(container, packedKey >> 8);
    if (!pixture || pixture->fixtureModelId == Pixture::noModel)
        return QString();
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(pixture->fixtureModelId);
    if (!model)
        return QString();
    if (!prefixed)
        return model->spec().name;
    return QString::number(pixture->number()) + QStringLiteral(": ") + model->spec().name;
}

QString fixtureElementText(std::uint32_t fixtureId, std::uint32_t elementId, bool prefixed)
{
    if (fixtureId == Archive::INVALID_OBJECT)
        return QString();
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return QString();
    QString text = fixtureDisplayName(fixtureId, prefixed);
    if (elementId != Archive::INVALID_OBJECT &&
        Archive::ConstObjectPtr<FixtureElement>::find(elementId))
        text += QStringLiteral(" - ") + elementName(elementId, nullptr);
    return text;
}

QString patchPointName(std::uint32_t fixtureModelId, int patchPointIndex, bool hideWhenSingle)
{
    const auto model = fixtureModelId == Archive::INVALID_OBJECT
                           ? Archive::ConstObjectPtr<FixtureModel>()
                           : Archive::ConstObjectPtr<FixtureModel>::find(fixtureModelId);
    if (model && hideWhenSingle) {
        std::set<std::uint16_t> groups;
        for (const FixtureModelElement& element : model->elements())
            for (const PatchPointData& point : element.patchPoints)
                groups.insert(point.group);
        if (groups.size() == 1)
            return QString();
    }
    const QString stored = model && patchPointIndex >= 0
                               ? model->patchGroupName(std::uint32_t(patchPointIndex))
                               : QString();
    if (!stored.isEmpty())
        return stored;
    return QCoreApplication::translate("QObject", "Unknown", "Patch point name");
}

QString fixturePatchPointText(std::uint32_t fixtureId, bool prefixed, int patchPointIndex,
                              bool hideWhenSingle)
{
    QString text = fixtureDisplayName(fixtureId, prefixed);
    if (fixtureId == Archive::INVALID_OBJECT)
        return text;
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!fixture)
        return text;
    const QString point =
        patchPointName(fixture->fixtureModelId(), patchPointIndex, hideWhenSingle);
    if (!point.isEmpty())
        text += QStringLiteral(" - ") + point;
    return text;
}

bool isGroupMemberTextUnique(std::uint32_t groupId, const FixOrGroupKey& excludedMember,
                             const QString& text)
{
    if (groupId == Archive::INVALID_OBJECT)
        return true;
    const auto group = Archive::ConstObjectPtr<Group>::find(groupId);
    if (!group)
        return true;
    for (const FixOrGroupKey& member : group->members()) {
        if (member == excludedMember)
            continue;
        if (fixOrGroupKeyText(member, false, false) == text)
            return false;
    }
    return true;
}
