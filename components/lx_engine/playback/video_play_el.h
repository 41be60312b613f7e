// The play elements that read a channel of a frame array at the position of the cue's video
// timer: VideoPlayEl for a frame reference (a pixel's colour component of a pre-rendered clip)
// and DmxRecordPlayEl for recorded DMX data (a recorded channel; two consecutive ones as coarse
// and fine for a 16-bit channel). VideoPlayElBase holds their fade-in, override and release
// handling. A missing frame array makes the element wait at its start value. Engine thread
// only; objects come from a pool per class.
#pragma once

#include "components/lx_engine/playback/frame_array_reader.h"
#include "components/lx_engine/playback/fx_timing_el.h"
#include "components/lx_engine/playback/play_el_pool.h"
#include "components/lx_engine/playback/play_el_qdr.h"

#include <cstdint>
#include <utility>

class Lkel;
class PlayParam;
struct AddLookData;

class VideoPlayElBase : public PlayElQdr
{
public:
    using PlayElQdr::PlayElQdr;

    std::int32_t getReleaseVal() override { return currentValue(); }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    bool isTransparent() const override { return false; }
    virtual bool isWaiting() const { return now() < startTime; }
    // The raw frame value of this tick in the channel's width.
    virtual std::uint16_t frameValue() = 0;

    // The element's value in this tick: startVal while waiting, the frame value crossfaded in
    // from startVal during the fade.
    std::uint16_t currentValue();

    std::uint16_t startVal = 0;
    // 0x8000 = 1.0: the remaining share while overridden.
    std::uint16_t overrideScale = 0x8000;
    // Half the fade-in progress (0x8000: fade complete or no fade).
    std::uint16_t fadeShare = 0;
    bool is16Bit = false;
};

class VideoPlayEl : public VideoPlayElBase, public FxTimingEl<VideoTimer>
{
public:
    ZELKOR_PLAY_EL_POOLED(VideoPlayEl)

    VideoPlayEl(PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
                FrameArrayReader::Handle frames);
    ~VideoPlayEl() override;

    // period -1: the look element's effect period, reverse and bounce; else a plain cycle of
    // that period.
    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data,
                    std::uint32_t channel, int period);

    bool isWaiting() const override { return !frames || VideoPlayElBase::isWaiting(); }
    std::uint16_t frameValue() override;

    FrameArrayReader::Handle frames;
    std::uint32_t channel = 0;

protected:
    // The video timing's position limited to the clip, 0 to 0xFFFF.
    int clipPosition();
};

class DmxRecordPlayEl final : public VideoPlayEl
{
public:
    ZELKOR_PLAY_EL_POOLED(DmxRecordPlayEl)

    DmxRecordPlayEl(PlaybackBase& playback, std::uint32_t id, bool is16Bit, VideoTimer& timer,
                    FrameArrayReader::Handle frameArray)
        : VideoPlayEl(playback, id, is16Bit, timer, std::move(frameArray))
    {
        dmxRecord = true;
    }
    ~DmxRecordPlayEl() override;

    std::uint16_t frameValue() override;
};
