#include "fixture_library/fixture_template_tags.h"

namespace FixtureTemplateTags {

const std::map<std::uint32_t, QString>& cornerTexts()
{
    static const std::map<std::uint32_t, QString> texts = {{0, QStringLiteral("topLeft")},
                                                           {1, QStringLiteral("topRight")},
                                                           {2, QStringLiteral("bottomLeft")},
                                                           {3, QStringLiteral("bottomRight")}};
    return texts;
}

const std::map<std::uint32_t, QString>& directionTexts()
{
    static const std::map<std::uint32_t, QString> texts = {
        {0, QStringLiteral("horizontalSnake")},
        {1, QStringLiteral("verticalSnake")},
        {2, QStringLiteral("horizontalParallel")},
        {3, QStringLiteral("verticalParallel")}};
    return texts;
}

} // namespace FixtureTemplateTags

QString fixtureTemplateTagName(std::uint32_t code)
{
    using namespace FixtureTemplateTags;
    switch (code) {
    case Name:
        return QStringLiteral("name");
    case ElementName:
        return QStringLiteral("ElementName");
    case Width:
    case ElementWidth:
        return QStringLiteral("width");
    case Height:
    case ElementHeight:
        return QStringLiteral("height");
    case StartPosition:
        return QStringLiteral("startPosition");
    case Direction:
        return QStringLiteral("direction");
    case StartOffset:
        return QStringLiteral("StartOffset");
    case ElementCount:
        return QStringLiteral("ElementCount");
    case Horizontal:
        return QStringLiteral("horizontal");
    case Vertical:
        return QStringLiteral("vertical");
    case Spacing:
        return QStringLiteral("Spacing");
    case ElementsPerPoint:
        return QStringLiteral("ElementsPerPoint");
    case PointCount:
        return QStringLiteral("PointCount");
    case Uuid:
        return QStringLiteral("UUID");
    case FixtureTemplate:
        return QStringLiteral("FixtureTemplate");
    case SourceManuId:
        return QStringLiteral("sourceManuId");
    case SourceTypeId:
        return QStringLiteral("sourceTypeId");
    case SourceKey:
        return QStringLiteral("sourceKey");
    case ElementSize:
        return QStringLiteral("ElementSize");
    case Gap:
        return QStringLiteral("Gap");
    case ArrayParameters:
        return QStringLiteral("ArrayParameters");
    case Dimensions:
        return QStringLiteral("Dimensions");
    case Flow:
        return QStringLiteral("Flow");
    case Patch:
        return QStringLiteral("Patch");
    case SourceUuid:
        return QStringLiteral("sourceUuid");
    default:
        return QStringLiteral("ERROR");
    }
}
