// The list of the project's fixture models: filled from the committed models in ascending id,
// kept current by the array's changes (a rename, an addition, a removal), the key under role
// 258, no editing, and empty again after clear.
#include "models/fixture_model_model.h"

#include "model/fixture_model.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"

#include "support/kind_table_database.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

class FixtureModelModelTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        transponder = std::make_unique<Archive::ArrayTransponder>(34, dbId);
        transponder->callback = [this](const Archive::ArrayChangeSignal& change) {
            list.onFixtureModelArrayChanged(change);
        };
    }
    void TearDown() override
    {
        transponder.reset();
        KindTableDatabaseTest::TearDown();
    }

    Archive::ObjectId add(const QString& name, std::uint16_t modelId)
    {
        FixtureModel model;
        model.spec().key = FixtureModelKey(0, modelId, 0);
        model.spec().name = name;
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(34, id, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
        });
        return id;
    }

    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row)
            shown << list.index(row, 0).data().toString();
        return shown;
    }

    FixtureModelModel list;
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Warning};
    std::unique_ptr<Archive::ArrayTransponder> transponder;
};

TEST_F(FixtureModelModelTest, ReloadListsTheCommittedModelsAndChangesFollow)
{
    const Archive::ObjectId dimmer = add(QStringLiteral("Dimmer"), 5);
    const Archive::ObjectId rgb = add(QStringLiteral("RGB"), 13);
    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    list.reload();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Dimmer"), QStringLiteral("RGB")}));
    const QModelIndex first = list.index(0, 0);
    EXPECT_EQ(first.data(ArchiveObjectModel::ObjectIdRole).toUInt(), dimmer);
    EXPECT_EQ(first.data(FixtureModelModel::ModelKeyRole).value<FixtureModelKey>(),
              FixtureModelKey(0, 5, 0));
    EXPECT_FALSE(list.flags(first) & Qt::ItemIsEditable);
    EXPECT_FALSE(list.setData(first, QStringLiteral("Other"), Qt::EditRole));

    // A rename, an addition and a removal arrive through the array's changes.
    edit([&] {
        auto model = Archive::ObjectPtr<FixtureModel>::edit(rgb, dbId);
        model->spec().name = QStringLiteral("RGB Wash");
    });
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Dimmer"), QStringLiteral("RGB Wash")}));
    add(QStringLiteral("Moving Head"), 139);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Dimmer"), QStringLiteral("RGB Wash"),
                                    QStringLiteral("Moving Head")}));
    edit([&] { Archive::removeObject(34, Archive::findObject(34, dimmer, dbId), dbId); });
    EXPECT_EQ(names(), (QStringList{QStringLiteral("RGB Wash"), QStringLiteral("Moving Head")}));
    EXPECT_EQ(list.index(1, 0).data(FixtureModelModel::ModelKeyRole).value<FixtureModelKey>(),
              FixtureModelKey(0, 139, 0));

    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
}

TEST_F(FixtureModelModelTest, ARowWhoseModelIsGoneHasNoKey)
{
    const Archive::ObjectId id = add(QStringLiteral("Relay"), 141);
    list.reload();
    transponder.reset();
    edit([&] { Archive::removeObject(34, Archive::findObject(34, id, dbId), dbId); });
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_FALSE(list.index(0, 0).data(FixtureModelModel::ModelKeyRole).isValid());
    EXPECT_FALSE(list.index(5, 0).data(FixtureModelModel::ModelKeyRole).isValid());
}

} // namespace
