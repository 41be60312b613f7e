// The group fader and intensity master table: commands, the per-tick fade step and the change
// events to the application.
#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/post_to_application.h"

#include "model/group.h"

#include "archive/object_access.h"

#include <algorithm>

namespace {

constexpr std::int32_t fullLevel = 0x10000;

// Starts a fade of the fader from where it is now.
void restartFade(GroupFader& fader, std::int64_t time, std::int32_t fade, std::int32_t delay)
{
    fader.start = fader.current;
    fader.startTime = time;
    fader.fadeTime = fade;
    fader.delay = delay;
}

// A 16.16 level as the 0-65535 value of the change events.
std::uint16_t eventLevel(std::int32_t level)
{
    return std::uint16_t((std::int64_t(level) * 0xffff + 0x8000) >> 16);
}

} // namespace

void PlaybackEngine::addGroupFader(GroupFaderKey key, GroupFader& fader)
{
    attachGroupFader(key, fader, true);
}

void PlaybackEngine::removeGroupFader(GroupFaderKey key, GroupFader& fader)
{
    attachGroupFader(key, fader, false);
}

void PlaybackEngine::attachGroupFader(GroupFaderKey key, GroupFader& fader, bool attach)
{
    const auto visit = [this, &fader, attach](std::uint32_t elementId) {
        PlayFixElement* element = playFixElement(elementId);
        if (element == nullptr)
            return;
        if (attach)
            element->addMaster(fader);
        else
            element->removeMaster(fader);
    };
    switch (GroupFaderKeys::kind(key)) {
    case GroupFaderKeys::groupKind:
        for (std::uint32_t elementId : groupFixtureElements(GroupFaderKeys::groupId(key)))
            visit(elementId);
        break;
    case GroupFaderKeys::spaceKind:
        if (!m_spaceEngine)
            break;
        if (attach)
            m_spaceEngine->initialiseGroupFader(GroupFaderKeys::spaceIndex(key), fader, visit);
        else
            m_spaceEngine->cleanupGroupFader(GroupFaderKeys::spaceIndex(key), fader, visit);
        break;
    default:
        break;
    }
}

GroupFader& PlaybackEngine::groupFaderFor(GroupFaderKey key)
{
    const auto [it, made] = m_groupFaders.try_emplace(key);
    if (made)
        it->second.madeOrder = ++m_groupFadersMade;
    return it->second;
}

void PlaybackEngine::setGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t target,
                                   std::int32_t fade, std::int32_t delay)
{
    if (GroupFaderKeys::kind(key) == GroupFaderKeys::ignoredKind)
        return;
    std::lock_guard<std::mutex> lock(m_faderMutex);
    GroupFader& fader = groupFaderFor(key);
    fader.target = target;
    restartFade(fader, time, fade, delay);
    // Attaching is idempotent, so an existing fader is attached again.
    addGroupFader(key, fader);
}

void PlaybackEngine::raiseGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t amount,
                                     std::int32_t fade, std::int32_t delay)
{
    if (GroupFaderKeys::kind(key) == GroupFaderKeys::ignoredKind)
        return;
    std::lock_guard<std::mutex> lock(m_faderMutex);
    const auto it = m_groupFaders.find(key);
    if (it == m_groupFaders.end())
        return;
    GroupFader& fader = it->second;
    fader.target =
        std::int32_t(std::min<std::int64_t>(std::int64_t(fader.target) + amount, fullLevel));
    restartFade(fader, time, fade, delay);
}

void PlaybackEngine::lowerGroupFader(GroupFaderKey key, std::int64_t time, std::int32_t amount,
                                     std::int32_t fade, std::int32_t delay)
{
    if (GroupFaderKeys::kind(key) == GroupFaderKeys::ignoredKind)
        return;
    std::lock_guard<std::mutex> lock(m_faderMutex);
    const auto it = m_groupFaders.find(key);
    if (it != m_groupFaders.end()) {
        GroupFader& fader = it->second;
        fader.target = amount < fader.target ? fader.target - amount : 0;
        restartFade(fader, time, fade, delay);
        return;
    }
    // A new fader starts from full; like an existing one it is never lowered below 0.
    GroupFader& fader = groupFaderFor(key);
    fader.target = amount < fullLevel ? fullLevel - amount : 0;
    restartFade(fader, time, fade, delay);
    addGroupFader(key, fader);
}

