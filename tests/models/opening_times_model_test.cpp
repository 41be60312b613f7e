// The opening times on the reference week: the length and place of whole-week, overnight and
// day periods under two week starts, adding, editing and deleting tag sets through the engine.
#include "item_model_engine_test.h"

#include "models/opening_times_model.h"

#include "model/opening_times_tag_set.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr int monday = 1, friday = 5, saturday = 6, sunday = 0;

class OpeningTimesModelTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        auto transponder = std::make_unique<Archive::ArrayTransponder>(46, 0);
        transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onTagSetsChanged(signal);
        };
        transponders.push_back(std::move(transponder));
        model = engineOpeningTimesModel(*engine);
        ASSERT_NE(model, nullptr);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ItemModelEngineTest::TearDown();
    }

    static void addOpeningTimes(Archive::ObjectId id, std::vector<OpenPeriod> periods)
    {
        auto tagSet = Archive::ObjectPtr<OpeningTimesTagSet>::create();
        tagSet->setOpenPeriods(periods);
        Archive::addObject(46, id, tagSet);
    }
    static OpenPeriod period(int startDay, int startHour, int endDay, int endHour, int id)
    {
        OpenPeriod open(std::uint8_t(startDay), QTime(startHour, 0), std::uint8_t(endDay),
                        QTime(endHour, 0));
        open.id = std::uint32_t(id);
        return open;
    }

    OpeningTimesModel* model = nullptr;
};

TEST_F(OpeningTimesModelTest, PeriodsOnTheReferenceWeek)
{
    const QDate referenceMonday(1, 1, 1);
    ASSERT_EQ(referenceMonday.dayOfWeek(), Qt::Monday);
    struct Case
    {
        OpenPeriod period;
        QLocale locale;
        std::int64_t duration;
        QDateTime start;
    };
    const QLocale mondayFirst(QLocale::German, QLocale::Germany);
    const QLocale sundayFirst(QLocale::English, QLocale::UnitedStates);
    const Case cases[] = {
        {period(monday, 9, monday, 9, 1), mondayFirst, 604800,
         QDateTime(referenceMonday.addDays(-7), QTime(9, 0), Qt::UTC)},
        {period(saturday, 22, sunday, 2, 2), mondayFirst, 14400,
         QDateTime(referenceMonday.addDays(5), QTime(22, 0), Qt::UTC)},
        {period(friday, 8, friday, 17, 3), mondayFirst, 32400,
         QDateTime(referenceMonday.addDays(4), QTime(8, 0), Qt::UTC)},
        {period(friday, 8, friday, 17, 3), sundayFirst, 32400,
         QDateTime(referenceMonday.addDays(4), QTime(8, 0), Qt::UTC)},
        // Ending on Monday, past a week that starts on Monday: moved back one week.
        {period(sunday, 20, monday, 4, 4), mondayFirst, 28800,
         QDateTime(referenceMonday.addDays(-1), QTime(20, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        edit([&] { addOpeningTimes(30, {c.period}); });
        ASSERT_EQ(model->items().size(), 1u);
        const Scheduling::EventInstance& item = model->items().front();
        EXPECT_EQ(item.duration, c.duration) << c.period.id;
        EXPECT_EQ(item.start, c.start) << c.period.id << " " << item.start.toString().toStdString();
        EXPECT_EQ(item.seriesDate, item.start.date());
        EXPECT_EQ(model->findItem(int(c.period.id)), &item);
        edit([] { Archive::removeObject(46, Archive::ConstObjectPtr<TagSet>::find(30)); });
    }
    EXPECT_EQ(model->findItem(99), nullptr);
}

TEST_F(OpeningTimesModelTest, AddingEditingAndDeleting)
{
    EXPECT_TRUE(model->items().empty());
    QSignalSpy changed(model, &OpeningTimesModel::itemsChanged);
    edit([] {
        auto plain = Archive::ObjectPtr<TagSet>::create();
        Archive::ObjectId id = 31;
        Archive::addObject(46, id, plain);
    });
    EXPECT_EQ(changed.count(), 0);
    edit([] { addOpeningTimes(30, {period(monday, 8, monday, 18, 1)}); });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model->items().size(), 1u);

    edit([] { Archive::ObjectPtr<TagSet>::edit(31)->setUserName(QStringLiteral("Other")); });
    EXPECT_EQ(changed.count(), 1) << "another tag set's edit";
    edit([] {
        Archive::ObjectPtr<OpeningTimesTagSet>::edit(30)->setOpenPeriods(
            {period(monday, 8, monday, 18, 1), period(friday, 8, friday, 12, 2)});
    });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model->items().size(), 2u);

    edit([] { Archive::removeObject(46, Archive::ConstObjectPtr<TagSet>::find(30)); });
    EXPECT_EQ(changed.count(), 2) << "deleting empties without a signal";
    EXPECT_TRUE(model->items().empty());

    edit([] { addOpeningTimes(30, {period(monday, 8, monday, 18, 1)}); });
    model->clear();
    EXPECT_EQ(changed.count(), 4);
    model->reload();
    EXPECT_EQ(model->items().size(), 1u);
}

} // namespace
