#include "widgets/util/integration_description_texts.h"

#include "widgets/util/product_constants.h"

#include "project/flavour_definition.h"
#include "project/gpio_properties.h"

#include "appengine/usage_records.h"
#include "appengine/usage_tracker.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/fraction_raise_lower_transform_definition.h"
#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_property_registry.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"
#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>
#include <QStringList>

#include <limits>
#include <typeinfo>

namespace {

constexpr std::uint32_t daliInterfaceProvider = 12;
constexpr std::uint32_t controllerProvider = 19;
constexpr std::uint32_t spaceProvider = 45;
constexpr std::uint32_t tagSetProvider = 46;
constexpr std::uint32_t daliBroadcast = 192;
// The owner kind of a DALI interface carried by a remote device's port.
constexpr std::uint32_t remoteDeviceOwner = 20;

QString integrationText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("Integration", text, disambiguation);
}

QString unknownProperty()
{
    return integrationText("???", "Unknown property");
}

QString daliKeyText(const IntegrationPropertyKey& key)
{
    using namespace TessaroIntegration;
    const char* format = nullptr;
    if (key.propertyId == DaliDirectLevel)
        format = QT_TRANSLATE_NOOP("Integration", "DALI Direct Level %1");
    else if (key.propertyId == DaliLevelDown)
        format = QT_TRANSLATE_NOOP("Integration", "DALI Level Down %1");
    else if (key.propertyId == DaliLevelOff)
        format = QT_TRANSLATE_NOOP("Integration", "DALI Level Off %1");
    else if (key.propertyId == DaliLevelUp)
        format = QT_TRANSLATE_NOOP("Integration", "DALI Level Up %1");
    else if (key.propertyId == DaliScene)
        format = QT_TRANSLATE_NOOP("Integration", "DALI Scene %1");
    if (!format)
        return unknownProperty();
    const QString where = key.index == daliBroadcast
                              ? integrationText("from Broadcast")
                              : integrationText("in Group %1").arg(key.index);
    return integrationText(format).arg(where);
}

QString controllerKeyText(const IntegrationPropertyKey& key, const FlavourDefinition* flavour)
{
    using namespace TessaroIntegration;
    const QString& controller = ProductConstants::controllerProductName;
    const GpioProperties* gpio = flavour ? flavour->gpioProperties() : nullptr;
    if (key.propertyId == Emergency)
        return integrationText("Emergency");
    if (key.propertyId == SuppressSchedule)
        return integrationText("Suppress Schedule");
    if (key.propertyId == PushButton)
        return QStringLiteral("%1 Push Button").arg(controller);
    if (key.propertyId == DigitalInput || key.propertyId == AnalogInput)
        return QStringLiteral("%1 %2").arg(controller, gpio ? gpio->inputLabel(int(key.index))
                                                            : unknownProperty());
    if (key.propertyId == DigitalOutput)
        return QStringLiteral("%1 %2").arg(controller, gpio ? gpio->outputLabel(int(key.index))
                                                            : unknownProperty());
    return unknownProperty();
}

bool isDaliKind(const QUuid& kind)
{
    using namespace TessaroIntegration;
    return kind == DaliDirectLevel || kind == DaliLevelDown || kind == DaliLevelOff ||
           kind == DaliLevelUp || kind == DaliScene;
}

// The remote device port that carries the interface, or the controller.
QString daliCarrierText(std::uint32_t interfaceId)
{
    const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(interfaceId);
    if (owner.ownerKind == remoteDeviceOwner)
        return integrationText("%1 Port %2")
            .arg(remoteDeviceDisplayName(owner.ownerId))
            .arg(owner.lineIndex + 1);
    return ProductConstants::controllerProductName;
}

QString objectNameOf(std::uint32_t arrayId, std::uint32_t objectId)
{
    return arrayId == spaceProvider ? spaceDisplayName(objectId) : tagSetDisplayName(objectId).text;
}

// A fraction as a percentage with up to six significant digits, without the locale.
QString percentText(double fraction)
{
    return QString::number(fraction * 100, 'g', 6);
}

