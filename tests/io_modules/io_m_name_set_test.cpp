// The readers' set of names: each name is taken once, through growth from the smallest table to
// many thousands, the empty name like any other, and names alike but for case or length apart.
#include "io_modules/io_m_name_set.h"

#include <gtest/gtest.h>

TEST(IoMNameSetTest, EachNameIsTakenOnceThroughGrowth)
{
    for (const int expected : {0, 3, 50000}) {
        IoMNameSet set(expected);
        EXPECT_FALSE(set.contains(QString()));
        EXPECT_TRUE(set.insert(QStringLiteral("")));
        EXPECT_FALSE(set.insert(QString())); // a null name is the empty name
        for (int i = 0; i < 20000; ++i)
            ASSERT_TRUE(set.insert(QStringLiteral("a%1").arg(i))) << expected << " " << i;
        EXPECT_EQ(set.size(), 20001);
        for (int i = 0; i < 20000; ++i) {
            ASSERT_TRUE(set.contains(QStringLiteral("a%1").arg(i))) << expected << " " << i;
            ASSERT_FALSE(set.insert(QStringLiteral("a%1").arg(i))) << expected << " " << i;
        }
        EXPECT_EQ(set.size(), 20001);
        EXPECT_FALSE(set.contains(QStringLiteral("A1")));
        EXPECT_FALSE(set.contains(QStringLiteral("a20000")));
        EXPECT_FALSE(set.contains(QStringLiteral("a1 ")));
        EXPECT_TRUE(set.insert(QStringLiteral("A1")));
        EXPECT_TRUE(set.contains(QStringLiteral("A1")));
    }
}
