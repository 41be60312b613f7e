#include "io_modules/io_m_package_parser.h"

#include <QJsonDocument>

#include "qt_text_printers.h"

#include <gtest/gtest.h>

namespace {

const char* const unsupported = "ioModuleApiVersion: version provided is unsupported.";

struct PackageResult
{
    IoMPackage package;
    QStringList errors;
};

// A valid package of API version 2.7, with the keys of overrides replacing its own and an
// undefined value (which a QJsonObject cannot hold) removing one.
QJsonObject validPackage(const QJsonObject& overrides = {}, const char* removed = nullptr)
{
    QJsonObject json = QJsonDocument::fromJson(R"({
        "uuid": "6f1c2b8e-1d2a-4b7c-9e3f-0a1b2c3d4e5f", "version": "1.2",
        "ioModuleApiVersion": "2.7", "controllerApiVersion": 12, "name": "Relay",
        "author": "Ann", "config": "config.json", "instanceMain": "instance.lua"})")
                           .object();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json.insert(it.key(), it.value());
    if (removed)
        json.remove(QLatin1String(removed));
    return json;
}

PackageResult parsePackage(const QJsonObject& json)
{
    PackageResult result;
    IoMPackageParser parser;
    parser.errorPrefix = QStringLiteral("package.json: ");
    parser.parse(json, result.package, result.errors);
    return result;
}

} // namespace

TEST(IoMPackageParserTest, ValidPackageFillsEveryField)
{
    const PackageResult r =
        parsePackage(validPackage({{"description", "d"},
                                   {"category", "c"},
                                   {"status", "s"},
                                   {"moduleMain", "module.lua"},
                                   {"sources", QJsonArray{"b.lua", "a.lua", "b.lua"}},
                                   {"unknown", 1},
                                   {"main", 5}}));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join('\n').toStdString();
    const IoMPackage& p = r.package;
    EXPECT_EQ(p.uuid, QUuid("{6f1c2b8e-1d2a-4b7c-9e3f-0a1b2c3d4e5f}"));
    EXPECT_EQ(p.version, SoftwareVersion(1, 2, 0));
    EXPECT_EQ(p.ioModuleApiVersion, SoftwareVersion(2, 7, 0));
    EXPECT_EQ(p.controllerApiVersion, 12);
    EXPECT_EQ(p.author.name, "Ann");
    EXPECT_TRUE(p.author.email.isEmpty());
    EXPECT_EQ(p.instanceMain, "instance.lua");
    EXPECT_EQ(p.moduleMain, "module.lua");
    EXPECT_EQ(std::vector<QString>(p.sources.begin(), p.sources.end()),
              std::vector<QString>({"a.lua", "b.lua"}));
    EXPECT_EQ(p.description, "d");
    EXPECT_EQ(p.category, "c");
    EXPECT_EQ(p.status, "s");
}

TEST(IoMPackageParserTest, ApiVersionTable)
{
    const QString invalid = "package.json: Key \"ioModuleApiVersion\" is not a valid software "
                            "version, e.g. 1.0, 0.1, 2, 2.1.4";
    struct Case
    {
        const char* version;
        QStringList errors;
        SoftwareVersion stored;
    };
    const Case cases[] = {
        {"2.2.1", {}, SoftwareVersion(2, 2, 1)},
        {"1.0", {"package.json: Key \"main\" must be specified"}, SoftwareVersion(1, 0, 0)},
        {"2.2.2", {unsupported}, SoftwareVersion(2, 2, 2)},
        {"2.8", {unsupported}, SoftwareVersion(2, 8, 0)},
        {"abc",
         {invalid, unsupported, "package.json: Key \"main\" must be specified"},
         SoftwareVersion()},
        {"2.0 RC1",
         {unsupported, "package.json: Key \"main\" must be specified"},
         SoftwareVersion(2, 0, 0, 0x41)},
    };
    for (const Case& c : cases) {
        const PackageResult r = parsePackage(validPackage({{"ioModuleApiVersion", c.version}}));
        EXPECT_EQ(r.errors, c.errors) << c.version;
        EXPECT_EQ(r.package.ioModuleApiVersion, c.stored) << c.version;
    }
}

