// Tag-set cards on a real project database: the card is enabled as the tag set is and striped
// in its colour, a transparent colour takes AlternateBase, and a missing id or role -1 leaves the
// card as built.
#include "widgets/tag_set_delegate.h"

#include "support/kind_table_database.h"

#include "model/tag_set.h"

#include "archive/object_access.h"

#include <QApplication>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

class TagSetDelegateTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            for (const auto& [id, colour, enabled] :
                 {std::tuple<Archive::ObjectId, std::uint32_t, bool>{3, 0xFF112233u, false},
                  {4, 0u, true}}) {
                auto tagSet = Archive::ObjectPtr<TagSet>::create();
                tagSet->setColour(colour);
                tagSet->setEnabled(enabled);
                Archive::ObjectId stored = id;
                Archive::addObject(46, stored, tagSet);
            }
        });
        for (int id : {3, 4, 9}) {
            auto* item = new QStandardItem(QStringLiteral("Set %1").arg(id));
            item->setData(id, Qt::UserRole);
            model.appendRow(item);
        }
        option.rect = QRect(0, 0, 200, 44);
        option.state = QStyle::State_Enabled | QStyle::State_Editing;
    }

    CardStyle cardOf(int row) const { return delegate.createItem(option, model.index(row, 0)); }

    QStandardItemModel model;
    TagSetDelegate delegate;
    QStyleOptionViewItem option;
};

TEST_F(TagSetDelegateTest, TheCardFollowsTheTagSetsStateAndColour)
{
    EXPECT_TRUE(cardOf(0).state & QStyle::State_Editing) << "role -1 leaves the card as built";
    delegate.tagSetRole = Qt::UserRole;

    const CardStyle disabled = cardOf(0);
    EXPECT_FALSE(disabled.state & QStyle::State_Enabled);
    EXPECT_FALSE(disabled.state & QStyle::State_Editing);
    EXPECT_TRUE(disabled.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(disabled.leftTagBrush.color().rgba(), 0xFF112233u);

    const CardStyle transparent = cardOf(1);
    EXPECT_TRUE(transparent.state & QStyle::State_Enabled);
    EXPECT_EQ(transparent.leftTagBrush.color(),
              QApplication::palette().brush(QPalette::AlternateBase).color());

    const CardStyle missing = cardOf(2);
    EXPECT_TRUE(missing.state & QStyle::State_Editing);
    EXPECT_FALSE(missing.options & CardStyle::ShowLeftColourTag);

    model.item(0)->setData(QStringLiteral("three"), Qt::UserRole);
    EXPECT_FALSE(cardOf(0).options & CardStyle::ShowLeftColourTag) << "a wrong-typed id";
}

} // namespace