QString levelOrNoChange(double level)
{
    return level == std::numeric_limits<double>::lowest() ? integrationText("no change")
                                                          : percentText(level);
}

QString sceneOrNoChange(std::uint32_t sceneId)
{
    return sceneId == 0xFFFFFFFFu ? integrationText("no change") : sceneDisplayName(sceneId);
}

QString tagOrNoChange(std::uint32_t tagId)
{
    return tagId == 0xFFFFFFFFu ? integrationText("no change") : tagDisplayName(tagId);
}

QString flipText(const FlipBoolTransformDefinition& flip)
{
    switch (flip.storedTrigger()) {
    case 0:
        return integrationText("When the input turns on");
    case 1:
        return integrationText("When the input turns off");
    case 2:
        return integrationText("When the input value changes");
    default:
        return QString();
    }
}

QString raiseLowerText(const FractionRaiseLowerTransformDefinition& raise)
{
    if (raise.step() > 0)
        return integrationText("Raise the current level by %1%").arg(raise.step() * 100, 0, 'g', 6);
    if (raise.step() < 0)
        return integrationText("Lower the current level by %1%")
            .arg(-raise.step() * 100, 0, 'g', 6);
    return integrationText("No change");
}

// The texts of the classes whose text does not depend on their own state alone.
QString settingsText(const IntegrationTransformDefinition& transform)
{
    const std::type_info& type = typeid(transform);
    if (type == typeid(FlipBoolTransformDefinition))
        return flipText(static_cast<const FlipBoolTransformDefinition&>(transform));
    if (type == typeid(FractionPairTransformDefinition)) {
        const auto& pair = static_cast<const FractionPairTransformDefinition&>(transform);
        return integrationText("Toggle between %1% and %2%")
            .arg(levelOrNoChange(pair.offLevel()), levelOrNoChange(pair.onLevel()));
    }
    if (type == typeid(FractionRaiseLowerTransformDefinition))
        return raiseLowerText(static_cast<const FractionRaiseLowerTransformDefinition&>(transform));
    if (type == typeid(FractionThresholdTransformDefinition)) {
        const auto& threshold = static_cast<const FractionThresholdTransformDefinition&>(transform);
        return (threshold.above() ? integrationText("When the input is above %1%")
                                  : integrationText("When the input is below %1%"))
            .arg(threshold.threshold() * 100, 0, 'g', 6);
    }
    if (type == typeid(SceneAdvanceTransformDefinition))
        return static_cast<const SceneAdvanceTransformDefinition&>(transform).storedMode() == 1
                   ? integrationText("Randomly select a different scene")
                   : integrationText("Advance to the next scene");
    if (type == typeid(SceneEqualityTransformDefinition)) {
        const std::uint32_t scene =
            static_cast<const SceneEqualityTransformDefinition&>(transform).scene();
        return scene == 0xFFFFFFFFu
                   ? integrationText("Never")
                   : integrationText("Input matches %1").arg(sceneDisplayName(scene));
    }
    if (type == typeid(ScenePairTransformDefinition)) {
        const auto& pair = static_cast<const ScenePairTransformDefinition&>(transform);
        return integrationText("Toggle between %1 and %2")
            .arg(sceneOrNoChange(pair.offScene()), sceneOrNoChange(pair.onScene()));
    }
    if (type == typeid(TagAdvanceTransformDefinition))
        return static_cast<const TagAdvanceTransformDefinition&>(transform).storedMode() == 1
                   ? integrationText("Randomly select a different tag")
                   : integrationText("Advance to the next tag");
    if (type == typeid(TagEqualityTransformDefinition)) {
        const std::uint32_t tag =
            static_cast<const TagEqualityTransformDefinition&>(transform).tag();
        return tag == 0xFFFFFFFFu ? integrationText("Never")
                                  : integrationText("Input matches %1").arg(tagDisplayName(tag));
    }
    if (type == typeid(TagPairTransformDefinition)) {
        const auto& pair = static_cast<const TagPairTransformDefinition&>(transform);
        return integrationText("Toggle between %1 and %2")
            .arg(tagOrNoChange(pair.offTag()), tagOrNoChange(pair.onTag()));
    }
    return QString();
}

} // namespace

