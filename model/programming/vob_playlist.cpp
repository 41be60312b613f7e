#include "model/programming/vob_playlist.h"

#include "model/programming/vob_jump_play_action.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

#include <algorithm>
#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar
    vobPlaylistRegistrar(Vob::Playlist::staticTypeCode(),
                         &Archive::newInstance<Vob::Playlist, Archive::ObjectBase>);

constexpr quint16 vobPlaylistFirstTaggedUserId = 300;
constexpr quint16 vobPlaylistFirstReferenceAndText = 191;
constexpr quint16 vobPlaylistFirstColour = 196;

[[noreturn]] void refuseStream(const char* what)
{
    throw std::runtime_error(std::string("Invalid playlist in stream: ") + what);
}

std::vector<std::shared_ptr<Vob::PlayAction>>
copyActions(const std::vector<std::shared_ptr<Vob::PlayAction>>& actions)
{
    std::vector<std::shared_ptr<Vob::PlayAction>> copies;
    copies.reserve(actions.size());
    for (const auto& action : actions)
        copies.push_back(action ? std::shared_ptr<Vob::PlayAction>(action->clone()) : nullptr);
    return copies;
}

} // namespace

namespace Vob {

Playlist::Playlist(const Playlist& other)
    : Archive::ObjectBase(other), m_userId(other.m_userId), m_signedSetting(other.m_signedSetting),
      m_referenceId(other.m_referenceId), m_byteSetting(other.m_byteSetting),
      m_flags(other.m_flags), m_timingValue(other.m_timingValue),
      m_actions(copyActions(other.m_actions)), m_order(other.m_order), m_introEnd(other.m_introEnd),
      m_mainEnd(other.m_mainEnd), m_secondReferenceId(other.m_secondReferenceId),
      m_text(other.m_text), m_uuid(other.m_uuid), m_colour(other.m_colour)
{
}

Playlist& Playlist::operator=(const Playlist& other)
{
    if (this != &other)
        *this = Playlist(other);
    return *this;
}

Playlist::~Playlist() = default;

// ---- Actions and slots ----

bool Playlist::hasAction(std::uint32_t id) const
{
    return id < m_actions.size() && m_actions[id] != nullptr;
}

const PlayAction* Playlist::action(std::uint32_t id) const
{
    if (id >= m_actions.size())
        throw std::runtime_error("actionId out of range");
    return m_actions[id].get();
}

PlayAction* Playlist::action(std::uint32_t id)
{
    if (id >= m_actions.size())
        throw std::runtime_error("actionId out of range");
    return m_actions[id].get();
}

std::uint32_t Playlist::actionPosition(std::uint32_t id) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), id);
    return found == m_order.end() ? noAction : static_cast<std::uint32_t>(found - m_order.begin());
}

std::uint32_t Playlist::addAction(const PlayAction& action, Section section, std::uint32_t position)
{
    const auto size = static_cast<std::uint32_t>(m_order.size());
    std::uint32_t at = 0;
    switch (section) {
    case Main:
        at = m_introEnd + std::min(position, mainSize());
        break;
    case Intro:
        at = std::min(position, m_introEnd);
        break;
    case Outro:
        at = m_mainEnd + std::min(position, size - m_mainEnd);
        break;
    case All:
        at = std::min(position, size);
        // With the section ends fixed, an entry before the main end would push the loop jump
        // out of its place.
        if (isLooping() && at < m_mainEnd)
            return noAction;
        break;
    default:
        return noAction;
    }
    const std::uint32_t id = storeCopy(action);
    m_order.insert(m_order.begin() + at, id);
    switch (section) {
    case Main:
        ++m_mainEnd;
        return at - m_introEnd;
    case Intro:
        ++m_introEnd;
        ++m_mainEnd;
        retargetLoopJump();
        return at;
    case Outro:
        return at - m_mainEnd;
    default:
        return at;
    }
}

bool Playlist::removeAction(std::uint32_t id)
{
    const std::uint32_t position = actionPosition(id);
    // The loop jump goes only with the loop (setLooping).
    if (position == noAction || isLoopJumpPosition(position))
        return false;
    m_order.erase(m_order.begin() + position);
    if (position < m_mainEnd) {
        --m_mainEnd;
        if (position < m_introEnd) {
            --m_introEnd;
            retargetLoopJump();
        }
    }
    m_actions[id].reset();
    return true;
}