TEST(IoMPackageParserTest, OldApiReadsMainOnly)
{
    const PackageResult old = parsePackage(validPackage(
        {{"ioModuleApiVersion", "1.0"}, {"main", "main.lua"}, {"moduleMain", "module.lua"}}));
    EXPECT_TRUE(old.errors.isEmpty());
    EXPECT_EQ(old.package.instanceMain, "main.lua");
    EXPECT_TRUE(old.package.moduleMain.isEmpty());
    const PackageResult rc =
        parsePackage(validPackage({{"ioModuleApiVersion", "2.0 RC1"}, {"main", "main.lua"}}));
    EXPECT_EQ(rc.errors, QStringList{unsupported});
    EXPECT_EQ(rc.package.instanceMain, "main.lua");
}

TEST(IoMPackageParserTest, ControllerApiVersion)
{
    struct Case
    {
        QJsonValue value;
        QString error;
        int stored;
    };
    const Case cases[] = {
        {"3", "package.json: Key \"controllerApiVersion\" requires a value of type Number", 0},
        {70000, "package.json: Key \"controllerApiVersion\" must be a 16-bit unsigned integer", 0},
        {2.5, "package.json: Key \"controllerApiVersion\" must be a 16-bit unsigned integer", 0},
        {65535, QString(), 65535},
    };
    for (const Case& c : cases) {
        const PackageResult r = parsePackage(validPackage({{"controllerApiVersion", c.value}}));
        EXPECT_EQ(r.errors, c.error.isNull() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(r.package.controllerApiVersion, c.stored);
    }
}

TEST(IoMPackageParserTest, AuthorAndContributors)
{
    struct Case
    {
        QJsonValue author;
        QStringList errors;
        const char* name;
    };
    const Case cases[] = {
        {7,
         {"package.json: Author can be a name. Otherwise, it must be an object with a name, and "
          "optionally an email and url"},
         ""},
        {QJsonObject(), {"package.json: Author: JSON document is empty"}, ""},
        {QJsonObject{{"email", "a@b"}},
         {"package.json: Author: Key \"name\" must be specified"},
         ""},
        {QJsonObject{{"name", "Bo"}, {"url", "http://example.org/x y"}}, {}, "Bo"},
        {QJsonValue(), {"package.json: Key \"author\" requires a value"}, ""},
        {QJsonValue(QJsonValue::Undefined), {"package.json: Key \"author\" must be specified"}, ""},
    };
    for (const Case& c : cases) {
        const PackageResult r =
            parsePackage(c.author.isUndefined() ? validPackage({}, "author")
                                                : validPackage({{"author", c.author}}));
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(r.package.author.name, QString(c.name));
    }
    const PackageResult web = parsePackage(
        validPackage({{"author", QJsonObject{{"name", "Bo"}, {"url", "http://example.org/x y"}}}}));
    EXPECT_EQ(web.package.author.url, QUrl("http://example.org/x%20y"));

    const PackageResult listed =
        parsePackage(validPackage({{"contributors", QJsonArray{QJsonObject{{"name", "A"}}, "B",
                                                               QJsonObject{{"email", 1}}}}}));
    EXPECT_EQ(listed.errors,
              QStringList({"package.json: Contributor 2: This must be an object with a name, and "
                           "optionally an email and url",
                           "package.json: Contributor 3: Key \"name\" must be specified",
                           "package.json: Contributor 3: Key \"email\" requires a value of type "
                           "String"}));
    ASSERT_EQ(listed.package.contributors.size(), 2u);
    EXPECT_EQ(listed.package.contributors[0].name, "A");
}

TEST(IoMPackageParserTest, SourcesCarryTheirOwnPrefix)
{
    const PackageResult r =
        parsePackage(validPackage({{"sources", QJsonArray{"z.lua", 1, "a.lua", QJsonArray()}}}));
    EXPECT_EQ(r.errors, QStringList({"package.json: Source 2: This must be a string",
                                     "package.json: Source 4: This must be a string"}));
    EXPECT_EQ(r.package.sources.size(), 2u);
    EXPECT_EQ(*r.package.sources.begin(), "a.lua");
}

TEST(IoMPackageParserTest, EmptyObjectKeepsTheRecord)
{
    IoMPackage package;
    package.name = QStringLiteral("kept");
    QStringList errors;
    IoMPackageParser parser;
    parser.errorPrefix = QStringLiteral("package.json: ");
    parser.parse(QJsonObject(), package, errors);
    EXPECT_EQ(errors, QStringList{"package.json: JSON document is empty"});
    EXPECT_EQ(package.name, "kept");
}
