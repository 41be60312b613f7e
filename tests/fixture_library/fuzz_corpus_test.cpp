#include "library_fuzz_entries.h"

#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using Entry = std::function<int(const std::uint8_t*, std::size_t)>;

// Every corpus file, each of its prefixes, and byte-flipped copies from a fixed pseudo-random
// sequence go through the entry.
void runCorpus(const QString& folder, const Entry& entry)
{
    const QDir dir(testDataPath(QStringLiteral("fixture_library/fuzz_corpus/") + folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << folder.toStdString();
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1103515245u + 12345u;
        return random >> 8;
    };
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto run = [&entry](const QByteArray& input) {
            return entry(reinterpret_cast<const std::uint8_t*>(input.constData()),
                         std::size_t(input.size()));
        };
        EXPECT_EQ(run(bytes), 0) << name.toStdString();
        for (int length = 0; length < bytes.size(); length += 1 + bytes.size() / 200)
            EXPECT_EQ(run(bytes.left(length)), 0) << name.toStdString() << " " << length;
        for (int round = 0; round < 100 && !bytes.isEmpty(); ++round) {
            QByteArray mutated = bytes;
            for (int flips = 1 + int(next() % 4); flips > 0; --flips)
                mutated[int(next() % std::uint32_t(mutated.size()))] = char(next() & 0xFF);
            EXPECT_EQ(run(mutated), 0) << name.toStdString() << " round " << round;
        }
    }
}

TEST(FuzzCorpusTest, ManufacturerTable)
{
    runCorpus(QStringLiteral("manufacturers"), fuzzManufacturerTable);
}

TEST(FuzzCorpusTest, FunctionTable)
{
    runCorpus(QStringLiteral("functions"), fuzzFunctionTable);
}

TEST(FuzzCorpusTest, FixtureDefinition)
{
    runCorpus(QStringLiteral("definition"), fuzzFixtureDefinition);
}

TEST(FuzzCorpusTest, EmptyInputs)
{
    EXPECT_EQ(fuzzManufacturerTable(nullptr, 0), 0);
    EXPECT_EQ(fuzzFunctionTable(nullptr, 0), 0);
    EXPECT_EQ(fuzzFixtureDefinition(nullptr, 0), 0);
}

} // namespace
