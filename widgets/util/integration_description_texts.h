// The user texts of integration bindings: one endpoint (a property key), a whole binding (input,
// " - ", output) and the binding's problems. Pure readers of committed objects, translated in
// the context "Integration"; an endpoint on a removed or unknown object reads "???".
#pragma once

#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class FlavourDefinition;
struct IntegrationPropertyKey;

// The flavour gives the controller's GPIO names; without one they read "???".
QString describeIntegrationPropertyKey(const IntegrationPropertyKey& key,
                                       const FlavourDefinition* flavour);
// Empty for -1 or an id that names no binding.
QString describeIntegrationBinding(Archive::ObjectId bindingId, const FlavourDefinition* flavour);
// The texts of the IntegrationBinding::Problem flags, joined with one space; empty for none.
QString describeIntegrationBindingIssues(std::uint32_t flags);
