// The centre layout, the flow layout and the free layout helpers, checked against positions and
// sizes worked out by hand from the layout rules.
#include "zelkor_widgets/center_layout.h"
#include "zelkor_widgets/flow_layout.h"
#include "zelkor_widgets/layout_helpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace layouts_test {

// A widget with a chosen size hint and minimum size hint.
class HintWidget : public QWidget
{
public:
    HintWidget(QSize hint, QSize minimumHint = QSize(0, 0)) : m_hint(hint), m_minimum(minimumHint)
    {
    }
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_minimum; }

private:
    QSize m_hint;
    QSize m_minimum;
};

struct CentreCase
{
    const char* name;
    QSizePolicy::Policy horizontal;
    int hintWidth;
    double widthRatio;
    int marginLeftRight;
    QRect expected; // in a 400 by 300 rectangle, hint height 50, vertical policy Preferred
};

class CenterLayoutTest : public ::testing::TestWithParam<CentreCase>
{
};

TEST_P(CenterLayoutTest, PlacesTheItemCentredInTheWholeRectangle)
{
    const CentreCase& c = GetParam();
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    layout->setContentsMargins(c.marginLeftRight, 20, c.marginLeftRight, 20);
    auto* child = new HintWidget(QSize(c.hintWidth, 50));
    child->setSizePolicy(c.horizontal, QSizePolicy::Preferred);
    layout->addWidget(child);
    layout->setWidthRatio(c.widthRatio);
    layout->setGeometry(QRect(0, 0, 400, 300));
    EXPECT_EQ(child->geometry(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CenterLayoutTest,
                         ::testing::Values(
                             // (400 - 100) / 2 = 150, (300 - 50) / 2 = 125; margins shift nothing.
                             CentreCase{"preferred keeps its hint", QSizePolicy::Preferred, 100,
                                        1.0, 0, QRect(150, 125, 100, 50)},
                             CentreCase{"preferred with margins", QSizePolicy::Preferred, 100, 1.0,
                                        30, QRect(150, 125, 100, 50)},
                             // The hint is lowered to the available width 400 - 2 × 30 = 340.
                             CentreCase{"preferred wider than the room", QSizePolicy::Preferred,
                                        500, 1.0, 30, QRect(30, 125, 340, 50)},
                             // Half of 400 is 200, centred at 100.
                             CentreCase{"expanding at half", QSizePolicy::Expanding, 100, 0.5, 0,
                                        QRect(100, 125, 200, 50)},
                             // Half of the available 300 is 150, centred in 400 at 125.
                             CentreCase{"expanding at half within margins", QSizePolicy::Expanding,
                                        100, 0.5, 50, QRect(125, 125, 150, 50)},
                             // Never below the hint.
                             CentreCase{"expanding keeps at least its hint", QSizePolicy::Expanding,
                                        250, 0.5, 0, QRect(75, 125, 250, 50)},
                             CentreCase{"ignored expands", QSizePolicy::Ignored, 10, 0.25, 0,
                                        QRect(150, 125, 100, 50)}));

TEST(CenterLayoutTest, RatiosAreClampedAndSizesIncludeTheMargins)
{
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    layout->setWidthRatio(3.0);
    layout->setHeightRatio(-1.0);
    EXPECT_EQ(layout->widthRatio(), 1.0);
    EXPECT_EQ(layout->heightRatio(), 0.0);

    layout->setContentsMargins(5, 6, 7, 8);
    auto* child = new HintWidget(QSize(100, 50), QSize(40, 20));
    layout->addWidget(child);
    EXPECT_EQ(layout->count(), 1);
    EXPECT_EQ(layout->minimumSize(), QSize(40 + 12, 20 + 14));
    EXPECT_EQ(layout->sizeHint(), QSize(100 + 12, 50 + 14));
    child->setMaximumSize(80, 30);
    layout->invalidate();
    EXPECT_EQ(layout->sizeHint(), QSize(80 + 12, 30 + 14));
    EXPECT_EQ(layout->itemAt(1), nullptr);
    EXPECT_EQ(layout->takeAt(1), nullptr);
    delete layout->takeAt(0);
    EXPECT_EQ(layout->count(), 0);
}

// Three items of 100 by 20 with spacing 10 horizontally and 5 vertically, no margins.
struct FlowFixture
{
    QWidget parent;
    FlowLayout* layout = new FlowLayout(&parent, 0, 10, 5);
    std::vector<HintWidget*> items;

    explicit FlowFixture(std::vector<int> widths)
    {
        for (int width : widths) {
            items.push_back(new HintWidget(QSize(width, 20)));
            layout->insertWidget(-1, items.back());
        }
    }
};

TEST(FlowLayoutTest, WrapsWhenTheNextItemDoesNotFit)
{
    FlowFixture f({100, 100, 100});
    f.layout->setGeometry(QRect(0, 0, 250, 100));
    EXPECT_EQ(f.items[0]->geometry(), QRect(0, 0, 100, 20));
    EXPECT_EQ(f.items[1]->geometry(), QRect(110, 0, 100, 20));
    // 220 + 100 passes the right edge 249: second row at 20 + 5.
    EXPECT_EQ(f.items[2]->geometry(), QRect(0, 25, 100, 20));
    EXPECT_EQ(f.layout->heightForWidth(250), 45);
}

TEST(FlowLayoutTest, AnOverWideItemStaysAloneOnItsRow)
{
    FlowFixture f({300, 100, 300, 100});
    f.layout->setGeometry(QRect(0, 0, 250, 200));
    // The first item of a row never wraps, even when it does not fit.
    EXPECT_EQ(f.items[0]->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(f.items[1]->geometry(), QRect(0, 25, 100, 20));
    EXPECT_EQ(f.items[2]->geometry(), QRect(0, 50, 300, 20));
    EXPECT_EQ(f.items[3]->geometry(), QRect(0, 75, 100, 20));
}

TEST(FlowLayoutTest, HeightForWidthGrowsAsTheWidthShrinksAndPlacesNothing)
{
    FlowFixture f({100, 100, 100});
    f.layout->setGeometry(QRect(0, 0, 400, 100));
    const QRect placed = f.items[2]->geometry();
    EXPECT_TRUE(f.layout->hasHeightForWidth());
    EXPECT_EQ(f.layout->heightForWidth(400), 20);
    EXPECT_EQ(f.layout->heightForWidth(250), 45);
    EXPECT_EQ(f.layout->heightForWidth(120), 70);
    EXPECT_EQ(f.items[2]->geometry(), placed);
}

TEST(FlowLayoutTest, MarginsAndSpacingFromTheStyle)
{
    QWidget parent;
    auto* layout = new FlowLayout(&parent, 4);
    EXPECT_EQ(layout->horizontalSpacing(),
              parent.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &parent));
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 4, 4, 4));
    FlowLayout orphan(0, -1, 3);
    EXPECT_EQ(orphan.horizontalSpacing(), -1);
    EXPECT_EQ(orphan.verticalSpacing(), 3);

    // Its own widget and null are refused.
    layout->insertWidget(0, &parent);
    layout->insertWidget(0, nullptr);
    EXPECT_EQ(layout->count(), 0);
    auto* a = new HintWidget(QSize(30, 10), QSize(20, 8));
    auto* b = new HintWidget(QSize(50, 12), QSize(10, 9));
    layout->insertWidget(-1, a);
    layout->insertWidget(0, b);
    EXPECT_EQ(layout->itemAt(0)->widget(), b);
    EXPECT_EQ(a->parentWidget(), &parent);
    // The largest minimum width and height, plus margins on both sides.
    EXPECT_EQ(layout->minimumSize(), QSize(20 + 8, 9 + 8));
    EXPECT_EQ(layout->sizeHint(), layout->minimumSize());
    EXPECT_EQ(layout->itemAt(5), nullptr);
}

