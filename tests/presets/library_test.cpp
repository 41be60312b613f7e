#include "preset_test_support.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PresetTemplates::Library;
using PresetTemplates::noPresetTemplateId;
using PresetTest::ChaseTemplate;
using PresetTest::makeEntry;
using PresetTest::TestLibrary;
using PresetTest::WaveTemplate;

QUuid numberedUuid(int n)
{
    return QUuid(quint32(0x51000000 + n), 0x1111, 0x4222, 0x83, 0x33, 0, 0, 0, 0, 0, quint8(n));
}

class LibraryTest : public ::testing::Test
{
protected:
    void watch(Library& library) { signalLog.watch(library); }

    PresetTest::SignalLog signalLog;
    std::vector<std::string>& events = signalLog.events;
};

TEST_F(LibraryTest, AddingAppendsWithSignalsAndADuplicateUuidChangesNothing)
{
    TestLibrary library;
    watch(library);
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(0), "first"));
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(1), "second"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"aboutToAdd(0)", "added(0)", "aboutToAdd(1)", "added(1)"}));
    events.clear();

    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(0), "copy"));
    library.addPresetTemplate(Library::Entry(numberedUuid(7), nullptr));
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(library.entries().size(), 2u);
    EXPECT_EQ(library.entries()[0].name(), "first");
    EXPECT_EQ(library.entries()[0].elementType(), Wave2DPresetType);
    EXPECT_EQ(library.entries()[1].elementType(), Chase2DPresetType);
    EXPECT_EQ(library.entries()[0].id, noPresetTemplateId);
}

TEST_F(LibraryTest, RemovingRowThreeOfSixtyMovesTheLaterRowsDown)
{
    TestLibrary library;
    for (int i = 0; i < 60; ++i)
        library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(i)));
    watch(library);
    library.removePresetTemplate(numberedUuid(3));
    EXPECT_EQ(events, (std::vector<std::string>{"aboutToRemove(3)", "removed(3)"}));
    ASSERT_EQ(library.entries().size(), 59u);
    EXPECT_EQ(library.entries()[3].uuid, numberedUuid(4));
    EXPECT_EQ(library.entries()[58].uuid, numberedUuid(59));

    events.clear();
    library.removePresetTemplate(numberedUuid(3));
    library.removePresetTemplate(QUuid());
    EXPECT_TRUE(events.empty());
}

TEST_F(LibraryTest, LookupsAnswerNotFoundValues)
{
    TestLibrary library;
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(0)));
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(1)));
    library.assignPresetTemplateIds({{numberedUuid(1), 4}});

    const struct
    {
        const char* name;
        PresetTemplates::PresetTemplateId id;
        int row;
        bool creates;
    } cases[] = {
        {"assigned id", 4, 1, true},
        {"id nobody has", 5, -1, false},
        // Entries without an id are not found through the "no id" value.
        {"no id", noPresetTemplateId, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(library.rowOfTemplate(c.id), c.row);
        EXPECT_EQ(library.createPresetTemplate(c.id) != nullptr, c.creates);
    }
    EXPECT_EQ(library.indexOfTemplate(numberedUuid(1)), 4);
    EXPECT_EQ(library.indexOfTemplate(numberedUuid(0)), noPresetTemplateId);
    EXPECT_EQ(library.indexOfTemplate(numberedUuid(9)), noPresetTemplateId);
    EXPECT_EQ(library.findEntry(numberedUuid(9)), library.entries().end());
    EXPECT_EQ(library.findEntry(numberedUuid(1))->id, 4);
}

TEST_F(LibraryTest, AssigningIdsKeepsTheIdsOfAbsentUuidsAndClearingForgetsAll)
{
    TestLibrary library;
    for (int i = 0; i < 3; ++i)
        library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(i)));
    watch(library);
    library.assignPresetTemplateIds({{numberedUuid(0), 10}, {numberedUuid(2), 12}});
    library.assignPresetTemplateIds({{numberedUuid(2), 7}, {numberedUuid(5), 3}});
    EXPECT_EQ(events, (std::vector<std::string>{"idsChanged", "idsChanged"}));
    EXPECT_EQ(library.entries()[0].id, 10);
    EXPECT_EQ(library.entries()[1].id, noPresetTemplateId);
    EXPECT_EQ(library.entries()[2].id, 7);
    EXPECT_EQ(library.rowOfTemplate(7), 2);

    events.clear();
    library.clearPresetTemplateIds();
    EXPECT_TRUE(events.empty());
    for (const auto& entry : library.entries())
        EXPECT_EQ(entry.id, noPresetTemplateId);
}

TEST_F(LibraryTest, TheIconIsDrawnOnceAtSixtyFourFromTheTemplatesDefaults)
{
    TestLibrary library;
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(0)));
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(1)));
    EXPECT_EQ(library.iconSize(), QSize(64, 64));
    const QIcon& icon = library.entries()[0].icon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(image.size(), QSize(64, 64));
    // The wave template's default top colour.
    EXPECT_EQ(image.pixelColor(32, 32), QColor(10, 20, 30));
    EXPECT_TRUE(library.entries()[1].icon().isNull());
}

