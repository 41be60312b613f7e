// A project for the element frame-build tests: the timeline build project with a running build
// queue (one worker) over a temporary frame-array folder, pixel matrices with one single-colour
// fixture per occupied cell, frame arrays made from them, pre-rendered elements on timelines,
// and the frames read back out of the written files as colours.
#pragma once

#include "timeline_project_support.h"

#include "build/build_task.h"
#include "build/frame_array_file_table.h"
#include "build/mapped_file.h"

#include "model/fix_or_group_key.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline_fragment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <cstdint>
#include <vector>

namespace BuildTest {

using Colour = std::array<int, 3>;

class ElementFramesTest : public TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        clearFrameArrayFileTable(false);
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(BuildTask::startPool(folder.path(), 1));
        cellModel = addColourModel(1);
    }
    void TearDown() override
    {
        BuildTask::stopPool();
        BuildTask::setRequestHandler(BuildTask::FrameArrayKey, {});
        QCoreApplication::sendPostedEvents();
        clearFrameArrayFileTable(false);
        TimelineProjectTest::TearDown();
    }

    // A matrix of the size with a fixture in each listed cell (every cell when none are listed);
    // the fixture elements in the order of the cells given.
    Archive::ObjectId addMatrix(const QSize& size, std::vector<QPoint> cells = {},
                                std::vector<std::uint32_t>* elements = nullptr)
    {
        if (cells.empty())
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    cells.emplace_back(x, y);
        std::vector<PixmatFixtureInfo> placements;
        for (const QPoint& cell : cells) {
            const AddedFixture fixture = addFixture(cellModel);
            placements.emplace_back(fixture.id, fixture.elements[0], cell);
            if (elements)
                elements->push_back(fixture.elements[0]);
        }
        return addPixelMatrix(size, placements);
    }

    Archive::ObjectId addFrameArray(Archive::ObjectId matrixId)
    {
        auto frameArray = Archive::ObjectPtr<FrameArray>::create();
        frameArray->setUsedObject(FrameArray::pixelMatrixKind, matrixId);
        return addCommitted(frameArray);
    }

    // A timeline holding one element of the preset on the matrix; the element's index.
    std::uint32_t addMatrixElement(Archive::ObjectId timelineId, TimelineEl el,
                                   Archive::ObjectId matrixId, Archive::ObjectId frameArrayId,
                                   std::int32_t start = 0, std::int32_t end = 10000)
    {
        el.linkedRows = {FixOrGroupKey::pixelMatrix(matrixId)};
        std::uint32_t index = 0;
        addTimeline(timelineId, std::max(end, 1000), [&](Timeline& timeline) {
            index = addElement(timeline, el, start, end, 0, 0, frameArrayId);
        });
        return index;
    }

    // The committed timeline, which holds its elements for the caller.
    static Archive::ConstObjectPtr<Timeline> timelineOf(Archive::ObjectId timelineId)
    {
        return Archive::ConstObjectPtr<Timeline>::find(timelineId);
    }

    QUuid uuidOf(Archive::ObjectId frameArrayId) const
    {
        return Archive::ConstObjectPtr<FrameArray>::find(frameArrayId)->identifier();
    }
    QUuid slotOf(Archive::ObjectId frameArrayId, std::uint32_t controllerId) const
    {
        return Archive::ConstObjectPtr<FrameArray>::find(frameArrayId)
            ->slotUuid(std::int32_t(controllerId));
    }
    QString fileOf(const QUuid& uuid, bool filtered = false) const
    {
        return frameArrayFileName(folder.path() + "/framearrays/", uuid, filtered);
    }
    QByteArray bytesOf(const QUuid& uuid, bool filtered = false) const
    {
        QFile file(fileOf(uuid, filtered));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The header's channels per frame and frame count of a file's bytes.
    static std::uint32_t headerWord(const QByteArray& bytes, int offset)
    {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | std::uint8_t(bytes.at(offset + i));
        return word;
    }
    // The colours of one frame, one per pixel: the stored bytes are 255 minus each component.
    static std::vector<Colour> frameColours(const QByteArray& bytes, std::uint32_t frame)
    {
        const std::uint32_t channels = headerWord(bytes, 4);
        std::vector<Colour> colours;
        const int start = int(MappedFile::headerSize + frame * channels);
        for (std::uint32_t c = 0; c + 2 < channels; c += 3) {
            Colour colour{};
            for (int part = 0; part < 3; ++part)
                colour[std::size_t(part)] = 255 - std::uint8_t(bytes.at(start + int(c) + part));
            colours.push_back(colour);
        }
        return colours;
    }

    // Turns the event loop until the queue has drained (at most 20 s).
    static bool drained()
    {
        for (int pass = 0; pass < 2000 && BuildTask::pendingCount() != 0; ++pass) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return BuildTask::pendingCount() == 0;
    }

    QTemporaryDir folder;
    Archive::ObjectId cellModel = Archive::INVALID_OBJECT;
};

} // namespace BuildTest
