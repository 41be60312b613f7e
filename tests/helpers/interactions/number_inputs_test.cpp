#include "helpers/interactions/lookup/fraction_input_dialog.h"
#include "helpers/interactions/lookup/number_input_dialog.h"
#include "helpers/interactions/lookup/scene_number_item_delegate.h"
#include "helpers/interactions/lookup/scene_number_proxy_model.h"
#include "helpers/interactions/lookup/tag_fraction_item_delegate.h"
#include "helpers/interactions/lookup/tag_fraction_proxy_model.h"

#include "widgets/tovik_header_label.h"

#include "models/tags/tag_model.h"

#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

class InputDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
    }
    static void press(QWidget* dialog, QDialogButtonBox::StandardButton which)
    {
        dialog->findChild<QDialogButtonBox*>()->button(which)->click();
    }

    QWidget window;
};

// Like the project's object lists, it stores no role of its own choosing.
class ObjectListModel : public QStandardItemModel
{
public:
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        return role == Qt::EditRole && QStandardItemModel::setData(index, value, role);
    }
};

// Three scenes 1 to 3 (ids under Qt::UserRole + 1) or tags (ids under TagModel::ObjectIdRole).
std::unique_ptr<QStandardItemModel> objectList(int idRole)
{
    auto model = std::make_unique<ObjectListModel>();
    for (int id = 1; id <= 3; ++id) {
        auto* item = new QStandardItem(QStringLiteral("Object %1").arg(id));
        item->setData(id, idRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        model->appendRow(item);
    }
    return model;
}

} // namespace

TEST_F(InputDialogTest, OkWithAnEmptyFieldStaysOpenAndCancelFinishesInvalid)
{
    NumberInputDialog dialog(&window);
    dialog.setRange(5, 50);
    dialog.show();
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);
    dialog.clear();
    EXPECT_TRUE(dialog.spinBox()->text().isEmpty());
    EXPECT_EQ(dialog.spinBox()->value(), 5);
    window.setFocus();
    press(&dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.spinBox()->hasFocus());

    dialog.setValue(12, NumberInputDialog::CursorAtEnd);
    press(&dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0), QVariant(12));

    dialog.show();
    press(&dialog, QDialogButtonBox::Cancel);
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(finished.at(1).at(0).value<QVariant>().isValid());
}

TEST_F(InputDialogTest, FractionDialogShowsPercentAndFinishesWithTheFraction)
{
    FractionInputDialog dialog(&window);
    dialog.show();
    QSignalSpy finished(&dialog, &TovikOverlayDialog::finished);
    dialog.setValue(0.255);
    EXPECT_EQ(dialog.spinBox()->text(), QStringLiteral("25.50%"));
    press(&dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_DOUBLE_EQ(finished.at(0).at(0).toDouble(), 0.255);

    dialog.spinBox()->setValue(140);
    EXPECT_DOUBLE_EQ(dialog.spinBox()->value(), 100);
    dialog.spinBox()->setValue(-3);
    EXPECT_DOUBLE_EQ(dialog.spinBox()->value(), 0);
    dialog.show();
    dialog.clear();
    press(&dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(finished.count(), 1);
}

// On a bare X server Qt's platform gives standard dialog buttons icons; the number and level
// inputs' OK and Cancel show their texts alone, as the program's other dialogs do.
TEST_F(InputDialogTest, ButtonIconsX11NumberAndFractionShowNoIcons)
{
    NumberInputDialog number(&window);
    FractionInputDialog fraction(&window);
    for (QWidget* dialog : {static_cast<QWidget*>(&number), static_cast<QWidget*>(&fraction)}) {
        dialog->show();
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            EXPECT_NE(box->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons,
                                              nullptr, box),
                      0)
                << "the platform offers icons here, which the dialog leaves off";
        ASSERT_EQ(box->buttons().size(), 2);
        for (QAbstractButton* button : box->buttons())
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        dialog->hide();
    }
}

TEST(SceneNumberProxyModel, SameNumberIsSilentAndAnotherChangesEveryRow)
{
    auto scenes = objectList(Qt::UserRole + 1);
    SceneNumberProxyModel proxy;
    proxy.setSourceModel(scenes.get());
    QAbstractItemModelTester tester(&proxy,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    const QModelIndex second = proxy.index(1, 0);
    // Without a definition the role is empty and setData only reaches the source.
    EXPECT_FALSE(proxy.data(second, SceneNumberProxyModel::NumberRole).isValid());
    EXPECT_FALSE(proxy.flags(second) & Qt::ItemIsEditable);

    auto definition = std::make_shared<SceneNumberTransformDefinition>();
    definition->setNumber(2, 7);
    proxy.setDefinition(definition);
    EXPECT_EQ(proxy.data(second, SceneNumberProxyModel::NumberRole), QVariant(7u));
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    proxy.setData(second, 7, SceneNumberProxyModel::NumberRole);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(proxy.setData(second, 9, SceneNumberProxyModel::NumberRole));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), proxy.index(0, 0));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), proxy.index(2, 0));
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{258});
    EXPECT_EQ(definition->number(2), 9);
    EXPECT_TRUE(proxy.setData(second, QVariant(), SceneNumberProxyModel::NumberRole));
    EXPECT_FALSE(definition->number(2));

    SceneNumberItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    EXPECT_EQ(delegate.createItem(option, second).detail, QStringLiteral("Unassigned"));
    proxy.setData(proxy.index(0, 0), 12, SceneNumberProxyModel::NumberRole);
    EXPECT_EQ(delegate.createItem(option, proxy.index(0, 0)).detail, QStringLiteral("12"));
}

TEST(TagFractionProxyModel, LevelsAreShownAsPercentages)
{
    auto tags = objectList(TagModel::ObjectIdRole);
    TagFractionProxyModel proxy;
    proxy.setSourceModel(tags.get());
    EXPECT_FALSE(proxy.data(proxy.index(0, 0), TagFractionProxyModel::LevelRole).isValid());
    auto definition = std::make_shared<TagFractionTransformDefinition>();
    proxy.setDefinition(definition);
    TagFractionItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 44);
    struct Case
    {
        QVariant level;
        QString text;
    };
    const Case cases[] = {{1.0, "100.00%"}, {0.5, "50.00%"}, {QVariant(), "Unassigned"}};
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    for (const Case& c : cases) {
        proxy.setData(proxy.index(1, 0), c.level, TagFractionProxyModel::LevelRole);
        EXPECT_EQ(delegate.createItem(option, proxy.index(1, 0)).detail, c.text);
    }
    EXPECT_EQ(changed.count(), 3);
    proxy.setData(proxy.index(1, 0), QVariant(), TagFractionProxyModel::LevelRole);
    EXPECT_EQ(changed.count(), 3);
}
