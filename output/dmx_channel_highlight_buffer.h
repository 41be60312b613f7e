// DmxChannelHighlightBuffer: the live-output frame of the universe the patch view shows, ready to
// send: its kind and address name the universe, its mask is full and its channels are zero but
// for the highlighted rows. The patch view's model tells it when the universe changes and which
// rows (first channel, highlight values) are selected; `DmxChannelHighlighter` sends the frame.
#pragma once

#include "output/live_output_frame.h"

#include <QObject>

#include <cstddef>
#include <cstdint>

class DmxChannelHighlightBuffer : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t noUniverse = 0xFFFFFFFFu;

    explicit DmxChannelHighlightBuffer(QObject* parent = nullptr);

    const LiveOutputFrame& frame() const { return m_frame; }
    // The current universe's id, `noUniverse` when none (or a DALI or Dovrel universe).
    std::uint32_t currentUniverse() const { return m_universeId; }

    // Before the shown universe changes: the mask is emptied and announced, so an active
    // highlighter releases the universe on the controller.
    void universeAboutToChange();
    // The shown universe is now `universeId` (`noUniverse`: none): the frame addresses it with a
    // full mask and no highlighted channel. Emits nothing.
    void universeChanged(std::uint32_t universeId);
    // Writes a row's highlight values from its first channel (0-based) on, or zeroes that
    // stretch; a row past the universe's channel area is cut at its end.
    void setChannels(std::size_t firstChannel, const std::uint8_t* values, std::size_t count,
                     bool on);
    // Zeroes every channel byte.
    void clearChannels();
    // A KiNET power supply's IPv4 address changed: when it feeds the shown universe, the old
    // address is released (empty mask, announced) and the frame is addressed again with a full
    // mask and announced, so an active highlighter keeps highlighting.
    void onKinetPowerSupplyChanged(std::uint32_t supplyId, std::uint32_t oldAddress,
                                   std::uint32_t newAddress);

signals:
    void bufferChanged();

private:
    LiveOutputFrame m_frame;
    std::uint32_t m_universeId = noUniverse;
    std::uint32_t m_kinetSupply = noUniverse;
};
