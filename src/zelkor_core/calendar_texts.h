// Translated names of weekdays, months, ordinals and recurrence kinds, and the display text of a
// daylight-saving rule. Each table is translated once, on first use, in context "QObject"; an
// index outside a table answers an empty string.
#pragma once

#include <QString>

#include <cstdint>

QString dayName(int index);      // 0 Sunday to 6 Saturday
QString shortDayName(int index); // 0 Sun to 6 Sat
QString ordinalName(int index);  // 0 First to 4 Fifth, 5 Last, 6 Every
QString monthName(int index);    // 0 January to 11 December
QString recurrenceKindName(int index);

// The text of a daylight-saving rule: month 1-12 (0: no rule, empty text), weekday 0 Sunday to
// 6 Saturday, day of the month (0: the last such weekday of the month), time reference
// (1 local standard time, 2 UTC, else none) and the time of day in minutes.
QString daylightSavingRuleText(std::uint8_t month, std::uint8_t weekday, std::uint8_t dayOfMonth,
                               std::uint8_t timeReference, std::uint16_t minutes);
