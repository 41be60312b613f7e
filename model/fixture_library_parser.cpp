#include "model/fixture_library_parser.h"

#include "model/dimmer_curve_id.h"
#include "model/element_shape.h"
#include "model/fixture_definition_text.h"
#include "model/fixture_parse_state.h"
#include "model/function_list.h"
#include "model/model_class.h"
#include "model/param_range.h"
#include "model/rdm_key.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace {

struct ParserPatterns
{
    QRegularExpression rdmKey{
        QStringLiteral("^([0-9a-fA-F]{1,4}),([0-9a-fA-F]{1,4}),([0-9a-fA-F]{1,4})$")};
    QRegularExpression dimensions{QStringLiteral("^(\\d+(?:\\.\\d)?)x(\\d+(?:\\.\\d)?)")};
    QRegularExpression generator{QStringLiteral("(\\d+).(\\d+)")};
};

const ParserPatterns& parserPatterns()
{
    static const ParserPatterns compiled;
    return compiled;
}

// A size with at most one decimal, in tenths; sizes too large for 32 bits saturate.
std::uint32_t parserTenths(const QString& text)
{
    const int point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    bool ok = false;
    const qulonglong units = whole.toULongLong(&ok);
    if (!ok || units > std::numeric_limits<std::uint32_t>::max() / 10)
        return std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t tenth = point < 0 ? 0 : std::uint32_t(text.at(point + 1).digitValue());
    return std::uint32_t(units) * 10 + tenth;
}

bool parserKeywordIn(int keyword, std::initializer_list<int> keywords)
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

} // namespace

FixtureLibraryParser::ParseFixtureModelParams::ParseFixtureModelParams(
    const FunctionList& functions, ManufacturerLookup findManufacturer)
    : functions(functions),
      findModel([](const FixtureModelKey&) -> const FixtureModel* { return nullptr; }),
      findManufacturer(std::move(findManufacturer))
{
}

FixtureParseResult FixtureLibraryParser::parseFixtureModel(QIODevice* device,
                                                           const ParseFixtureModelParams& params)
{
    FixtureParseState state(params);
    if (device == nullptr)
        return FixtureParseResult{};
    QTextStream text(device);
    text.setCodec("UTF-8");
    QString line;
    bool read = true;
    while (read && text.readLineInto(&line)) {
        ++state.line;
        const int comment = line.indexOf(QLatin1String("//"));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (!line.isEmpty())
            read = readLine(state, line);
    }
    if (read && state.fixtureSeen)
        finishText(state);
    return FixtureParseResult{state.error, std::move(state.model)};
}

bool FixtureLibraryParser::parseParameterRange(const QString& value, ParamRange* range)
{
    const QStringList fields = value.split(QLatin1Char(','));
    if (fields.size() < 2 || fields.size() > 4)
        return false;
    bool ok = false;
    const uint first = fields[0].trimmed().toUInt(&ok);
    if (!ok || first > 0xFFFF)
        return false;
    std::uint16_t from = std::uint16_t(first), to = from, flags = 0;
    QString name;
    if (fields.size() == 2) {
        flags = ParamRange::SingleValue;
        name = fields[1].trimmed();
    } else {
        const auto second = static_cast<std::uint16_t>(fields[1].trimmed().toUInt(&ok));
        if (!ok)
            return false;
        from = std::min(from, second);
        to = std::max(std::uint16_t(first), second);
        if (second < first)
            flags |= ParamRange::Inverted;
        const QString third = fields[2].trimmed();
        if (fields.size() == 3) {
            if (third == rangeMarkerWord(0))
                flags |= ParamRange::Proportional;
            else
                name = third;
        } else {
            name = third;
            const QString marker = fields[3].trimmed();
            if (marker == rangeMarkerWord(0))
                flags |= ParamRange::Proportional;
            else if (marker == rangeMarkerWord(1))
                flags |= ParamRange::Centred;
            else if (marker == rangeMarkerWord(2))
                flags |= ParamRange::Wraps;
            else
                return false;
        }
    }
    if (name.endsWith(QLatin1Char('+')))
        flags |= ParamRange::NameMarker;
    *range = ParamRange(from, to, name, flags);
    return true;
}

bool FixtureLibraryParser::readLine(FixtureParseState& state, const QString& line)
{
    switch (state.continuation) {
    case FixtureParseState::GeometryContinues:
        return state.parseGeometry(line);
    case FixtureParseState::PatchMapContinues:
        return state.parsePatchMap(line);
    case FixtureParseState::HueRowsFollow:
        return state.parseHueTableRow(line);
    case FixtureParseState::NoContinuation:
        break;
    }
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Unrecognised keyword at line %1"));
    const QString keywordText = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    const int keyword = fixtureKeywordIndex(keywordText);
    return passesGuard(state, keyword, keywordText) &&
           readKeyword(state, keyword, keywordText, value);
}

