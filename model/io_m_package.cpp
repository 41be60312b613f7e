#include "model/io_m_package.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar ioMPackageRegistrar(IoMPackage::staticTypeCode(),
                                                         &Archive::newInstance<IoMPackage>);

constexpr quint16 firstPackageVersionWithSources = 130;
constexpr quint16 firstPackageVersionWithModuleMain = 150;
constexpr quint16 firstPackageVersionWithCategory = 300;

void writePackageVersion(OutStream& out, const SoftwareVersion& version)
{
    out << quint32(version.major) << quint32(version.minor) << quint32(version.patch)
        << quint32(version.release);
}

// Each byte from its own uint32; a build number without a release kind is dropped, since a
// final release carries none.
SoftwareVersion readPackageVersion(InStream& in)
{
    quint32 parts[4] = {0, 0, 0, 0};
    for (quint32& part : parts)
        in >> part;
    SoftwareVersion version{std::uint8_t(parts[0]), std::uint8_t(parts[1]), std::uint8_t(parts[2]),
                            std::uint8_t(parts[3])};
    if (!version.hasKind())
        version.release = 0;
    return version;
}

} // namespace

void IoMPackage::write(OutStream& out) const
{
    out << uuid;
    writePackageVersion(out, version);
    writePackageVersion(out, ioModuleApiVersion);
    out << quint16(controllerApiVersion) << name << description;
    Archive::writeValue(out, author);
    Archive::writeValue(out, contributors);
    out << config << instanceMain << moduleMain;
    Archive::writeValue(out, sources);
    out << category << status;
}

void IoMPackage::read(InStream& in)
{
    *this = IoMPackage();
    in >> uuid;
    version = readPackageVersion(in);
    ioModuleApiVersion = readPackageVersion(in);
    quint16 controllerApi = 0;
    in >> controllerApi >> name >> description;
    controllerApiVersion = controllerApi;
    Archive::readValue(in, author);
    Archive::readValue(in, contributors);
    in >> config >> instanceMain;
    if (in.version >= firstPackageVersionWithModuleMain)
        in >> moduleMain;
    if (in.version >= firstPackageVersionWithSources)
        Archive::readValue(in, sources);
    if (in.version >= firstPackageVersionWithCategory)
        in >> category >> status;
}

bool IoMPackage::operator==(const IoMPackage& other) const
{
    return uuid == other.uuid && version == other.version &&
           ioModuleApiVersion == other.ioModuleApiVersion &&
           controllerApiVersion == other.controllerApiVersion && name == other.name &&
           description == other.description && author == other.author &&
           contributors == other.contributors && category == other.category &&
           status == other.status && config == other.config && instanceMain == other.instanceMain &&
           moduleMain == other.moduleMain && sources == other.sources;
}
