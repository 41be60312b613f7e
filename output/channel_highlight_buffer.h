// ChannelHighlightBuffer: which addresses (DALI addresses or channels) of one interface are
// highlighted, one bit per address. A `ChannelHighlighter` follows its signals and drives the
// node; the DALI pages and the live output manager set the bits.
#pragma once

#include <QObject>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

class ChannelHighlightBuffer : public QObject
{
    Q_OBJECT

public:
    ChannelHighlightBuffer(unsigned size, QObject* parent = nullptr);

    unsigned size() const { return m_size; }
    // Sets or clears one bit; ignored beyond the size or when the bit already has that state.
    void setHighlighted(unsigned address, bool on);
    // Flips one bit; ignored beyond the size.
    void toggleHighlighted(unsigned address);
    bool isHighlighted(unsigned address) const;
    bool any() const { return m_bits.any(); }
    // Clears every bit; emits `bufferCleared` only when one was set.
    void clear();

signals:
    void bufferChanged(unsigned address, bool set);
    void bufferCleared();

private:
    void changeBit(unsigned address, bool on);

    unsigned m_size;
    boost::dynamic_bitset<std::uint64_t> m_bits;
};
