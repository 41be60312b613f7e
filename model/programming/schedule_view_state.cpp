#include "model/programming/schedule_view_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    scheduleViewStateRegistrar(ScheduleViewState::staticTypeCode(),
                               &Archive::newInstance<ScheduleViewState, Archive::ObjectBase>);

constexpr quint16 lastVersionWithCalendarZoom = 382;
constexpr quint16 firstVersionWithVisibleSpaces = 381;
constexpr quint16 firstVersionWithSplitterState = 385;

void setVisibleBit(bitvector& bits, std::uint32_t id, bool visible)
{
    if (visible) {
        if (id != Zelkor::NO_BIT_ID)
            Zelkor::setBit(bits, id, true);
    } else {
        Zelkor::clearBit(bits, id);
    }
}

} // namespace

bool ScheduleViewState::isTagSetVisible(std::uint32_t id) const
{
    return Zelkor::testBit(m_visibleTagSets, id);
}

void ScheduleViewState::setTagSetVisible(std::uint32_t id, bool visible)
{
    setVisibleBit(m_visibleTagSets, id, visible);
}

bool ScheduleViewState::isSpaceVisible(std::uint32_t id) const
{
    return Zelkor::testBit(m_visibleSpaces, id);
}

void ScheduleViewState::setSpaceVisible(std::uint32_t id, bool visible)
{
    setVisibleBit(m_visibleSpaces, id, visible);
}

void ScheduleViewState::streamIn(InStream& in)
{
    in >> m_viewType;
    if (in.version <= lastVersionWithCalendarZoom)
        in >> m_zoomLevel;
    in >> m_visibleTagSets;
    if (in.version >= firstVersionWithVisibleSpaces)
        in >> m_visibleSpaces;
    else
        m_visibleSpaces.clear();
    if (in.version >= firstVersionWithSplitterState)
        in >> m_splitterState;
    else
        m_splitterState.clear();
    in.throwIfFailed();
}

void ScheduleViewState::streamOut(OutStream& out) const
{
    out << m_viewType << m_visibleTagSets << m_visibleSpaces << m_splitterState;
}

ScheduleViewState* ScheduleViewState::clone() const
{
    auto* copy = new ScheduleViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
