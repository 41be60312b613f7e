// The working state of reading one fixture definition: the model being built, the element and
// the parameter being filled, the patch group in force, the RDM identity being assembled, the
// open continuation (geometry, patch map, hue rows) and the size and geometry given so far. It
// reads the lines that build elements (patch groups, parameters, constants, duplicates, hue
// channels and tables, geometry, patch maps) and closes elements; `FixtureLibraryParser` runs
// the reading loop and the fixture-level lines. One state per read; every failure sets `error`
// and answers false.
#pragma once

#include "model/fixture_library_parser.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/parameter.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class FixtureParseState
{
public:
    enum RdmState { RdmNothingPending, RdmEstaIdKnown, RdmModelIdKnown };
    enum Continuation { NoContinuation, GeometryContinues, PatchMapContinues, HueRowsFollow };
    static constexpr std::uint16_t noPatchGroup = 256;

    explicit FixtureParseState(const FixtureLibraryParser::ParseFixtureModelParams& params);

    // Numbers of a value: unsigned 32-bit, 0 for a text that is no such number.
    static std::uint32_t decimalValue(const QString& text);
    static std::uint32_t hexValue(const QString& text);

    // Sets `error` and answers false: the translated text with "%1" the line number and "%2",
    // "%3" the arguments; `failWith` for the texts without a line number.
    bool failAtLine(const char* text);
    bool failAtLine(const char* text, const QString& argument);
    bool failAtLine(const char* text, const QString& first, const QString& second);
    bool failWith(const char* text);
    bool failWith(const char* text, const QString& argument);

    // Closes the pending parameter into the current element; true when none is pending.
    bool commitParameter();
    // Before a parameter, constant, duplicate or hue channel: commits, opens "default element"
    // when no element is open and lets a new element continue the previous one's patch group.
    bool ensureDefaultElement();
    // "element": closes the open element and opens one of that name.
    bool openElement(const QString& name);
    bool selectPatchGroup(const QString& value);
    bool openParameter(const QString& value);
    // "type", "default", "highlight", "crossfade", "range", "deflection" and "offset".
    bool readParameterLine(int keyword, const QString& keywordText, const QString& value);
    bool addConstant(const QString& value);
    bool addDuplicate(const QString& value);
    bool addHueChannels(const QString& value);
    bool startHueTable(const QString& value);
    bool parseHueTableRow(const QString& line);
    bool readHueWhite(const QString& value);
    bool startGeometry(const QString& value);
    bool parseGeometry(const QString& line);
    bool startPatchMap(const QString& value);
    bool parsePatchMap(const QString& line);
    // "elementcount": commits, sets the repeat count and closes the element.
    bool setElementCount(const QString& value);
    // Colour rules, element check and repetition of the current element.
    bool finishElement();
    // At the end of the text while hue rows follow: the rows must be complete.
    bool finishHueRows();
    // The model's positions, one per visible element, from the geometry given; an alias that
    // gives none keeps its base model's positions while they fit its elements.
    void buildGeometry();

    const FixtureLibraryParser::ParseFixtureModelParams& params;
    std::uint32_t line = 0;
    QString error;
    FixtureModel model;
    bool fixtureSeen = false;

    // Identity.
    std::uint32_t modeId = 0;
    RdmState rdmState = RdmNothingPending;
    std::uint16_t manufacturerEstaId = 0xFFFF;
    std::uint16_t pendingEstaId = 0xFFFF;
    std::uint16_t pendingModelId = 0xFFFF;

    // Size, shape and geometry, in tenths of the definition's unit.
    std::uint32_t width = 0xFFFF;
    std::uint32_t height = 0xFFFF;
    bool dimensionsGiven = false;
    bool shapeGiven = false;
    bool geometryGiven = false;
    bool geometryFromAlias = false;
    bool gridGiven = false;
    std::uint64_t gridColumns = 1;
    std::uint64_t gridRows = 1;
    std::vector<std::pair<float, float>> points;

    // The element being built.
    FixtureModelElement element;
    bool elementOpen = false;
    std::uint32_t channel = 0;
    std::uint32_t elementCount = 1;
    std::uint16_t patchGroup = noPatchGroup;

    // The parameter being built.
    Parameter parameter;
    std::uint32_t function = 0;
    bool parameterPending = false;
    bool highlightGiven = false;

    Continuation continuation = NoContinuation;
    std::size_t patchMapPosition = 0;
    std::size_t hueRow = 0;
    std::size_t hueColumn = 0;

private:
    void growPatchPoint(std::uint32_t channels);
    std::uint16_t channelOffset() const;
    QString functionName(std::uint32_t number) const;
};
