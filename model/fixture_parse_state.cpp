#include "model/fixture_parse_state.h"

#include "model/fixture_definition_text.h"
#include "model/function_list.h"
#include "model/model_class.h"
#include "model/well_known_function.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A list of comma-separated decimals with empty fields allowed and an optional trailing "\";
// a single decimal is accepted too, so that the block of a model with one hue table reads back.
struct ParseStatePatterns
{
    QRegularExpression list{QStringLiteral("^\\s*((?:(?:\\d+)?,\\s*)+(?:\\d+)?)\\\\?$")};
    QRegularExpression single{QStringLiteral("^\\s*(\\d+)\\s*\\\\?$")};
    QRegularExpression whiteList{QStringLiteral("^\\s*((?:(?:\\d+)?,\\s*)+(?:\\d+)?)$")};
    QRegularExpression whiteSingle{QStringLiteral("^\\s*(\\d+)\\s*$")};
    QRegularExpression grid{QStringLiteral("(\\d+)x(\\d+)")};
    QRegularExpression point{QStringLiteral("\\((-?(?:\\d*.)\\d*),(-?(?:\\d*.)\\d*)\\)")};
    QRegularExpression space{QStringLiteral("\\s")};
    QRegularExpression count{QStringLiteral("^\\d+$")};
};

const ParseStatePatterns& parseStatePatterns()
{
    static const ParseStatePatterns compiled;
    return compiled;
}

// The decimal fields of a list line, empty fields kept; false when the line is no such list.
bool splitNumberList(const QString& line, const QRegularExpression& list,
                     const QRegularExpression& single, QStringList* fields)
{
    QRegularExpressionMatch match = list.match(line);
    if (!match.hasMatch())
        match = single.match(line);
    if (!match.hasMatch())
        return false;
    *fields = match.captured(1).split(QLatin1Char(','));
    return true;
}

// A grid size: digits that overflow 64 bits count as more cells than any model holds.
std::uint64_t gridCount(const QString& digits)
{
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok);
    return ok ? value : std::numeric_limits<std::uint64_t>::max();
}

// A point coordinate as a fraction of the fixture's size in 16.16 fixed point.
std::int32_t geometryFraction(float coordinate, std::uint16_t size)
{
    const float value = std::trunc(coordinate * 10.0f * 65536.0f / float(size));
    if (!(value == value))
        return 0;
    const float limit = 2147483520.0f; // the largest float below 2^31
    return static_cast<std::int32_t>(std::clamp(value, -limit, limit));
}

} // namespace

FixtureParseState::FixtureParseState(const FixtureLibraryParser::ParseFixtureModelParams& params)
    : params(params)
{
}

std::uint32_t FixtureParseState::decimalValue(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 10);
    return ok ? value : 0;
}

std::uint32_t FixtureParseState::hexValue(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 16);
    return ok ? value : 0;
}

bool FixtureParseState::failAtLine(const char* text)
{
    error = QCoreApplication::translate("QObject", text).arg(line);
    return false;
}

bool FixtureParseState::failAtLine(const char* text, const QString& argument)
{
    error = QCoreApplication::translate("QObject", text).arg(QString::number(line), argument);
    return false;
}

bool FixtureParseState::failAtLine(const char* text, const QString& first, const QString& second)
{
    error = QCoreApplication::translate("QObject", text).arg(QString::number(line), first, second);
    return false;
}

bool FixtureParseState::failWith(const char* text)
{
    error = QCoreApplication::translate("QObject", text);
    return false;
}

bool FixtureParseState::failWith(const char* text, const QString& argument)
{
    error = QCoreApplication::translate("QObject", text).arg(argument);
    return false;
}

QString FixtureParseState::functionName(std::uint32_t number) const
{
    return params.functions.functionName(static_cast<int>(number));
}

void FixtureParseState::growPatchPoint(std::uint32_t channels)
{
    channel += channels;
    if (!element.patchPoints.empty())
        element.patchPoints.back().channels =
            static_cast<std::uint16_t>(element.patchPoints.back().channels + channels);
}

// Channels past the last offset an element can address get no offset, which the parameter
// check refuses.
std::uint16_t FixtureParseState::channelOffset() const
{
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(channel, Parameter::noPatchOffset));
}

