// The show-more combo box: the collapsed list of the predicate's rows, "More...", choosing a
// hidden row, an empty combo box and the popup's placement.
#include "zelkor_widgets/input/show_more_combo_box.h"
#include "zelkor_widgets/input/show_more_combo_box_popup.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace show_more_combo_test {

// Common prefix lengths first: /8, /16, /24.
bool isCommon(const QModelIndex& index)
{
    const QString text = index.data().toString();
    return text == QLatin1String("/8") || text == QLatin1String("/16") ||
           text == QLatin1String("/24");
}

bool isEven(const QModelIndex& index)
{
    return index.row() % 2 == 0;
}

QStringList shownRows(ShowMoreComboBox& combo)
{
    QStringList rows;
    QAbstractItemModel* model = combo.popup()->list()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        rows << model->index(r, 0).data().toString();
    return rows;
}

struct Fixture
{
    Fixture()
    {
        for (int p = 1; p <= 32; ++p)
            combo.addItem(QStringLiteral("/%1").arg(p));
        combo.show();
        QTest::qWaitForWindowExposed(&combo);
    }
    ShowMoreComboBox combo;
};

TEST(ShowMoreComboBox, WithoutPredicateOnlyMoreThenEverything)
{
    Fixture f;
    f.combo.showPopup();
    ShowMoreComboBoxPopup* popup = f.combo.popup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(shownRows(f.combo).isEmpty());
    EXPECT_TRUE(popup->moreButton()->isVisible());
    EXPECT_EQ(popup->moreButton()->text(), QStringLiteral("More..."));
    QTest::mouseClick(popup->moreButton(), Qt::LeftButton);
    EXPECT_EQ(shownRows(f.combo).size(), 32);
    EXPECT_FALSE(popup->moreButton()->isVisible());
}

TEST(ShowMoreComboBox, EmptyComboOpensNothing)
{
    ShowMoreComboBox combo;
    combo.show();
    combo.showPopup();
    EXPECT_EQ(combo.popup(), nullptr);
}

TEST(ShowMoreComboBox, ChoosingAHiddenRowSetsItAndTheNextOpeningIsCollapsed)
{
    Fixture f;
    f.combo.setPredicate(&isCommon);
    f.combo.setCurrentIndex(7);
    f.combo.showPopup();
    ShowMoreComboBoxPopup* popup = f.combo.popup();
    EXPECT_EQ(shownRows(f.combo), (QStringList{"/8", "/16", "/24"}));
    EXPECT_EQ(popup->list()->currentIndex().data().toString(), QStringLiteral("/8"));
    const int collapsedHeight = popup->height();
    popup->showMore();
    EXPECT_GT(popup->height(), collapsedHeight);
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    const QModelIndex row = popup->list()->model()->index(29, 0);
    popup->list()->scrollTo(row);
    popup->list()->setCurrentIndex(row);
    QTest::mouseRelease(popup->list()->viewport(), Qt::LeftButton, {},
                        popup->list()->visualRect(row).center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("/30"));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 29);
    f.combo.showPopup();
    EXPECT_EQ(shownRows(f.combo).size(), 3);
    EXPECT_TRUE(popup->moreButton()->isVisible());
    // The current /30 is hidden: nothing is selected in the collapsed list.
    EXPECT_FALSE(popup->list()->currentIndex().isValid());
    // After "More..." the list shows it without selecting it.
    popup->showMore();
    EXPECT_EQ(shownRows(f.combo).size(), 32);
    EXPECT_FALSE(popup->list()->selectionModel()->hasSelection());
    f.combo.hidePopup();
}

TEST(ShowMoreComboBox, ChangedPredicateTakesEffectWhileOpen)
{
    Fixture f;
    f.combo.setPredicate(&isCommon);
    f.combo.showPopup();
    EXPECT_EQ(shownRows(f.combo).size(), 3);
    f.combo.setPredicate(&isEven);
    EXPECT_EQ(shownRows(f.combo).size(), 16);
    f.combo.hidePopup();
}

TEST(ShowMoreComboBox, ReturnChoosesAndEscapeCloses)
{
    Fixture f;
    f.combo.setPredicate(&isCommon);
    f.combo.showPopup();
    ShowMoreComboBoxPopup* popup = f.combo.popup();
    QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(popup->list()->viewport(), &escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 0);
    f.combo.showPopup();
    popup->list()->setCurrentIndex(popup->list()->model()->index(2, 0));
    QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(popup->list()->viewport(), &enter);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("/24"));
}

// Keys as the window system delivers them: to the open popup's focus widget, through the
// application's shortcut override.
TEST(ShowMoreComboBox, KeysReachTheOpenPopupsList)
{
    Fixture f;
    f.combo.setPredicate(&isCommon);
    f.combo.setCurrentIndex(15);
    f.combo.showPopup();
    ShowMoreComboBoxPopup* popup = f.combo.popup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_EQ(popup->list()->currentIndex().data().toString(), QStringLiteral("/16"));
    QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(popup->list()->currentIndex().data().toString(), QStringLiteral("/24"));
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("/24"));
    EXPECT_EQ(activated.count(), 1);
    f.combo.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QTest::keyClick(popup->windowHandle(), Qt::Key_F4);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("/24"));
}

// A press outside the open popup closes it. Qt then replays the press on the widget below,
// unless the popup refuses the replay: it must when the press lies on the combo box, or the
// popup would open again at once; elsewhere the press goes through.
TEST(ShowMoreComboBox, PressOnTheComboClosesWithoutReplay)
{
    Fixture f;
    f.combo.setPredicate(&isCommon);
    for (const bool onCombo : {true, false}) {
        f.combo.showPopup();
        ShowMoreComboBoxPopup* popup = f.combo.popup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        const QPoint global = onCombo ? f.combo.mapToGlobal(f.combo.rect().center())
                                      : popup->mapToGlobal(QPoint(popup->width() + 40, 5));
        ASSERT_FALSE(popup->rect().contains(popup->mapFromGlobal(global)));
        QTest::mousePress(popup->windowHandle(), Qt::LeftButton, {}, popup->mapFromGlobal(global));
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(popup->testAttribute(Qt::WA_NoMouseReplay), onCombo);
        QTest::mouseRelease(f.combo.windowHandle(), Qt::LeftButton, {},
                            f.combo.mapFromGlobal(global));
    }
}

struct PlacementCase
{
    QPoint below;
    QSize size;
    QRect expected;
};

class ShowMorePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(ShowMorePlacement, MovedLeftAtTheRightEdgeAndCutAtTheBottom)
{
    const PlacementCase c = GetParam();
    EXPECT_EQ(ShowMoreComboBoxPopup::placement(c.below, c.size, QRect(0, 0, 800, 600)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShowMorePlacement,
    ::testing::Values(PlacementCase{{100, 50}, {200, 300}, QRect(100, 50, 200, 300)},
                      // Right edge 749 + 100 would pass 799: moved left to 600..799.
                      PlacementCase{{750, 50}, {200, 100}, QRect(600, 50, 200, 100)},
                      // Bottom cut at row 599.
                      PlacementCase{{100, 500}, {200, 300}, QRect(100, 500, 200, 100)},
                      PlacementCase{{700, 550}, {150, 80}, QRect(650, 550, 150, 50)}));

} // namespace show_more_combo_test
