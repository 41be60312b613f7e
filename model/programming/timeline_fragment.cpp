#include "model/programming/timeline_fragment.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    timelineFragmentRegistrar(TimelineFragment::staticTypeCode(),
                              &Archive::newInstance<TimelineFragment>);

constexpr quint16 lastVersionWithNegativeStarts = 200;

} // namespace

TimelineFragment::TimelineFragment(const TimelineEl& el, std::uint32_t frameArrayId,
                                   std::int32_t startTime, std::int32_t endTime,
                                   std::int32_t fadeInTime, std::int32_t releaseTime)
    : start(startTime), end(endTime), fadeIn(fadeInTime), release(releaseTime), element(el),
      frameArray(frameArrayId), frameWord(defaultFrameWord)
{
}

void TimelineFragment::write(OutStream& out) const
{
    out << qint32(start) << qint32(end) << qint32(fadeIn) << qint32(release);
    Archive::writeValue(out, element);
    out << quint32(frameArray) << quint32(frameWord);
}

void TimelineFragment::read(InStream& in)
{
    in >> start >> end >> fadeIn >> release;
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, element);
    in >> frameArray >> frameWord;
    Archive::StreamDetail::checkElement(in);
    if (in.version <= lastVersionWithNegativeStarts && start < 0)
        start = 0;
    start = roundDownToTimeGrid(start);
    end = roundDownToTimeGrid(end);
}