bool FixtureParseState::commitParameter()
{
    if (!parameterPending)
        return true;
    QString message;
    if (!parameter.validate(function, &message)) {
        error = message;
        return false;
    }
    if (!highlightGiven)
        parameter.highlightValue = function == FunctionIntensity
                                       ? (parameter.type == Parameter::Htp16Bit ? 0xFFFF : 0x00FF)
                                       : parameter.defaultValue;
    const std::uint32_t width = std::uint32_t(parameter.channelCount());
    if (!element.parameters.emplace(function, parameter).second)
        return failWith(QT_TRANSLATE_NOOP("QObject", "Duplicate parameter '%1'"),
                        functionName(function));
    growPatchPoint(width);
    parameter.clear();
    parameterPending = false;
    highlightGiven = false;
    return true;
}

bool FixtureParseState::ensureDefaultElement()
{
    if (!commitParameter())
        return false;
    if (!elementOpen) {
        element.name = QStringLiteral("default element");
        elementOpen = true;
    }
    if (element.patchPoints.empty() && !model.elements().empty()) {
        const FixtureModelElement& previous = model.elements().back();
        if (!previous.patchPoints.empty())
            element.patchPoints.emplace_back(previous.patchPoints.back().group, 0);
    }
    return true;
}

bool FixtureParseState::openElement(const QString& name)
{
    if (!commitParameter())
        return false;
    if (elementOpen && !finishElement())
        return false;
    element.name = name;
    elementOpen = true;
    return true;
}

bool FixtureParseState::selectPatchGroup(const QString& value)
{
    if (!commitParameter())
        return false;
    const std::map<std::uint32_t, QString>& names = model.patchGroupNames();
    std::uint32_t group = 0;
    if (value == patchGroupWord(0) || value == patchGroupWord(1)) {
        group = value == patchGroupWord(0) ? 0 : 1;
        const auto found = names.find(group);
        if (found != names.end() && !found->second.isEmpty())
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid patch group"));
        model.setPatchGroupName(group, group == 0
                                           ? QCoreApplication::translate("QObject", "Intensity")
                                           : QCoreApplication::translate("QObject", "Fixture"));
    } else {
        const auto named = std::find_if(names.begin(), names.end(),
                                        [&](const auto& entry) { return entry.second == value; });
        if (named != names.end()) {
            group = named->first;
        } else {
            // Groups are stored in one byte: there is no 257th group.
            group = names.empty() ? 0 : names.rbegin()->first + 1;
            if (names.size() > 255 || group > 255)
                return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Patch point %2 not found"),
                                  value);
            model.setPatchGroupName(group, value);
        }
    }
    patchGroup = static_cast<std::uint16_t>(group);
    // A group may come again only while its run of patch points goes on.
    const std::vector<PatchPointData>& points = element.patchPoints;
    if (!points.empty() && points.back().group != group &&
        std::any_of(points.begin(), points.end(),
                    [&](const PatchPointData& p) { return p.group == group; }))
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Non-adjacent multiple "
                                                       "patchgroups of the same name are not "
                                                       "allowed"));
    element.patchPoints.emplace_back(patchGroup, 0);
    return true;
}

bool FixtureParseState::openParameter(const QString& value)
{
    const int found = params.functions.functionIdForName(value);
    if (found < 0)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 is not a recognised function "
                                                       "name"),
                          value);
    function = static_cast<std::uint32_t>(found);
    parameter.patchOffset = channelOffset();
    if (function == FunctionIntensity)
        parameter.dimmerCurve = model.spec().dimmerCurve;
    parameterPending = true;
    return true;
}

