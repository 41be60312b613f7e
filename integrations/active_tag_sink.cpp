#include "integrations/active_tag_sink.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/integrations/tessaro_integration.h"
#include "model/object_display_names.h"

namespace {

// The largest signed 32-bit fade: the tag set's own fade.
constexpr int activeTagOwnFade = 2147483647;

} // namespace

ActiveTagSink::ActiveTagSink(std::uint32_t tagSetId, AbstractTagEngine& tags)
    : IntegrationSink({TessaroIntegration::ActiveTag, 46, tagSetId, 0}), m_tags(tags)
{
}

IntegrationValue ActiveTagSink::currentValue(QStringList& log)
{
    const std::uint32_t tagSetId = key().objectId;
    const auto active = std::uint32_t(m_tags.getActiveTag(tagSetId));
    appendIntegrationLogLine(log, QStringLiteral("Currently active tag in ") +
                                      tagSetDisplayName(tagSetId).text + QStringLiteral(" is ") +
                                      tagDisplayName(active));
    return IntegrationValue::objectId(active);
}

void ActiveTagSink::apply(const IntegrationValue& value, QStringList& log)
{
    if (value.isNone())
        return;
    if (value.kind() != IntegrationValue::Kind::ObjectId) {
        logUnexpectedIntegrationValue(log, QStringLiteral("Active Tag"));
        return;
    }
    const std::uint32_t tagId = value.toObjectId();
    const std::uint32_t tagSetId = key().objectId;
    if (tagId == 0xFFFFFFFFu || m_tags.getTagSet(tagId) != int(tagSetId))
        return;
    appendIntegrationLogLine(log, QStringLiteral("Activating ") + tagDisplayName(tagId) +
                                      QStringLiteral(" in ") + tagSetDisplayName(tagSetId).text);
    flushIntegrationLog(log);
    m_tags.activateTag(tagId, activeTagOwnFade, (long long)PlaybackAPI::getCurrentTime());
}
