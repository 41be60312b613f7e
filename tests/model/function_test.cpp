#include "model_stream_support.h"

#include "model/function.h"
#include "model/function_list.h"
#include "model/well_known_function.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/database_settings.h"
#include "archive/object_access.h"
#include "archive/object_file.h"
#include "support/address_space_limit.h"
#include "support/hostile_variants.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

using namespace ModelTest;

TEST(FunctionTest, CategoryLettersSelectTheirBits)
{
    EXPECT_EQ(Function::categoryLetters(), QStringLiteral("ipcbsmla"));
    const QString letters = Function::categoryLetters();
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(Function::categoryBit(letters.at(i)), 1u << i) << i;
    EXPECT_EQ(Function::categoryBit(QLatin1Char('x')), 0u);
    EXPECT_EQ(Function::categoryBit(QLatin1Char('I')), 0u);
}

TEST(FunctionTest, WellKnownNamesHoldTheirNumbers)
{
    const char* names[] = {"Intensity",
                           "Cyan",
                           "Magenta",
                           "Yellow",
                           "Colour Temperature",
                           "Amber",
                           "White",
                           "Strobe",
                           "Pan",
                           "Tilt",
                           "Colour Mode",
                           "Colour",
                           "Colour Mode 2",
                           "Colour 2",
                           "Gobo Mode",
                           "Gobo",
                           "Gobo <> Mode",
                           "Gobo <>",
                           "Gobo Mode 2",
                           "Gobo 2",
                           "Gobo <> Mode 2",
                           "Gobo <> 2",
                           "Iris",
                           "Warm White",
                           "Cool White",
                           "Hue",
                           "Saturation",
                           "Brightness"};
    for (int i = 0; i < int(WellKnownFunctionCount); ++i)
        EXPECT_EQ(Function::wellKnownName(i), QLatin1String(names[i])) << i;
    EXPECT_EQ(Function::wellKnownName(28), QString());
    EXPECT_EQ(Function::wellKnownName(-1), QString());
}

TEST(FunctionTest, ListLinePattern)
{
    struct Case
    {
        const char* line;
        bool accepted;
        const char* name;
        int category;
    };
    const Case cases[] = {
        {"Pan = p // moves the head", true, "Pan", 2},
        {"  Gobo <> 2=b", true, "Gobo <> 2", 8},
        {"Warm White = a", true, "Warm White", 128},
        {"Pan = x", false, "", 0},
        {"Pan = pc", false, "", 0},
        {"// only a comment", false, "", 0},
        {"   ", false, "", 0},
        {"= i", false, "", 0},
    };
    for (const Case& c : cases) {
        Function function(QStringLiteral("unchanged"), 0);
        EXPECT_EQ(Function::parseListLine(QLatin1String(c.line), function), c.accepted) << c.line;
        if (c.accepted) {
            EXPECT_EQ(function.name(), QLatin1String(c.name)) << c.line;
            EXPECT_EQ(function.category(), c.category) << c.line;
            EXPECT_EQ(function.id, Archive::INVALID_OBJECT);
        }
    }
}

TEST(FunctionTest, ListReadsLinesAndReplacesCategoriesOfKnownNames)
{
    QByteArray text("Intensity = i\nCyan = c\nbad line\nIntensity = a // again\nBeam Fx <> = b\n"
                    "Beam Fx <> 2 = b\n");
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    FunctionList list;
    EXPECT_EQ(list.loadFunctions(&device), 4);
    EXPECT_EQ(list.function(0)->category(), 128);
    EXPECT_EQ(list.exactFunctionId(QStringLiteral("Cyan")), 1);
    EXPECT_EQ(list.exactFunctionId(QStringLiteral("cyan")), -1);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx")), 2);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx 2")), 3);
    EXPECT_EQ(list.functionIdForName(QStringLiteral("Beam Fx 3")), -1);
    EXPECT_EQ(list.functionName(1), QStringLiteral("Cyan"));
    EXPECT_EQ(list.functionName(9), QString());
    EXPECT_EQ(list.function(4), nullptr);
}