bool FixtureParseState::readParameterLine(int keyword, const QString& keywordText,
                                          const QString& value)
{
    switch (keyword) {
    case KeywordType: {
        const int type = parameterTypeFromText(value);
        if (type > Parameter::Htp16Bit)
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid parameter type"));
        parameter.type = static_cast<std::uint8_t>(type);
        return true;
    }
    case KeywordDefault:
        parameter.defaultValue = static_cast<std::uint16_t>(decimalValue(value));
        return true;
    case KeywordHighlight:
        parameter.highlightValue = static_cast<std::uint16_t>(decimalValue(value));
        highlightGiven = true;
        return true;
    case KeywordCrossfade:
        if (value == crossfadeWord(0))
            parameter.crossfade = Parameter::CrossfadeLinear;
        else if (value == crossfadeWord(1))
            parameter.crossfade = Parameter::CrossfadeSnap;
        else
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid crossfade type"));
        return true;
    case KeywordRange: {
        ParamRange range;
        if (!FixtureLibraryParser::parseParameterRange(value, &range))
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid parameter range"));
        parameter.ranges.push_back(range);
        return true;
    }
    default:
        break;
    }
    // "deflection" and "offset" set the element's movement for a pending Pan or Tilt.
    if (!parameterPending)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 keyword found before "
                                                       "parameter keyword"),
                          keywordText);
    const auto number = static_cast<std::uint16_t>(decimalValue(value));
    const bool deflection = keyword == KeywordDeflection;
    if (function == FunctionPan)
        (deflection ? element.panRange : element.panOffset) = number;
    else if (function == FunctionTilt)
        (deflection ? element.tiltRange : element.tiltOffset) = number;
    else if (deflection)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: deflection keyword is not "
                                                       "allowed in function %2"),
                          functionName(function));
    else
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: offset keyword is not allowed "
                                                       "in function %2"),
                          functionName(function));
    return true;
}

bool FixtureParseState::addConstant(const QString& value)
{
    ConstChanInfo constant;
    constant.channel = channelOffset();
    constant.value = static_cast<std::uint8_t>(decimalValue(value));
    element.constants.push_back(constant);
    growPatchPoint(1);
    return true;
}

bool FixtureParseState::addDuplicate(const QString& value)
{
    const int found = params.functions.functionIdForName(value);
    if (found < 0)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 is not a recognised function "
                                                       "name"),
                          value);
    const Parameter* source = element.parameter(std::uint32_t(found));
    if (source == nullptr)
        return failWith(QT_TRANSLATE_NOOP("QObject", "No parameter '%1' to duplicate"),
                        functionName(std::uint32_t(found)));
    const std::int64_t pointChannels =
        element.patchPoints.empty() ? 0 : element.patchPoints.back().channels;
    if (std::int64_t(channel) - source->patchOffset > pointChannels)
        return failWith(
            QT_TRANSLATE_NOOP("QObject", "Duplicate parameter must be with same patch group"));
    const int copies = source->channelCount();
    for (int i = 0; i < copies; ++i) {
        DuplicateChanInfo duplicate;
        duplicate.destination = channelOffset();
        duplicate.source = static_cast<std::uint16_t>(source->patchOffset + i);
        element.duplicates.push_back(duplicate);
        growPatchPoint(1);
    }
    return true;
}

bool FixtureParseState::addHueChannels(const QString& value)
{
    constexpr std::size_t tableLimit = 10;
    const std::size_t existing = model.hueTables().size();
    QStringList names;
    // A count is checked against the limit before any name is made.
    if (parseStatePatterns().count.match(value).hasMatch()) {
        bool ok = false;
        const qulonglong count = value.toULongLong(&ok);
        if (ok && count == 0)
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: invalid number of hueparams"));
        // Compared with the room left, so that no count wraps the sum.
        if (!ok || count > tableLimit - std::min(existing, tableLimit))
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: too many hueparams found"));
        for (qulonglong i = 0; i < count; ++i)
            names << QString();
    } else {
        for (const QString& part : value.split(QLatin1Char(',')))
            if (!part.trimmed().isEmpty())
                names << part;
        if (names.isEmpty())
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: invalid hueparams argument"));
        if (std::size_t(names.size()) + existing > tableLimit)
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: too many hueparams found"));
    }
    for (const QString& given : names) {
        QString name = given.trimmed();
        const bool wide = name.endsWith(QLatin1Char('+'));
        if (wide)
            name.chop(1);
        const QString tableFunction = QStringLiteral("Hue Table %1").arg(model.hueTables().size());
        const int found = params.functions.functionIdForName(tableFunction);
        if (found < 0)
            return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 is not a recognised "
                                                           "function name"),
                              tableFunction);
        Parameter hue;
        hue.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
        hue.patchOffset = channelOffset();
        hue.highlightValue = hue.fullScale();
        hue.ranges.emplace_back(0, hue.fullScale(), name, ParamRange::Proportional);
        element.parameters.emplace(std::uint32_t(found), hue);
        growPatchPoint(std::uint32_t(hue.channelCount()));
        HueTable table;
        table.functionNumber = std::uint32_t(found);
        table.name = name;
        table.whiteLevel = 255;
        model.mutableHueTables().push_back(table);
    }
    element.flags |= FixtureModelElement::HueTables;
    return true;
}

