// The user texts of integration bindings: one endpoint (a property key), the provider and the
// instance rows of the endpoint lists, a transform's settings in one line, a whole binding
// (input, " - ", output) and the binding's problems. Pure readers of committed objects, translated
// in the context "Integration"; an endpoint on a removed or unknown object reads "???".
#pragma once

#include "archive/object_base.h"

#include <QString>

#include <QUuid>

#include <cstdint>
#include <memory>

class FlavourDefinition;
class IntegrationTransformDefinition;
struct IntegrationPropertyKey;

// The flavour gives the controller's GPIO names; without one they read "???".
QString describeIntegrationPropertyKey(const IntegrationPropertyKey& key,
                                       const FlavourDefinition* flavour);
// The object offering endpoints of the kind: a space or tag set name, the controller, or the
// remote device port (or the controller) that carries a DALI interface.
QString describeIntegrationPropertyProvider(const QUuid& kind, std::uint32_t arrayId,
                                            std::uint32_t objectId);
// One endpoint of a provider: a DALI group or broadcast, a controller input or output, ...
QString describeIntegrationPropertyInstance(const IntegrationPropertyKey& key,
                                            const FlavourDefinition* flavour);
// What the configured transform does; empty for none and for a class not of the fourteen.
QString describeIntegrationTransform(
    const std::shared_ptr<const IntegrationTransformDefinition>& transform);
// Empty for -1 or an id that names no binding.
QString describeIntegrationBinding(Archive::ObjectId bindingId, const FlavourDefinition* flavour);
// The texts of the IntegrationBinding::Problem flags, joined with one space; empty for none.
QString describeIntegrationBindingIssues(std::uint32_t flags);
