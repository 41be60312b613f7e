#include "archive/object_file.h"

#include "stream_test_objects.h"
#include "stream_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace StreamTest;

namespace {

class ObjectFileTest : public ::testing::TestWithParam<bool>
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static ObjectSlot sampleSlot()
    {
        auto sample = std::make_shared<Sample>();
        sample->number = 3;
        sample->name = QStringLiteral("three");
        ObjectSlot slot;
        slot.object = sample;
        slot.sequence = 9;
        slot.modifiedTime = 10;
        return slot;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_P(ObjectFileTest, ObjectRoundTrip)
{
    const bool binary = GetParam();
    ASSERT_TRUE(Archive::saveObjectFile(sampleSlot(), path("object"), binary, 5));
    const ObjectSlot read = Archive::loadObjectFile(path("object"), binary, 5);
    auto* sample = dynamic_cast<Sample*>(read.object.get());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->number, 3);
    EXPECT_EQ(sample->name, "three");
    EXPECT_EQ(read.sequence, 0u);
    EXPECT_EQ(read.modifiedTime, 0u);
}

TEST_P(ObjectFileTest, EmptySlotRoundTrip)
{
    const bool binary = GetParam();
    ASSERT_TRUE(Archive::saveObjectFile(ObjectSlot(), path("empty"), binary, 5));
    EXPECT_EQ(Archive::loadObjectFile(path("empty"), binary, 5).object, nullptr);
    ObjectSlot removed;
    removed.object = Archive::PointerBase::removedMarker();
    ASSERT_TRUE(Archive::saveObjectFile(removed, path("removed"), binary, 5));
    EXPECT_EQ(Archive::loadObjectFile(path("removed"), binary, 5).object, nullptr);
}

TEST_P(ObjectFileTest, FailuresGiveFalseOrAnEmptySlot)
{
    const bool binary = GetParam();
    EXPECT_FALSE(Archive::saveObjectFile(sampleSlot(), path("no/folder/file"), binary, 5));
    EXPECT_EQ(Archive::loadObjectFile(path("missing"), binary, 5).object, nullptr);
    EXPECT_EQ(Archive::loadObjectFile(dir.path(), binary, 5).object, nullptr);
    ASSERT_TRUE(Archive::saveObjectFile(sampleSlot(), path("newer"), binary, 6));
    EXPECT_EQ(Archive::loadObjectFile(path("newer"), binary, 5).object, nullptr);
    EXPECT_EQ(Archive::loadObjectFile(path("newer"), !binary, 6).object, nullptr);
    if (QFile::exists(QStringLiteral("/dev/full")))
        EXPECT_FALSE(Archive::saveObjectFile(sampleSlot(), QStringLiteral("/dev/full"), binary, 5));
}

INSTANTIATE_TEST_SUITE_P(BothForms, ObjectFileTest, ::testing::Bool());

namespace {

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(ObjectFileFormatTest, FileBytes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bytes"));
    auto sample = std::make_shared<Sample>();
    sample->number = 3;
    sample->name = QStringLiteral("ab");
    ObjectSlot slot;
    slot.object = sample;
    ASSERT_TRUE(Archive::saveObjectFile(slot, file, true, 2));
    EXPECT_EQ(hex(contents(file)), "5c5cff335c5c33ff"
                                   "0002"
                                   "ffffffff"
                                   "0036"
                                   "2329"
                                   "00000003"
                                   "0000000400610062");
    ASSERT_TRUE(Archive::saveObjectFile(ObjectSlot(), file, true, 2));
    EXPECT_EQ(hex(contents(file)), "5c5cff335c5c33ff"
                                   "0002"
                                   "ffffffff"
                                   "0036"
                                   "0012");
    ASSERT_TRUE(Archive::saveObjectFile(ObjectSlot(), file, false, 2));
    EXPECT_EQ(contents(file).toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\" ?>\n\n"
              "<StreamData version=\"\">\n<ArchiveStream version=\"2\">\n"
              "    <ArchiveFileObjectPtr>\n"
              "        <NULL></NULL>\n"
              "    </ArchiveFileObjectPtr>\n"
              "</ArchiveStream>\n");
}