bool FixtureParseState::startHueTable(const QString& value)
{
    if (!element.hasFlag(FixtureModelElement::HueTables))
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: huetable keyword without "
                                                       "hueparams keyword"));
    continuation = HueRowsFollow;
    hueRow = 0;
    hueColumn = 0;
    return parseHueTableRow(value);
}

bool FixtureParseState::parseHueTableRow(const QString& line)
{
    QStringList fields;
    if (!splitNumberList(line, parseStatePatterns().list, parseStatePatterns().single, &fields))
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Badly formed huetable"));
    std::vector<HueTable>& tables = model.mutableHueTables();
    if (std::size_t(fields.size()) != tables.size())
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Incorrect hue channel count"));
    for (const QString& field : fields) {
        if (hueRow >= HueTable::stepCount)
            return failWith(QT_TRANSLATE_NOOP("QObject", "Hue table is too large"));
        tables[hueColumn].steps[hueRow] = static_cast<std::uint8_t>(decimalValue(field));
        if (++hueColumn == tables.size()) {
            hueColumn = 0;
            ++hueRow;
        }
    }
    if (line.endsWith(QLatin1Char('\\')))
        return true;
    return finishHueRows();
}

bool FixtureParseState::finishHueRows()
{
    continuation = NoContinuation;
    if (hueColumn != 0 || hueRow != HueTable::stepCount)
        return failWith(QT_TRANSLATE_NOOP("QObject", "Hue table is incorrect size"));
    return true;
}

bool FixtureParseState::readHueWhite(const QString& value)
{
    if (!element.hasFlag(FixtureModelElement::HueTables))
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: huetable keyword without "
                                                       "hueparams keyword"));
    QStringList fields;
    std::vector<HueTable>& tables = model.mutableHueTables();
    if (!splitNumberList(value, parseStatePatterns().whiteList, parseStatePatterns().whiteSingle,
                         &fields) ||
        std::size_t(fields.size()) != tables.size())
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Badly formed huewhite"));
    for (std::size_t i = 0; i < tables.size(); ++i)
        tables[i].whiteLevel = static_cast<std::uint8_t>(decimalValue(fields[int(i)]));
    return true;
}

bool FixtureParseState::startGeometry(const QString& value)
{
    const QRegularExpressionMatch grid = parseStatePatterns().grid.match(value);
    if (grid.hasMatch()) {
        gridColumns = gridCount(grid.captured(1));
        gridRows = gridCount(grid.captured(2));
        gridGiven = true;
        geometryGiven = true;
        return true;
    }
    continuation = GeometryContinues;
    if (!parseGeometry(value))
        return false;
    geometryGiven = true;
    return true;
}

bool FixtureParseState::parseGeometry(const QString& line)
{
    QString compact = line;
    compact.remove(parseStatePatterns().space);
    const std::size_t before = points.size();
    QRegularExpressionMatchIterator matches = parseStatePatterns().point.globalMatch(compact);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        points.emplace_back(match.captured(1).toFloat(), match.captured(2).toFloat());
    }
    if (points.size() == before)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Badly formed geometry"));
    if (!compact.endsWith(QLatin1Char('\\')))
        continuation = NoContinuation;
    return true;
}

bool FixtureParseState::startPatchMap(const QString& value)
{
    continuation = PatchMapContinues;
    patchMapPosition = 0;
    return parsePatchMap(value);
}

