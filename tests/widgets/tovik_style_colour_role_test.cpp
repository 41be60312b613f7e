#include "widgets/tovik_style.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

TEST(TovikStyleColourRole, KeysAreFoundByTextInTheMetaObject)
{
    const QMetaObject& meta = TovikStyle::staticMetaObject;
    const int index = meta.indexOfEnumerator("ColourRole");
    ASSERT_GE(index, 0);
    const QMetaEnum roles = meta.enumerator(index);
    const std::pair<const char*, int> expected[] = {{"Positive", 0}, {"PositiveText", 1},
                                                    {"Negative", 2}, {"NegativeText", 3},
                                                    {"Back", 4},     {"BackText", 5}};
    ASSERT_EQ(roles.keyCount(), 6);
    for (const auto& [key, value] : expected)
        EXPECT_EQ(roles.keyToValue(key), value) << key;
}
