#include "protocols/size_text.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct SizeCase
{
    std::uint64_t bytes;
    const char* text;
};

} // namespace

// Hand-computed: kilobytes are whole multiples of 1024; hundredths rounded down.
TEST(SizeText, TableOfCounts)
{
    const SizeCase cases[] = {
        {0, "0 bytes"},
        {1, "1 bytes"},
        {512, "512 bytes"},
        {1023, "1023 bytes"},
        {1024, "1KB"},
        {1500, "1KB"},
        {1536, "1KB"},
        {2048, "2KB"},
        {1048575, "1023KB"},
        {1048576, "1MB"},
        {1572864, "1.50MB"},
        {1048576 + 10486, "1.01MB"}, // 10486 * 100 / 2^20 = 1.00002: one hundredth
        {1048576 + 10485, "1MB"},    // just below one hundredth
        {1073741823, "1023.99MB"},
        {1073741824, "1GB"},
        {1610612736, "1.50GB"},
        {std::uint64_t(5) << 40, "5120GB"},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(sizeText(c.bytes).toStdString(), c.text) << c.bytes;
}

// (2^64 - 1) / 2^30 = 17179869183 + (2^30 - 1) / 2^30: 99 hundredths; a count x 100 product
// would wrap past 64 bits long before this.
TEST(SizeText, LargestCountsDoNotOverflow)
{
    EXPECT_EQ(sizeText(std::numeric_limits<std::uint64_t>::max()),
              QStringLiteral("17179869183.99GB"));
    // 2e17 bytes: 186264514 GB and 0.923... of a GB.
    EXPECT_EQ(sizeText(200000000000000000ULL), QStringLiteral("186264514.92GB"));
}

// numfmt with IEC units, rounded down to two decimals, agrees for MB and GB counts.
TEST(SizeText, NumfmtAgreesForMegaAndGigabytes)
{
    const QString numfmt = QStandardPaths::findExecutable(QStringLiteral("numfmt"));
    if (numfmt.isEmpty())
        GTEST_SKIP() << "numfmt is not installed";
    const std::uint64_t counts[] = {1048576,     1572864,         5000000,    123456789,
                                    1073741823,  1073741824,      1610612736, 4000000000ULL,
                                    99999999999, 1099511627775ULL};
    QStringList arguments{QStringLiteral("--to=iec"), QStringLiteral("--round=down"),
                          QStringLiteral("--format=%.2f")};
    for (std::uint64_t count : counts)
        arguments << QString::number(count);
    QProcess process;
    process.start(numfmt, arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(std::size(counts)));
    for (int i = 0; i < lines.size(); ++i) {
        QString expected = lines[i];
        const QChar unit = expected.back();
        expected.chop(1);
        if (expected.endsWith(QStringLiteral(".00")))
            expected.chop(3);
        expected += unit + QLatin1Char('B');
        EXPECT_EQ(sizeText(counts[i]), expected) << counts[i];
    }
}
