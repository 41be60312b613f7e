// Runs a test in a given time zone (a TZ value such as "Europe/London" or "UTC0") and restores
// the previous one.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* zone)
    {
        const char* previous = std::getenv("TZ");
        m_hadZone = previous != nullptr;
        if (m_hadZone)
            m_oldZone = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_hadZone)
            setenv("TZ", m_oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool m_hadZone = false;
    std::string m_oldZone;
};
