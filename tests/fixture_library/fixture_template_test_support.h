// Shared fixture of the fixture template tests: a library holding the project's own types (the
// three-channel RGB type is the usual template source) and one custom type of manufacturer
// 100 with a UUID, plus helpers to read and write template texts.
#pragma once

#include "library_test_support.h"

#include "fixture_library/fixture_template_builder.h"
#include "fixture_library/fixture_template_parser.h"
#include "fixture_library/fixture_template_writer.h"

#include <QBuffer>

namespace TemplateTest {

inline const QUuid customUuid(QStringLiteral("{0000002a-0000-4000-8000-00000000002a}"));

class FixtureTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LibraryTest::installProjectDefinitions(folders, QStringLiteral("system/fixtures/generic"));
        LibraryTest::Definition custom;
        custom.name = QStringLiteral("Custom Cell");
        custom.manufacturer = 100;
        custom.model = 7;
        custom.uuid = customUuid.toString();
        folders.write(QStringLiteral("user/Fixtures/custom_cell.txt"),
                      LibraryTest::definitionText(custom));
        library = folders.load();
        LibraryTest::expectNoLoadErrors(folders.errors);
        ASSERT_NE(library->findFixtureModel(LibraryTest::rgbKey), nullptr);
    }

    const FixtureModel& customModel() const
    {
        const FixtureModel* model = library->findFixtureModelByUuid(customUuid);
        EXPECT_NE(model, nullptr);
        return *model;
    }

    // Reads a template text into the builder; the load result.
    XmlStreamer<FixtureTemplateBuilder>::LoadResult read(const QByteArray& text,
                                                         FixtureTemplateBuilder& builder) const
    {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        FixtureTemplateParser parser(library.get());
        return parser.load(&buffer, builder, QString());
    }

    QByteArray write(const FixtureTemplateParameters& parameters, bool* ok = nullptr) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        FixtureTemplateWriter writer(library.get());
        const bool saved = writer.save(&buffer, parameters);
        if (ok)
            *ok = saved;
        return buffer.data();
    }

    LibraryTest::LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

} // namespace TemplateTest
