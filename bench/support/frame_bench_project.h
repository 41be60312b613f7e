// Shared by the frame-array benchmarks: a project of a 50 x 50 colour matrix (25 bars of 50
// colour cells; bar b fills rows 2b and 2b + 1, since a project holds at most 2,000 fixture
// elements), optionally placed on a pixel matrix object with a frame array; and the reference
// copies (memcpy and write(2) of the same bytes in the same run) that byte rates are reported
// against.
#pragma once

#include "build/frame_array_file_table.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/pixel_matrix.h"
#include "model/pixel_occupancy.h"
#include "model/pixmat_fixture_info.h"
#include "model/programming/frame_array.h"
#include "model/well_known_function.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <vector>

namespace FrameBench {

constexpr int matrixSide = 50;

using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

class MatrixProject
{
public:
    MatrixProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        std::vector<FixtureModelElement> definitions(matrixSide);
        for (int i = 0; i < matrixSide; ++i) {
            definitions[std::size_t(i)].index = std::uint16_t(i);
            definitions[std::size_t(i)].flags = FixtureModelElement::ColourMixing;
            for (const std::uint32_t function : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
                Parameter parameter;
                parameter.type = Parameter::Ltp8Bit;
                parameter.ranges.push_back(ParamRange(0, 255, QString(), ParamRange::Proportional));
                definitions[std::size_t(i)].parameters[function] = parameter;
            }
        }
        Archive::EditTransaction transaction(m_id);
        Archive::ObjectId model = Archive::INVALID_OBJECT;
        auto bar = Archive::ObjectPtr<FixtureModel>::create();
        bar->setElements(definitions);
        Archive::addObject(34, model, bar);
        for (int b = 0; b < matrixSide / 2; ++b) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixture, Archive::ObjectPtr<Fixture>::create());
            Archive::editObject<Fixture>(fixture)->setModel(model);
            m_fixtures.push_back(fixture);
        }
        transaction.commit();
        for (int row = 0; row < matrixSide; ++row) {
            const Archive::ObjectId fixture = m_fixtures[std::size_t(row / 2)];
            const auto& elements = Archive::ConstObjectPtr<Fixture>::find(fixture)->elementIds();
            for (int x = 0; x < matrixSide; ++x) {
                cells[QPoint(x, row)].push_back({fixture, elements[std::size_t(x)]});
                elementRows.push_back(row);
                elementIds.push_back(elements[std::size_t(x)]);
            }
        }
    }
    ~MatrixProject()
    {
        clearFrameArrayFileTable(false);
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }
    MatrixProject(const MatrixProject&) = delete;
    MatrixProject& operator=(const MatrixProject&) = delete;

    QString folder() const { return m_root.path() + "/"; }

    // A pixel matrix object holding every cell as a single-element placement; its id.
    Archive::ObjectId addPixelMatrix()
    {
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->setSize(QSize(matrixSide, matrixSide));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(m_id);
        for (const auto& [cell, occupants] : cells)
            for (const PixelOccupant& occupant : occupants)
                matrix->addFixture(PixmatFixtureInfo(occupant.fixtureId, occupant.elementId, cell));
        Archive::addObject(getArrayIdForType<PixelMatrix>(), id, matrix);
        transaction.commit();
        return id;
    }
    // A committed frame array; its id.
    Archive::ObjectId addFrameArray()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(m_id);
        Archive::addObject(9, id, Archive::ObjectPtr<FrameArray>::create());
        transaction.commit();
        return id;
    }

    PixelOccupancy::Cells cells;
    std::vector<int> elementRows;
    std::vector<std::uint32_t> elementIds;

private:
    int m_id;
    QTemporaryDir m_root;
    std::vector<Archive::ObjectId> m_fixtures;
};

// The same bytes moved by memcpy and written by write(2), for the ratios.
struct ReferenceCopies
{
    double memcpySeconds = 0;
    double writeSeconds = 0;

    void run(const QString& folder, std::size_t bytes)
    {
        std::vector<std::uint8_t> source(bytes, 0x5A);
        std::vector<std::uint8_t> target(bytes);
        auto start = BenchClock::now();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        memcpySeconds += secondsSince(start);
        const QByteArray path = QFile::encodeName(folder + "reference.bin");
        start = BenchClock::now();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            std::size_t written = 0;
            while (written < bytes) {
                const ssize_t n = ::write(fd, source.data() + written, bytes - written);
                if (n <= 0)
                    break;
                written += std::size_t(n);
            }
            ::close(fd);
        }
        writeSeconds += secondsSince(start);
        QFile::remove(QFile::decodeName(path));
    }
};

inline void reportRates(benchmark::State& state, double bytes, double seconds,
                        const ReferenceCopies& reference)
{
    const double rate = seconds > 0 ? bytes / seconds : 0;
    const double memcpyRate = reference.memcpySeconds > 0 ? bytes / reference.memcpySeconds : 0;
    const double writeRate = reference.writeSeconds > 0 ? bytes / reference.writeSeconds : 0;
    state.counters["bytes_per_second"] = rate;
    state.counters["memcpy_bytes_per_second"] = memcpyRate;
    state.counters["write_bytes_per_second"] = writeRate;
    state.counters["ratio_to_memcpy"] = memcpyRate > 0 ? rate / memcpyRate : 0;
    state.counters["ratio_to_write"] = writeRate > 0 ? rate / writeRate : 0;
}

} // namespace FrameBench
