// The reader of fixture definition texts: turns one definition (a built-in fixture, a custom
// fixture or an alias) into a `FixtureModel` checked rule by rule, or an error text naming the
// first failing line. The fixture library hands in its function list and its manufacturer and
// model lookups; nothing here reaches the library itself. The reader never throws for bad text.
#pragma once

#include "model/fixture_model_key.h"
#include "model/fixture_parse_result.h"

#include <cstdint>
#include <functional>

namespace FixtureLibraryTypes {
struct Manufacturer;
}

class FixtureModel;
class FixtureParseState;
class Function;
class FunctionList;
class ParamRange;
class QIODevice;
class QString;

class FixtureLibraryParser
{
public:
    FixtureLibraryParser() = delete;

    struct ParseFixtureModelParams
    {
        // The ESTA id of a manufacturer by its 16-bit manufacturer id; 0xFFFF when the
        // manufacturer is unknown or has none.
        using ManufacturerLookup = std::function<std::uint16_t(std::uint16_t manufacturerId)>;
        // The library's model of a key, null when it has none.
        using ModelLookup = std::function<const FixtureModel*(const FixtureModelKey& key)>;

        // The model lookup starts as one that finds nothing.
        explicit ParseFixtureModelParams(const FunctionList& functions,
                                         ManufacturerLookup findManufacturer = {});

        // The library's function list: a function's number is its position, and the well-known
        // functions stand at their numbers.
        const FunctionList& functions;
        ModelLookup findModel;
        ManufacturerLookup findManufacturer;
    };

    using ManufacturerCallback = std::function<void(const FixtureLibraryTypes::Manufacturer&)>;
    using FunctionCallback = std::function<void(const Function&)>;

    // The readers of the library's two text tables. Each reads the device (UTF-8 lines) to its
    // end and calls the callback once per valid line, in file order; comments ("//" on),
    // blank and malformed lines give nothing and no message. Numbers keep their low 16 bits.
    static void parseManufacturers(QIODevice* device, const ManufacturerCallback& callback);
    static void parseFunctions(QIODevice* device, const FunctionCallback& callback);
    // One manufacturers line: name "=" decimal id, optionally ";" "ESTAId" "=" hexadecimal id.
    static bool parseManufacturerLine(const QString& line,
                                      FixtureLibraryTypes::Manufacturer& manufacturer);

    // Reads the device (UTF-8 lines) to its end or to the first failing line. A text without a
    // "fixture" line gives an empty error and an unfinished model.
    static FixtureParseResult parseFixtureModel(QIODevice* device,
                                                const ParseFixtureModelParams& params);
    // Reads a "range" value: low, [high,] name or "%" [, "%" | "CENTRE" | "WRAP"]. False for a
    // malformed value, leaving the range as it was.
    static bool parseParameterRange(const QString& value, ParamRange* range);

private:
    static bool readLine(FixtureParseState& state, const QString& line);
    static bool passesGuard(FixtureParseState& state, int keyword, const QString& keywordText);
    static bool readKeyword(FixtureParseState& state, int keyword, const QString& keywordText,
                            const QString& value);
    static bool readIdentity(FixtureParseState& state, int keyword, const QString& value);
    static bool readRdm(FixtureParseState& state, int keyword, const QString& value);
    static bool readAlias(FixtureParseState& state, const QString& value);
    static bool readClass(FixtureParseState& state, const QString& value);
    static bool readDimensions(FixtureParseState& state, const QString& value);
    static bool readAppearance(FixtureParseState& state, int keyword, const QString& value);
    static bool readElementLine(FixtureParseState& state, int keyword, const QString& keywordText,
                                const QString& value);
    static bool finishText(FixtureParseState& state);
};
