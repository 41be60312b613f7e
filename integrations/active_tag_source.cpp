#include "integrations/active_tag_source.h"

#include "integrations/integration_log.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

ActiveTagSource::ActiveTagSource(std::uint32_t tagSetId)
    : CachedValueIntegrationSource({TessaroIntegration::ActiveTag, 46, tagSetId, 0})
{
}

void ActiveTagSource::describe(std::uint32_t tagId, QStringList& log)
{
    if (tagId == 0xFFFFFFFFu)
        return;
    appendIntegrationLogLine(log, tagDisplayName(tagId) + QStringLiteral(" activated in ") +
                                      tagSetDisplayName(key().objectId).text);
}

IntegrationValue ActiveTagSource::makeValue(std::uint32_t tagId)
{
    return tagId == 0xFFFFFFFFu ? IntegrationValue() : IntegrationValue::objectId(tagId);
}
