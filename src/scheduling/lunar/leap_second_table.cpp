#include "scheduling/lunar/leap_second_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <regex>
#include <sstream>

namespace {

bool isLeapYear(std::int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(std::int64_t year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool toNumber(const std::ssub_match& group, std::int64_t& value)
{
    const std::string text = group.str();
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

const LeapSecondTable& LeapSecondTable::system()
{
    // Never destroyed: a lunar recalculation may still read it while the process exits.
    static const LeapSecondTable* const table = [] {
        auto loaded = std::make_unique<LeapSecondTable>();
        loaded->load(systemPath);
        return loaded.release();
    }();
    return *table;
}

std::int64_t LeapSecondTable::countAt(std::int64_t utcSeconds) const
{
    if (m_instants.empty() || utcSeconds <= m_instants.front())
        return 0;
    // Most instants asked for lie after the last leap second.
    if (utcSeconds > m_instants.back())
        return m_countsAfter.back();
    const auto after = std::lower_bound(m_instants.begin(), m_instants.end(), utcSeconds);
    return m_countsAfter[static_cast<std::size_t>(after - m_instants.begin()) - 1];
}

void LeapSecondTable::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return;
    const std::regex pattern(
        R"(^Leap\t(\d{4})\t(\w{3})\t(\d{1,2})\t(\d{1,2}):(\d{1,2}):(\d{1,2})\t([\+\-]))",
        std::regex::ECMAScript);
    std::string line;
    while (std::getline(file, line)) {
        std::smatch groups;
        if (!std::regex_search(line, groups, pattern))
            continue;
        std::int64_t year = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
        if (!toNumber(groups[1], year) || !toNumber(groups[3], day) ||
            !toNumber(groups[4], hours) || !toNumber(groups[5], minutes) ||
            !toNumber(groups[6], seconds))
            break;
        const std::optional<int> month = parseMonthAbbreviation(groups[2].str());
        if (!month || day < 1 || day > daysInMonth(year, *month))
            continue;
        const std::int64_t instant = daysFromCivil(year, *month, static_cast<int>(day)) * 86400 +
                                     hours * 3600 + minutes * 60 + seconds;
        m_entries[instant] = groups[7].str() == "+";
    }
    m_instants.clear();
    m_countsAfter.clear();
    std::int64_t count = 0;
    for (const auto& [instant, inserted] : m_entries) {
        count += inserted ? 1 : -1;
        m_instants.push_back(instant);
        m_countsAfter.push_back(count);
    }
}

std::optional<int> parseMonthAbbreviation(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::tm fields{};
    const auto& facet = std::use_facet<std::time_get<char>>(in.getloc());
    std::ios_base::iostate state = std::ios_base::goodbit;
    const char format[] = "%b";
    facet.get(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), in, state,
              &fields, format, format + 2);
    if ((state & (std::ios_base::failbit | std::ios_base::badbit)) != 0)
        return std::nullopt;
    if (fields.tm_mon < 0 || fields.tm_mon > 11)
        return std::nullopt;
    return fields.tm_mon + 1;
}