// The order the format relies on: identity lines after "fixture", element lines inside an
// element, channel lines after a "patchgroup".
bool FixtureLibraryParser::passesGuard(FixtureParseState& state, int keyword,
                                       const QString& keywordText)
{
    if (!state.fixtureSeen &&
        parserKeywordIn(keyword,
                        {KeywordName, KeywordManuId, KeywordModelId, KeywordModeId, KeywordEstaId,
                         KeywordRdmModelId, KeywordRdmModeId, KeywordRdmKey, KeywordAliasId,
                         KeywordClass, KeywordYoke, KeywordDimensions, KeywordShape,
                         KeywordDimmerCurve, KeywordElement, KeywordPatchGroup}))
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 keyword found before "
                                                             "fixture keyword"),
                                keywordText);
    if (!state.elementOpen && parserKeywordIn(keyword, {KeywordHidden, KeywordElementCount}))
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 keyword found before "
                                                             "element keyword"),
                                keywordText);
    if (state.patchGroup == FixtureParseState::noPatchGroup &&
        parserKeywordIn(keyword, {KeywordParameter, KeywordConstant, KeywordDuplicate,
                                  KeywordHueParams, KeywordPatchMap}))
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: %2 keyword found before "
                                                             "patchgroup keyword"),
                                keywordText);
    return true;
}

bool FixtureLibraryParser::readKeyword(FixtureParseState& state, int keyword,
                                       const QString& keywordText, const QString& value)
{
    switch (keyword) {
    case KeywordVersion: {
        bool ok = false;
        if (value.toUInt(&ok) >= 5 || !ok)
            return state.failAtLine(
                QT_TRANSLATE_NOOP("QObject", "Line %1: Unsupported syntax version: %2"), value);
        return true;
    }
    case KeywordCount:
    case KeywordOutput:
    case KeywordMovement:
        return true;
    case KeywordFixture:
        if (state.fixtureSeen)
            return state.failAtLine(
                QT_TRANSLATE_NOOP("QObject", "Line %1: Duplicate fixture keyword found"));
        state.fixtureSeen = true;
        state.model.setNameWithoutLegacySuffix(value);
        return true;
    case KeywordName:
        state.model.setNameWithoutLegacySuffix(value);
        return true;
    case KeywordManuId:
    case KeywordModelId:
    case KeywordModeId:
    case KeywordUuid:
    case KeywordPersonality:
    case KeywordGenerator:
        return readIdentity(state, keyword, value);
    case KeywordEstaId:
    case KeywordRdmModelId:
    case KeywordRdmModeId:
    case KeywordRdmKey:
        return readRdm(state, keyword, value);
    case KeywordAliasId:
        return readAlias(state, value);
    case KeywordClass:
        return readClass(state, value);
    case KeywordYoke:
        state.model.spec().modelClass = ModelClassSpot;
        return true;
    case KeywordDimensions:
        return readDimensions(state, value);
    case KeywordShape:
    case KeywordDimmerCurve:
        return readAppearance(state, keyword, value);
    default:
        return readElementLine(state, keyword, keywordText, value);
    }
}

bool FixtureLibraryParser::readIdentity(FixtureParseState& state, int keyword, const QString& value)
{
    FixtureModelSpec& spec = state.model.spec();
    const std::uint32_t number = FixtureParseState::decimalValue(value);
    switch (keyword) {
    case KeywordManuId: {
        const auto manufacturer = static_cast<std::uint16_t>(number & 0x7FFF);
        spec.key.setManuId(manufacturer);
        const std::uint16_t esta =
            state.params.findManufacturer ? state.params.findManufacturer(manufacturer) : 0xFFFF;
        if (esta != 0xFFFF) {
            state.manufacturerEstaId = esta;
            state.pendingEstaId = esta;
            state.rdmState = FixtureParseState::RdmEstaIdKnown;
        }
        return true;
    }
    case KeywordModelId:
        if (number > FixtureModelKey::anyModel)
            return state.failAtLine(QT_TRANSLATE_NOOP(
                "QObject", "Line %1: Model id is greater than allowed maximum (1023)"));
        spec.key.setModelId(std::uint16_t(number));
        spec.key.setModeId(std::uint16_t(state.modeId));
        return true;
    case KeywordModeId:
        state.modeId = number;
        if (number >= 64)
            return state.failAtLine(QT_TRANSLATE_NOOP(
                "QObject", "Line %1: Mode id is greater than allowed maximum (63)"));
        spec.key.setModeId(std::uint16_t(number));
        return true;
    case KeywordUuid:
        spec.uuid = QUuid(value);
        return true;
    case KeywordPersonality:
        spec.personality = static_cast<std::uint16_t>(number);
        return true;
    default: {
        const QRegularExpressionMatch match = parserPatterns().generator.match(value);
        if (match.hasMatch())
            spec.generatorVersion = static_cast<std::uint16_t>(
                FixtureParseState::decimalValue(match.captured(1)) * 256 +
                FixtureParseState::decimalValue(match.captured(2)));
        return true;
    }
    }
}

