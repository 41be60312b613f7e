#include "build/mapped_file_ref.h"

#include "build/frame_array_file_table.h"
#include "build/mapped_file.h"

#include <mutex>

namespace {

std::size_t mappedSizeOf(const MappedFile& file)
{
    return file.address() ? std::size_t(MappedFile::headerSize) + file.dataSize() : 0;
}

} // namespace

MappedFileRef::MappedFileRef(std::shared_ptr<MappedFile> file)
    : FrameArrayReader::Mapping(file->address(), mappedSizeOf(*file),
                                [file] {
                                    std::lock_guard<FrameArrayFileTable::Mutex> lock(
                                        FrameArrayFileTable::mutex());
                                    file->release();
                                }),
      m_file(file), m_data(file->address() ? file->address() + MappedFile::headerSize : nullptr),
      m_dataSize(file->address() ? file->dataSize() : 0),
      m_channelsPerFrame(file->address() ? file->channelsPerFrame() : 0),
      m_frameCount(file->address() ? file->frameCount() : 0), m_writable(file->openCount() < 0)
{
}

void MappedFileRef::finishWrite()
{
    std::lock_guard<FrameArrayFileTable::Mutex> lock(FrameArrayFileTable::mutex());
    m_file->finishWrite();
}
