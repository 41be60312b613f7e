#include "model/integrations/integration_value_type.h"

#include <QCoreApplication>

namespace {

[[maybe_unused]] const int integrationValueTypeMetaType =
    qRegisterMetaType<IntegrationValueType>("IntegrationValueType");

} // namespace

QString integrationValueTypeName(IntegrationValueType type)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Integration", "Unknown"), QT_TRANSLATE_NOOP("Integration", "Any"),
        QT_TRANSLATE_NOOP("Integration", "On/Off"),  QT_TRANSLATE_NOOP("Integration", "Number"),
        QT_TRANSLATE_NOOP("Integration", "Level"),   QT_TRANSLATE_NOOP("Integration", "Tag"),
        QT_TRANSLATE_NOOP("Integration", "Scene")};
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= std::int32_t(sizeof(names) / sizeof(names[0])))
        return QString();
    return QCoreApplication::translate("Integration", names[index], "Integration value type");
}
