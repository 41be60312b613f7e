#include "model/integrations/integration_property_registry.h"

#include "zelkor_core/assertions.h"

#include <QCoreApplication>

#include <map>

namespace {

struct IntegrationPropertyEntry
{
    IntegrationValueType valueType;
    IntegrationPropertyNameFunction name;
};

using IntegrationPropertyTable = std::map<QUuid, IntegrationPropertyEntry>;

// Made on first use, so that registrations from any static initialiser find it.
IntegrationPropertyTable& integrationPropertyTable()
{
    static IntegrationPropertyTable table;
    return table;
}

const IntegrationPropertyEntry* findIntegrationProperty(const QUuid& propertyId)
{
    const IntegrationPropertyTable& table = integrationPropertyTable();
    const auto found = table.find(propertyId);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace

// Both checks fire only for the program's own registration code: a malformed GUID text or a
// kind registered twice.
QUuid registerIntegrationProperty(const char* guid, IntegrationValueType valueType,
                                  IntegrationPropertyNameFunction name)
{
    const QUuid uuid(QLatin1String(guid == nullptr ? "" : guid));
    ZELKOR_ASSERT(!uuid.isNull());
    IntegrationPropertyTable& table = integrationPropertyTable();
    const bool inserted =
        table.emplace(uuid, IntegrationPropertyEntry{valueType, std::move(name)}).second;
    ZELKOR_ASSERT(inserted);
    return uuid;
}

QString integrationPropertyName(const QUuid& propertyId)
{
    const IntegrationPropertyEntry* entry = findIntegrationProperty(propertyId);
    return entry != nullptr && entry->name ? entry->name() : QString();
}

IntegrationValueType integrationPropertyValueType(const QUuid& propertyId)
{
    const IntegrationPropertyEntry* entry = findIntegrationProperty(propertyId);
    return entry != nullptr ? entry->valueType : IntegrationValueType::Unknown;
}

bool haveSameValueType(const QUuid& a, const QUuid& b)
{
    return integrationPropertyValueType(a) == integrationPropertyValueType(b);
}

QString integrationTr(const char* text, const char* disambiguation, int count)
{
    return QCoreApplication::translate("Integration", text, disambiguation, count);
}
