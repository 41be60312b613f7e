#include "model/fixture_definition_text.h"

#include "model/function.h"
#include "model/hue_table.h"
#include "model/range_mode.h"

#include <QHash>
#include <QIODevice>
#include <QStringList>

namespace {

const char* const definitionKeywords[FixtureKeywordCount] = {
    "//",           "version",     "count",      "fixture",       "manuid",    "modelid",
    "modeid",       "estaid",      "rdmmodelid", "rdmmodeid",     "rdmkey",    "aliasid",
    "uuid",         "class",       "standard",   "element",       "hidden",    "dimensions",
    "elementcount", "dimmercurve", "output",     "patchgroup",    "parameter", "movement",
    "deflection",   "offset",      "default",    "highlight",     "crossfade", "type",
    "range",        "geometry",    "patchmap",   "constant",      "shape",     "invert_intensity",
    "white_mode",   "personality", "generator",  "hueparams",     "huetable",  "huewhite",
    "duplicate",    "name",        "yoke",       "patchdirection"};

const char* const modelClassWords[] = {"unknown", "conventional", "accessory", "controller",
                                       "led",     "spot",         "wash",      "mirror",
                                       "media",   "dali",         "fountain",  "orlume"};
const char* const parameterTypeWords[] = {"ltp8bit", "htp8bit", "ltp16bit", "htp16bit"};
const char* const dimmerCurveWords[] = {"linear",     "nondim", "prewarm5", "prewarm10",
                                        "accelerate", "brake",  "damped",   "squarelaw"};
const char* const elementShapeWords[] = {"square", "circular"};
const char* const whiteModeWords[] = {"balanced", "subtractive", "additive"};
const char* const crossfadeWords[] = {"linear", "snap"};
const char* const patchGroupWords[] = {"intensity", "fixture"};
const char* const rangeMarkerWords[] = {"%", "CENTRE", "WRAP"};

// A word table read in both directions: index to word, word to index (`count` when absent).
template <std::size_t count> int indexOfWord(const char* const (&words)[count], const QString& text)
{
    for (std::size_t i = 0; i < count; ++i)
        if (text == QLatin1String(words[i]))
            return static_cast<int>(i);
    return static_cast<int>(count);
}

template <std::size_t count> QString wordOfIndex(const char* const (&words)[count], int index)
{
    if (index < 0 || index >= static_cast<int>(count))
        return QString();
    return QLatin1String(words[index]);
}

const QHash<QString, int>& keywordIndexes()
{
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> built;
        for (int i = 0; i < FixtureKeywordCount; ++i)
            built.insert(QLatin1String(definitionKeywords[i]), i);
        return built;
    }();
    return indexes;
}

} // namespace

QString fixtureKeywordText(int index)
{
    return wordOfIndex(definitionKeywords, index);
}

int fixtureKeywordIndex(const QString& text)
{
    return keywordIndexes().value(text, -1);
}

bool writeKeywordLine(QIODevice* device, int index, const QString& value)
{
    if (device == nullptr || index < 0 || index >= FixtureKeywordCount)
        return false;
    const QByteArray line =
        (fixtureKeywordText(index) + QLatin1String(" = ") + value + QLatin1Char('\n')).toUtf8();
    return device->write(line) > 0;
}

int definitionLineKeyword(const QString& line, QString* value)
{
    const QString content = line.left(line.indexOf(QLatin1String("//")));
    const int equals = content.indexOf(QLatin1Char('='));
    if (equals < 0)
        return -1;
    if (value)
        *value = content.mid(equals + 1).trimmed();
    return fixtureKeywordIndex(content.left(equals).trimmed());
}

bool writeHueBlock(QIODevice* device, const std::vector<HueTable>& tables)
{
    if (device == nullptr || tables.empty())
        return false;
    QStringList whites;
    for (const HueTable& table : tables)
        whites << QString::number(table.whiteLevel);
    QString rows;
    rows.reserve(int(HueTable::stepCount * tables.size() * 4));
    for (std::size_t step = 0; step < HueTable::stepCount; ++step) {
        if (step > 0)
            rows += QLatin1String("\\\n");
        for (std::size_t t = 0; t < tables.size(); ++t) {
            if (t > 0)
                rows += QLatin1Char(',');
            rows += QString::number(tables[t].steps[step]);
        }
    }
    return writeKeywordLine(device, KeywordHueWhite, whites.join(QLatin1String(", "))) &&
           device->write("\n") == 1 && writeKeywordLine(device, KeywordHueTable, rows);
}

int modelClassFromText(const QString& text)
{
    return indexOfWord(modelClassWords, text);
}

QString modelClassText(int modelClass)
{
    return wordOfIndex(modelClassWords, modelClass);
}

int parameterTypeFromText(const QString& text)
{
    return indexOfWord(parameterTypeWords, text);
}

QString parameterTypeText(int type)
{
    return wordOfIndex(parameterTypeWords, type);
}

int dimmerCurveFromText(const QString& text)
{
    return indexOfWord(dimmerCurveWords, text);
}

QString dimmerCurveText(int curve)
{
    return wordOfIndex(dimmerCurveWords, curve);
}

int elementShapeFromText(const QString& text)
{
    return indexOfWord(elementShapeWords, text);
}

QString elementShapeText(int shape)
{
    return wordOfIndex(elementShapeWords, shape);
}

int whiteModeFromText(const QString& text)
{
    return indexOfWord(whiteModeWords, text);
}

QString whiteModeWord(int mode)
{
    return wordOfIndex(whiteModeWords, mode);
}

QString crossfadeWord(int index)
{
    return wordOfIndex(crossfadeWords, index);
}

QString patchGroupWord(int index)
{
    return wordOfIndex(patchGroupWords, index);
}

QString rangeMarkerWord(int index)
{
    return wordOfIndex(rangeMarkerWords, index);
}

QString movementWord(int index)
{
    return RangeMode::word(index);
}

QString functionClassLetter(int index)
{
    const QString letters = Function::categoryLetters();
    if (index == letters.size() + 1)
        return letters;
    if (index < 0 || index >= letters.size())
        return QString();
    return letters.mid(index, 1);
}
