#include "widgets/util/integration_description_texts.h"

#include "widgets/util/product_constants.h"

#include "project/flavour_definition.h"
#include "project/gpio_properties.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_property_registry.h"
#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr std::uint32_t daliInterfaceProvider = 12;
constexpr std::uint32_t controllerProvider = 19;
constexpr std::uint32_t spaceProvider = 45;
constexpr std::uint32_t tagSetProvider = 46;
constexpr std::uint32_t daliBroadcast = 192;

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

} // namespace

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
        const QString name = key.arrayId == spaceProvider ? spaceDisplayName(key.objectId)
                                                          : tagSetDisplayName(key.objectId).text;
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
