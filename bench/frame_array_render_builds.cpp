// Element frame builds on a 50 x 50 matrix: frames rendered per second on one core by the star
// field (200 stars, its 300-frame loop), the Fireflies particles (200 particles over a 2 s loop)
// and the media build (a 320 x 240 clip decoded to 50 x 50, made with the ffmpeg program when
// the benchmark starts), and the ".fa" bytes each writes per second beside a plain memcpy and a
// write(2) of the same bytes measured in the same run (the ratios are reported as counters).
#include "support/frame_bench_project.h"

#include "build/build_task.h"
#include "build/fireflies_preset.h"
#include "build/frame_array_file_table.h"
#include "build/mapped_file.h"
#include "build/media_preset.h"
#include "build/starfield_preset.h"

#include "project/pendax_project_resource_manager.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/media_clip.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/pixel_matrix.h"
#include "model/programming/fireflies_params.h"
#include "model/programming/frame_array.h"
#include "model/programming/media_params.h"
#include "model/programming/starfield_params.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"
#include "model/well_known_function.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int renderSide = 50;
constexpr Archive::ObjectId renderTimeline = 1;

using RenderClock = FrameBench::BenchClock;
using FrameBench::secondsSince;

// A project whose 50 x 50 matrix has one colour fixture element in every cell (the element
// limit is raised for it), a frame array made from the matrix and a timeline of one element.
class RenderProject
{
public:
    RenderProject()
    {
        std::vector<Archive::ArrayDefinition> kinds = projectKindTable();
        for (Archive::ArrayDefinition& kind : kinds)
            if (kind.arrayId == 3)
                kind.capacity = renderSide * renderSide + 100;
        m_id = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX), kinds.data());
        Archive::Database::setDefaultId(m_id);
        BuildTask::startPool(m_root.path(), 1);
        addMatrix();
        Archive::EditTransaction transaction(m_id);
        Archive::ObjectId manager = PendaxProjectResourceManager::fixedId;
        Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), manager,
                           Archive::ObjectPtr<PendaxProjectResourceManager>::create());
        auto frameArray = Archive::ObjectPtr<FrameArray>::create();
        frameArray->setUsedObject(FrameArray::pixelMatrixKind, m_matrix);
        Archive::addObject(getArrayIdForType<FrameArray>(), m_frameArray, frameArray);
        transaction.commit();
    }
    ~RenderProject()
    {
        BuildTask::stopPool();
        clearFrameArrayFileTable(false);
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

    Archive::ObjectId addClip(const QString& path)
    {
        const QUuid resource = QUuid::createUuid();
        Archive::ObjectId clip = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(m_id);
        Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId)
            ->addResource(4, resource, path);
        auto added = Archive::ObjectPtr<MediaClip>::create();
        added->setResourceId(resource);
        Archive::addObject(getArrayIdForType<MediaClip>(), clip, added);
        transaction.commit();
        return clip;
    }

    // The element on the matrix, from 0 to `end` ms.
    void setElement(TimelineEl el, std::int32_t end)
    {
        el.linkedRows = {FixOrGroupKey::pixelMatrix(m_matrix)};
        Archive::EditTransaction transaction(m_id);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(end);
        TimelineBuilder::Operations ops;
        m_element = timeline->addElement(el, 0, end, 0, 0, Timeline::noElement, m_frameArray, ops);
        Archive::ObjectId id = renderTimeline;
        Archive::addObject(getArrayIdForType<Timeline>(), id, timeline);
        transaction.commit();
    }

    // The element's frames under a new file name; the written file's size.
    qint64
    render(const std::function<int(const TimelineFragment&, const std::atomic<bool>&)>& build,
           double& seconds)
    {
        {
            Archive::EditTransaction transaction(m_id);
            Archive::ObjectPtr<FrameArray>::edit(m_frameArray)->renewSlot(-1);
            transaction.commit();
        }
        const auto timeline = Archive::ConstObjectPtr<Timeline>::find(renderTimeline);
        const std::atomic<bool> cancel(false);
        const auto start = RenderClock::now();
        build(*timeline->findElement(m_element), cancel);
        seconds = secondsSince(start);
        const QString file = frameArrayFileName(
            BuildTask::frameArrayFolder(),
            Archive::ConstObjectPtr<FrameArray>::find(m_frameArray)->identifier(), false);
        const qint64 size = QFileInfo(file).size();
        QFile::remove(file);
        return size;
    }

    QString folder() const { return BuildTask::frameArrayFolder(); }

