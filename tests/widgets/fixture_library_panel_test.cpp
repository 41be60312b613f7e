// The fixture library panel: the empty text until the project has a model, the natural order of
// the tiles, the click that starts and stops placing, the drag handed to the painter and the
// selected tile that follows the painter.
#include "recording_fixture_painter.h"
#include "support/settings_sandbox.h"

#include "widgets/fixture_library_delegate.h"
#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace fixture_library_panel_test {

using PainterPanelTest::FixtureModelList;
using PainterPanelTest::RecordingFixturePainter;

FixtureModelKey keyOf(std::uint16_t model)
{
    return FixtureModelKey(3, model, 1);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

class FixtureLibraryPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(FixturePainterAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingFixturePainter>();
            painter = service.get();
            return std::unique_ptr<EngineService>(std::move(service));
        });
        if (withModelList)
            EngineServiceFactories::set(
                FixtureLibraryWidget::fixtureModelsMember, [this](TovikAppEngine&) {
                    auto service = std::make_unique<FixtureModelList>();
                    models = service.get();
                    return std::unique_ptr<EngineService>(std::move(service));
                });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        panel = std::make_unique<FixtureLibraryWidget>(*engine);
        panel->resize(300, 400);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    QStackedWidget* pages() const { return panel->findChild<QStackedWidget*>(); }
    FixtureLibraryView* view() const { return panel->view(); }
    QAbstractItemModel* tiles() const { return view()->model(); }
    QPoint centreOf(int row) const { return view()->visualRect(tiles()->index(row, 0)).center(); }
    void clickTile(int row)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, centreOf(row));
    }
    // The row of the tile named so, -1 when none is.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < tiles()->rowCount(); ++row)
            if (tiles()->index(row, 0).data().toString() == name)
                return row;
        return -1;
    }
    QStyle::State tileState(int row) const
    {
        auto* delegate = static_cast<FixtureLibraryDelegate*>(view()->itemDelegate());
        QStyleOptionViewItem option;
        option.initFrom(view());
        option.rect = view()->visualRect(tiles()->index(row, 0));
        option.state |= QStyle::State_HasFocus;
        return delegate->createItem(option, tiles()->index(row, 0)).state;
    }

    bool withModelList = true;
    RecordingFixturePainter* painter = nullptr;
    FixtureModelList* models = nullptr;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<FixtureLibraryWidget> panel;
};

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelShowsTheEmptyTextUntilTheFirstModel)
{
    auto* label = panel->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("The fixture library is empty."));
    EXPECT_FALSE(label->isEnabled());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_NE(pages()->currentWidget(), view());
    EXPECT_TRUE(label->isVisible());

    models->add(QStringLiteral("Par 2"), keyOf(2));
    EXPECT_EQ(pages()->currentWidget(), view());
    models->add(QStringLiteral("Par 3"), keyOf(3));
    EXPECT_EQ(pages()->currentWidget(), view());

    models->model.removeRows(0, 2);
    EXPECT_NE(pages()->currentWidget(), view());
    models->add(QStringLiteral("Par 4"), keyOf(4));
    models->model.clear();
    EXPECT_NE(pages()->currentWidget(), view());
}

class FixtureLibraryPanelWithoutModelList : public FixtureLibraryPanelTest
{
protected:
    void SetUp() override
    {
        withModelList = false;
        FixtureLibraryPanelTest::SetUp();
    }
};

TEST_F(FixtureLibraryPanelWithoutModelList, FixtureLibraryPanelShowsTheEmptyText)
{
    EXPECT_EQ(tiles()->rowCount(), 0);
    EXPECT_NE(pages()->currentWidget(), view());
    EXPECT_EQ(panel->findChild<QLabel*>()->text(), QStringLiteral("The fixture library is empty."));
}

