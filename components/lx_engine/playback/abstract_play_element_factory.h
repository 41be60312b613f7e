// AbstractPlayElementFactory: the play elements that a look addition creates but whose classes
// live with the sequence, recording, video and DALI elements: frame-reference (video), sequence,
// flicker-colour and recorded-DMX elements, and the DALI elements with the hand-over of a look's
// DALI targets to a DALI fixture element. Installed on the engine with
// PlaybackEngine::setPlayElementFactory; without one a look passes over these elements.
//
// Each create function returns the element initialised (null: none is made); the playback hands
// it to the parameter.
#pragma once

#include "components/lx_engine/playback/frame_array_reader.h"

#include <cstdint>
#include <memory>
#include <optional>

class DaliEl;
class FlickerResultHolder;
class Lkel;
class LookSequence;
class PlaybackBase;
class PlayEl;
class PlayFixElement;
class PlayParam;
struct AddLookData;
struct VideoTimer;

class AbstractPlayElementFactory
{
public:
    virtual ~AbstractPlayElementFactory() = default;

    // A frame-reference element over the reader, sampling channel `channelIndex`.
    virtual std::unique_ptr<PlayEl>
    createVideoElement(PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
                       FrameArrayReader::Handle reader, std::int32_t channelIndex,
                       const Lkel& element, const PlayParam& param, const AddLookData& data) = 0;
    // A sequence element on the cue's shared timer.
    virtual std::unique_ptr<PlayEl>
    createSequenceElement(PlaybackBase& playback, std::uint32_t id, VideoTimer& timer,
                          const LookSequence& sequence, const Lkel& element, const PlayParam& param,
                          const AddLookData& data) = 0;
    // A sequence element driven by the fixture element's flicker element.
    virtual std::unique_ptr<PlayEl>
    createFlickerColourElement(PlaybackBase& playback, std::uint32_t id,
                               FlickerResultHolder& flicker, const LookSequence& sequence,
                               const Lkel& element, const PlayParam& param,
                               const AddLookData& data) = 0;
    // A recorded-DMX element over the reader, sampling channel `channelIndex`, timed by the
    // recording element.
    virtual std::unique_ptr<PlayEl> createDmxRecordElement(PlaybackBase& playback, std::uint32_t id,
                                                           bool is16Bit, VideoTimer& timer,
                                                           FrameArrayReader::Handle reader,
                                                           std::int32_t channelIndex, const Lkel& element,
                                                           const PlayParam& param,
                                                           const AddLookData& data) = 0;
    // A DALI element (id 0) of the DALI parameter kind driving the parameter to the 8-bit value.
    virtual std::unique_ptr<PlayEl> createDaliElement(PlaybackBase& playback, std::uint8_t kind,
                                                      const PlayParam& param, std::uint8_t value,
                                                      std::uint8_t fadeByte,
                                                      std::int32_t position) = 0;
    // Hands the targets and the fade code to the fixture element when it is a DALI fixture
    // element (checked); others are passed over.
    virtual void applyDaliTargets(PlayFixElement& fixture, const DaliEl& targets,
                                  std::optional<std::uint8_t> fadeCode) = 0;
};
