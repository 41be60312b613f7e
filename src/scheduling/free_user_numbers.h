// The pool of free user numbers of one kind of object: one bit per number (set = free), where
// the next search starts, how many numbers are in use and how many there are. Number 0 is never
// free and never handed out; an operation that answers 0 found no number. The usage tracker
// keeps one pool per numbered kind (or per parent object), the IO-module runtime and the project
// upgrade mark numbers used and free. Registry code 254; holders stream it with `read`/`write`.
//
// Numbers come from project files: number 0 and numbers at or above the pool size are ignored by
// every mark, so a bad number never touches a bit outside the pool.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class InStream;
class OutStream;

class FreeUserNumbers
{
public:
    static constexpr int staticTypeCode() { return 254; }

    // An empty pool (size 0): it has no number to hand out.
    FreeUserNumbers() : FreeUserNumbers(0) {}
    // Numbers 1 ... size-1 free, number 0 used.
    explicit FreeUserNumbers(std::uint32_t size);

    const bitvector& freeBits() const { return m_freeBits; }
    std::uint32_t searchHint() const { return m_searchHint; }
    std::uint32_t usedCount() const { return m_usedCount; }
    std::uint32_t capacity() const { return m_capacity; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_freeBits.size()); }
    bool isFull() const { return m_usedCount == m_capacity; }

    // The number lies below the pool size and is free.
    bool isFree(std::uint32_t number) const;
    // Marks the number used and counts it, whether or not it was free; with moveHint the search
    // hint moves to it.
    void markUsed(std::uint32_t number, bool moveHint);
    // Frees a used number; a free one changes nothing.
    void markFree(std::uint32_t number);
    // The next free number from the search hint on, else the lowest free number; marks it used
    // and moves the hint to it. 0 when there is none.
    std::uint32_t takeFree();
    // The number takeFree would take, without taking it.
    std::uint32_t peekFree() const;
    // 0 when the pool is full. Forward: the next free number above start, else (wrapping, start
    // itself included) the lowest free number, -1 when there is none. Backward: the first free
    // number below start, wrapping from 0 to size-1, -1 when there is none.
    std::int64_t findFree(std::uint32_t start, bool forward) const;
    // The hint becomes the number, or 0 for the pool's last number.
    void setHint(std::uint32_t number);
    // Every number free again except 0; the hint and the capacity stay.
    void reset();

    // The bit set (a "bitvector" value), then the hint, the used count and the capacity.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FreeUserNumbers& other) const
    {
        return m_freeBits == other.m_freeBits && m_searchHint == other.m_searchHint &&
               m_usedCount == other.m_usedCount && m_capacity == other.m_capacity;
    }
    bool operator!=(const FreeUserNumbers& other) const { return !(*this == other); }

private:
    bool isUsableNumber(std::uint32_t number) const;
    // The number takeFree would take: 0 when none.
    std::uint32_t nextToTake() const;

    bitvector m_freeBits;
    std::uint32_t m_searchHint = 0;
    std::uint32_t m_usedCount = 1;
    std::uint32_t m_capacity = 0;
};
