// The user-visible vocabulary of the project's optional features: the display name and the
// description of each feature number, whether its switch offers Auto, and the titles of the
// groups under which the switches are listed. Texts that name a controller or remote-device
// model take the brand column of the edition that shows them.
#pragma once

#include <QString>

#include <cstdint>

// The feature's display name; "Unknown" for 38, 39 and numbers outside 0 to 49.
QString guiFeatureName(int feature, std::uint8_t brandColumn);
// The feature's description; empty for features without one and numbers outside 0 to 49.
QString guiFeatureDescription(int feature, std::uint8_t brandColumn);
// The heading of a group of switches; empty for a number without a group.
QString guiFeatureGroupTitle(int group);
// Whether the feature's switch offers Auto: every feature whose default state is Auto, and any
// number outside 0 to 49.
bool guiFeatureHasAuto(int feature);
