// A moment as the controller's schedule sends it: whole seconds since 1970-01-01 00:00 UTC, as
// a signed 64-bit count. max() is the latest moment the schedule uses (292,278,994 days on).
#pragma once

#include <QDateTime>
#include <QMetaType>

#include <cstdint>

namespace Touch {

class TimeSinceEpoch
{
public:
    constexpr TimeSinceEpoch() = default;
    constexpr explicit TimeSinceEpoch(std::int64_t seconds) : m_seconds(seconds) {}

    static constexpr TimeSinceEpoch max()
    {
        return TimeSinceEpoch(std::int64_t(292278994) * 86400);
    }
    // An invalid date-time gives 0.
    static TimeSinceEpoch fromDateTime(const QDateTime& dateTime);
    QDateTime toDateTime() const;

    constexpr std::int64_t count() const { return m_seconds; }

    friend constexpr bool operator==(TimeSinceEpoch a, TimeSinceEpoch b)
    {
        return a.m_seconds == b.m_seconds;
    }
    friend constexpr bool operator!=(TimeSinceEpoch a, TimeSinceEpoch b) { return !(a == b); }
    friend constexpr bool operator<(TimeSinceEpoch a, TimeSinceEpoch b)
    {
        return a.m_seconds < b.m_seconds;
    }
    friend constexpr bool operator<=(TimeSinceEpoch a, TimeSinceEpoch b) { return !(b < a); }
    friend constexpr bool operator>(TimeSinceEpoch a, TimeSinceEpoch b) { return b < a; }
    friend constexpr bool operator>=(TimeSinceEpoch a, TimeSinceEpoch b) { return !(a < b); }

private:
    std::int64_t m_seconds = 0;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::TimeSinceEpoch)
