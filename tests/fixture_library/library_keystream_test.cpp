#include "fixture_library/library_keystream.h"
#include "fixture_library/unscramble_library_file.h"
#include "protocols/python_script.h"

#include "support/test_data_dir.h"

#include <QBuffer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray patternBytes(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 37 + 11) & 0xFF));
    return bytes;
}

TEST(LibraryKeystreamTest, UnscrambleUndoesScrambleForEveryTailLength)
{
    for (int size = 0; size <= 11; ++size) {
        const QByteArray plain = patternBytes(size);
        const QByteArray scrambled = unscrambleLibraryBytes(plain);
        EXPECT_EQ(unscrambleLibraryBytes(scrambled), plain) << size;
        // 1 to 3 trailing bytes are copied unchanged.
        const int tail = size % 4;
        EXPECT_EQ(scrambled.right(tail), plain.right(tail)) << size;
        if (size >= 4)
            EXPECT_NE(scrambled.left(size - tail), plain.left(size - tail)) << size;
    }
}

TEST(LibraryKeystreamTest, DeviceReaderGivesTheBytesAndAReadWriteBufferOverThem)
{
    QByteArray stored = unscrambleLibraryBytes(QByteArray("fixture = One\nmanuid = 1\n"));
    QBuffer device(&stored);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    UnscrambledLibraryFile file = unscrambleLibraryFile(&device);
    EXPECT_EQ(*file.bytes, QByteArray("fixture = One\nmanuid = 1\n"));
    ASSERT_TRUE(file.buffer->isOpen());
    EXPECT_EQ(file.buffer->openMode() & QIODevice::ReadWrite, QIODevice::ReadWrite);
    file.buffer->seek(0);
    EXPECT_EQ(file.buffer->readAll(), *file.bytes);
}

TEST(LibraryKeystreamTest, ZeroFileGivesTheKeystreamOfAnIndependentModel)
{
    constexpr int words = 4096;
    const QByteArray stream = unscrambleLibraryBytes(QByteArray(words * 4 + 3, '\0'));
    QProcess python;
    python.start(systemPython(),
                 {testDataPath(QStringLiteral("fixture_library/keystream_model.py")),
                  QString::number(LibraryKeystream::seed), QString::number(LibraryKeystream::taps),
                  QString::number(words)});
    ASSERT_TRUE(python.waitForFinished(30000)) << "python3 did not run";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QByteArray expected = python.readAllStandardOutput();
    ASSERT_EQ(expected.size(), words * 4);
    EXPECT_EQ(stream.left(words * 4), expected);
    EXPECT_EQ(stream.right(3), QByteArray(3, '\0'));
}

TEST(LibraryKeystreamTest, RegisterDoesNotRepeatEarly)
{
    std::uint32_t state = LibraryKeystream::seed;
    for (int i = 0; i < 100000; ++i) {
        state = LibraryKeystream::step(state);
        ASSERT_NE(state, LibraryKeystream::seed) << i;
        ASSERT_NE(state, 0u) << i;
    }
}

} // namespace
