// PlanFeedbackRecord: what the plan view is told of one function of one fixture element: the
// name of the range the channel's value lies in (and of the next slot for a wheel between two
// slots), the value as a percentage and the range's type word. Filled by
// PlayFixElement::fillFeedback for the engine's feedback query.
#pragma once

#include <QString>

#include <cstdint>

struct PlanFeedbackRecord
{
    // Position meaning "no value".
    static constexpr std::int32_t noValue = 0x7FFFFFFF;

    QString text;
    // 16.16 percentage: 0 to 100 * 65536, or -100 to +100 * 65536 for centred ranges.
    std::int32_t position = 0;
    std::uint16_t rangeType = 0;
    QString nextText;
    // 0 to 100.
    std::int32_t percent = 0;
};