void PlaybackEngine::stepGroupFaders(std::int64_t now)
{
    using Bits = PlaybackAPI::GroupFaderChangeEvent::Bits;
    constexpr int spaceCount = PlaybackAPI::GroupFaderChangeEvent::spaceCount;
    Bits groups(Archive::arrayIdLimit(getArrayIdForType<Group>()));
    Bits spaces(spaceCount);
    std::array<std::uint16_t, spaceCount> spaceLevels{};
    bool changed = false;

    const auto mark = [&](GroupFaderKey key, std::int32_t level) {
        changed = true;
        switch (GroupFaderKeys::kind(key)) {
        case GroupFaderKeys::spaceKind: {
            const std::size_t space = GroupFaderKeys::spaceIndex(key);
            if (space < spaces.size()) {
                spaces.set(space);
                spaceLevels[space] = eventLevel(level);
            }
            break;
        }
        case GroupFaderKeys::groupKind: {
            const std::size_t group = GroupFaderKeys::groupId(key);
            if (group < groups.size())
                groups.set(group);
            break;
        }
        default:
            break;
        }
    };

    {
        std::lock_guard<std::mutex> lock(m_faderMutex);
        for (auto it = m_groupFaders.begin(); it != m_groupFaders.end();) {
            const GroupFaderKey key = it->first;
            GroupFader& fader = it->second;
            bool settledAtFull = false;
            if (fader.current == fader.target) {
                if (fader.target != fullLevel) {
                    ++it;
                    continue;
                }
                settledAtFull = true;
            } else if (now < fader.startTime || now - fader.startTime < fader.delay) {
                fader.current = fader.start;
            } else {
                const std::int64_t t = now - fader.startTime - fader.delay;
                if (fader.fadeTime == 0 || t >= fader.fadeTime) {
                    fader.current = fader.target;
                    settledAtFull = fader.target == fullLevel;
                } else {
                    const std::int64_t fraction = (t << 16) / fader.fadeTime;
                    const std::int64_t span = std::int64_t(fader.target) - fader.start;
                    fader.current = std::int32_t(fader.start + ((fraction * span + 0x8000) >> 16));
                }
            }
            mark(key, fader.current);
            if (settledAtFull) {
                // Full is the same as no fader.
                removeGroupFader(key, fader);
                // Elements that left the group or space since the fader was attached still
                // hold it; the record must not outlive a holder.
                if (fader.users > 0) {
                    m_playFixElements.forEach(
                        [&fader](PlayFixElement& element) { element.removeMaster(fader); });
                }
                it = m_groupFaders.erase(it);
            } else {
                ++it;
            }
        }
    }

    if (!changed)
        return;
    if (groups.any())
        PlaybackAPI::postToApplication(
            new PlaybackAPI::GroupFaderChangeEvent(GroupFaderKeys::groupKind, groups));
    if (spaces.any()) {
        if (m_spaceEngine)
            m_spaceEngine->setIntensityMastersChanged(spaces);
        auto* event = new PlaybackAPI::GroupFaderChangeEvent(GroupFaderKeys::spaceKind, spaces);
        event->levels = spaceLevels;
        PlaybackAPI::postToApplication(event);
    }
}

void PlaybackEngine::clearGroupFaders()
{
    m_playFixElements.forEach([](PlayFixElement& element) { element.clearMasters(); });
    if (m_spaceEngine)
        m_spaceEngine->clearGroupFaders();
    std::lock_guard<std::mutex> lock(m_faderMutex);
    m_groupFaders.clear();
}