TEST(LayoutHelpersTest, FormLabelsAndFieldsAreAligned)
{
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* label = new QLabel("Name");
    auto* edit = new QLineEdit;
    auto* wide = new QLabel("Across both columns");
    auto* button = new QPushButton("Choose");
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(wide, 1, 0, 1, 2);
    grid->addWidget(new QLabel("Folder"), 2, 0);
    grid->addWidget(button, 2, 1);
    alignFormLabels(grid);
    alignFormFields(grid);
    EXPECT_EQ(int(grid->itemAtPosition(0, 0)->alignment()), 134);
    EXPECT_EQ(int(grid->itemAtPosition(1, 0)->alignment()), 0);
    EXPECT_EQ(int(grid->itemAtPosition(0, 1)->alignment()), 0); // an expanding line edit
    EXPECT_EQ(int(grid->itemAtPosition(2, 1)->alignment()), 133);
    EXPECT_EQ(grid->columnStretch(1), 1);

    addBottomSpacer(grid);
    QLayoutItem* spacer = grid->itemAtPosition(3, 1);
    ASSERT_NE(spacer, nullptr);
    ASSERT_NE(spacer->spacerItem(), nullptr);
    EXPECT_EQ(spacer->expandingDirections(), Qt::Horizontal | Qt::Vertical);
}