// One "manuid" whose manufacturer has an ESTA id lets a text list several RDM model and mode
// pairs without repeating "estaid".
bool FixtureLibraryParser::readRdm(FixtureParseState& state, int keyword, const QString& value)
{
    std::set<RdmKey>& keys = state.model.spec().rdmKeys;
    const auto number = FixtureParseState::hexValue(value);
    switch (keyword) {
    case KeywordEstaId:
        if (state.rdmState == FixtureParseState::RdmModelIdKnown)
            keys.insert(RdmKey(state.pendingEstaId, state.pendingModelId, 0));
        state.pendingModelId = 0xFFFF;
        state.pendingEstaId = static_cast<std::uint16_t>(number);
        state.rdmState = FixtureParseState::RdmEstaIdKnown;
        return true;
    case KeywordRdmModelId:
        if (state.rdmState != FixtureParseState::RdmEstaIdKnown)
            return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Unexpected %2"),
                                    fixtureKeywordText(keyword));
        state.pendingModelId = static_cast<std::uint16_t>(number);
        state.rdmState = FixtureParseState::RdmModelIdKnown;
        return true;
    case KeywordRdmModeId:
        if (state.rdmState != FixtureParseState::RdmModelIdKnown)
            return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Unexpected %2"),
                                    fixtureKeywordText(keyword));
        keys.insert(
            RdmKey(state.pendingEstaId, state.pendingModelId, static_cast<std::uint8_t>(number)));
        state.pendingEstaId = state.manufacturerEstaId;
        state.pendingModelId = 0xFFFF;
        state.rdmState = state.manufacturerEstaId != 0xFFFF ? FixtureParseState::RdmEstaIdKnown
                                                            : FixtureParseState::RdmNothingPending;
        return true;
    default: {
        const QRegularExpressionMatch match = parserPatterns().rdmKey.match(value);
        if (!match.hasMatch())
            return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Badly formed rdmkey"));
        keys.insert(
            RdmKey(static_cast<std::uint16_t>(FixtureParseState::hexValue(match.captured(1))),
                   static_cast<std::uint16_t>(FixtureParseState::hexValue(match.captured(2))),
                   static_cast<std::uint8_t>(FixtureParseState::hexValue(match.captured(3)))));
        return true;
    }
    }
}

// An alias is a copy of another model under its own name and UUID, keyed as a custom fixture
// with any model and mode. What the alias text has not given itself (size, shape, geometry)
// comes from the base model.
bool FixtureLibraryParser::readAlias(FixtureParseState& state, const QString& value)
{
    FixtureModelKey key;
    if (!key.fromString(value))
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid Alias ID"));
    const auto& findModel = state.params.findModel;
    const FixtureModel* base = findModel ? findModel(key) : nullptr;
    if (base == nullptr && findModel && key.remapLegacy())
        base = findModel(key);
    if (base == nullptr)
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Alias is based on a "
                                                             "fixture that is not present"));
    const FixtureModelSpec own = state.model.spec();
    const auto id = state.model.id;
    state.model = *base;
    state.model.id = id;
    FixtureModelSpec& spec = state.model.spec();
    spec.key = FixtureModelKey::aliasKey();
    spec.name = own.name;
    spec.legacy = own.legacy;
    spec.uuid = own.uuid;
    if (state.shapeGiven)
        spec.elementShape = own.elementShape;
    if (!state.dimensionsGiven) {
        state.width = spec.elementWidth;
        state.height = spec.elementHeight;
    }
    state.geometryFromAlias = true;
    return true;
}

bool FixtureLibraryParser::readClass(FixtureParseState& state, const QString& value)
{
    const int modelClass = modelClassFromText(value);
    if (modelClass >= ModelClassCount)
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid model class"));
    FixtureModelSpec& spec = state.model.spec();
    spec.modelClass = static_cast<std::uint8_t>(modelClass);
    if (modelClass == ModelClassFountain) {
        spec.elementShape = ElementShapeSquare;
        state.shapeGiven = true;
    }
    const bool movingHead = modelClass == ModelClassSpot || modelClass == ModelClassWash ||
                            modelClass == ModelClassMirror;
    if (movingHead && !state.dimensionsGiven) {
        state.width = 600;
        state.height = 600;
    }
    return true;
}