private:
    void addMatrix()
    {
        std::vector<FixtureModelElement> definitions(renderSide);
        for (int i = 0; i < renderSide; ++i) {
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
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->setSize(QSize(renderSide, renderSide));
        for (int row = 0; row < renderSide; ++row) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixture, Archive::ObjectPtr<Fixture>::create());
            auto edited = Archive::editObject<Fixture>(fixture);
            edited->setModel(model);
            const std::vector<std::uint32_t> elements = edited->elementIds();
            for (int x = 0; x < renderSide && x < int(elements.size()); ++x)
                matrix->addFixture(
                    PixmatFixtureInfo(fixture, elements[std::size_t(x)], QPoint(x, row)));
        }
        Archive::addObject(getArrayIdForType<PixelMatrix>(), m_matrix, matrix);
        transaction.commit();
    }

    int m_id = -1;
    QTemporaryDir m_root;
    Archive::ObjectId m_matrix = Archive::INVALID_OBJECT;
    Archive::ObjectId m_frameArray = Archive::INVALID_OBJECT;
    std::uint32_t m_element = 0;
};

void runRenders(benchmark::State& state, RenderProject& project,
                const std::function<int(const TimelineFragment&, const std::atomic<bool>&)>& build)
{
    double seconds = 0;
    double bytes = 0;
    double frames = 0;
    FrameBench::ReferenceCopies plain;
    for (auto _ : state) {
        double elapsed = 0;
        const qint64 size = project.render(build, elapsed);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        bytes += double(size);
        frames += double(size - 12) / (3.0 * renderSide * renderSide);
        plain.run(project.folder(), std::size_t(std::max<qint64>(size, 0)));
    }
    const double rate = seconds > 0 ? bytes / seconds : 0;
    const double memcpyRate = plain.memcpySeconds > 0 ? bytes / plain.memcpySeconds : 0;
    const double writeRate = plain.writeSeconds > 0 ? bytes / plain.writeSeconds : 0;
    state.counters["frames_per_second"] = seconds > 0 ? frames / seconds : 0;
    state.counters["bytes_per_second"] = rate;
    state.counters["memcpy_bytes_per_second"] = memcpyRate;
    state.counters["write_bytes_per_second"] = writeRate;
    state.counters["ratio_to_memcpy"] = memcpyRate > 0 ? rate / memcpyRate : 0;
    state.counters["ratio_to_write"] = writeRate > 0 ? rate / writeRate : 0;
}

void BM_StarfieldFrames(benchmark::State& state)
{
    RenderProject project;
    TimelineEl el;
    el.setType(StarfieldPresetType);
    auto* payload = el.value.recordAs<StarfieldParams>();
    payload->background = RGBData::fromRgb(0, 0, 40);
    payload->star = RGBData::fromRgb(255, 255, 255);
    payload->starCount = 200;
    payload->value1 = 17;
    project.setElement(el, 10000);
    runRenders(state, project, &StarfieldPreset::rebuildFrameArray);
}
BENCHMARK(BM_StarfieldFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ParticleFrames(benchmark::State& state)
{
    RenderProject project;
    TimelineEl el;
    el.setType(FirefliesPresetType);
    auto* payload = el.value.recordAs<FirefliesParams>();
    payload->firstColour = RGBData::fromRgb(255, 0, 0);
    payload->secondColour = RGBData::fromRgb(255, 128, 0);
    payload->thirdColour = RGBData::fromRgb(0, 0, 0);
    payload->period.periodMode = true;
    payload->period.periodOrCount = 2000;
    payload->density = 200;
    payload->real1 = 0.8f;
    payload->real2 = 1.0f;
    payload->word = 2000;
    payload->value1 = 5;
    project.setElement(el, 10000);
    runRenders(state, project, &FirefliesPreset::rebuildFrameArray);
}
BENCHMARK(BM_ParticleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MediaFrames(benchmark::State& state)
{
    QTemporaryDir media;
    const QString clip = media.filePath("clip.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  "testsrc2=size=320x240:rate=25:duration=10", "-c:v", "mpeg4", "-q:v", "3", clip});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        state.SkipWithError("no clip (is the ffmpeg program installed?)");
        return;
    }
    RenderProject project;
    TimelineEl el;
    el.setType(MediaPresetType);
    auto* payload = el.value.recordAs<MediaParams>();
    payload->clip = project.addClip(clip);
    payload->inTime = 0;
    payload->outTime = 10000;
    project.setElement(el, 10000);
    runRenders(state, project, &MediaPreset::rebuildFrameArray);
}
BENCHMARK(BM_MediaFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
