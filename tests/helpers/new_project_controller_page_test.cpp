#include "helpers/new_project_controller_page.h"

#include "widgets/util/helper/helper_widget.h"

#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// One listed controller with its key and its three readiness flags.
struct ListedController
{
    const char* serial;
    bool ready258;
    bool ready259;
    bool ready260;
};

class NewProjectHelperControllerPage : public ::testing::Test
{
protected:
    void list(std::initializer_list<ListedController> controllers)
    {
        for (const ListedController& controller : controllers) {
            auto* item = new QStandardItem(QString::fromLatin1(controller.serial));
            item->setData(QVariant::fromValue(NodeKey(7, QString::fromLatin1(controller.serial))),
                          NewProjectControllerPage::KeyRole);
            item->setData(controller.ready258, 258);
            item->setData(controller.ready259, 259);
            item->setData(controller.ready260, 260);
            devices.appendRow(item);
        }
    }

    HelperWidget helper{nullptr};
    QStandardItemModel devices;
};

TEST_F(NewProjectHelperControllerPage, EnteringWithOneReadyControllerChoosesIt)
{
    list({{"A-100", true, true, true}});
    NewProjectControllerPage page(&helper, &devices);
    QSignalSpy changes(&page, &NewProjectControllerPage::deviceChanged);
    page.enter();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<NodeKey>(), NodeKey(7, QStringLiteral("A-100")));
    EXPECT_EQ(page.currentDevice(), NodeKey(7, QStringLiteral("A-100")));
    // A second entry keeps the choice and says nothing.
    page.enter();
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(NewProjectHelperControllerPage, NoControllerIsChosenUnlessExactlyOneReadyIsListed)
{
    struct Case
    {
        std::initializer_list<ListedController> rows;
    };
    const Case cases[] = {{{}},
                          {{{"A-100", true, true, true}, {"B-200", true, true, true}}},
                          {{{"A-100", false, true, true}}},
                          {{{"A-100", true, false, true}}},
                          {{{"A-100", true, true, false}}}};
    for (const Case& row : cases) {
        devices.clear();
        list(row.rows);
        NewProjectControllerPage page(&helper, &devices);
        QSignalSpy changes(&page, &NewProjectControllerPage::deviceChanged);
        page.enter();
        EXPECT_TRUE(changes.isEmpty()) << devices.rowCount();
        EXPECT_TRUE(page.currentDevice().isEmpty());
    }
}

TEST_F(NewProjectHelperControllerPage, ClickingARowChoosesItsController)
{
    list({{"A-100", false, false, false}, {"B-200", true, true, true}});
    NewProjectControllerPage page(&helper, &devices);
    page.resize(400, 300);
    page.show();
    QSignalSpy changes(&page, &NewProjectControllerPage::deviceChanged);
    QListView* view = page.view();
    const QRect second = view->visualRect(devices.index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(page.currentDevice(), NodeKey(7, QStringLiteral("B-200")));
}

TEST_F(NewProjectHelperControllerPage, TheDescriptionSpeaksOfOtherDevicesOnlyWhileOneIsListed)
{
    NewProjectControllerPage page(&helper, &devices);
    page.retranslate();
    EXPECT_TRUE(page.description().isEmpty());
    list({{"A-100", true, true, true}});
    EXPECT_EQ(page.description(),
              QStringLiteral("Other devices can be added to the project later."));
    devices.removeRow(0);
    EXPECT_TRUE(page.description().isEmpty());
}

} // namespace
