// The searchable combo box: filtering by substring, choosing by click and Return, item flags,
// no wrapping of the arrow keys, Escape and the popup's placement.
#include "zelkor_widgets/input/search_field.h"
#include "zelkor_widgets/input/searchable_combo_box.h"
#include "zelkor_widgets/input/searchable_combo_box_popup.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace searchable_combo_test {

const QStringList names{QStringLiteral("Red Wash"), QStringLiteral("Blue Spot"),
                        QStringLiteral("Warm White"), QStringLiteral("washer"),
                        QStringLiteral("Amber")};

struct Fixture
{
    Fixture()
    {
        combo.addItems(names);
        combo.setCurrentIndex(2);
        combo.show();
        QTest::qWaitForWindowExposed(&combo);
    }
    SearchableComboBoxPopup* open()
    {
        combo.showPopup();
        return combo.popup();
    }
    QStringList shown() const
    {
        QStringList rows;
        QAbstractItemModel* proxy = combo.popup()->proxy();
        for (int r = 0; r < proxy->rowCount(); ++r)
            rows << proxy->index(r, 0).data().toString();
        return rows;
    }
    SearchableComboBox combo;
};

struct FilterCase
{
    const char* typed;
    QStringList expected;
};

class SearchableFilter : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(SearchableFilter, KeepsItemsContainingTheTextIgnoringCase)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    QTest::keyClicks(popup->searchField(), QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(f.shown(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, SearchableFilter,
                         ::testing::Values(FilterCase{"wash", {"Red Wash", "washer"}},
                                           FilterCase{"WASH", {"Red Wash", "washer"}},
                                           FilterCase{"e s", {"Blue Spot"}},
                                           FilterCase{"m", {"Warm White", "Amber"}},
                                           FilterCase{"zz", {}}, FilterCase{"", names}));

TEST(SearchableComboBox, OpensOnTheCurrentItemAndReturnChoosesAFilteredOne)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->list()->currentIndex().data().toString(), QStringLiteral("Warm White"));
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    QSignalSpy changed(&f.combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QTest::keyClicks(popup->searchField(), QStringLiteral("blue"));
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 1);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The next opening shows every item again.
    f.open();
    EXPECT_EQ(f.shown(), names);
}

// Keys as the window system delivers them to the open popup (focus widget, shortcut override).
void typeInto(QWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

TEST(SearchableComboBox, TypingInTheOpenPopupFiltersAndChooses)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QWindow* window = popup->windowHandle();
    typeInto(window, "WA");
    EXPECT_EQ(f.shown(), (QStringList{"Red Wash", "Warm White", "washer"}));
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(popup->list()->currentIndex().data().toString(), QStringLiteral("washer"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("washer"));
    // Escape with a filter typed closes at once and keeps the item.
    f.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    typeInto(popup->windowHandle(), "red");
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentText(), QStringLiteral("washer"));
}

TEST(SearchableComboBox, ReturnWithoutRowDoesNothing)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    QTest::keyClicks(popup->searchField(), QStringLiteral("nothing"));
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(f.combo.currentIndex(), 2);
}

TEST(SearchableComboBox, ChoosingTheCurrentItemOnlyActivates)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    QSignalSpy changed(&f.combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SearchableComboBox, ArrowKeysStopAtTheEnds)
{
    Fixture f;
    f.combo.setCurrentIndex(0);
    SearchableComboBoxPopup* popup = f.open();
    QTest::keyClick(popup->searchField(), Qt::Key_Up);
    EXPECT_EQ(popup->list()->currentIndex().row(), 0);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(popup->searchField(), Qt::Key_Down);
    EXPECT_EQ(popup->list()->currentIndex().row(), names.size() - 1);
}

TEST(SearchableComboBox, EscapeClosesAndKeepsTheCurrentItem)
{
    Fixture f;
    SearchableComboBoxPopup* popup = f.open();
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    QTest::keyClick(popup->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 2);
}