TEST(LayoutHelpersTest, LabelColumnsShareTheWidestLabel)
{
    QWidget one;
    QWidget two;
    auto* first = new QGridLayout(&one);
    auto* second = new QGridLayout(&two);
    auto* shortLabel = new QWidget;
    shortLabel->setMinimumWidth(70);
    auto* longLabel = new QWidget;
    longLabel->setMinimumWidth(90);
    first->addWidget(new QLabel("across"), 0, 0, 1, 2); // skipped: covers both columns
    first->addWidget(shortLabel, 1, 0);
    first->addWidget(new QWidget, 1, 1);
    second->addWidget(longLabel, 0, 0);
    second->addWidget(new QWidget, 0, 1);
    std::vector<QGridLayout*> grids{first, second};
    EXPECT_EQ(equalizeLabelColumns(grids, 50), 90);
    EXPECT_EQ(first->columnMinimumWidth(0), 90);
    EXPECT_EQ(second->columnMinimumWidth(0), 90);
    EXPECT_EQ(equalizeLabelColumns(grids, 120), 120);
    EXPECT_EQ(first->columnMinimumWidth(0), 120);
}

TEST(LayoutHelpersTest, ClearLayoutEmptiesNestedLayoutsAndDeletesWidgetsLater)
{
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    QPointer<QWidget> top = new QLabel("top");
    QPointer<QWidget> inner = new QLabel("inner");
    auto* nested = new QVBoxLayout;
    layout->addWidget(top);
    layout->addLayout(nested);
    nested->addWidget(inner);
    holder.show();
    clearLayout(layout);
    EXPECT_EQ(layout->count(), 0);
    ASSERT_FALSE(top.isNull());
    EXPECT_TRUE(top->isHidden());
    EXPECT_EQ(top->parent(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull());
    EXPECT_TRUE(inner.isNull());
}

TEST(LayoutHelpersTest, MarginsAndRetainedSize)
{
    QWidget widget;
    setWidgetMargins(&widget, 3);
    EXPECT_EQ(widget.contentsMargins(), QMargins(3, 3, 3, 3));
    auto* layout = new QVBoxLayout(&widget);
    setLayoutMargins(layout, 6);
    EXPECT_EQ(layout->contentsMargins(), QMargins(6, 6, 6, 6));
    clearLayoutMargins(layout);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    setRetainSizeWhenHidden(&widget);
    EXPECT_TRUE(widget.sizePolicy().retainSizeWhenHidden());
}

struct EffectiveCase
{
    const char* name;
    QSizePolicy::Policy policy;
    QSize minimum;
    QSize maximum;
    QSize expectedMinimum;
    QSize expectedMaximum;
};

class EffectiveSizeTest : public ::testing::TestWithParam<EffectiveCase>
{
};

// A widget whose hint is 100 by 40 and minimum hint 30 by 10.
TEST_P(EffectiveSizeTest, FollowsPolicyAndLimits)
{
    const EffectiveCase& c = GetParam();
    HintWidget widget(QSize(100, 40), QSize(30, 10));
    widget.setSizePolicy(c.policy, c.policy);
    widget.setMinimumSize(c.minimum);
    widget.setMaximumSize(c.maximum);
    EXPECT_EQ(effectiveMinimumSize(&widget), c.expectedMinimum) << c.name;
    EXPECT_EQ(effectiveMaximumSize(&widget), c.expectedMaximum) << c.name;
}

const QSize unlimited(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveSizeTest,
    ::testing::Values(EffectiveCase{"preferred shrinks to the minimum hint", QSizePolicy::Preferred,
                                    QSize(0, 0), unlimited, QSize(30, 10), unlimited},
                      EffectiveCase{"fixed stays at the hint", QSizePolicy::Fixed, QSize(0, 0),
                                    unlimited, QSize(100, 40), QSize(100, 40)},
                      EffectiveCase{"an explicit minimum wins", QSizePolicy::Fixed, QSize(60, 5),
                                    unlimited, QSize(60, 5), QSize(100, 40)},
                      EffectiveCase{"ignored has no minimum", QSizePolicy::Ignored, QSize(0, 0),
                                    unlimited, QSize(0, 0), unlimited},
                      EffectiveCase{"lowered to the maximum", QSizePolicy::Fixed, QSize(0, 0),
                                    QSize(50, 20), QSize(50, 20), QSize(50, 20)},
                      EffectiveCase{"maximum policy cannot grow", QSizePolicy::Maximum, QSize(0, 0),
                                    unlimited, QSize(30, 10), QSize(100, 40)}));

// Margins wider than the rectangle leave no room: the item gets no width rather than a negative
// one, centred in the rectangle.
TEST(CenterLayoutTest, MarginsWiderThanTheRectangleGiveAnEmptyItem)
{
    QWidget parent;
    auto* layout = new CenterLayout(&parent);
    layout->setContentsMargins(80, 0, 80, 0);
    auto* child = new HintWidget(QSize(50, 20));
    child->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(child);
    layout->setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(layout->itemAt(0)->geometry(), QRect(50, 40, 0, 20));
}

} // namespace layouts_test
