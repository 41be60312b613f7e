#include "integrations/emergency_sink.h"

#include "integrations/integration_log.h"

#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/playback_api.h"

#include "model/integrations/tessaro_integration.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

namespace {

// The largest signed 32-bit fade: the tag set's own fade.
constexpr int emergencyOwnFade = 2147483647;

} // namespace

EmergencySink::EmergencySink(std::uint32_t tagSetId, AbstractTagEngine& tags)
    : IntegrationSink({TessaroIntegration::Emergency, 19, 0, 0}), m_engine(tags),
      m_tags(tagsOf(tagSetId))
{
}

EmergencySink::Tags EmergencySink::tagsOf(std::uint32_t tagSetId)
{
    const auto set = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!set || set->type() != TagSet::Type::Emergency || set->tagIds().size() != 2)
        return {};
    return {set->tagIds()[0], set->tagIds()[1]};
}

IntegrationValue EmergencySink::currentValue(QStringList&)
{
    return {};
}

void EmergencySink::apply(const IntegrationValue& value, QStringList& log)
{
    if (value.isNone())
        return;
    if (value.kind() != IntegrationValue::Kind::OnOff) {
        logUnexpectedIntegrationValue(log, QStringLiteral("Emergency"));
        return;
    }
    const bool on = value.toOnOff();
    appendIntegrationLogLine(log, on ? QStringLiteral("Entering emergency state")
                                     : QStringLiteral("Exiting emergency state"));
    flushIntegrationLog(log);
    const std::uint32_t tag = on ? m_tags.emergency : m_tags.normal;
    if (tag != 0xFFFFFFFFu)
        m_engine.activateTag(tag, emergencyOwnFade, (long long)PlaybackAPI::getCurrentTime());
}