// Item flags: 0 enabled and selectable, 1 disabled, 2 enabled but not selectable.
struct FlagFixture : Fixture
{
    FlagFixture()
    {
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        model->item(1)->setFlags(Qt::ItemIsSelectable);
        model->item(3)->setFlags(Qt::ItemIsEnabled);
    }
    void clickRow(SearchableComboBoxPopup* popup, int sourceRow)
    {
        popup->selectSourceIndex(combo.model()->index(sourceRow, 0),
                                 QAbstractItemView::EnsureVisible);
        const QRect rect = popup->list()->visualRect(popup->list()->currentIndex());
        QTest::mouseRelease(popup->list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST(SearchableComboBox, DisabledItemIsNeverChosen)
{
    FlagFixture f;
    SearchableComboBoxPopup* popup = f.open();
    f.clickRow(popup, 1);
    EXPECT_TRUE(popup->isVisible());
    popup->selectSourceIndex(f.combo.model()->index(1, 0), QAbstractItemView::EnsureVisible);
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 2);
}

TEST(SearchableComboBox, UnselectableItemOnlyByReturn)
{
    FlagFixture f;
    SearchableComboBoxPopup* popup = f.open();
    f.clickRow(popup, 3);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 2);
    popup->selectSourceIndex(f.combo.model()->index(3, 0), QAbstractItemView::EnsureVisible);
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 3);
}

// A real click (press and release) on a disabled row leaves the current row current; the
// release must not choose that other row.
TEST(SearchableComboBox, ClickOnADisabledRowChoosesNothing)
{
    FlagFixture f;
    SearchableComboBoxPopup* popup = f.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QSignalSpy activated(&f.combo, QOverload<int>::of(&QComboBox::activated));
    const QModelIndex disabled = popup->proxy()->mapFromSource(f.combo.model()->index(1, 0));
    QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {},
                      popup->list()->visualRect(disabled).center());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(f.combo.currentIndex(), 2);
    // Below the last row there is no item to choose either.
    popup->list()->setCurrentIndex(popup->proxy()->index(4, 0));
    const QRect last = popup->list()->visualRect(popup->proxy()->index(4, 0));
    if (last.bottom() + 5 < popup->list()->viewport()->height()) {
        QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 5));
        EXPECT_EQ(activated.count(), 0);
    }
    // A click on an ordinary row still chooses it.
    const QModelIndex amber = popup->proxy()->index(4, 0);
    QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {},
                      popup->list()->visualRect(amber).center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 4);
    EXPECT_EQ(activated.count(), 1);
}

TEST(SearchableComboBox, ClickChoosesAnOrdinaryItem)
{
    FlagFixture f;
    SearchableComboBoxPopup* popup = f.open();
    f.clickRow(popup, 4);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo.currentIndex(), 4);
}

struct PlacementCase
{
    QPoint comboTopLeft;
    int comboWidth;
    QSize popupSize;
    QRect expected;
};

class SearchablePlacement : public ::testing::TestWithParam<PlacementCase>
{
};

TEST_P(SearchablePlacement, OverTheComboAndCappedByTheScreen)
{
    const PlacementCase c = GetParam();
    const QRect available(0, 0, 800, 600);
    EXPECT_EQ(
        SearchableComboBoxPopup::placement(c.comboTopLeft, c.comboWidth, c.popupSize, available),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, SearchablePlacement,
                         ::testing::Values(
                             // Room enough: own size, at least the combo's width.
                             PlacementCase{{100, 100}, 150, {120, 200}, QRect(100, 100, 150, 200)},
                             PlacementCase{{100, 100}, 80, {120, 200}, QRect(100, 100, 120, 200)},
                             // 100 px left down to the bottom (rows 500..599).
                             PlacementCase{{10, 500}, 150, {120, 300}, QRect(10, 500, 150, 100)}));

TEST(SearchableComboBox, PopupNearTheBottomIsShortened)
{
    SearchableComboBox combo;
    for (int i = 0; i < 60; ++i)
        combo.addItem(QStringLiteral("Item %1").arg(i));
    combo.setPopupHeightFollowsContent(1);
    combo.show();
    combo.move(20, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    const QRect available = combo.screen()->availableGeometry();
    const QRect popup = combo.popup()->geometry();
    EXPECT_EQ(popup.topLeft(), combo.mapToGlobal(QPoint(0, 0)));
    EXPECT_LE(popup.bottom(), available.bottom());
    EXPECT_LT(popup.height(), combo.popup()->sizeHint().height());
    combo.hidePopup();
}

} // namespace searchable_combo_test