// Each field gives the entry of the next element position; an empty field leaves an entry that
// an earlier patch map line (of another group) wrote.
bool FixtureParseState::parsePatchMap(const QString& line)
{
    const QRegularExpressionMatch match = parseStatePatterns().list.match(line);
    if (!match.hasMatch())
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Badly formed patchmap"));
    std::vector<PatchMapEntry>& map = model.mutablePatchMap();
    const QStringList fields = match.captured(1).split(QLatin1Char(','));
    for (const QString& field : fields) {
        const QString number = field.trimmed();
        if (number.isEmpty()) {
            if (patchMapPosition >= map.size())
                map.emplace_back();
        } else {
            const PatchMapEntry entry(patchGroup,
                                      static_cast<std::uint16_t>(decimalValue(number) - 1));
            if (patchMapPosition < map.size())
                map[patchMapPosition] = entry;
            else
                map.push_back(entry);
        }
        ++patchMapPosition;
    }
    if (!line.endsWith(QLatin1Char('\\'))) {
        continuation = NoContinuation;
        patchMapPosition = 0;
    }
    return true;
}

bool FixtureParseState::setElementCount(const QString& value)
{
    if (!commitParameter())
        return false;
    elementCount = decimalValue(value);
    return finishElement();
}

bool FixtureParseState::finishElement()
{
    QString message;
    if (model.spec().modelClass == ModelClassDali)
        element.applyDaliChannels();
    if (!element.applyColourRules(int(line), model.hueTables(), &message)) {
        error = message;
        return false;
    }
    element.markNonColourFunctions(params.functions);
    if (!element.validate(&message)) {
        error = message;
        return false;
    }
    // Patch positions and element indexes are 16-bit.
    std::vector<FixtureModelElement>& elements = model.mutableElements();
    if (std::uint64_t(elements.size()) + elementCount > 0xFFFF)
        return failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid element count"));
    const auto hidden = std::count_if(elements.begin(), elements.end(), [](const auto& e) {
        return e.hasFlag(FixtureModelElement::Hidden);
    });
    const PatchPointData copiesPoint(element.patchPoints.back().group,
                                     static_cast<std::uint16_t>(element.footprint(-1, true)));
    const QString baseName = element.name;
    for (std::uint32_t i = 0; i < elementCount; ++i) {
        FixtureModelElement copy = element;
        if (elementCount > 1)
            copy.name = QStringLiteral("%1 %2").arg(baseName, QString::number(hidden + i + 1));
        copy.index = static_cast<std::uint16_t>(elements.size());
        if (i > 0)
            copy.patchPoints = {copiesPoint};
        elements.push_back(std::move(copy));
    }
    element = FixtureModelElement();
    elementOpen = false;
    elementCount = 1;
    channel = 0;
    return true;
}

void FixtureParseState::buildGeometry()
{
    std::vector<FixtureModelSpec::GeometryPoint>& geometry = model.spec().geometry;
    const std::vector<FixtureModelElement>& elements = model.elements();
    const auto visible = std::uint64_t(
        std::count_if(elements.begin(), elements.end(), [](const FixtureModelElement& e) {
            return !e.hasFlag(FixtureModelElement::Hidden);
        }));
    // An alias keeps its base's layout while its elements are the base's.
    if (!geometryGiven && geometryFromAlias && geometry.size() == visible)
        return;
    geometry.clear();
    const auto fixedPoint = [](std::uint64_t cells) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(cells << 16));
    };
    if (!points.empty()) {
        for (const auto& point : points)
            geometry.emplace_back(geometryFraction(point.first, model.spec().elementWidth),
                                  geometryFraction(point.second, model.spec().elementHeight));
    } else if (gridGiven) {
        // More cells than visible elements build nothing: the model check then refuses it.
        if (gridColumns == 0 || gridRows == 0 || gridRows > visible / gridColumns)
            return;
        for (std::uint64_t row = 0; row < gridRows; ++row)
            for (std::uint64_t column = 0; column < gridColumns; ++column)
                geometry.emplace_back(fixedPoint(column), fixedPoint(row));
    } else {
        for (std::uint64_t k = 0; k < visible; ++k)
            geometry.emplace_back(fixedPoint(k), 0);
    }
}
