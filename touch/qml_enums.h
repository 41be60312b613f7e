// The enumerations a touch theme's QML sees, numbered for QML: most have an explicit unset value
// 0, and bit sets become small ordinals. toQml and fromQml (qml_enum_conversions.h) map them to
// the values the touch models and the scheduling core keep.
#pragma once

#include <QMetaType>
#include <QObject>

#include <cstdint>

namespace Touch {
namespace V1 {

Q_NAMESPACE

enum class Orientation { Unspecified = 0, Landscape = 1, Portrait = 2 };
Q_ENUM_NS(Orientation)

enum class GraphicsQuality { Unspecified = 0, Low = 1, High = 2 };
Q_ENUM_NS(GraphicsQuality)

enum class PageTemplateType {
    Invalid = 0,
    SceneRecall = 1,
    IntensityMaster = 2,
    IntensityOverride = 3,
    ColourTemperatureOverride = 4,
    ColourOverride = 5,
    Tags = 6,
    Schedule = 7,
    Spaces = 8,
    Welcome = 9,
    Groups = 10
};
Q_ENUM_NS(PageTemplateType)

// The first and second option of a page template mean different things per template kind; the
// aliases name them.
enum class PageTemplateOption {
    FirstOption = 1,
    SecondOption = 2,
    SceneRecallShowIntensityMaster = FirstOption,
    SceneRecallShowOffScene = SecondOption,
    IntensityMasterIncludeChildSpaces = FirstOption,
    IntensityMasterAlwaysShowMaster = SecondOption,
    IntensityOverrideIncludeChildSpaces = FirstOption,
    IntensityOverrideAlwaysShowMaster = SecondOption,
    ColourOverrideIncludeChildSpaces = FirstOption,
    ColourOverrideAlwaysShowMaster = SecondOption,
    TunableWhiteOverrideIncludeChildSpaces = FirstOption,
    TunableWhiteOverrideAlwaysShowMaster = SecondOption
};
Q_DECLARE_FLAGS(PageTemplateOptionFlags, PageTemplateOption)
Q_FLAG_NS(PageTemplateOptionFlags)

enum class SceneState {
    Invalid = 0,
    Inactive = 1,
    Active = 2,
    Modified = 3,
    Overridden = 4,
    Disabled = 5
};
Q_ENUM_NS(SceneState)

enum class TimeType : int { Time = 0, Astronomical = 1 };
Q_ENUM_NS(TimeType)

enum class AstroType : std::uint8_t {
    NauticalDawn = 0,
    CivilDawn = 1,
    Sunrise = 2,
    Sunset = 3,
    CivilDusk = 4,
    NauticalDusk = 5
};
Q_ENUM_NS(AstroType)

enum class EventEndType : int { Invalid = 0, Duration = 1, DateTime = 2, AstronomicalEvent = 3 };
Q_ENUM_NS(EventEndType)

enum class RecurrenceType : int {
    None = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyOnWeekDay = 3,
    MonthlyOnDate = 4,
    Yearly = 5,
    YearlyOnDateOfMonths = 6,
    YearlyOnWeekDaysOfMonths = 7
};
Q_ENUM_NS(RecurrenceType)

enum class DayFlag : std::uint8_t {
    None = 0,
    Mon = 1,
    Tue = 2,
    Wed = 3,
    Thu = 4,
    Fri = 5,
    Sat = 6,
    Sun = 7
};
Q_ENUM_NS(DayFlag)

enum class WeekFlag : std::uint8_t {
    Invalid = 0,
    First = 1,
    Second = 2,
    Third = 3,
    Fourth = 4,
    Last = 5
};
Q_ENUM_NS(WeekFlag)

enum class RecurrenceEndType : int { Date = 0, Count = 1, Forever = 2 };
Q_ENUM_NS(RecurrenceEndType)

enum class WelcomePageZoneMode {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5
};
Q_ENUM_NS(WelcomePageZoneMode)

} // namespace V1
} // namespace Touch

Q_DECLARE_OPERATORS_FOR_FLAGS(Touch::V1::PageTemplateOptionFlags)