bool FixtureLibraryParser::readDimensions(FixtureParseState& state, const QString& value)
{
    const QRegularExpressionMatch match = parserPatterns().dimensions.match(value);
    if (!match.hasMatch())
        return true;
    const std::uint32_t x = parserTenths(match.captured(1));
    const std::uint32_t y = parserTenths(match.captured(2));
    const QString low = QString::number(FixtureModelSpec::minimumElementSize);
    const QString high = QString::number(FixtureModelSpec::maximumElementSize);
    const auto outside = [](std::uint32_t size) {
        return size < FixtureModelSpec::minimumElementSize ||
               size > FixtureModelSpec::maximumElementSize;
    };
    if (outside(x))
        return state.failAtLine(
            QT_TRANSLATE_NOOP("QObject", "Line %1: X dimension should be between %2 and %3"), low,
            high);
    if (outside(y))
        return state.failAtLine(
            QT_TRANSLATE_NOOP("QObject", "Line %1: Y dimension should be between %2 and %3"), low,
            high);
    state.width = x;
    state.height = y;
    state.dimensionsGiven = true;
    return true;
}

bool FixtureLibraryParser::readAppearance(FixtureParseState& state, int keyword,
                                          const QString& value)
{
    FixtureModelSpec& spec = state.model.spec();
    if (keyword == KeywordShape) {
        const int shape = elementShapeFromText(value);
        if (shape >= ElementShapeCount)
            return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid element shape"));
        spec.elementShape = static_cast<std::uint8_t>(shape);
        state.shapeGiven = true;
        return true;
    }
    const int curve = dimmerCurveFromText(value);
    if (curve >= DimmerCurveCount)
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid dimmer curve"));
    spec.dimmerCurve = static_cast<std::uint8_t>(curve);
    return true;
}

bool FixtureLibraryParser::readElementLine(FixtureParseState& state, int keyword,
                                           const QString& keywordText, const QString& value)
{
    switch (keyword) {
    case KeywordElement:
        return state.openElement(value);
    case KeywordHidden:
        state.element.flags |= FixtureModelElement::Hidden;
        return true;
    case KeywordElementCount:
        return state.setElementCount(value);
    case KeywordInvertIntensity:
        state.element.flags |= FixtureModelElement::InvertIntensity;
        return true;
    case KeywordWhiteMode: {
        const int mode = whiteModeFromText(value);
        if (mode > 2)
            return state.failAtLine(
                QT_TRANSLATE_NOOP("QObject", "Line %1: Invalid white_mode \"%2\""), value);
        if (mode == 1)
            state.element.flags |= FixtureModelElement::SubtractiveWhite;
        else if (mode == 2)
            state.element.flags |= FixtureModelElement::AdditiveWhite;
        return true;
    }
    case KeywordPatchGroup:
        return state.selectPatchGroup(value);
    case KeywordParameter:
        return state.ensureDefaultElement() && state.openParameter(value);
    case KeywordType:
    case KeywordDefault:
    case KeywordHighlight:
    case KeywordCrossfade:
    case KeywordRange:
    case KeywordDeflection:
    case KeywordOffset:
        return state.readParameterLine(keyword, keywordText, value);
    case KeywordConstant:
        return state.ensureDefaultElement() && state.addConstant(value);
    case KeywordDuplicate:
        return state.ensureDefaultElement() && state.addDuplicate(value);
    case KeywordHueParams:
        return state.ensureDefaultElement() && state.addHueChannels(value);
    case KeywordHueTable:
        return state.startHueTable(value);
    case KeywordHueWhite:
        return state.readHueWhite(value);
    case KeywordGeometry:
        return state.startGeometry(value);
    case KeywordPatchMap:
        return state.startPatchMap(value);
    default:
        // "//", "standard", "patchdirection" and any text that is no keyword.
        return state.failAtLine(QT_TRANSLATE_NOOP("QObject", "Unrecognised keyword at line %1"));
    }
}

bool FixtureLibraryParser::finishText(FixtureParseState& state)
{
    if (state.continuation == FixtureParseState::HueRowsFollow && !state.finishHueRows())
        return false;
    if (!state.commitParameter())
        return false;
    if (state.elementOpen && !state.finishElement())
        return false;
    FixtureModelSpec& spec = state.model.spec();
    if (state.rdmState == FixtureParseState::RdmModelIdKnown)
        spec.rdmKeys.insert(RdmKey(state.pendingEstaId, state.pendingModelId, 0));
    for (FixtureModelElement& element : state.model.mutableElements())
        element.mirror = spec.modelClass == ModelClassMirror;
    spec.setElementSize(static_cast<std::uint16_t>(std::min<std::uint32_t>(state.width, 0xFFFF)),
                        static_cast<std::uint16_t>(std::min<std::uint32_t>(state.height, 0xFFFF)));
    state.buildGeometry();
    return state.model.validate(&state.error);
}
