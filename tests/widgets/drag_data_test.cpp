// Drag data of fixture types, fixtures and patch records on a real project database: which MIME
// names each answers, exactly and case-sensitively, and that nothing is listed or serialised.
#include "widgets/util/patch_records_mime_data.h"

#include "support/kind_table_database.h"

#include "model/fixture.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

namespace {

const QString typeName = QStringLiteral("application/x-com-velorancontrols-tessaro-fixturetype");
const QString idName = QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureid");
const QString recordsName =
    QStringLiteral("application/x-com-velorancontrols-tessaro-patchrecords");

struct Answers
{
    bool type, id, records;
};

Answers answersOf(const QMimeData& data)
{
    return {data.hasFormat(typeName), data.hasFormat(idName), data.hasFormat(recordsName)};
}

void expectAnswers(const QMimeData& data, Answers expected)
{
    const Answers got = answersOf(data);
    EXPECT_EQ(got.type, expected.type);
    EXPECT_EQ(got.id, expected.id);
    EXPECT_EQ(got.records, expected.records);
}

class DragDataTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->spec().key = modelKey;
            Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
            auto fixture = Archive::ObjectPtr<Fixture>::create();
            fixture->setFixtureModelId(modelId);
            Archive::addObject(getArrayIdForType<Fixture>(), fixtureId, fixture);
        });
    }

    const FixtureModelKey modelKey{3, 17, 2};
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
};

TEST(FixtureModelKeyMimeDataTest, AnswersTheTypeNameOnlyForAValidKey)
{
    expectAnswers(FixtureModelKeyMimeData(FixtureModelKey(1, 2, 3)), {true, false, false});
    expectAnswers(FixtureModelKeyMimeData(), {false, false, false});
}

TEST(FixtureModelKeyMimeDataTest, NamesAreComparedExactly)
{
    const FixtureModelKeyMimeData data(FixtureModelKey(1, 2, 3));
    for (const QString& near : {typeName.toUpper(), typeName + QLatin1Char(' '), typeName.left(40),
                                QStringLiteral("text/plain"), QString()})
        EXPECT_FALSE(data.hasFormat(near)) << near.toStdString();
}

TEST_F(DragDataTest, FixtureDataLooksUpTheKeyOfItsType)
{
    const FixtureIdMimeData data(fixtureId);
    EXPECT_EQ(data.modelKey().value(), modelKey.value());
    EXPECT_EQ(data.fixtureId(), fixtureId);
    expectAnswers(data, {true, true, false});
}

TEST_F(DragDataTest, NoFixtureGivesAnInvalidKey)
{
    // Id -1 and an id no fixture has both look nothing up.
    for (const Archive::ObjectId id : {Archive::INVALID_OBJECT, fixtureId + 50}) {
        const FixtureIdMimeData data(id);
        EXPECT_FALSE(data.modelKey().isValid());
        expectAnswers(data, {false, id != Archive::INVALID_OBJECT, false});
    }
}

TEST_F(DragDataTest, AFixtureWhoseModelIsMissingGivesAnInvalidKey)
{
    Archive::ObjectId orphan = Archive::INVALID_OBJECT;
    edit([&] {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setFixtureModelId(modelId + 9);
        Archive::addObject(getArrayIdForType<Fixture>(), orphan, fixture);
    });
    EXPECT_FALSE(FixtureIdMimeData(orphan).modelKey().isValid());
}

TEST(FixtureIdMimeDataTest, WithoutAProjectTheKeyStaysInvalid)
{
    Archive::Database::setDefaultId(-1);
    const FixtureIdMimeData data(4);
    EXPECT_FALSE(data.modelKey().isValid());
    expectAnswers(data, {false, true, false});
}

TEST(FixtureIdMimeDataTest, NoFixtureWithAValidKeyAnswersOnlyTheTypeName)
{
    expectAnswers(FixtureIdMimeData(Archive::INVALID_OBJECT, FixtureModelKey(5, 6, 7)),
                  {true, false, false});
}

TEST_F(DragDataTest, PatchRecordDataAnswersAllThreeNamesWhileItsFixtureExists)
{
    const PatchRecordsMimeData data(70, fixtureId, 3);
    expectAnswers(data, {true, true, true});
    EXPECT_EQ(data.grabOffset(), 3);
    ASSERT_EQ(data.records().size(), 71u);
    EXPECT_EQ(data.records().count(), 1u);
    EXPECT_TRUE(data.records().test(70));
    EXPECT_EQ(data.modelKey().value(), modelKey.value());
}

TEST_F(DragDataTest, PatchRecordDataOfAMissingFixtureStillNamesItsRecords)
{
    expectAnswers(PatchRecordsMimeData(0, Archive::INVALID_OBJECT, 0), {false, false, true});
    bitvector records(10);
    records.set(2).set(5);
    const PatchRecordsMimeData data(records, fixtureId, -1);
    EXPECT_EQ(data.records(), records);
    expectAnswers(data, {true, true, true});
}

TEST_F(DragDataTest, EveryNameIsComparedExactly)
{
    // Data that answers all three names answers none of their near misses.
    const PatchRecordsMimeData data(4, fixtureId, 0);
    ASSERT_TRUE(data.hasFormat(idName));
    for (const QString& name : {typeName, idName, recordsName}) {
        const QString nearMisses[] = {name.toUpper(), name + QLatin1Char(' '),
                                      QLatin1Char(' ') + name, name.left(name.size() - 1),
                                      name + QLatin1Char('s')};
        for (const QString& near : nearMisses)
            EXPECT_FALSE(data.hasFormat(near)) << near.toStdString();
    }
}

TEST_F(DragDataTest, NothingIsListedOrSerialised)
{
    const PatchRecordsMimeData records(1, fixtureId, 0);
    const FixtureIdMimeData fixture(fixtureId);
    const FixtureModelKeyMimeData type(modelKey);
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(&records), static_cast<const QMimeData*>(&fixture),
          static_cast<const QMimeData*>(&type)}) {
        EXPECT_TRUE(data->formats().isEmpty());
        EXPECT_TRUE(data->data(typeName).isEmpty());
        EXPECT_TRUE(data->data(recordsName).isEmpty());
    }
}

} // namespace
