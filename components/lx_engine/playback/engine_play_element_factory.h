// EnginePlayElementFactory: the engine's maker of the sequence, flicker-colour, frame-reference,
// recorded-DMX and DALI play elements that a look addition asks for. The sequence, frame and
// recording elements are made in engine_play_element_factory.cpp; the DALI ones join them
// from engine_play_element_factory_dali.cpp. Engine thread only; holds no state.
#pragma once

#include "components/lx_engine/playback/abstract_play_element_factory.h"

class EnginePlayElementFactory : public AbstractPlayElementFactory
{
public:
    std::unique_ptr<PlayEl>
    createVideoElement(PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
                       FrameArrayReader::Handle reader, std::int32_t channelIndex,
                       const Lkel& element, const PlayParam& param,
                       const AddLookData& data) override;
    std::unique_ptr<PlayEl> createSequenceElement(PlaybackBase& playback, std::uint32_t id,
                                                  VideoTimer& timer, const LookSequence& sequence,
                                                  const Lkel& element, const PlayParam& param,
                                                  const AddLookData& data) override;
    std::unique_ptr<PlayEl>
    createFlickerColourElement(PlaybackBase& playback, std::uint32_t id,
                               FlickerResultHolder& flicker, const LookSequence& sequence,
                               const Lkel& element, const PlayParam& param,
                               const AddLookData& data) override;
    std::unique_ptr<PlayEl> createDmxRecordElement(PlaybackBase& playback, std::uint32_t id,
                                                   bool is16Bit, VideoTimer& timer,
                                                   FrameArrayReader::Handle reader,
                                                   std::int32_t channelIndex, const Lkel& element,
                                                   const PlayParam& param,
                                                   const AddLookData& data) override;
    std::unique_ptr<PlayEl> createDaliElement(PlaybackBase& playback, std::uint8_t kind,
                                              const PlayParam& param, std::uint8_t value,
                                              std::uint8_t fadeByte,
                                              std::int32_t position) override;
    void applyDaliTargets(PlayFixElement& fixture, const DaliEl& targets,
                          std::optional<std::uint8_t> fadeCode) override;
};
