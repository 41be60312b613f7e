// The kind tables: every row, the creation order, and a real project database made from the
// project table (ids handed out, transient kinds never written).
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/archive_exception.h"
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/in_stream.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

struct KindRow
{
    const char* name;
    int capacity;
    bool transient;
};

// The project table by array number.
const std::map<int, KindRow> expectedProjectKinds{
    {0, {"misc", 23, false}},
    {1, {"function", 64, false}},
    {2, {"fixture", 2000, false}},
    {3, {"fixture_element", 2000, false}},
    {4, {"fixture_instance", 4000, false}},
    {5, {"group", 1867, false}},
    {6, {"static_scene", 500, false}},
    {7, {"media_clip", 256, false}},
    {8, {"pixel_matrix", 1830, false}},
    {9, {"frame_array", 1000, false}},
    {10, {"custom_preset", 256, false}},
    {11, {"dynamic_text_font", 128, false}},
    {12, {"dali_interface", 17, false}},
    {13, {"dali_scene", 16, false}},
    {14, {"timeline", 500, false}},
    {15, {"cuelist", 500, true}},
    {16, {"trigger", 1024, false}},
    {17, {"condition", 4096, false}},
    {18, {"action", 4096, false}},
    {19, {"controller", 40, false}},
    {20, {"remote_device", 40, false}},
    {21, {"kinet_power_supply", 80, false}},
    {22, {"interface_configuration", 40, false}},
    {23, {"layout", 30, false}},
    {24, {"interface_page", 10240, false}},
    {25, {"interface_page_switcher", 10240, false}},
    {26, {"interface_control", 163840, false}},
    {27, {"interface_theme", 40, false}},
    {28, {"object_folder", 256, false}},
    {29, {"trigger_script", 256, false}},
    {30, {"universe", 80, false}},
    {31, {"dimmercurve", 32, false}},
    {32, {"crossfadepath", 16, false}},
    {33, {"fxtable", 32, false}},
    {34, {"fixture_model", 64, false}},
    {35, {"user_interface_state", 16, false}},
    {36, {"composition", 100, false}},
    {37, {"usage_tracker", 39, true}},
    {38, {"pixture_container", 30, false}},
    {39, {"interface_font", 160, false}},
    {40, {"io_module", 256, false}},
    {41, {"io_module_instance", 32768, false}},
    {42, {"project_replication", 100, false}},
    {43, {"adjustment", 100, false}},
    {44, {"pixture_group", 2000, false}},
    {45, {"space", 30, false}},
    {46, {"project_condition", 40, false}},
    {47, {"project_value", 800, false}},
    {48, {"scene", 500, false}},
    {49, {"fixture_sampler", 1830, false}},
    {50, {"station", 100, false}},
    {51, {"background_element", 300, false}},
    {52, {"schedule", 1000, false}},
    {53, {"integration_bindings", 1000, false}},
    {54, {"playback_groups", 100, false}},
    {55, {"dmx_recordings", 1000, false}},
    {57, {"edmx_pass_through_buses", 8000, false}},
    {100, {"cuelist0", 500, true}},
};

const std::vector<int> expectedProjectOrder{
    0,  1,  34, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17, 18,
    19, 20, 21, 23, 28, 29, 30, 31, 32, 33, 36, 43, 38, 40, 41, 42, 44, 45,  48, 49,
    50, 51, 22, 24, 25, 26, 27, 39, 35, 37, 46, 47, 52, 53, 54, 55, 57, 100, -1};

std::vector<int> arrayNumbers(const std::vector<Archive::ArrayDefinition>& table)
{
    std::vector<int> numbers;
    for (const auto& row : table)
        numbers.push_back(row.arrayId);
    return numbers;
}

void expectEndRow(const std::vector<Archive::ArrayDefinition>& table)
{
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.back().arrayId, -1);
    EXPECT_EQ(table.back().flags, 0u);
    EXPECT_TRUE(table.back().name.isEmpty());
    EXPECT_EQ(table.back().capacity, 0);
}

TEST(ProjectKindTable, RowsInCreationOrder)
{
    const auto& table = projectKindTable();
    EXPECT_EQ(table.size(), 59u);
    EXPECT_EQ(arrayNumbers(table), expectedProjectOrder);
    expectEndRow(table);
}

TEST(ProjectKindTable, EveryRowAsStated)
{
    const auto& table = projectKindTable();
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const auto& row = table[i];
        SCOPED_TRACE(row.arrayId);
        const auto expected = expectedProjectKinds.find(row.arrayId);
        ASSERT_NE(expected, expectedProjectKinds.end());
        EXPECT_EQ(row.name, QString::fromLatin1(expected->second.name));
        EXPECT_EQ(row.capacity, expected->second.capacity);
        EXPECT_EQ(row.flags, expected->second.transient ? 0xBFFFFFFFu : 0x80000000u);
    }
    EXPECT_EQ(expectedProjectKinds.size(), table.size() - 1);
}

TEST(ProjectKindTable, ArrayNumbersWithoutKind)
{
    const auto numbers = arrayNumbers(projectKindTable());
    for (int number : {56, 58, 75, 99, 101})
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), number), 0) << number;
}

TEST(ProjectKindTable, TheSameTableEveryCall)
{
    EXPECT_EQ(&projectKindTable(), &projectKindTable());
    EXPECT_EQ(&vobKindTable(), &vobKindTable());
}

