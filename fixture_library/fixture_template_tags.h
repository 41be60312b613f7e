// Names of the fixture template file format: the item codes of its elements and attributes
// (codes 0 to 24 are also the builder's property ids) and the texts of the start corners and
// flow directions.
#pragma once

#include <QString>

#include <cstdint>
#include <map>

namespace FixtureTemplateTags {

enum Code {
    Name = 0,
    ElementName = 1,
    Width = 4,
    Height = 5,
    StartPosition = 6,
    Direction = 7,
    StartOffset = 9,
    ElementCount = 10,
    ElementWidth = 11,
    ElementHeight = 12,
    Horizontal = 14,
    Vertical = 15,
    Spacing = 16,
    ElementsPerPoint = 18,
    PointCount = 19,
    Uuid = 24,
    FixtureTemplate = 25,
    SourceManuId = 26,
    SourceTypeId = 27,
    SourceKey = 28,
    ElementSize = 29,
    Gap = 30,
    ArrayParameters = 31,
    Dimensions = 32,
    Flow = 33,
    Patch = 34,
    SourceUuid = 35,
    CodeCount = 60
};

// Code to text, in code order: "topLeft", "topRight", "bottomLeft", "bottomRight".
const std::map<std::uint32_t, QString>& cornerTexts();
// "horizontalSnake", "verticalSnake", "horizontalParallel", "verticalParallel".
const std::map<std::uint32_t, QString>& directionTexts();

} // namespace FixtureTemplateTags

// The element or attribute name of an item code; "ERROR" for a code without one.
QString fixtureTemplateTagName(std::uint32_t code);
