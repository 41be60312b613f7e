#include "zelkor_core/io/basic_encrypted_file.h"
#include "zelkor_core/io/byte_scrambler.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray sample()
{
    QByteArray data;
    for (int i = 0; i < 1000; ++i)
        data.append(char((i * 37 + i / 7) & 0xFF));
    return data + QByteArray("{\"name\": \"IO module\"}");
}

QByteArray writeInChunks(const QByteArray& data, const std::vector<int>& chunks)
{
    QBuffer buffer;
    BasicEncryptedFile file(&buffer);
    EXPECT_TRUE(file.openForWriting());
    int at = 0;
    for (int size : chunks) {
        EXPECT_EQ(file.write(data.mid(at, size)), qint64(data.mid(at, size).size()));
        at += size;
    }
    EXPECT_EQ(file.write(data.mid(at)), qint64(data.size() - at));
    file.close();
    return buffer.data();
}

TEST(ScrambledFile, OneWriteOrManyGiveTheSameFile)
{
    const QByteArray data = sample();
    const QByteArray whole = writeInChunks(data, {});
    EXPECT_EQ(whole.size(), data.size());
    EXPECT_NE(whole, data);
    EXPECT_EQ(writeInChunks(data, {1, 2, 3, 500}), whole);
    EXPECT_EQ(writeInChunks(data, {0, 10, 0, 0, 7}), whole); // empty writes change nothing
}

TEST(ScrambledFile, ReadBackExact)
{
    const QByteArray data = sample();
    QByteArray stored = writeInChunks(data, {});
    QBuffer buffer(&stored);
    BasicEncryptedFile file(&buffer);
    ASSERT_TRUE(file.openForReading());
    EXPECT_EQ(file.readAll(), data);
    file.close();

    // A reopened file restarts the stream; chunked reads continue it.
    ASSERT_TRUE(file.openForReading());
    QByteArray chunked = file.read(5);
    chunked += file.read(300);
    chunked += file.readAll();
    EXPECT_EQ(chunked, data);
}

TEST(ScrambledFile, SkippedBytesDoNotDecode)
{
    const QByteArray data = sample();
    QByteArray stored = writeInChunks(data, {});
    QBuffer buffer(&stored);
    BasicEncryptedFile file(&buffer);
    ASSERT_TRUE(file.openForReading());
    ASSERT_TRUE(buffer.seek(10));
    EXPECT_NE(file.readAll(), data.mid(10));
}

TEST(ScrambledFile, OpenModesAreChecked)
{
    QBuffer buffer;
    BasicEncryptedFile file(&buffer);
    EXPECT_EQ(file.write("x"), -1);
    EXPECT_TRUE(file.read(4).isEmpty());
    ASSERT_TRUE(file.openForWriting());
    EXPECT_FALSE(file.openForWriting());
    EXPECT_FALSE(file.openForReading());
    EXPECT_TRUE(file.read(4).isEmpty());
    EXPECT_TRUE(file.readAll().isEmpty());
    file.close();
    EXPECT_FALSE(buffer.isOpen());
}

TEST(ScrambledFile, DiskFileClosedByDestructor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile disk(dir.filePath("config.dat"));
    const QByteArray data = sample();
    {
        BasicEncryptedFile file(&disk);
        ASSERT_TRUE(file.openForWriting());
        file.write(data);
    }
    EXPECT_FALSE(disk.isOpen());
    EXPECT_EQ(disk.size(), data.size());
    BasicEncryptedFile reader(&disk);
    ASSERT_TRUE(reader.openForReading());
    EXPECT_EQ(reader.readAll(), data);
}

TEST(ByteScrambler, RoundTripAndDefaultState)
{
    const QByteArray data = sample();
    QByteArray out(data.size(), 0), back(data.size(), 0);
    auto bytes = [](const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.data()); };
    auto writable = [](QByteArray& a) { return reinterpret_cast<uint8_t*>(a.data()); };

    scrambleBytes(uint32_t(data.size()), bytes(data), writable(out));
    uint32_t state = kDefaultScramblerState;
    QByteArray explicitOut(data.size(), 0);
    scrambleBytes(uint32_t(data.size()), bytes(data), writable(explicitOut), &state);
    EXPECT_EQ(out, explicitOut);
    EXPECT_NE(state, kDefaultScramblerState);

    unscrambleBytes(uint32_t(out.size()), bytes(out), writable(back));
    EXPECT_EQ(back, data);

    // In place, with a seed of the caller's and the state carried between calls.
    QByteArray inPlace = data;
    uint32_t seed = 0x12345678;
    scrambleBytes(100, bytes(inPlace), writable(inPlace), &seed);
    scrambleBytes(uint32_t(inPlace.size() - 100), bytes(inPlace) + 100, writable(inPlace) + 100,
                  &seed);
    uint32_t readSeed = 0x12345678;
    unscrambleBytes(uint32_t(inPlace.size()), bytes(inPlace), writable(inPlace), &readSeed);
    EXPECT_EQ(inPlace, data);
    EXPECT_EQ(readSeed, seed);

    uint32_t untouched = 42;
    scrambleBytes(0, bytes(data), writable(out), &untouched);
    EXPECT_EQ(untouched, 42u);
}

// Stored files must stay readable: the scrambled form of a known text is fixed.
TEST(ByteScrambler, FixedOutputForKnownInput)
{
    QBuffer buffer;
    {
        BasicEncryptedFile file(&buffer);
        ASSERT_TRUE(file.openForWriting());
        file.write("Tessaro");
    }
    EXPECT_EQ(buffer.data().toHex(), QByteArray("edb3f272a01ab2"));
}

} // namespace
