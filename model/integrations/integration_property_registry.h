// The process-wide table of integration properties: for each property GUID (the kind of an
// interaction endpoint) its value type and its user name. The kinds register themselves from
// static initialisers, before main; afterwards the table is only read, from any thread, without
// a lock. Entries are never removed.
//
// Also the translation helper of the integrations: texts in the context "Integration".
#pragma once

#include "model/integrations/integration_value_type.h"

#include <QString>
#include <QUuid>

#include <functional>

// Answers a property's user name, translated when called.
using IntegrationPropertyNameFunction = std::function<QString()>;

// Parses the braced GUID text and adds the property; answers the GUID. A text that is not a GUID
// and a GUID registered twice are programming errors that stop the program.
QUuid registerIntegrationProperty(const char* guid, IntegrationValueType valueType,
                                  IntegrationPropertyNameFunction name);

// The registered name; empty for a GUID that is not registered.
QString integrationPropertyName(const QUuid& propertyId);
// The registered type; Unknown for a GUID that is not registered (the null GUID among them).
IntegrationValueType integrationPropertyValueType(const QUuid& propertyId);
// Whether both GUIDs have the same type (two unregistered GUIDs do).
bool haveSameValueType(const QUuid& a, const QUuid& b);

// The text translated in the context "Integration".
QString integrationTr(const char* text, const char* disambiguation = nullptr, int count = -1);
