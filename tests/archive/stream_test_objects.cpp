#include "stream_test_objects.h"

#include "archive/registry.h"

namespace StreamTest {

namespace {

const Archive::Registrar sampleRegistrar(Sample::staticTypeCode(), QStringLiteral("StreamSample"),
                                         &Archive::newInstance<Sample, Archive::ObjectBase>);
const Archive::Registrar recordRegistrar(Record::staticTypeCode(), QStringLiteral("StreamRecord"),
                                         &Archive::newInstance<Record>,
                                         Archive::RegistryRoot::PlayAction);
// A second code under a name that is registered already.
const Archive::Registrar sharedNameRegistrar(9005, QStringLiteral("int32"), nullptr,
                                             Archive::RegistryRoot::None);

[[maybe_unused]] const bool declared = [] {
    Archive::Registry::declareCode(declaredCode, QStringLiteral("StreamDeclared"),
                                   Archive::RegistryRoot::ObjectBase);
    Archive::Registry::declareCode(lateCode, QStringLiteral("StreamLate"),
                                   Archive::RegistryRoot::ObjectBase);
    return true;
}();

} // namespace

void attachLate()
{
    static const bool attached = [] {
        Archive::Registry::attachFactory(lateCode,
                                         &Archive::newInstance<Sample, Archive::ObjectBase>);
        return true;
    }();
    (void)attached;
}

} // namespace StreamTest