TEST(OverrideStorageKindTable, Rows)
{
    const auto& table = overrideStorageKindTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(arrayNumbers(table), (std::vector<int>{52, 0, -1}));
    EXPECT_EQ(table[0].name, QStringLiteral("schedule"));
    EXPECT_EQ(table[0].capacity, 1000);
    EXPECT_EQ(table[1].name, QStringLiteral("misc"));
    EXPECT_EQ(table[1].capacity, 1);
    for (int i : {0, 1})
        EXPECT_EQ(table[i].flags, 0x80000000u);
    expectEndRow(table);
}

TEST(VobKindTable, Rows)
{
    struct Row
    {
        int arrayId;
        const char* name;
        int capacity;
    };
    const Row expected[] = {{1, "project", 200},    {8, "panorama_content", 5000},
                            {3, "media_clip", 200}, {5, "playlist", 200},
                            {6, "schedule", 1000},  {9, "media_resources", 20000}};
    const auto& table = vobKindTable();
    ASSERT_EQ(table.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(table[i].arrayId, expected[i].arrayId);
        EXPECT_EQ(table[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(table[i].capacity, expected[i].capacity);
        EXPECT_EQ(table[i].flags, 0x80000000u);
    }
    expectEndRow(table);
}

// A small persisted object for the database below.
struct KindTableNote : Archive::ObjectBase
{
    static int staticTypeCode() { return 8831; }
    void streamIn(InStream& in) override { in >> value; }
    void streamOut(OutStream& out) const override { out << value; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new KindTableNote(*this); }
    qint32 value = 0;
};

const Archive::Registrar
    kindTableNoteRegistrar(KindTableNote::staticTypeCode(), QStringLiteral("KindTableTestNote"),
                           &Archive::newInstance<KindTableNote, Archive::ObjectBase>);

class ProjectDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::DatabaseOpenOptions options;
        options.path = folder();
        options.version = projectArchiveVersion;
        options.openExisting = false;
        Archive::Database::open(options, dbId);
    }
    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
    }

    QString folder() const { return temp.path() + QStringLiteral("/archive.quib"); }

    // Adds `count` notes under fresh ids in one transaction; answers the ids handed out.
    std::vector<Archive::ObjectId> addNotes(Archive::ArrayId array, int count)
    {
        std::vector<Archive::ObjectId> ids;
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(array, id, Archive::ObjectPtr<KindTableNote>::create(), dbId);
            ids.push_back(id);
        }
        transaction.commit();
        return ids;
    }

    // The error code of adding one more note, -1 when it succeeds.
    int addOneMore(Archive::ArrayId array)
    {
        Archive::EditTransaction transaction(dbId);
        try {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(array, id, Archive::ObjectPtr<KindTableNote>::create(), dbId);
        } catch (const Archive::archive_exception& error) {
            return error.code;
        }
        transaction.commit();
        return -1;
    }

    QTemporaryDir temp;
    int dbId = -1;
};

TEST_F(ProjectDatabaseTest, EveryKindIsAnArray)
{
    const Archive::Database& db = Archive::Database::get(dbId);
    for (const auto& row : expectedProjectKinds) {
        const Archive::ObjectArray* array = db.array(Archive::ArrayId(row.first));
        ASSERT_NE(array, nullptr) << row.first;
        EXPECT_EQ(array->isSaved(), !row.second.transient) << row.first;
    }
    EXPECT_EQ(db.array(56), nullptr);
    EXPECT_EQ(db.arrayOrder.size(), 58u);
}

TEST_F(ProjectDatabaseTest, MiscHandsOutIdsUpTo22)
{
    std::vector<Archive::ObjectId> expected;
    for (Archive::ObjectId id = 0; id <= 22; ++id)
        expected.push_back(id);
    EXPECT_EQ(addNotes(0, 23), expected);
    EXPECT_EQ(addOneMore(0), Archive::ErrorCode::AllocationFailedOnAdd);
}

TEST_F(ProjectDatabaseTest, The1831stPixelMatrixFails)
{
    const auto ids = addNotes(8, 1830);
    ASSERT_EQ(ids.size(), 1830u);
    EXPECT_EQ(ids.front(), 0u);
    EXPECT_EQ(ids.back(), 1829u);
    EXPECT_EQ(addOneMore(8), Archive::ErrorCode::AllocationFailedOnAdd);
    EXPECT_EQ(Archive::objectCount(8, dbId), 1830u);
}

TEST_F(ProjectDatabaseTest, SaveWritesNoFileForTransientKinds)
{
    for (Archive::ArrayId array : {0u, 2u, 15u, 37u, 100u})
        addNotes(array, 2);
    Archive::Database::save(dbId, Archive::Database::SaveForce);

    const QStringList entries =
        QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(entries.contains(QStringLiteral(".pendax_project")));
    EXPECT_TRUE(entries.contains(QStringLiteral("misc.quib")));
    EXPECT_TRUE(entries.contains(QStringLiteral("fixture.quib")));
    for (const char* name : {"cuelist", "usage_tracker", "cuelist0"}) {
        for (const QString& entry : entries)
            EXPECT_FALSE(entry.startsWith(QString::fromLatin1(name) + ".") ||
                         entry == QString::fromLatin1(name))
                << entry.toStdString();
    }
}

} // namespace