// The names in the order GNU sort's version sort gives them.
QStringList versionSorted(const QStringList& names)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sort")).isEmpty())
        return {};
    QProcess sort;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sort.setProcessEnvironment(environment);
    sort.start(QStringLiteral("sort"), {QStringLiteral("-V")});
    if (!sort.waitForStarted(10000))
        return {};
    sort.write((names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    sort.closeWriteChannel();
    if (!sort.waitForFinished(10000))
        return {};
    return QString::fromUtf8(sort.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelListsModelsInNaturalOrder)
{
    const QStringList names = {QStringLiteral("Par 10"), QStringLiteral("Wash 3"),
                               QStringLiteral("Par 2"),  QStringLiteral("Beam 7"),
                               QStringLiteral("Par 21"), QStringLiteral("Par 1")};
    std::uint16_t model = 1;
    for (const QString& name : names)
        models->add(name, keyOf(model++));
    QStringList expected = versionSorted(names);
    if (expected.isEmpty())
        expected = QStringList{QStringLiteral("Beam 7"), QStringLiteral("Par 1"),
                               QStringLiteral("Par 2"),  QStringLiteral("Par 10"),
                               QStringLiteral("Par 21"), QStringLiteral("Wash 3")};
    QStringList shown;
    for (int row = 0; row < tiles()->rowCount(); ++row)
        shown << tiles()->index(row, 0).data().toString();
    EXPECT_EQ(shown, expected);
    EXPECT_LT(rowOf(QStringLiteral("Par 2")), rowOf(QStringLiteral("Par 10")));

    // A model added later takes its place in the order.
    models->add(QStringLiteral("Par 9"), keyOf(40));
    EXPECT_EQ(rowOf(QStringLiteral("Par 9")), rowOf(QStringLiteral("Par 2")) + 1);
    for (int row = 0; row < tiles()->rowCount(); ++row)
        EXPECT_TRUE(tiles()->flags(tiles()->index(row, 0)) & Qt::ItemIsDragEnabled);
}

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelClickStartsAndASecondClickStops)
{
    models->add(QStringLiteral("Par 2"), keyOf(2));
    models->add(QStringLiteral("Par 10"), keyOf(10));
    const int par2 = rowOf(QStringLiteral("Par 2"));
    const int par10 = rowOf(QStringLiteral("Par 10"));
    const std::string key2 = keyOf(2).toString().toStdString();
    const std::string key10 = keyOf(10).toString().toStdString();

    clickTile(par2);
    EXPECT_EQ(painter->calls, std::vector<std::string>{"paint " + key2});
    clickTile(par2);
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"paint " + key2, "stop"}));

    // Another tile switches the model without a stop in between.
    painter->calls.clear();
    clickTile(par2);
    clickTile(par10);
    EXPECT_EQ(painter->calls, (std::vector<std::string>{"paint " + key2, "paint " + key10}));
    EXPECT_EQ(painter->current, keyOf(10));
}

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelSelectionFollowsPolicyChanged)
{
    models->add(QStringLiteral("Par 2"), keyOf(2));
    models->add(QStringLiteral("Par 10"), keyOf(10));
    const int par2 = rowOf(QStringLiteral("Par 2"));
    const int par10 = rowOf(QStringLiteral("Par 10"));
    EXPECT_FALSE(tileState(par2) & QStyle::State_Selected);
    EXPECT_FALSE(tileState(par10) & QStyle::State_Selected);

    PaintCounter counter;
    view()->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    painter->place(keyOf(10));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    EXPECT_FALSE(tileState(par2) & QStyle::State_Selected);
    EXPECT_TRUE(tileState(par10) & QStyle::State_Selected);
    // No tile shows focus.
    EXPECT_FALSE(tileState(par10) & QStyle::State_HasFocus);

    painter->place(FixtureModelKey());
    EXPECT_FALSE(tileState(par10) & QStyle::State_Selected);
    view()->viewport()->removeEventFilter(&counter);
}

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelHandsADragToThePainter)
{
    models->add(QStringLiteral("Par 2"), keyOf(2));
    models->add(QStringLiteral("Par 10"), keyOf(10));
    const int par10 = rowOf(QStringLiteral("Par 10"));
    QTest::mousePress(view()->viewport(), Qt::LeftButton, {}, centreOf(par10));
    const QPoint target = centreOf(par10) + QPoint(0, 3 * QApplication::startDragDistance());
    QMouseEvent move(QEvent::MouseMove, target, view()->viewport()->mapToGlobal(target),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &move);
    QApplication::sendEvent(view()->viewport(), &move);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, {}, target);
    ASSERT_FALSE(painter->calls.empty());
    EXPECT_EQ(painter->calls.front(), "drag " + keyOf(10).toString().toStdString());
    EXPECT_EQ(painter->dragSource, view());
}

TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelElidesLongNamesInTheMiddle)
{
    const QString longName = QStringLiteral("Moving head with a very long model name that "
                                            "does not fit into one tile of the list, mode 7");
    models->add(longName, keyOf(5));
    auto* delegate = static_cast<FixtureLibraryDelegate*>(view()->itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(view());
    option.rect = view()->visualRect(tiles()->index(0, 0));
    const CardStyle card = delegate->createItem(option, tiles()->index(0, 0));
    EXPECT_EQ(card.elideMode, Qt::ElideMiddle);
    EXPECT_EQ(card.title, longName);
    EXPECT_EQ(card.size, CardStyle::Compact);
}

// A list longer than the panel scrolls; scrollToTop brings back its first row.
TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelScrollsBackToTheFirstRow)
{
    for (std::uint16_t model = 1; model <= 40; ++model)
        models->add(QStringLiteral("Par %1").arg(model), keyOf(model));
    panel->resize(300, 150);
    QApplication::processEvents();
    QScrollBar* bar = view()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_NE(view()->indexAt(QPoint(5, 5)).row(), 0);
    panel->scrollToTop();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view()->indexAt(QPoint(5, 5)).row(), 0);
}

// A list already filled when the panel is built shows at once (the engine's list may have
// rows before the panel exists).
TEST_F(FixtureLibraryPanelTest, FixtureLibraryPanelBuiltOverAFilledListShowsTheTiles)
{
    models->add(QStringLiteral("Par 2"), keyOf(2));
    FixtureLibraryWidget second(*engine);
    EXPECT_EQ(second.findChild<QStackedWidget*>()->currentWidget(), second.view());
}

} // namespace fixture_library_panel_test