TEST(FunctionTest, CurrentFormRoundTripAndClone)
{
    Function function(QStringLiteral("Gobo <> 2"), 8);
    function.id = 3;
    const QByteArray bytes = writeBytes([&](OutStream& out) { function.streamOut(out); });
    EXPECT_EQ(bytes, Bytes().text(QStringLiteral("Gobo <> 2")).u8(8).bytes());
    const auto copy = objectRoundTrip(function);
    EXPECT_EQ(copy->name(), function.name());
    EXPECT_EQ(copy->category(), 8);
    std::unique_ptr<Function> cloned(function.clone());
    EXPECT_EQ(cloned->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(cloned->name(), function.name());
    EXPECT_EQ(cloned->category(), 8);
    EXPECT_EQ(cloned->typeCode(), 123);
}

TEST(FunctionTest, OldVersionsReadLegacyValues)
{
    struct Case
    {
        quint16 version;
        QList<unsigned> legacy;
        int expected;
    };
    const Case cases[] = {
        {184, {0, 1, 2}, 1},                        // first 0 from version 6 on: intensity
        {5, {0, 1, 2}, 4},                          // too old for that rule; keeps the stored byte
        {178, {3, 5}, 128},                         // second 5: no third value, additive
        {178, {3, 4, 6}, 128}, {179, {3, 4, 6}, 4}, // additive rule ends at 178
        {184, {3, 4, 7}, 4},   {185, {}, 4},        // no legacy values any more
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.text(QStringLiteral("Amber")).u8(4);
        for (unsigned value : c.legacy)
            bytes.variant(QVariant(value));
        Function function;
        EXPECT_TRUE(readBytes(bytes.bytes(), c.version, [&](InStream& in) {
            function.streamIn(in);
        })) << c.version;
        EXPECT_EQ(function.category(), c.expected) << c.version;
        EXPECT_EQ(function.name(), QStringLiteral("Amber"));
    }
}

namespace {

constexpr quint16 legacyVersion = 184;

// A function record of an archive older than 185 whose first legacy value is `variant`.
QByteArray legacyFunction(const QByteArray& variant)
{
    return Bytes().text(QStringLiteral("Amber")).u8(4).raw(variant).bytes();
}

// A binary stream file of the legacy version without header, holding `body`.
QByteArray legacyStreamFile(const QByteArray& body)
{
    return Bytes().u64(0x5c5cff335c5c33ffULL).u16(legacyVersion).u32(0xFFFFFFFFu).raw(body).bytes();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Far below what any hostile value claims.
constexpr rlim_t hostileMargin = rlim_t(64) << 20;

} // namespace

// Variants that no stored record holds (polygons claiming 2^28 points, images claiming
// 20000 x 20000 pixels, pixmaps, ...) inside the legacy values of an old function record fail
// the read cleanly: through the stream, a single-object file and a database folder.
TEST(FunctionTest, HostileLegacyVariantsFailCleanly)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("database"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QByteArray index;
    {
        QDataStream out(&index, QIODevice::WriteOnly);
        out << QByteArray() << QUuid::createUuid() << QUuid::createUuid();
    }
    writeFileBytes(folder + QStringLiteral("/.index"), index);
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("functions");
    settings.binarySuffix = QStringLiteral("quib");
    settings.textSuffix = QStringLiteral("quibt");
    settings.indexFileName = QStringLiteral(".index");
    settings.streamVersion = currentVersion;
    const Archive::ArrayDefinition definitions[] = {
        {7, 0x80000000u, QStringLiteral("function"), 100}, {-1, 0, QString(), 0}};

    const auto writeDatabase = [&](const QByteArray& record) {
        writeFileBytes(folder + QStringLiteral("/function.quib"),
                       legacyStreamFile(Bytes()
                                            .block(51, 1)
                                            .tag(52)
                                            .u32(0)
                                            .u32(0x01000001u)
                                            .u32(0)
                                            .tag(123)
                                            .raw(record)
                                            .bytes()));
    };
    const auto openDatabase = [&](int dbId) {
        Archive::DatabaseOpenOptions options;
        options.path = folder;
        options.version = currentVersion;
        try {
            Archive::Database::open(options, dbId);
        } catch (const Archive::archive_exception& e) {
            return e.code;
        }
        return -1;
    };

    // The same files with stored legacy numbers load.
    const QByteArray numbers = Bytes().variant(0u).variant(1u).variant(2u).bytes();
    const QString objectFile = temp.filePath(QStringLiteral("function.bin"));
    writeFileBytes(objectFile,
                   legacyStreamFile(Bytes().tag(54).tag(123).raw(legacyFunction(numbers)).bytes()));
    EXPECT_TRUE(Archive::loadObjectFile(objectFile, true, currentVersion).holdsObject());
    writeDatabase(legacyFunction(numbers));
    const int validId = Archive::Database::create(settings, definitions, -1);
    EXPECT_EQ(openDatabase(validId), -1);
    EXPECT_EQ(Archive::objectCount(7, validId), 1u);
    Archive::Database::destroy(validId);

    for (const TestSupport::HostileVariant& hostile : TestSupport::hostileVariants()) {
        const QByteArray record = legacyFunction(hostile.bytes);
        const TestSupport::AddressSpaceLimit limit(hostileMargin);

        Function function;
        std::string error = "no exception";
        try {
            readBytes(record, legacyVersion, [&](InStream& in) { function.streamIn(in); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "Error reading from file") << hostile.name;

        writeFileBytes(objectFile, legacyStreamFile(Bytes().tag(54).tag(123).raw(record).bytes()));
        EXPECT_FALSE(Archive::loadObjectFile(objectFile, true, currentVersion).holdsObject())
            << hostile.name;

        writeDatabase(record);
        const int dbId = Archive::Database::create(settings, definitions, -1);
        EXPECT_EQ(openDatabase(dbId), Archive::ErrorCode::FileOpenError) << hostile.name;
        EXPECT_EQ(Archive::objectCount(7, dbId), 0u) << hostile.name;
        Archive::Database::destroy(dbId);
    }
}
