// The object subset editor: titles by member and candidate counts, the add and delete buttons of
// hovered cards, dragging member cards into a new order, and the lifted look of a dragged card.
#include "widgets/object_card.h"
#include "widgets/object_id_subset_widget.h"

#include "programming/presets/name_lookup.h"
#include "programming/presets/ordered_subset_of_object_ids.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace object_id_subset_widget_test {

using Ids = OrderedSubsetOfObjectIds::Ids;

class NumberNames : public NameLookup
{
public:
    QString name(unsigned int id) const override { return QString("Object %1").arg(id); }
    QString lookupName(unsigned int id) const override { return name(id); }
};

// Icons of one solid colour each, so the drawn button tells which icon a card shows.
void writeIcon(const QDir& folder, const QString& name, const QString& colour)
{
    QFile file(folder.filePath("icons/" + name + ".svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                       "<rect width='16' height='16' fill='%1'/></svg>")
                   .arg(colour)
                   .toUtf8());
}

bool hasColour(const QImage& image, const QRectF& area, QColor colour)
{
    const QRect box = area.toAlignedRect() & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 24 &&
                std::abs(pixel.green() - colour.green()) < 24 &&
                std::abs(pixel.blue() - colour.blue()) < 24)
                return true;
        }
    return false;
}

class ObjectIdSubsetWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPaths = QDir::searchPaths("vlrn");
        QDir(icons.path()).mkpath("icons");
        writeIcon(QDir(icons.path()), "add", "#ff0000");
        writeIcon(QDir(icons.path()), "delete", "#0000ff");
        writeIcon(QDir(icons.path()), "drag_handle", "#00ff00");
        QDir::setSearchPaths("vlrn", {icons.path()});
        widget.setIncludedTitle("Chosen");
        widget.setExcludedTitle("Others");
        widget.resize(320, 600);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    void TearDown() override { QDir::setSearchPaths("vlrn", savedPaths); }

    void setIds(const Ids& available, const Ids& members)
    {
        subset.setIds(available, members);
        settle();
    }
    void settle()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Cards have no meta-object of their own, so they are told apart from other frames by type.
    std::vector<ObjectCard*> allCards()
    {
        std::vector<ObjectCard*> found;
        for (QFrame* frame : widget.findChildren<QFrame*>())
            if (auto* card = dynamic_cast<ObjectCard*>(frame))
                found.push_back(card);
        return found;
    }
    // The shown cards, top to bottom.
    std::vector<ObjectCard*> cards()
    {
        std::vector<ObjectCard*> shown;
        for (ObjectCard* card : allCards())
            if (card->isVisibleTo(&widget))
                shown.push_back(card);
        std::sort(shown.begin(), shown.end(), [this](ObjectCard* a, ObjectCard* b) {
            return a->mapTo(&widget, QPoint()).y() < b->mapTo(&widget, QPoint()).y();
        });
        return shown;
    }
    std::vector<quint32> shownIds()
    {
        std::vector<quint32> ids;
        for (ObjectCard* card : cards())
            ids.push_back(card->objectId);
        return ids;
    }
    ObjectCard* cardOf(quint32 id)
    {
        for (ObjectCard* card : cards())
            if (card->objectId == id)
                return card;
        return nullptr;
    }
    QLabel* title(const QString& text)
    {
        for (QLabel* label : widget.findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
    // Where a hovered card draws its one action button.
    QRectF hoveredActionRect(ObjectCard* card)
    {
        CardStyle style = card->cardStyle();
        style.rect = QRectF(card->rect());
        style.style = qobject_cast<TovikStyle*>(card->style());
        style.actions = {CardAction{0, QIcon(), QStyle::State_Enabled}};
        for (double x = style.rect.right() - 1; x > 0; x -= 1) {
            const auto hit = style.actionAt(QPointF(x, style.rect.center().y()));
            if (hit.first == 0)
                return hit.second;
        }
        return {};
    }
    void hover(ObjectCard* card) { card->setAttribute(Qt::WA_UnderMouse, true); }

    QTemporaryDir icons;
    QStringList savedPaths;
    OrderedSubsetOfObjectIds subset;
    NumberNames names;
    ObjectIdSubsetWidget widget{&subset, &names};
};

TEST_F(ObjectIdSubsetWidgetTest, NoCardsUntilTheSubsetFirstSignals)
{
    EXPECT_TRUE(allCards().empty());
    setIds({1, 2, 3}, {2});
    EXPECT_EQ(shownIds(), (std::vector<quint32>{2, 1, 3}));
}

TEST_F(ObjectIdSubsetWidgetTest, TitlesFollowTheMemberAndCandidateCounts)
{
    struct Case
    {
        Ids members;
        bool included;
        bool excluded;
    };
    for (const Case& c :
         {Case{{1, 2, 3}, true, false}, Case{{}, false, true}, Case{{3}, true, true}}) {
        setIds({1, 2, 3}, c.members);
        EXPECT_EQ(title("Chosen")->isVisibleTo(&widget), c.included) << c.members.size();
        EXPECT_EQ(title("Others")->isVisibleTo(&widget), c.excluded) << c.members.size();
    }
}

TEST_F(ObjectIdSubsetWidgetTest, TheAddButtonOfAHoveredCandidateAppendsIt)
{
    setIds({1, 2, 3}, {1});
    ObjectCard* candidate = cardOf(3);
    ASSERT_TRUE(candidate);
    hover(candidate);
    const QRectF button = hoveredActionRect(candidate);
    ASSERT_FALSE(button.isEmpty());
    QPointer<ObjectCard> pressed = candidate;
    QSignalSpy changed(&subset, &OrderedSubsetOfObjectIds::subsetChanged);
    QTest::mousePress(candidate, Qt::LeftButton, {}, button.center().toPoint());
    // The pressed card outlives its own press handler; it is gone from sight at once.
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(pressed->isVisibleTo(&widget));
    QTest::mouseRelease(candidate, Qt::LeftButton, {}, button.center().toPoint());
    settle();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(subset.subset(), (Ids{1, 3}));
    EXPECT_EQ(shownIds(), (std::vector<quint32>{1, 3, 2}));
}

TEST_F(ObjectIdSubsetWidgetTest, TheDeleteButtonOfAHoveredMemberRemovesIt)
{
    setIds({1, 2, 3}, {3, 1});
    ObjectCard* member = cardOf(3);
    hover(member);
    const QRectF button = hoveredActionRect(member);
    QTest::mousePress(member, Qt::LeftButton, {}, button.center().toPoint());
    settle();
    EXPECT_EQ(subset.subset(), (Ids{1}));
    EXPECT_EQ(shownIds(), (std::vector<quint32>{1, 2, 3}));
}

TEST_F(ObjectIdSubsetWidgetTest, APressOutsideTheButtonChangesNoMembership)
{
    setIds({1, 2}, {});
    ObjectCard* candidate = cardOf(1);
    hover(candidate);
    QTest::mouseClick(candidate, Qt::LeftButton, {}, QPoint(4, candidate->height() / 2));
    settle();
    EXPECT_TRUE(subset.subset().empty());
}

TEST_F(ObjectIdSubsetWidgetTest, HoveredCardsShowTheirIconsAndCandidatesNoHoverFill)
{
    setIds({1, 2}, {1});
    ObjectCard* member = cardOf(1);
    ObjectCard* candidate = cardOf(2);
    const QImage plainCandidate = candidate->grab().toImage();
    EXPECT_FALSE(hasColour(plainCandidate, QRectF(candidate->rect()), Qt::red));
    hover(candidate);
    hover(member);
    const QImage hoveredCandidate = candidate->grab().toImage();
    const QImage hoveredMember = member->grab().toImage();
    const QRectF button = hoveredActionRect(candidate);
    EXPECT_TRUE(hasColour(hoveredCandidate, button, Qt::red));
    EXPECT_FALSE(hasColour(hoveredCandidate, QRectF(candidate->rect()), Qt::blue));
    EXPECT_TRUE(hasColour(hoveredMember, hoveredActionRect(member), Qt::blue));
    EXPECT_TRUE(hasColour(hoveredMember, QRectF(member->rect()), Qt::green));
    // Left of the button the hovered candidate looks exactly as it does without the mouse.
    const QRect left(0, 0, int(button.left()) - 2, candidate->height());
    EXPECT_EQ(hoveredCandidate.copy(left), plainCandidate.copy(left));
}

class MemberDragTest : public ObjectIdSubsetWidgetTest
{
protected:
    void drag(ObjectCard* card, int dy)
    {
        const QPoint pressed(10, card->height() / 2);
        const QPoint globalStart = card->mapToGlobal(pressed);
        QTest::mousePress(card, Qt::LeftButton, {}, pressed);
        liftedDuringDrag = card->isDragging();
        const int steps = 10;
        for (int step = 1; step <= steps; ++step) {
            const QPoint global = globalStart + QPoint(0, dy * step / steps);
            QMouseEvent move(QEvent::MouseMove, card->mapFromGlobal(global), global, Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &move);
            QApplication::processEvents();
            liftedDuringDrag = liftedDuringDrag && card->isDragging();
        }
        const QPoint global = globalStart + QPoint(0, dy);
        QTest::mouseRelease(card, Qt::LeftButton, {}, card->mapFromGlobal(global));
        settle();
    }
    bool liftedDuringDrag = false;
};

TEST_F(MemberDragTest, TheFirstMemberDraggedBelowTheThird)
{
    setIds({1, 2, 3, 4}, {1, 2, 3, 4});
    const std::vector<ObjectCard*> before = cards();
    QSignalSpy ordered(&subset, &OrderedSubsetOfObjectIds::subsetOrderChanged);
    QSignalSpy changed(&subset, &OrderedSubsetOfObjectIds::subsetChanged);
    drag(before[0], 2 * before[0]->height());
    EXPECT_TRUE(liftedDuringDrag);
    EXPECT_FALSE(before[0]->isDragging());
    EXPECT_EQ(subset.subset(), (Ids{2, 3, 1, 4}));
    EXPECT_EQ(ordered.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    // The same cards, in the new order: nothing was rebuilt.
    const std::vector<ObjectCard*> after = cards();
    EXPECT_EQ(after, (std::vector<ObjectCard*>{before[1], before[2], before[0], before[3]}));
}

TEST_F(MemberDragTest, TheLastMemberDraggedToTheTop)
{
    setIds({1, 2, 3}, {1, 2, 3});
    drag(cards()[2], -3 * cards()[2]->height());
    EXPECT_EQ(subset.subset(), (Ids{3, 1, 2}));
}

TEST_F(MemberDragTest, APickedUpCardIsDrawnLiftedUntilReleasedEvenWithoutMoving)
{
    setIds({1, 2}, {1, 2});
    ObjectCard* card = cards()[0];
    const QImage resting = card->grab().toImage();
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(10, card->height() / 2));
    EXPECT_TRUE(card->isDragging());
    const QImage lifted = card->grab().toImage();
    EXPECT_NE(lifted, resting);
    // Alone on a clear ground, what the resting card covers fully the lifted one covers by half
    // where one layer of the card is drawn (and more where its layers overlap).
    const auto alone = [card] {
        QImage image(card->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage liftedAlone = alone();
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(10, card->height() / 2));
    const QImage restingAlone = alone();
    int thinnest = 256;
    for (int y = 0; y < restingAlone.height(); ++y)
        for (int x = 0; x < restingAlone.width(); ++x)
            if (qAlpha(restingAlone.pixel(x, y)) == 255)
                thinnest = std::min(thinnest, qAlpha(liftedAlone.pixel(x, y)));
    EXPECT_NEAR(thinnest, 128, 2);
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(10, card->height() / 2));
    QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(10, card->height() / 2));
    EXPECT_FALSE(card->isDragging());
    EXPECT_EQ(card->grab().toImage(), resting);
    EXPECT_EQ(subset.subset(), (Ids{1, 2}));
}

TEST_F(MemberDragTest, ASubsetResetWhileTheDropIsHandledRebuildsSafely)
{
    setIds({1, 2, 3}, {1, 2, 3});
    // The owner writes the new order back and sets the subset again, from within the drop, with
    // one candidate more.
    QObject::connect(&subset, &OrderedSubsetOfObjectIds::subsetOrderChanged, &widget, [this] {
        const Ids members = subset.subset();
        subset.setIds({1, 2, 3, 4}, members);
    });
    const std::vector<ObjectCard*> before = cards();
    drag(before[0], 2 * before[0]->height());
    // The new cards come from the event loop, once the drop has finished; they show on its
    // next round.
    settle();
    EXPECT_EQ(subset.subset(), (Ids{2, 3, 1}));
    EXPECT_EQ(shownIds(), (std::vector<quint32>{2, 3, 1, 4}));
    for (ObjectCard* card : cards())
        EXPECT_FALSE(card->isDragging());
}

} // namespace object_id_subset_widget_test
