// The leap seconds announced since 1972, read from the time-zone database's leap-second file.
// The lunar calculations take dynamical time as UTC + 32.184 s + 10 s + the count at an instant.
// The process-wide table is loaded once, on first use; tests load their own from any file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class LeapSecondTable
{
public:
    static constexpr const char* systemPath = "/usr/share/zoneinfo/leapseconds";

    // The process-wide table, loaded from systemPath on the first call (thread-safe).
    static const LeapSecondTable& system();

    // Inserted minus removed seconds whose instant lies before `utcSeconds`; 0 when empty.
    std::int64_t countAt(std::int64_t utcSeconds) const;
    // Adds the "Leap" lines of the file; lines that do not parse, or name no valid date, are
    // skipped. A file that cannot be opened adds nothing.
    void load(const std::string& path);

    bool isEmpty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

private:
    // UTC second -> true for an inserted second, false for a removed one.
    std::map<std::int64_t, bool> m_entries;
    // The entries' instants in order and the count after each, rebuilt by load, so that countAt
    // searches instead of summing the map on every call.
    std::vector<std::int64_t> m_instants;
    std::vector<std::int64_t> m_countsAfter;
};

// The month (1-12) of an English abbreviation such as "Jun", whatever the process's locale.
std::optional<int> parseMonthAbbreviation(const std::string& text);
