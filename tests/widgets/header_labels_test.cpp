// The heading widgets: title and subtitle fonts and wrapping, the header's hide-when-empty rule
// and the separator line's sizes.
#include "widgets/line_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace header_labels_test {

TEST(TitleLabelsTest, FontsAlignmentAndWrapping)
{
    TovikTitleLabel title;
    EXPECT_EQ(title.font().pointSize(), 24);
    EXPECT_EQ(title.font().weight(), 25);
    EXPECT_EQ(title.alignment(), Qt::AlignCenter);
    EXPECT_TRUE(title.wordWrap());

    TovikSubtitleLabel subtitle;
    EXPECT_EQ(subtitle.font().pointSize(), 15);
    EXPECT_EQ(subtitle.font().weight(), QFont::Normal);
    EXPECT_EQ(subtitle.alignment(), Qt::AlignCenter);
    EXPECT_TRUE(subtitle.wordWrap());
}

TEST(TitleLabelsTest, LongTitleWrapsInsteadOfWideningItsParent)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* title = new TovikTitleLabel;
    const QString words = "A title that is far too long to stand on one line of this page";
    title->setText(words);
    layout->addWidget(title);
    page.setFixedWidth(200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QFontMetrics metrics(title->font());
    EXPECT_EQ(page.width(), 200);
    EXPECT_LT(title->width(), metrics.horizontalAdvance(words));
    EXPECT_GT(title->height(), metrics.height() * 3 / 2);
}

class HeaderLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
        // The labels have no meta-object of their own: find them as labels, in creation order.
        const auto labels = header.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 2);
        title = dynamic_cast<TovikTitleLabel*>(labels[0]);
        description = dynamic_cast<TovikSubtitleLabel*>(labels[1]);
        ASSERT_TRUE(title && description);
    }

    TovikHeaderLabel header;
    TovikTitleLabel* title = nullptr;
    TovikSubtitleLabel* description = nullptr;
};

TEST_F(HeaderLabelTest, TitleAboveDescriptionWithoutMargins)
{
    EXPECT_LT(title->y(), description->y());
    EXPECT_EQ(header.layout()->contentsMargins(), QMargins());
}

TEST_F(HeaderLabelTest, EmptyLabelsHideOnlyWhenAsked)
{
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(description->isVisible());

    header.setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    EXPECT_FALSE(title->isVisible());
    EXPECT_FALSE(description->isVisible());

    header.setTitle("Fixtures");
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(description->isVisible());
    EXPECT_EQ(title->text(), "Fixtures");

    header.setTitle("");
    EXPECT_FALSE(title->isVisible());

    header.setDescription("All fixtures of the project");
    EXPECT_TRUE(description->isVisible());
    header.setDescription("");
    EXPECT_FALSE(description->isVisible());
}

TEST_F(HeaderLabelTest, ClearingOneBitLeavesTheOther)
{
    header.setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    header.setHiddenWhenEmpty(TovikHeaderLabel::Description, false);
    EXPECT_TRUE(description->isVisible());
    EXPECT_FALSE(title->isVisible());
}

TEST_F(HeaderLabelTest, BitOneIsTheTitleAndBitTwoTheDescription)
{
    header.setHiddenWhenEmpty(2, true);
    EXPECT_TRUE(title->isVisible());
    EXPECT_FALSE(description->isVisible());
    header.setHiddenWhenEmpty(2, false);
    header.setHiddenWhenEmpty(1, true);
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(description->isVisible());
}

TEST(LineWidgetTest, SizesAndPoliciesFollowTheOrientation)
{
    LineWidget line(Qt::Vertical);
    EXPECT_EQ(line.orientation(), Qt::Vertical);
    EXPECT_EQ(line.minimumSizeHint(), QSize(2, 0));
    EXPECT_EQ(line.sizeHint(), QSize(2, 0));
    EXPECT_EQ(line.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(line.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(line.sizePolicy().controlType(), QSizePolicy::Line);
    EXPECT_EQ(line.widget()->frameStyle(), int(QFrame::VLine));
    EXPECT_EQ(line.widget()->lineWidth(), 2);
    EXPECT_EQ(line.widget()->midLineWidth(), 0);

    line.setOrientation(Qt::Horizontal);
    EXPECT_EQ(line.orientation(), Qt::Horizontal);
    EXPECT_EQ(line.minimumSizeHint(), QSize(0, 2));
    EXPECT_EQ(line.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(line.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(line.widget()->frameStyle(), int(QFrame::HLine));

    EXPECT_EQ(LineWidget().orientation(), Qt::Horizontal);
}

TEST(LineWidgetTest, VerticalLineRefusesToGrowSideways)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new LineWidget(Qt::Vertical);
    layout->addWidget(line);
    row.resize(300, 80);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    EXPECT_EQ(line->width(), 2);
    EXPECT_EQ(line->height(), 80);
    EXPECT_EQ(line->widget()->size(), line->size());
}

} // namespace header_labels_test
