#include "model/programming/particle_system.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/rgb_data_stream.h"

#include <QByteArray>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar particleSystemRegistrar(ParticleSystem::staticTypeCode(),
                                                             &Archive::newInstance<ParticleSystem>);

constexpr quint16 firstVersionWithParticleFlag = 90;

bool fuzzyCoordinateEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::fmin(std::fabs(a), std::fabs(b));
}

bool fuzzyPointEqual(const QPointF& a, const QPointF& b)
{
    return fuzzyCoordinateEqual(a.x(), b.x()) && fuzzyCoordinateEqual(a.y(), b.y());
}

template <std::size_t N>
bool floatsEqual(const std::array<float, N>& a, const std::array<float, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

bool imagesEqual(const Image& a, const Image& b)
{
    if (a.format() != b.format() || a.width() != b.width() || a.height() != b.height())
        return false;
    const std::int64_t size = a.byteCount(0);
    if (size != b.byteCount(0))
        return false;
    if (size <= 0)
        return true;
    return std::memcmp(a.constPlaneData(0), b.constPlaneData(0), std::size_t(size)) == 0;
}

QByteArray firstPlaneBytes(const Image& image)
{
    const std::int64_t size = image.byteCount(0);
    if (size <= 0 || image.constPlaneData(0) == nullptr)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(image.constPlaneData(0)), int(size));
}

// The byte size of the one plane that Image::create makes for these values (rows padded to 32
// bits), or 0 when it makes none.
std::int64_t expectedPlaneSize(qint32 width, qint32 height, quint32 format)
{
    const int bits = bitsPerPixel(format);
    if (width <= 0 || height <= 0 || bits == 0)
        return 0;
    const std::int64_t rowBytes = (std::int64_t(width) * bits + 31) / 32 * 4;
    // Beyond 64 bits the size stands as the largest one, which no stored byte array matches.
    if (rowBytes > std::numeric_limits<std::int64_t>::max() / height)
        return std::numeric_limits<std::int64_t>::max();
    return rowBytes * height;
}

// The image is sized only after its stored bytes have been read and found to fit, so a broken
// size never allocates more than the stream held.
Image readParticleImage(InStream& in)
{
    qint32 width = 0;
    qint32 height = 0;
    quint32 format = 0;
    QByteArray bytes;
    in >> width >> height >> format >> bytes;
    in.throwIfFailed();
    const std::int64_t planeSize = expectedPlaneSize(width, height, format);
    if (std::int64_t(bytes.size()) != planeSize)
        throw std::runtime_error("Error reading from file");
    Image image;
    if (planeSize == 0)
        return image;
    if (!image.create(width, height, format) || image.byteCount(0) != planeSize)
        throw std::runtime_error("Error reading from file");
    std::memcpy(image.planeData(0), bytes.constData(), std::size_t(planeSize));
    return image;
}

} // namespace

bool ParticleSystem::operator==(const ParticleSystem& other) const
{
    return count1 == other.count1 && count2 == other.count2 && count3 == other.count3 &&
           mode == other.mode && scale1 == other.scale1 &&
           imagesEqual(particleImage, other.particleImage) && colour1 == other.colour1 &&
           fuzzyPointEqual(point1, other.point1) && fuzzyPointEqual(point2, other.point2) &&
           floatsEqual(range1, other.range1) && fuzzyPointEqual(point3, other.point3) &&
           floatsEqual(values, other.values) && colour2 == other.colour2 &&
           colour3 == other.colour3 && flag == other.flag && steps == other.steps &&
           floatsEqual(tailValues, other.tailValues);
}

void ParticleSystem::mergeMixed(const ParticleSystem& other)
{
    if (*this != other)
        *this = ParticleSystem();
}

void ParticleSystem::applyDefined(const ParticleSystem& merged)
{
    if (merged != ParticleSystem() && merged != *this)
        *this = merged;
}

void ParticleSystem::write(OutStream& out) const
{
    out << quint32(count1) << quint32(count2) << quint32(count3) << quint16(mode) << scale1;
    out << qint32(particleImage.width()) << qint32(particleImage.height())
        << quint32(particleImage.format()) << firstPlaneBytes(particleImage);
    out << colour1;
    out << point1 << point2;
    for (const float value : range1)
        out << value;
    out << point3;
    for (const float value : values)
        out << value;
    out << colour2 << colour3;
    out << flag << quint16(steps);
    for (const float value : tailValues)
        out << value;
}

void ParticleSystem::read(InStream& in)
{
    quint32 c1 = 0;
    quint32 c2 = 0;
    quint32 c3 = 0;
    quint16 storedMode = 0;
    in >> c1 >> c2 >> c3 >> storedMode >> scale1;
    in.throwIfFailed();
    count1 = c1;
    count2 = c2;
    count3 = c3;
    mode = storedMode;
    particleImage = readParticleImage(in);
    in >> colour1 >> point1 >> point2;
    for (float& value : range1)
        in >> value;
    in >> point3;
    for (float& value : values)
        in >> value;
    in >> colour2 >> colour3;
    flag = false;
    if (in.version >= firstVersionWithParticleFlag)
        in >> flag;
    quint16 storedSteps = 0;
    in >> storedSteps;
    steps = storedSteps;
    for (float& value : tailValues)
        in >> value;
    in.throwIfFailed();
}
