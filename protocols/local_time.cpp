#include "protocols/local_time.h"

#include "zelkor_core/debug_print.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<std::int32_t> rememberedUtcOffset{0};

constexpr std::size_t daylightPartLimit = 63;
constexpr std::size_t zoneTextLimit = 127;
constexpr unsigned lastWeekOfMonth = 5;

bool isRealRule(const LocalTime::DaylightRule& rule)
{
    return rule.month >= 1 && rule.month <= 12 && rule.weekday <= 6 && rule.day <= 31;
}

// ",Mm.w.d" of a rule in the given year.
std::string ruleText(const LocalTime::DaylightRule& rule, int year)
{
    unsigned week = lastWeekOfMonth;
    if (rule.day != 0) {
        const int weekday = LocalTime::gregorianWeekday(year, rule.month, rule.day);
        const int diff = ((rule.weekday - weekday) % 7 + 7) % 7;
        // A first such weekday in the fifth week or later is the month's last one.
        week = std::min(unsigned(rule.day + diff + 6) / 7, lastWeekOfMonth);
    }
    char text[32];
    std::snprintf(text, sizeof text, ",M%u.%u.%u", unsigned(rule.month), week,
                  unsigned(rule.weekday));
    return text;
}

std::string changeTimeText(int minutes)
{
    char text[32];
    std::snprintf(text, sizeof text, "/%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

// The current time through a calendar conversion; cleared when the conversion fails.
void calendarNow(std::tm* (*convert)(const std::time_t*, std::tm*), DateTime& now)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm fields{};
    if (convert(&seconds, &fields) == nullptr)
        now.clear();
    else
        now = DateTime::fromTm(fields);
}

} // namespace

void localDateNow(DateTime& now)
{
    calendarNow(localtime_r, now);
}

void LocalTime::nowUtc(DateTime& now)
{
    calendarNow(gmtime_r, now);
}

bool LocalTime::isDst(std::time_t time)
{
    std::tm fields{};
    return localtime_r(&time, &fields) != nullptr && fields.tm_isdst > 0;
}

bool LocalTime::isDstNow()
{
    return isDst(std::time(nullptr));
}

bool LocalTime::dstDiffers(const DateTime& a, const DateTime& b)
{
    if (a.sameDate(b) && a.hour == b.hour)
        return false;
    return isDst(a.toTimeT()) != isDst(b.toTimeT());
}

bool LocalTime::setLocalDate(const DateTime& date)
{
    char text[64];
    std::snprintf(text, sizeof text, "%02u%02u%02u%02u%04u.%02u", unsigned(date.month) + 1,
                  unsigned(date.day) + 1, unsigned(date.hour), unsigned(date.minute),
                  unsigned(date.year) + 2000, unsigned(date.second));
    _gDebugPrint("setLocal date %s\n", text);
    return true;
}

void LocalTime::configureTimeZone(std::int32_t offsetMinutes, const QString& posixString)
{
    _gDebugPrint("Configuring Tz to %s\n", posixString.toLocal8Bit().constData());
    rememberedUtcOffset = offsetMinutes;
}

std::int32_t LocalTime::currentUtcOffset()
{
    return rememberedUtcOffset + (isDstNow() ? 60 : 0);
}

QString LocalTime::posixTimeZone(std::int32_t offsetMinutes, const DaylightRule& startRule,
                                 const DaylightRule& endRule)
{
    std::string daylight;
    if (startRule.month != 0 && endRule.month != 0 && isRealRule(startRule) &&
        isRealRule(endRule)) {
        daylight = "DST";
        const std::time_t seconds = std::time(nullptr);
        std::tm today{};
        if (gmtime_r(&seconds, &today) != nullptr) {
            const int year = today.tm_year + 1900;
            int startMinutes = startRule.minutes;
            if (startRule.timeType == 2)
                startMinutes += offsetMinutes;
            int endMinutes = endRule.minutes;
            if (endRule.timeType == 1)
                endMinutes -= 60;
            else if (endRule.timeType == 2)
                endMinutes += offsetMinutes + 60;
            daylight += ruleText(startRule, year) + changeTimeText(startMinutes);
            daylight += ruleText(endRule, year) + changeTimeText(endMinutes);
        }
        daylight.resize(std::min(daylight.size(), daylightPartLimit));
    }
    char text[zoneTextLimit + 1];
    std::snprintf(text, sizeof text, "UTC%s%u:%02u%s", offsetMinutes > 0 ? "-" : "",
                  unsigned(std::abs(offsetMinutes / 60)), unsigned(std::abs(offsetMinutes % 60)),
                  daylight.c_str());
    return QString::fromLatin1(text);
}

int LocalTime::gregorianWeekday(int year, int month, int day)
{
    const int y = month < 3 ? year - 1 : year;
    const int weekday =
        (23 * month / 9 + day + 4 + year + y / 4 - y / 100 + y / 400 - (month >= 3 ? 2 : 0)) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}
