// A project download from a controller that sends as fast as the network takes it: the
// simulated controller program (its own process, listening on 127.0.0.1) serves a large
// project in download chunks, and this process, which runs the node controller and the
// download helper's attempt, keeps its peak memory within a bound while the file arrives
// whole; a download past the node controller's limit is refused and leaves no file.
#include "helpers/download_project_helper_model.h"

#include "network/node_controller.h"
#include "tests/end_to_end/listening_controller.h"

#include "zelkor_core/progress_handler.h"

#include "support/event_wait.h"
#include "support/peak_memory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace DownloadProjectMemoryTesting {

constexpr qint64 megabyte = 1000 * 1000;
// How much more memory than before the download the process may ever hold, in kilobytes.
constexpr std::int64_t peakGrowthBoundKilobytes = 32 * 1024;

// The same bytes on every run that do not compress to nothing, from any offset on.
class Pattern
{
public:
    QByteArray next(int count)
    {
        QByteArray bytes(count, Qt::Uninitialized);
        for (char& byte : bytes) {
            m_state ^= m_state << 13;
            m_state ^= m_state >> 17;
            m_state ^= m_state << 5;
            byte = char(m_state >> 11);
        }
        return bytes;
    }

private:
    std::uint32_t m_state = 0x2545F491u;
};

bool writePattern(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    Pattern pattern;
    for (qint64 written = 0; written < size;) {
        const int count = int(std::min<qint64>(megabyte, size - written));
        if (file.write(pattern.next(count)) != count)
            return false;
        written += count;
    }
    return true;
}

// Whether the file holds exactly the pattern's first size bytes.
bool holdsPattern(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    Pattern pattern;
    for (qint64 read = 0; read < size;) {
        const int count = int(std::min<qint64>(megabyte, size - read));
        if (file.read(count) != pattern.next(count))
            return false;
        read += count;
    }
    return true;
}

struct Case
{
    const char* name;
    qint64 served;
    qint64 limit;
    DownloadProjectResult result;
};

TEST(DownloadProjectMemory, AFastControllerFillsTheFileNotTheMemoryAndTheLimitHolds)
{
    const std::vector<Case> cases = {
        {"ThreeHundredMegabytes", 300 * megabyte, NodeEntry::defaultDownloadLimit,
         DownloadProjectResult::Success},
        {"OnePastTheLimit", 4 * megabyte + 1, 4 * megabyte, DownloadProjectResult::TooLarge},
        {"ExactlyTheLimit", 4 * megabyte, 4 * megabyte, DownloadProjectResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString served = folder.filePath(QStringLiteral("served.tsproj"));
        ASSERT_TRUE(writePattern(served, c.served));
        EndToEnd::ListeningController controller(
            QStringLiteral("9904"), {QStringLiteral("--project"), QUuid::createUuid().toString(),
                                     QStringLiteral("--project-file"), served});
        const quint16 port = controller.port();
        ASSERT_NE(port, 0);

        NodeController nodes;
        nodes.setDownloadLimit(c.limit);
        const NodeKey key(7, QStringLiteral("9904"));
        nodes.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
        ASSERT_TRUE(eventsUntil([&] { return nodes.isConnected(key); }, 20000));
        DownloadProjectHelperModel model(nodes);
        model.setControllerSerial(key.serial);
        const QString saved = folder.filePath(QStringLiteral("downloaded.tsproj"));
        model.setSavePath(saved);

        const PeakMemory peak;
        ProgressHandler progress;
        model.downloadProject(progress);
        const std::int64_t growth = peak.growthKilobytes();

        ASSERT_TRUE(model.isFinished());
        EXPECT_EQ(model.result(), c.result);
        if (c.result == DownloadProjectResult::Success) {
            EXPECT_TRUE(holdsPattern(saved, c.served)) << "the file is not what was served";
        } else {
            EXPECT_FALSE(QFile::exists(saved));
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                      QStringList{QStringLiteral("served.tsproj")})
                << "a partial file was left behind";
        }
        EXPECT_LT(growth, peakGrowthBoundKilobytes + PeakMemory::quarantineKilobytes)
            << "the peak grew by " << growth << " kB";
    }
}

} // namespace DownloadProjectMemoryTesting
