// The page base and the menu and list pages: change signals, the navigation mask, menu cards by
// value, the list page's click and selection reports and its inserted widgets.
#include "widgets/card_button.h"
#include "widgets/util/helper/helper_list_page.h"
#include "widgets/util/helper/helper_menu_page.h"
#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_widget.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace helper_pages_test {

class NavigatingPage : public HelperPage
{
public:
    using HelperPage::HelperPage;
    HelperNavigationMask defaultNavigation() const override
    {
        return HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Finish |
               HelperNavigation::Home;
    }
};

TEST(HelperPageTest, ChangeSignalsOnlyOnChange)
{
    HelperPage page(nullptr);
    QSignalSpy back(&page, &HelperPage::backButtonTextChanged);
    QSignalSpy next(&page, &HelperPage::nextButtonTextChanged);
    QSignalSpy finish(&page, &HelperPage::finishButtonTextChanged);
    std::vector<HelperNavigationMask> masks;
    QObject::connect(&page, &HelperPage::buttonMaskChanged,
                     [&masks](HelperNavigationMask mask) { masks.push_back(mask); });
    for (int i = 0; i < 2; ++i) {
        page.setBackButtonText(QStringLiteral("b"));
        page.setNextButtonText(QStringLiteral("n"));
        page.setFinishButtonText(QStringLiteral("f"));
        page.setButtonMask(HelperNavigation::Cancel);
    }
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(finish.count(), 1);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks.front(), HelperNavigationMask(HelperNavigation::Cancel));
}

TEST(HelperPageTest, NavigationMaskTakesOnlyBackAndNextFromTheDefaults)
{
    NavigatingPage page(nullptr);
    EXPECT_EQ(page.navigationMask(), HelperNavigation::Back | HelperNavigation::Next);
    page.setButtonMask(HelperNavigation::Cancel | HelperNavigation::Finish);
    EXPECT_EQ(page.navigationMask(), HelperNavigation::Back | HelperNavigation::Next |
                                         HelperNavigation::Cancel | HelperNavigation::Finish);
    HelperPage plain(nullptr);
    EXPECT_EQ(plain.navigationMask(), HelperNavigationMask());
}

TEST(HelperPageTest, SpacerIsTenPixelsOfFixedHeight)
{
    std::unique_ptr<QSpacerItem> spacer(createHelperSpacer());
    EXPECT_EQ(spacer->sizeHint(), QSize(0, 10));
    EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(HelperPageTest, IsCurrentFollowsTheHelper)
{
    QWidget window;
    auto* helper = new HelperWidget(&window);
    auto* first = new HelperPage(helper);
    auto* second = new HelperPage(helper);
    helper->addPage(0, first);
    helper->addPage(1, second);
    EXPECT_FALSE(first->isCurrent());
    helper->showPage(0);
    EXPECT_TRUE(first->isCurrent());
    helper->showPage(1);
    EXPECT_FALSE(first->isCurrent());
    EXPECT_TRUE(second->isCurrent());
}

std::vector<CardButton*> cards(const HelperMenuPage& page)
{
    std::vector<CardButton*> result;
    for (CardButton* card : page.findChildren<CardButton*>())
        if (!card->property("deleted").toBool())
            result.push_back(card);
    return result;
}

TEST(HelperMenuPageTest, SetOptionsReplacesTheCards)
{
    QWidget window;
    window.resize(400, 600);
    auto* page = new HelperMenuPage(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    page->setOptions({{QStringLiteral("A"), QString(), 0, 1},
                      {QStringLiteral("B"), QString(), 0, 2},
                      {QStringLiteral("C"), QString(), 0, 3}});
    QPointer<CardButton> oldFirst = page->optionButton(1);
    page->setOptions({{QStringLiteral("D"), QStringLiteral("detail"), 1, 4},
                      {QStringLiteral("E"), QString(), 0, 5}});
    EXPECT_TRUE(oldFirst.isNull());
    EXPECT_EQ(page->optionCount(), 2);
    EXPECT_EQ(page->findChildren<CardButton*>().size(), 2);
    CardButton* first = page->optionButton(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("D"));
    EXPECT_EQ(first->cardStyle().detail, QStringLiteral("detail"));
    EXPECT_TRUE(first->cardStyle().options & CardStyle::ShowDetailedText);
    EXPECT_FALSE(page->optionButton(5)->cardStyle().options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(first->property("highlighted").toBool());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    page->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), first);
}

TEST(HelperMenuPageTest, CardClickActivatesItsValue)
{
    QWidget window;
    window.resize(400, 600);
    auto* page = new HelperMenuPage(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    page->appendOption({QStringLiteral("Second"), QString(), 0, QStringLiteral("b")});
    page->insertOption(0, {QStringLiteral("First"), QString(), 0, QStringLiteral("a")});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy activated(page, &HelperMenuPage::activated);
    QTest::mouseClick(page->optionButton(QStringLiteral("b")), Qt::LeftButton);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<QVariant>(), QVariant(QStringLiteral("b")));
    // Inserted at 0, "First" lies above "Second".
    EXPECT_LT(page->optionButton(QStringLiteral("a"))->y(),
              page->optionButton(QStringLiteral("b"))->y());
}

TEST(HelperMenuPageTest, ChangesByAnUnknownValueChangeNothing)
{
    HelperMenuPage page(nullptr);
    page.setOptions({{QStringLiteral("A"), QString(), 0, 1}});
    page.setOptionText(9, QStringLiteral("X"));
    page.setOption(9, QStringLiteral("X"), QStringLiteral("Y"));
    page.setOptionEnabled(9, false);
    EXPECT_EQ(page.optionButton(9), nullptr);
    CardButton* card = page.optionButton(1);
    EXPECT_EQ(card->text(), QStringLiteral("A"));
    EXPECT_TRUE(card->isEnabled());

    page.setOption(1, QStringLiteral("B"), QStringLiteral("about B"));
    EXPECT_EQ(card->text(), QStringLiteral("B"));
    EXPECT_TRUE(card->cardStyle().options & CardStyle::ShowDetailedText);
    page.setOptionDescription(1, QString());
    EXPECT_FALSE(card->cardStyle().options & CardStyle::ShowDetailedText);
    page.setOptionEnabled(1, false);
    EXPECT_FALSE(card->isEnabled());
}

std::unique_ptr<QStandardItemModel> listModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("row %1").arg(row));
        item->setData(row * 10, Qt::UserRole + 1);
        model->appendRow(item);
    }
    return model;
}