bool Playlist::replaceAction(std::uint32_t id, const PlayAction& action)
{
    if (id >= m_actions.size() || isLoopJumpPosition(actionPosition(id)))
        return false;
    m_actions[id] = action.clone();
    return true;
}

bool Playlist::moveAction(std::uint32_t id, Section section, std::uint32_t position)
{
    const std::uint32_t from = actionPosition(id);
    if (from == noAction || isLoopJumpPosition(from))
        return false;
    const auto size = static_cast<std::uint32_t>(m_order.size());
    std::uint32_t to = 0;
    switch (section) {
    case Main:
        if (from < m_introEnd || from >= m_introEnd + mainSize())
            return false;
        to = m_introEnd + std::min(position, mainSize() - 1);
        break;
    case Intro:
        if (from >= m_introEnd)
            return false;
        to = std::min(position, m_introEnd - 1);
        break;
    case Outro:
        if (from < m_mainEnd)
            return false;
        to = m_mainEnd + std::min(position, size - m_mainEnd - 1);
        break;
    case All:
        to = std::min(position, size - 1);
        // Moving across the loop jump would shift it off the main end. `to` counts in the order
        // without the moved entry, where the jump stands one earlier when the entry came before it.
        if (isLooping()) {
            const std::uint32_t jump = m_mainEnd - 1;
            if (from < jump ? to >= jump : to <= jump)
                return false;
        }
        break;
    default:
        return false;
    }
    m_order.erase(m_order.begin() + from);
    m_order.insert(m_order.begin() + to, id);
    return true;
}

// ---- Sections and flags ----

std::uint32_t Playlist::sectionSize(Section section) const
{
    switch (section) {
    case Main:
        return mainSize();
    case Intro:
        return m_introEnd;
    case Outro:
        return static_cast<std::uint32_t>(m_order.size()) - m_mainEnd;
    case All:
        return static_cast<std::uint32_t>(m_order.size());
    default:
        return 0;
    }
}

std::vector<std::uint32_t> Playlist::sectionActions(Section section) const
{
    const auto begin = m_order.begin();
    switch (section) {
    case Main:
        return std::vector<std::uint32_t>(begin + m_introEnd, begin + m_introEnd + mainSize());
    case Intro:
        return std::vector<std::uint32_t>(begin, begin + m_introEnd);
    case Outro:
        return std::vector<std::uint32_t>(begin + m_mainEnd, m_order.end());
    case All:
        return m_order;
    default:
        return {};
    }
}

bool Playlist::hasSection(Section section) const
{
    switch (section) {
    case Main:
        return true;
    case Intro:
        return (m_flags & IntroEnabled) != 0;
    case Outro:
        return (m_flags & OutroEnabled) != 0;
    default:
        return false;
    }
}

bool Playlist::enableSection(Section section)
{
    const std::uint32_t bit = section == Intro   ? IntroEnabled
                              : section == Outro ? OutroEnabled
                                                 : 0u;
    if (bit == 0 || (m_flags & bit) != 0)
        return false;
    m_flags |= bit;
    return true;
}

bool Playlist::disableSection(Section section)
{
    std::uint32_t bit = 0;
    if (section == Intro && m_introEnd == 0)
        bit = IntroEnabled;
    else if (section == Outro && m_mainEnd == m_order.size())
        bit = OutroEnabled;
    if (bit == 0 || (m_flags & bit) == 0)
        return false;
    m_flags &= ~bit;
    return true;
}

void Playlist::setLooping(bool on)
{
    if (on == isLooping())
        return;
    if (on) {
        addAction(JumpPlayAction(static_cast<std::int32_t>(m_introEnd)), Main, noAction);
        m_flags |= Looping;
    } else {
        m_flags &= ~Looping;
        removeAction(m_order[m_mainEnd - 1]);
    }
}

void Playlist::setExtraFlag(bool on)
{
    if (on)
        m_flags |= ExtraFlag;
    else
        m_flags &= ~ExtraFlag;
}

