#include "build/mapped_file.h"

#include "zelkor_core/debug_print.h"

#include <QFileInfo>
#include <QtEndian>

#include <cstdio>

namespace {

// Whether the file at the path holds exactly `size` bytes starting with the writers' magic.
bool isCompleteFrameFile(const QString& path, std::uint64_t size)
{
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly) || std::uint64_t(existing.size()) != size)
        return false;
    const QByteArray head = existing.read(MappedFile::headerSize);
    return head.size() == int(MappedFile::headerSize) &&
           FrameArrayReader::readHeader(reinterpret_cast<const std::uint8_t*>(head.constData()))
                   .magic == MappedFile::magic;
}

} // namespace

QString frameArrayFileName(const QString& folder, const QUuid& uuid, bool filtered)
{
    return folder + uuid.toString() + (filtered ? QStringLiteral(".ffa") : QStringLiteral(".fa"));
}

bool replaceFrameArrayFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

MappedFile::~MappedFile()
{
    close();
}

std::uint64_t MappedFile::fileSizeFor(std::uint32_t channelsPerFrame, std::uint32_t frameCount)
{
    const std::uint64_t size = headerSize + std::uint64_t(channelsPerFrame) * frameCount;
    return size < maximumFileSize ? size : maximumFileSize;
}

bool MappedFile::openFile(const QString& name, bool readOnly)
{
    m_file.setFileName(name);
    if (m_file.open(readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite))
        return true;
    _gDebugPrint("openFile %s failed\n", name.toLocal8Bit().constData());
    return false;
}

bool MappedFile::open(const QString& folder, const QUuid& uuid)
{
    if (m_openCount > 0) {
        ++m_openCount;
        return true;
    }
    if (m_openCount < 0)
        return false;
    m_path = frameArrayFileName(folder, uuid, false);
    if (!openFile(m_path, true))
        return false;
    if (!mapWhole() || !readHeader()) {
        close();
        return false;
    }
    m_openCount = 1;
    return true;
}

bool MappedFile::create(const QString& folder, const QUuid& uuid, std::uint32_t channelsPerFrame,
                        std::uint32_t frameCount, bool filtered)
{
    if (m_openCount != 0)
        return false;
    m_path = frameArrayFileName(folder, uuid, filtered);
    const std::uint64_t size = fileSizeFor(channelsPerFrame, frameCount);
    if (isCompleteFrameFile(m_path, size)) {
        if (m_removeOnClose)
            QFile::remove(m_path);
        return true;
    }
    const QFileInfo target(m_path);
    const QString partPath = target.path() + "/." + target.fileName() + ".part";
    if (!openFile(partPath, false))
        return false;
    m_partPath = partPath;
    m_complete = false;
    if ((m_file.size() != 0 && !m_file.resize(0)) || !m_file.resize(qint64(size)) || !mapWhole()) {
        close();
        return false;
    }
    qToLittleEndian<std::uint32_t>(magic, m_address);
    qToBigEndian<std::uint32_t>(channelsPerFrame, m_address + 4);
    qToBigEndian<std::uint32_t>(frameCount, m_address + 8);
    m_channelsPerFrame = channelsPerFrame;
    m_frameCount = frameCount;
    m_openCount = -1;
    return true;
}

void MappedFile::release()
{
    if (m_openCount > 0)
        --m_openCount;
    else if (m_openCount < 0)
        m_openCount = 0;
    if (m_openCount == 0)
        close();
}

void MappedFile::close()
{
    if (m_address) {
        m_file.unmap(m_address);
        m_address = nullptr;
    }
    if (m_file.isOpen())
        m_file.close();
    if (!m_partPath.isEmpty()) {
        if (!m_complete || !replaceFrameArrayFile(m_partPath, m_path))
            QFile::remove(m_partPath);
        m_partPath.clear();
        m_complete = false;
    }
    if (m_removeOnClose && !m_path.isEmpty())
        QFile::remove(m_path);
    m_dataSize = 0;
    m_channelsPerFrame = 0;
    m_frameCount = 0;
    m_openCount = 0;
}

bool MappedFile::mapWhole()
{
    const qint64 size = m_file.size();
    if (size < qint64(headerSize))
        return false;
    // A read-write file is mapped shared and writable, a read-only one shared and read-only.
    m_address = m_file.map(0, size);
    if (!m_address)
        return false;
    const std::uint64_t data = std::uint64_t(size) - headerSize;
    m_dataSize = data < 0xFFFFFFFFu ? std::uint32_t(data) : 0xFFFFFFFFu;
    return true;
}

bool MappedFile::readHeader()
{
    const FrameArrayReader::Header header = FrameArrayReader::readHeader(m_address);
    if (header.magic != magic && header.magic != pixelMagic)
        return false;
    if (header.channelsPerFrame > 0xFFFFFFFFu)
        return false;
    m_channelsPerFrame = std::uint32_t(header.channelsPerFrame);
    m_frameCount = header.frameCount;
    return true;
}
