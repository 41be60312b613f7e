#include "script/user_api_overrides.h"

#include "script/user_api.h"
#include "script/user_api_log.h"

#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/playback_api.h"
#include "model/programming/crossfade_path.h"

#include "archive/object_iterator.h"

#include <array>
#include <type_traits>

namespace UserApi {

namespace {

constexpr std::int32_t notOverridden = -1;
constexpr std::int32_t specialLevel = -2;

OverrideKind normalisedKind(OverrideKind kind)
{
    return kind == OverrideKind::Group || kind == OverrideKind::Space ? kind
                                                                      : OverrideKind::Fixture;
}

// The id of the first crossfade path (ascending ids) whose name matches ignoring case; 0 for
// none or no name.
std::int32_t crossfadePathId(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    const QString wanted = QString::fromUtf8(name);
    for (Archive::ObjectIterator<CrossfadePath> it; it.next();) {
        if (it.get()->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return std::int32_t(it.id());
    }
    return 0;
}

OverrideData engineRecord(const OverrideChannels& channels, std::int32_t fade,
                          const char* crossfadePath)
{
    OverrideData record;
    record.intensity = overrideLevel(channels.intensity);
    record.red = overrideLevel(channels.red);
    record.green = overrideLevel(channels.green);
    record.blue = overrideLevel(channels.blue);
    record.temperature = overrideLevel(channels.temperature);
    record.fade = fade;
    record.crossfadePath = crossfadePathId(crossfadePath);
    return record;
}

// A level back in 8 bits, or "x" for the special level.
QByteArray levelText(std::int32_t level)
{
    if (level == specialLevel)
        return QByteArrayLiteral("x");
    return QByteArray::number((std::uint32_t(level) * 255u + 0x8000u) >> 16 & 0xFFu);
}

// "Set Intensity override on group 3 to 255 in 1.00s": the full name of a single channel, the
// initials of several ("RGB"), "-" for none.
QByteArray setLine(const OverrideData& record, OverrideKind kind, std::uint32_t number)
{
    struct Channel
    {
        const char* name;
        std::int32_t level;
    };
    const std::array<Channel, 5> channels = {{{"Intensity", record.intensity},
                                              {"Red", record.red},
                                              {"Green", record.green},
                                              {"Blue", record.blue},
                                              {"Temperature", record.temperature}}};
    QByteArray names = "-";
    QByteArray values = "-";
    QByteArray initials;
    for (const Channel& channel : channels) {
        if (channel.level == notOverridden)
            continue;
        if (initials.isEmpty()) {
            names = channel.name;
            values = levelText(channel.level);
        } else {
            names = initials + channel.name[0];
            values += ", " + levelText(channel.level);
        }
        initials += channel.name[0];
    }
    return "Set " + names + " override on " + describeOverrideTarget(kind, number) + " to " +
           values + fadeText(record.fade);
}

void logNothingPatched(const Caller& caller, OverrideKind kind, std::uint32_t number)
{
    logCommand(controllerApiCategory, verboseLevel, caller,
               "No fixtures locally patched while setting override for " +
                   describeOverrideTarget(kind, number));
}

int applySingle(std::uint32_t target, OverrideKind kind, const OverrideData& record)
{
    switch (kind) {
    case OverrideKind::Space:
        return PlaybackAPI::setSpaceOverride(std::int32_t(target), record);
    case OverrideKind::Group:
        return PlaybackAPI::setGroupOverride(std::int32_t(target), record);
    default:
        return PlaybackAPI::setFixtureOverride(std::int32_t(target), record);
    }
}

} // namespace

std::int32_t overrideLevel(std::int32_t encoded)
{
    if (encoded < 0)
        return notOverridden;
    const std::uint32_t bits = std::uint32_t(encoded);
    if (bits & (1u << 29))
        return specialLevel;
    if (bits & (1u << 30))
        return std::int32_t(((bits & 0xFFFFu) * 65536u + 32767u) / 65535u);
    return std::int32_t(((bits & 0xFFu) * 65536u + 127u) / 255u);
}

QByteArray describeOverrideTarget(OverrideKind kind, std::uint32_t number)
{
    QByteArray text;
    switch (normalisedKind(kind)) {
    case OverrideKind::Space:
        text = "space";
        break;
    case OverrideKind::Group:
        text = "group";
        break;
    default:
        text = "fixture";
        break;
    }
    if (number == 0)
        return text + 's';
    return text + ' ' + QByteArray::number(number);
}

template <typename Target>
OverrideResult setOverride(Target target, OverrideKind kind, std::uint32_t number,
                           const OverrideChannels& channels, std::int32_t fade,
                           const char* crossfadePath, Caller caller, bool flag)
{
    Q_UNUSED(flag);
    const OverrideData record = engineRecord(channels, fade, crossfadePath);
    kind = normalisedKind(kind);
    int result = 0;
    if constexpr (std::is_same_v<Target, bitvector>) {
        if (kind != OverrideKind::Fixture)
            return OverrideResult::NotASetTarget;
        result = PlaybackAPI::setFixtureSetOverride(target, record);
    } else {
        result = applySingle(target, kind, record);
    }
    if (result == int(OverrideResult::NothingToApply)) {
        logNothingPatched(caller, kind, number);
        return OverrideResult::NothingToApply;
    }
    if (result != 0)
        return OverrideResult(result);
    logCommand(controllerApiCategory, verboseLevel, caller, setLine(record, kind, number));
    return OverrideResult::Applied;
}

template OverrideResult setOverride<std::uint32_t>(std::uint32_t, OverrideKind, std::uint32_t,
                                                   const OverrideChannels&, std::int32_t,
                                                   const char*, Caller, bool);
template OverrideResult setOverride<bitvector>(bitvector, OverrideKind, std::uint32_t,
                                               const OverrideChannels&, std::int32_t, const char*,
                                               Caller, bool);

void clearOverride(std::int32_t targetId, OverrideKind kind, std::uint32_t number,
                   std::int32_t fade, Caller caller)
{
    if (targetId == -1) {
        clearAllOverrides(fade, caller);
        return;
    }
    kind = normalisedKind(kind);
    int result = 0;
    switch (kind) {
    case OverrideKind::Space:
        result = PlaybackAPI::clearSpaceOverride(targetId, fade);
        break;
    case OverrideKind::Group:
        result = PlaybackAPI::clearGroupOverride(targetId, fade);
        break;
    default:
        result = PlaybackAPI::clearFixtureOverride(targetId, fade);
        break;
    }
    if (result != 0)
        return;
    const QByteArray time = fade == defaultTime ? QByteArray(" in default time")
                                                : " in time " + secondsText(fade) + 's';
    logCommand(controllerApiCategory, normalLevel, caller,
               "Clear " + describeOverrideTarget(kind, number) + " override" + time);
}

} // namespace UserApi
