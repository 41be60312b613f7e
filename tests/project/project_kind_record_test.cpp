#include "project/project_file_names.h"
#include "project/project_kind_record.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct KindRecordCase
{
    const char* label;
    Archive::DatabaseSettings (*make)(int, int);
    const char* name;
    const char* marker;
};

class KindRecordTest : public ::testing::TestWithParam<KindRecordCase>
{
};

TEST_P(KindRecordTest, Fields)
{
    const KindRecordCase& c = GetParam();
    const Archive::DatabaseSettings record = c.make(1500, 60000);
    EXPECT_EQ(record.name, QString::fromLatin1(c.name));
    EXPECT_FALSE(record.singleFile);
    EXPECT_TRUE(record.binary);
    EXPECT_EQ(record.binarySuffix, QStringLiteral("quib"));
    EXPECT_EQ(record.textSuffix, QStringLiteral("quibt"));
    EXPECT_EQ(record.indexFileName, QString::fromLatin1(c.marker));
    EXPECT_EQ(record.streamVersion, 738);
    EXPECT_EQ(record.autoSaveDelay, 1500);
    EXPECT_EQ(record.autoSaveMaxDelay, 60000);
}

TEST_P(KindRecordTest, AutosaveOff)
{
    const Archive::DatabaseSettings record = GetParam().make(INT_MAX, INT_MAX);
    EXPECT_EQ(record.autoSaveDelay, 2147483647);
    EXPECT_EQ(record.autoSaveMaxDelay, 2147483647);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindRecordTest,
    ::testing::Values(KindRecordCase{"Pendax", &makePendaxKindRecord, "Pendax", ".pendax_project"},
                      KindRecordCase{"Vob", &makeVobKindRecord, "Vob", ".vob_project"}),
    [](const ::testing::TestParamInfo<KindRecordCase>& info) { return info.param.label; });

TEST(PendaxKindRecord, MarkerIsTheSharedName)
{
    EXPECT_EQ(makePendaxKindRecord(0, 0).indexFileName, QString(pendaxProjectMarkerName));
    EXPECT_EQ(projectArchiveVersion, 738);
}

} // namespace