QString describeIntegrationPropertyProvider(const QUuid& kind, std::uint32_t arrayId,
                                            std::uint32_t objectId)
{
    switch (arrayId) {
    case daliInterfaceProvider:
        return isDaliKind(kind) ? daliCarrierText(objectId)
                                : integrationText("???", "Unknown provider");
    case controllerProvider:
        return ProductConstants::controllerProductName;
    case spaceProvider:
    case tagSetProvider:
        return objectNameOf(arrayId, objectId);
    default:
        return integrationText("???", "Unknown provider");
    }
}

QString describeIntegrationPropertyInstance(const IntegrationPropertyKey& key,
                                            const FlavourDefinition* flavour)
{
    switch (key.arrayId) {
    case daliInterfaceProvider: {
        if (!isDaliKind(key.propertyId))
            return unknownProperty();
        const QString carrier = daliCarrierText(key.objectId);
        if (key.index == daliBroadcast)
            return integrationText("%1 - Broadcast").arg(carrier);
        return integrationText("%1 - DALI Group %2").arg(carrier).arg(key.index);
    }
    case controllerProvider:
        if (key.propertyId == TessaroIntegration::PushButton)
            return ProductConstants::controllerProductName;
        return controllerKeyText(key, flavour);
    case spaceProvider:
    case tagSetProvider:
        return objectNameOf(key.arrayId, key.objectId);
    default:
        return unknownProperty();
    }
}

QString
describeIntegrationTransform(const std::shared_ptr<const IntegrationTransformDefinition>& transform)
{
    if (!transform)
        return QString();
    const std::type_info& type = typeid(*transform);
    if (type == typeid(SceneLookupTransformDefinition))
        return integrationText("Map the scene to a numbered list");
    if (type == typeid(SceneNumberTransformDefinition))
        return integrationText("Assign a number to a scene");
    if (type == typeid(TagFractionTransformDefinition))
        return integrationText("Get a level for a tag");
    if (type == typeid(TagLookupTransformDefinition))
        return integrationText("Map the tag to a numbered list");
    return settingsText(*transform);
}

QString describeIntegrationPropertyKey(const IntegrationPropertyKey& key,
                                       const FlavourDefinition* flavour)
{
    switch (key.arrayId) {
    case daliInterfaceProvider:
        return daliKeyText(key);
    case controllerProvider:
        return controllerKeyText(key, flavour);
    case spaceProvider:
    case tagSetProvider: {
        // An empty name means the object is gone.
        const QString name = objectNameOf(key.arrayId, key.objectId);
        if (name.isEmpty())
            return unknownProperty();
        return integrationText("%1 in %2").arg(integrationPropertyName(key.propertyId), name);
    }
    default:
        return unknownProperty();
    }
}

QString describeIntegrationBinding(Archive::ObjectId bindingId, const FlavourDefinition* flavour)
{
    if (bindingId == Archive::INVALID_OBJECT)
        return QString();
    const auto binding = Archive::ConstObjectPtr<IntegrationBinding>::find(bindingId);
    if (!binding)
        return QString();
    return describeIntegrationPropertyKey(binding->source(), flavour) + QStringLiteral(" - ") +
           describeIntegrationPropertyKey(binding->sink(), flavour);
}

QString describeIntegrationBindingIssues(std::uint32_t flags)
{
    QStringList texts;
    if (flags & IntegrationBinding::NoInput) {
        texts << integrationText("No input.");
        if (flags & IntegrationBinding::NoOutput)
            texts << integrationText("No output.");
    } else if (flags & IntegrationBinding::NoOutput) {
        texts << integrationText("No output.");
    } else {
        if (flags & IntegrationBinding::SameInputAndOutput)
            texts << integrationText("The input and output are the same.");
        if (flags & IntegrationBinding::OutputIgnoresInput)
            texts << integrationText("This output will always ignore this input.");
        if (flags & IntegrationBinding::MissingProperties)
            texts << integrationText("Missing properties.");
        if (flags & IntegrationBinding::InvalidProperties)
            texts << integrationText("Invalid properties.");
    }
    return texts.join(QLatin1Char(' '));
}