TEST(HelperListPageTest, ClickReportsTheIndexAndTheDataOfTheRole)
{
    QWidget window;
    window.resize(300, 400);
    auto* page = new HelperListPage(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    // No model: clicking the empty view reports nothing.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(page, &HelperListPage::clicked);
    QSignalSpy activated(page, &HelperListPage::activated);
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0);

    auto model = listModel(3);
    page->setModel(model.get());
    page->dataRole = Qt::UserRole + 1;
    std::vector<int> order;
    QObject::connect(page, &HelperListPage::clicked, [&order] { order.push_back(1); });
    QObject::connect(page, &HelperListPage::activated, [&order] { order.push_back(2); });
    const QRect second = page->view()->visualRect(model->index(1, 0));
    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).value<QModelIndex>().row(), 1);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<QVariant>(), QVariant(10));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(page->view()->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(page->focusProxy(), page->view());
}

TEST(HelperListPageTest, SecondModelLeavesOneSelectionModelAndOneConnection)
{
    HelperListPage page(nullptr);
    page.setSelectionMode(QAbstractItemView::SingleSelection);
    auto first = listModel(2);
    auto second = listModel(3);
    page.setModel(first.get());
    QPointer<QItemSelectionModel> oldSelection = page.view()->selectionModel();
    page.setModel(second.get());
    EXPECT_TRUE(oldSelection.isNull());
    QSignalSpy selected(&page, &HelperListPage::selectionChanged);
    page.view()->selectionModel()->select(second->index(2, 0), QItemSelectionModel::Select);
    ASSERT_EQ(selected.count(), 1);
    const auto indexes = selected.at(0).at(0).value<QModelIndexList>();
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_EQ(indexes.front().row(), 2);
}

TEST(HelperListPageTest, SameModelTwiceKeepsOneConnection)
{
    HelperListPage page(nullptr);
    page.setSelectionMode(QAbstractItemView::SingleSelection);
    auto model = listModel(3);
    page.setModel(model.get());
    QPointer<QItemSelectionModel> selection = page.view()->selectionModel();
    page.setModel(model.get());
    ASSERT_FALSE(selection.isNull());
    EXPECT_EQ(page.view()->selectionModel(), selection.data());
    QSignalSpy selected(&page, &HelperListPage::selectionChanged);
    selection->select(model->index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(selected.count(), 1);
}

TEST(HelperListPageTest, InsertedWidgetsTakeTheirPlaces)
{
    HelperListPage page(nullptr);
    auto* layout = qobject_cast<QVBoxLayout*>(page.layout());
    ASSERT_NE(layout, nullptr);
    auto* above = new QLabel(QStringLiteral("0"));
    auto* between = new QLabel(QStringLiteral("1"));
    auto* below = new QLabel(QStringLiteral("2"));
    auto* end = new QLabel(QStringLiteral("3"));
    auto* ignored = new QLabel(QStringLiteral("4"));
    page.insertWidget(3, end);
    page.insertWidget(2, below);
    page.insertWidget(1, between);
    page.insertWidget(0, above);
    page.insertWidget(7, ignored);
    ASSERT_EQ(layout->count(), 6);
    EXPECT_EQ(layout->itemAt(0)->widget(), above);
    EXPECT_EQ(layout->itemAt(2)->widget(), between);
    EXPECT_EQ(layout->itemAt(3)->widget(), page.view());
    EXPECT_EQ(layout->itemAt(4)->widget(), below);
    EXPECT_EQ(layout->itemAt(5)->widget(), end);
    delete ignored;
}

} // namespace helper_pages_test
