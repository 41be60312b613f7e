#include "model/io_m_meta_types.h"

#include "archive/stored_variant_types.h"
#include "protocols/rdm_keys.h"

#include <QDataStream>

#include <mutex>

namespace {

template <class T> void registerIoMType(const char* name)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaTypeStreamOperators<T>(name);
    QMetaType::registerEqualsComparator<T>();
    // Property maps of stored records hold these values, so the binary stream may read them.
    Archive::StoredVariantTypes::allowUserType(name);
}

} // namespace

void registerIoMMetaTypes()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        registerIoMType<SerialResource>("SerialResource");
        registerIoMType<DigitalInputResource>("DigitalInputResource");
        registerIoMType<DigitalOutputResource>("DigitalOutputResource");
        registerIoMType<AnalogInputResource>("AnalogInputResource");
        registerIoMType<IoMVariable>("IoMVariable");
        // Reaches the runtime in property values but is never stored: no stream operators.
        qRegisterMetaType<Rdm::UniverseKey>("Rdm::UniverseKey");
        QMetaType::registerEqualsComparator<Rdm::UniverseKey>();
    });
}
