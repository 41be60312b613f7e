// The words of the fixture definition text format: its 46 keywords, the value vocabularies
// (model classes, parameter types, dimmer curves, element shapes, crossfades, patch group words,
// white modes, range modifiers and mode words, function category letters) and the writers of
// keyword lines and hue blocks. Words are matched exactly and case-sensitively; the tables are
// built once and only read afterwards. `FixtureLibraryParser` reads the format; the fixture
// library writes alias and custom fixture files with these writers.
#pragma once

#include <QString>

#include <vector>

class HueTable;
class QIODevice;

// Keyword indexes, in table order.
enum FixtureKeyword : int {
    KeywordComment = 0, // "//"
    KeywordVersion = 1,
    KeywordCount = 2,
    KeywordFixture = 3,
    KeywordManuId = 4,
    KeywordModelId = 5,
    KeywordModeId = 6,
    KeywordEstaId = 7,
    KeywordRdmModelId = 8,
    KeywordRdmModeId = 9,
    KeywordRdmKey = 10,
    KeywordAliasId = 11,
    KeywordUuid = 12,
    KeywordClass = 13,
    KeywordStandard = 14,
    KeywordElement = 15,
    KeywordHidden = 16,
    KeywordDimensions = 17,
    KeywordElementCount = 18,
    KeywordDimmerCurve = 19,
    KeywordOutput = 20,
    KeywordPatchGroup = 21,
    KeywordParameter = 22,
    KeywordMovement = 23,
    KeywordDeflection = 24,
    KeywordOffset = 25,
    KeywordDefault = 26,
    KeywordHighlight = 27,
    KeywordCrossfade = 28,
    KeywordType = 29,
    KeywordRange = 30,
    KeywordGeometry = 31,
    KeywordPatchMap = 32,
    KeywordConstant = 33,
    KeywordShape = 34,
    KeywordInvertIntensity = 35,
    KeywordWhiteMode = 36,
    KeywordPersonality = 37,
    KeywordGenerator = 38,
    KeywordHueParams = 39,
    KeywordHueTable = 40,
    KeywordHueWhite = 41,
    KeywordDuplicate = 42,
    KeywordName = 43,
    KeywordYoke = 44,
    KeywordPatchDirection = 45,
    FixtureKeywordCount = 46
};

// The keyword index of one definition line, its comment cut off, and the trimmed text after
// its "="; -1 for a line without "=" or whose word before it is no keyword.
int definitionLineKeyword(const QString& line, QString* value);
// The keyword of an index 0 to 45, empty for any other index.
QString fixtureKeywordText(int index);
// The index of a keyword, -1 when the text is none.
int fixtureKeywordIndex(const QString& text);
// Writes keyword " = " value and a line feed in UTF-8. False, writing nothing, for an index
// outside 0 to 45; otherwise whether the device took more than zero bytes.
bool writeKeywordLine(QIODevice* device, int index, const QString& value);
// Writes the hue tables as one block: a "huewhite" line with every table's white level joined by
// ", ", a blank line, and one "huetable" value of 2048 rows, each row holding that step of every
// table joined by ",", every row but the last ending in "\". False, writing nothing, without
// tables; otherwise whether every line was written.
bool writeHueBlock(QIODevice* device, const std::vector<HueTable>& tables);

// Value words; the "FromText" lookups answer the invalid value after the last word for any text
// that is not a word, the "Text" lookups an empty text for an index that is no word.
int modelClassFromText(const QString& text); // 0 "unknown" to 11 "orlume", invalid 12
QString modelClassText(int modelClass);
int parameterTypeFromText(const QString& text); // 0 "ltp8bit" to 3 "htp16bit", invalid 4
QString parameterTypeText(int type);
int dimmerCurveFromText(const QString& text); // 0 "linear" to 7 "squarelaw", invalid 8
QString dimmerCurveText(int curve);
int elementShapeFromText(const QString& text); // 0 "square", 1 "circular", invalid 2
QString elementShapeText(int shape);
// 0 "balanced" (no flag), 1 "subtractive", 2 "additive", invalid 3.
int whiteModeFromText(const QString& text);
QString whiteModeWord(int mode);
// 0 "linear", 1 "snap"; the stored crossfade is the index plus 1.
QString crossfadeWord(int index);
// 0 "intensity", 1 "fixture": the patch group words of the groups 0 and 1.
QString patchGroupWord(int index);
// The range modifiers: 0 "%", 1 "CENTRE", 2 "WRAP".
QString rangeMarkerWord(int index);
// The range mode words 0 "continuous" to 10 "scan".
QString movementWord(int index);
// The function category letters 0 "i" to 7 "a"; 8 gives an empty text, 9 the whole string
// "ipcbsmla".
QString functionClassLetter(int index);