void Playlist::visitSection(Section section, PlaylistVisitor& visitor) const
{
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    switch (section) {
    case Main:
        first = m_introEnd;
        end = m_mainEnd;
        break;
    case Intro:
        end = m_introEnd;
        break;
    case Outro:
        first = m_mainEnd;
        end = static_cast<std::uint32_t>(m_order.size());
        break;
    default:
        return;
    }
    for (std::uint32_t position = first; position < end; ++position) {
        const std::uint32_t id = m_order[position];
        visitor.setCurrentActionId(id);
        m_actions[id]->accept(visitor);
    }
}

// ---- Helpers ----

std::uint32_t Playlist::mainSize() const
{
    return m_mainEnd - m_introEnd - (isLooping() ? 1u : 0u);
}

std::uint32_t Playlist::storeCopy(const PlayAction& action)
{
    const auto empty = std::find(m_actions.begin(), m_actions.end(), nullptr);
    if (empty != m_actions.end()) {
        *empty = action.clone();
        return static_cast<std::uint32_t>(empty - m_actions.begin());
    }
    m_actions.push_back(action.clone());
    return static_cast<std::uint32_t>(m_actions.size() - 1);
}

bool Playlist::isLoopJumpPosition(std::uint32_t position) const
{
    return isLooping() && position != noAction && position + 1 == m_mainEnd;
}

void Playlist::retargetLoopJump()
{
    if (!isLooping())
        return;
    if (auto* jump = dynamic_cast<JumpPlayAction*>(m_actions[m_order[m_mainEnd - 1]].get()))
        jump->setTargetPosition(static_cast<std::int32_t>(m_introEnd));
}

// ---- Stream ----

void Playlist::streamIn(InStream& in)
{
    Playlist read;
    read.readFields(in);
    read.checkInvariants();
    read.id = id;
    *this = std::move(read);
}

void Playlist::readFields(InStream& in)
{
    readVersionedUserId(in, vobPlaylistFirstTaggedUserId, UserObjectId::NumberThenName, m_userId);
    in >> m_signedSetting >> m_referenceId >> m_byteSetting >> m_flags >> m_timingValue;
    in.throwIfFailed();

    in.readOpeningTag(Archive::Codes::Vector);
    const quint32 slotTotal = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < slotTotal; ++i) {
        std::shared_ptr<PlayAction> action;
        Archive::readObjectSlot<PlayAction, PlayAction>(in, action);
        m_actions.push_back(std::move(action));
    }
    in.readClosingTag(Archive::Codes::Vector);

    Archive::readValue(in, m_order);
    in >> m_introEnd >> m_mainEnd;
    if (in.version >= vobPlaylistFirstReferenceAndText)
        in >> m_secondReferenceId >> m_uuid >> m_text;
    if (in.version >= vobPlaylistFirstColour)
        in >> m_colour;
    in.throwIfFailed();
}

void Playlist::checkInvariants() const
{
    if (m_introEnd > m_mainEnd || m_mainEnd > m_order.size())
        refuseStream("section ends beyond the order");
    std::vector<bool> listed(m_actions.size(), false);
    for (std::uint32_t id : m_order) {
        if (!hasAction(id))
            refuseStream("the order names an empty or missing slot");
        if (listed[id])
            refuseStream("the order names an action twice");
        listed[id] = true;
    }
    if (!isLooping())
        return;
    const auto* jump =
        m_mainEnd > m_introEnd
            ? dynamic_cast<const JumpPlayAction*>(m_actions[m_order[m_mainEnd - 1]].get())
            : nullptr;
    if (!jump || jump->targetPosition() != static_cast<std::int32_t>(m_introEnd))
        refuseStream("a looping playlist without its loop jump");
}

void Playlist::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    out << m_signedSetting << m_referenceId << m_byteSetting << m_flags << m_timingValue;
    out.writeOpeningTag(Archive::Codes::Vector, true);
    out << static_cast<quint32>(m_actions.size());
    for (const auto& action : m_actions)
        Archive::writeObjectSlot(out, action);
    out.writeClosingTag(Archive::Codes::Vector);
    Archive::writeValue(out, m_order);
    out << m_introEnd << m_mainEnd << m_secondReferenceId << m_uuid << m_text << m_colour;
}

Playlist* Playlist::clone() const
{
    auto* copy = new Playlist(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
