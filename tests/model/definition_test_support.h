// Shared helpers of the fixture definition tests: the short function list of tests/data, reading
// a definition from text or from a file under tests/data/fixture_definitions, and the header
// lines of a definition that passes the model checks.
#pragma once

#include "model/fixture_library_parser.h"
#include "model/function_list.h"
#include "support/test_data_dir.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace DefinitionTest {

inline QString definitionPath(const QString& name)
{
    return testDataPath(QStringLiteral("fixture_definitions/") + name);
}

inline const FunctionList& testFunctions()
{
    static const FunctionList list = [] {
        FunctionList loaded;
        QFile file(definitionPath(QStringLiteral("functions.txt")));
        if (file.open(QIODevice::ReadOnly))
            loaded.loadFunctions(&file);
        return loaded;
    }();
    return list;
}

// The function numbers of the list's other functions.
constexpr std::uint32_t hueTable0 = 28;
constexpr std::uint32_t beamFx = 38;
constexpr std::uint32_t redFunction = 42;

inline FixtureLibraryParser::ParseFixtureModelParams testParams()
{
    return FixtureLibraryParser::ParseFixtureModelParams(testFunctions());
}

inline FixtureParseResult parseBytes(const QByteArray& bytes,
                                     const FixtureLibraryParser::ParseFixtureModelParams& params)
{
    QByteArray copy = bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    return FixtureLibraryParser::parseFixtureModel(&device, params);
}

inline FixtureParseResult parseLines(const QStringList& lines,
                                     const FixtureLibraryParser::ParseFixtureModelParams& params)
{
    return parseBytes(lines.join(QLatin1Char('\n')).toUtf8(), params);
}

inline FixtureParseResult parseLines(const QStringList& lines)
{
    return parseLines(lines, testParams());
}

inline FixtureParseResult parseFile(const QString& name,
                                    const FixtureLibraryParser::ParseFixtureModelParams& params)
{
    QFile file(definitionPath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return FixtureLibraryParser::parseFixtureModel(&file, params);
}

// Six lines that make a model pass the name, class and key checks; element lines follow from
// line 7 in the group "g".
inline QStringList header(const QString& modelClass = QStringLiteral("led"))
{
    return {QStringLiteral("fixture = Test"),        QStringLiteral("manuid = 1"),
            QStringLiteral("modelid = 2"),           QStringLiteral("modeid = 3"),
            QStringLiteral("class = ") + modelClass, QStringLiteral("patchgroup = g")};
}

// One 8-bit parameter of a function with a proportional range.
inline QStringList parameterLines(const QString& function,
                                  const QString& type = QStringLiteral("ltp8bit"))
{
    return {QStringLiteral("parameter = ") + function, QStringLiteral("type = ") + type,
            QStringLiteral("range = 0, 255, %")};
}

} // namespace DefinitionTest
