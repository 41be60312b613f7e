#include "programming/presets/particle_texture_cache.h"

#include <QFile>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <cstdint>

// Q_INIT_RESOURCE must be used at global scope.
static void initPresetResources()
{
    Q_INIT_RESOURCE(presets_resources);
}

namespace PresetTemplates {

namespace {

struct ParticleTextureCache
{
    QMutex mutex;
    QMap<QString, QByteArray> files;
};

ParticleTextureCache& particleTextureCache()
{
    static ParticleTextureCache cache;
    return cache;
}

void registerPresetResources()
{
    static const bool registered = [] {
        initPresetResources();
        return true;
    }();
    (void)registered;
}

} // namespace

const char* const particleOrbTexturePath = ":/opencl/textures/particle_orb.dat";

QByteArray particleTexture(const QString& path)
{
    registerPresetResources();
    ParticleTextureCache& cache = particleTextureCache();
    QMutexLocker lock(&cache.mutex);
    const auto found = cache.files.constFind(path);
    if (found != cache.files.constEnd())
        return found.value();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    cache.files.insert(path, bytes);
    return bytes;
}

Image particleOrbTexture()
{
    const QByteArray bytes = particleTexture(QString::fromLatin1(particleOrbTexturePath));
    Image texture;
    if (bytes.size() != particleOrbBytes)
        return texture;
    // The cached bytes are never written and outlive every image made over them.
    auto* pixels = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.constData()));
    texture.fromData(pixels, particleOrbSize, particleOrbSize, Image::FormatARGB32);
    return texture;
}

} // namespace PresetTemplates
