// The small enumerations of a touch station's interface configuration, with the values the
// project model stores: page templates and their option bits, the welcome page's zone modes,
// orientations and the tag page's presentation. The touch runtime maps them to the values its
// themes see.
#pragma once

#include <QFlags>
#include <QObject>

#include <cstdint>

namespace Touch {

// The namespace's meta-object carries the page template names.
Q_NAMESPACE

// Fixture page templates 0-4, project page templates 200-204.
enum class PageTemplateType : std::uint8_t {
    FirstFixtureTemplate = 0,
    SceneRecall = 0,
    IntensityMaster = 1,
    IntensityOverride = 2,
    ColourTemperatureOverride = 3,
    ColourOverride = 4,
    FixtureTemplatesEnd = 5,
    FirstProjectTemplate = 200,
    Tags = 200,
    Schedule = 201,
    Spaces = 202,
    Welcome = 203,
    Groups = 204,
    ProjectTemplatesEnd = 205,
    Invalid = 255
};
Q_ENUM_NS(PageTemplateType)

inline bool isFixtureTemplate(PageTemplateType type)
{
    return type < PageTemplateType::FixtureTemplatesEnd;
}

inline bool isProjectTemplate(PageTemplateType type)
{
    return type >= PageTemplateType::FirstProjectTemplate &&
           type < PageTemplateType::ProjectTemplatesEnd;
}

// The two option bits of a page template; what they mean depends on the template.
enum PageTemplateOption : std::uint32_t {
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

enum class WelcomePageZoneMode : std::uint8_t {
    Nothing = 0,
    Text = 1,
    TextAndTime = 2,
    Image = 3,
    ScenesPanel = 4,
    TagsPanel = 5
};

enum class Orientation : std::uint8_t { Landscape = 0, Portrait = 1, Unspecified = 2 };

// A scene's state as a touch station shows it.
enum class SceneState : std::uint8_t {
    Inactive = 0,
    Active = 1,
    Modified = 2,
    Overridden = 3,
    Disabled = 4
};

// How richly a station's interface draws.
enum class GraphicsQuality : std::uint8_t { Low = 0, High = 1 };

// How the Tags page presents the tag sets.
enum class TagSetDisplayMode : std::int32_t { Popover = 0, Paginated = 1 };

// A skin of a theme, by the id its theme description lists; 255 for none.
using SkinId = std::uint8_t;
constexpr SkinId noSkin = 255;

} // namespace Touch

Q_DECLARE_OPERATORS_FOR_FLAGS(Touch::PageTemplateOptionFlags)
