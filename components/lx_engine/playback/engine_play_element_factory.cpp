#include "components/lx_engine/playback/engine_play_element_factory.h"

#include "components/lx_engine/playback/sequence_play_el.h"
#include "components/lx_engine/playback/video_play_el.h"

std::unique_ptr<PlayEl> EnginePlayElementFactory::createVideoElement(
    PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
    FrameArrayReader::Handle reader, std::int32_t channelIndex, const Lkel& element,
    const PlayParam& param, const AddLookData& data)
{
    if (channelIndex < 0)
        return nullptr;
    auto made = std::make_unique<VideoPlayEl>(playback, id, is16Bit, timer, std::move(reader));
    made->initialise(element, param, data, std::uint32_t(channelIndex), -1);
    return made;
}

std::unique_ptr<PlayEl> EnginePlayElementFactory::createSequenceElement(
    PlaybackBase& playback, std::uint32_t id, VideoTimer& timer, const LookSequence& sequence,
    const Lkel& element, const PlayParam& param, const AddLookData& data)
{
    auto made = std::make_unique<SequencePlayEl<VideoTimer>>(playback, id, timer, sequence);
    made->initialise(element, param, data);
    return made;
}

std::unique_ptr<PlayEl> EnginePlayElementFactory::createFlickerColourElement(
    PlaybackBase& playback, std::uint32_t id, FlickerResultHolder& flicker,
    const LookSequence& sequence, const Lkel& element, const PlayParam& param,
    const AddLookData& data)
{
    auto made =
        std::make_unique<SequencePlayEl<FlickerResultHolder>>(playback, id, flicker, sequence);
    made->initialise(element, param, data);
    return made;
}

std::unique_ptr<PlayEl> EnginePlayElementFactory::createDmxRecordElement(
    PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
    FrameArrayReader::Handle reader, std::int32_t channelIndex, const Lkel& element,
    const PlayParam& param, const AddLookData& data)
{
    if (channelIndex < 0)
        return nullptr;
    auto made = std::make_unique<DmxRecordPlayEl>(playback, id, is16Bit, timer, std::move(reader));
    made->initialise(element, param, data, std::uint32_t(channelIndex), -1);
    return made;
}
