// Which channels of a universe and which DALI addresses of an interface live output may drive:
// one object per process, read by the output drivers (on the engine thread) and the DALI
// senders. Under mask type 0 (unrestricted), the only type the program selects, every lookup
// answers a full mask: 512 channels, 64 DALI addresses or the 1536 channels of an FQW SDI port.
// Restricting types would answer per-universe masks (empty for universes without one).
#pragma once

#include <QObject>

#include <boost/dynamic_bitset.hpp>

#include <bitset>
#include <cstdint>
#include <map>

class OutputLiveMask : public QObject
{
    Q_OBJECT

public:
    enum MaskType {
        Unrestricted = 0,
        Controllers,
        Fixtures,
        Groups,
        Layouts,
        Universes,
        DaliInterfaces
    };
    Q_ENUM(MaskType)

    using Mask = boost::dynamic_bitset<std::uint64_t>;
    static constexpr std::size_t universeSetSize = 80;

    // Created once, on first use from any thread; lives until the process ends.
    static OutputLiveMask& instance();

    MaskType maskType() const { return m_maskType; }
    // The mask to copy into a frame's mask bytes (64-bit blocks, least significant bit first):
    // 64 bits for a DALI universe, 1536 for an SDI universe, 512 otherwise. A universe id beyond
    // the universe sets (or -1 for a port without a universe) is neither DALI nor SDI.
    const Mask& channelMask(std::uint32_t universeId) const;
    // The address mask of a DALI interface (bit a for address number a), looked up through the
    // interface's universe.
    const Mask& daliMask(std::uint32_t interfaceId) const;

signals:
    void maskTypeChanged(OutputLiveMask::MaskType type);
    void maskChanged();
    void channelMaskChanged();

private:
    OutputLiveMask();

    enum MaskSize : std::size_t { DaliSize = 64, UniverseSize = 512, SdiSize = 1536 };
    MaskSize maskSizeOf(std::uint32_t universeId) const;
    const Mask& fullMask(MaskSize size) const;
    const Mask& emptyMask(MaskSize size) const;

    MaskType m_maskType = Unrestricted;
    std::bitset<universeSetSize> m_daliUniverses;
    std::bitset<universeSetSize> m_sdiUniverses;
    std::map<std::uint32_t, Mask> m_universeMasks;
    Mask m_emptyUniverse{UniverseSize};
    Mask m_emptyDali{DaliSize};
    Mask m_emptySdi{SdiSize};
    Mask m_fullUniverse{UniverseSize};
    Mask m_fullDali{DaliSize};
    Mask m_fullSdi{SdiSize};
};
