// Integration properties that the tests register for themselves, one per value type (two for
// On/Off, Tag and Scene), registered once for the whole test program.
#pragma once

#include "model/integrations/integration_property_registry.h"

#include <QString>
#include <QUuid>

namespace IntegrationTest {

inline const QUuid buttonProperty = registerIntegrationProperty(
    "{5B37E03D-1F62-49E0-85F0-96A0EEF5B141}", IntegrationValueType::OnOff,
    [] { return QStringLiteral("Test button"); });
inline const QUuid switchProperty = registerIntegrationProperty(
    "{85877B8B-D002-4AE3-8308-73C3A36C795A}", IntegrationValueType::OnOff,
    [] { return QStringLiteral("Test switch"); });
inline const QUuid levelProperty = registerIntegrationProperty(
    "{F58D4BC8-CB14-40F3-878F-71A993785CBC}", IntegrationValueType::Level,
    [] { return QStringLiteral("Test level"); });
inline const QUuid numberProperty = registerIntegrationProperty(
    "{6A829A6B-B20B-498A-AF06-B2A7B876381C}", IntegrationValueType::Number,
    [] { return QStringLiteral("Test number"); });
inline const QUuid activeTagProperty =
    registerIntegrationProperty("{8D10B690-7F04-4045-A592-2100049AFF59}", IntegrationValueType::Tag,
                                [] { return QStringLiteral("Test active tag"); });
inline const QUuid activeSceneProperty = registerIntegrationProperty(
    "{03F4AD93-C8F3-470B-91C8-9D4B52F30C94}", IntegrationValueType::Scene,
    [] { return QStringLiteral("Test active scene"); });
inline const QUuid anyProperty =
    registerIntegrationProperty("{E9140F22-38C5-4FAE-BFFA-396EFDB395F6}", IntegrationValueType::Any,
                                [] { return QStringLiteral("Test anything"); });
// Never registered.
inline const QUuid unknownProperty("{556B5DD0-92B9-4187-9B87-4DB4E9528051}");

} // namespace IntegrationTest