// An entry added for drawing on first use makes no template instance until its icon is asked
// for, then has the icon it would have had when added; removing rows before it does not matter.
TEST_F(LibraryTest, AnIconLeftForItsFirstUseIsTheIconDrawnWhenAdded)
{
    int made = 0;
    class CountingFactory final : public PresetTemplates::FactoryInterface
    {
    public:
        CountingFactory(int& made, const QUuid& uuid)
            : m_made(made), m_wave(makeEntry<WaveTemplate>(uuid))
        {
        }
        QString name() const override { return QString(); }
        QStringList tags() const override { return {}; }
        TimelineElType elementType() const override { return NoPresetType; }
        std::unique_ptr<PresetTemplates::AbstractPresetTemplate>
        create(const Library& library) const override
        {
            ++m_made;
            return m_wave.create(library);
        }

    private:
        int& m_made;
        Library::Entry m_wave;
    };
    TestLibrary library;
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(0)));
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(1)));
    library.addPresetTemplate(
        Library::Entry(numberedUuid(2), std::make_unique<CountingFactory>(made, numberedUuid(2))),
        Library::IconDrawing::OnFirstUse);
    library.addPresetTemplate(
        Library::Entry(numberedUuid(3), std::make_unique<CountingFactory>(made, numberedUuid(3))),
        Library::IconDrawing::WhenAdded);
    EXPECT_EQ(made, 1);
    library.removePresetTemplate(numberedUuid(0));
    const QImage drawnWhenAdded = library.entries()[0].icon().pixmap(QSize(64, 64)).toImage();
    const QImage drawnLater = library.entries()[1].icon().pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(made, 2);
    ASSERT_FALSE(drawnLater.isNull());
    EXPECT_EQ(drawnLater, drawnWhenAdded);
    EXPECT_EQ(library.entries()[2].icon().pixmap(QSize(64, 64)).toImage(), drawnWhenAdded);
    library.entries()[1].icon();
    EXPECT_EQ(made, 2);
}

TEST_F(LibraryTest, TwoInstancesOfOneEntryAreIndependentAndBoundToTheRegistry)
{
    TestLibrary library;
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(0)));
    library.assignPresetTemplateIds({{numberedUuid(0), 2}});
    auto first = library.createPresetTemplate(2);
    auto second = library.entries()[0].create(library);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(&first->library(), &library);
    EXPECT_EQ(&second->library(), &library);
    EXPECT_EQ(first->getId(), second->getId());
}

TEST_F(LibraryTest, AllTagsAreSortedCaseSensitivelyAndKeptOnce)
{
    TestLibrary library;
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(0)));
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(1)));
    library.addPresetTemplate(makeEntry<ChaseTemplate>(numberedUuid(2)));
    EXPECT_EQ(library.allTags(), (QStringList{"Abstract", "Linear", "Wave"}));
    EXPECT_EQ(library.entries()[1].tags(), (QStringList{"Wave", "Abstract"}));
    EXPECT_TRUE(TestLibrary().allTags().isEmpty());
}

TEST_F(LibraryTest, TheRowSignalsCanBeSpiedOnByTheirArgumentType)
{
    TestLibrary library;
    QSignalSpy spy(&library, &Library::addedPresetTemplate);
    library.addPresetTemplate(makeEntry<WaveTemplate>(numberedUuid(0)));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
}

// A factory that records when it is destroyed.
class RecordingFactory final : public PresetTemplates::FactoryInterface
{
public:
    RecordingFactory(std::vector<int>& log, int n) : m_log(log), m_n(n) {}
    ~RecordingFactory() override { m_log.push_back(m_n); }
    QString name() const override { return QString(); }
    QStringList tags() const override { return {}; }
    TimelineElType elementType() const override { return NoPresetType; }
    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> create(const Library&) const override
    {
        return nullptr;
    }

private:
    std::vector<int>& m_log;
    int m_n;
};

TEST_F(LibraryTest, EntriesAreDestroyedLastFirst)
{
    std::vector<int> log;
    {
        TestLibrary library;
        for (int i = 0; i < 3; ++i)
            library.addPresetTemplate(
                Library::Entry(numberedUuid(i), std::make_unique<RecordingFactory>(log, i)));
        // An entry whose factory makes no instance has no icon but is kept.
        EXPECT_EQ(library.entries().size(), 3u);
        EXPECT_TRUE(library.entries()[0].icon().isNull());
        library.addPresetTemplate(
            Library::Entry(numberedUuid(0), std::make_unique<RecordingFactory>(log, 9)));
        EXPECT_EQ(log, (std::vector<int>{9}));
    }
    EXPECT_EQ(log, (std::vector<int>{9, 2, 1, 0}));
}

} // namespace
