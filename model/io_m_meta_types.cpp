#include "model/io_m_meta_types.h"

#include <QDataStream>

#include <mutex>

namespace {

template <class T> void registerIoMType(const char* name)
{
    qRegisterMetaType<T>(name);
    qRegisterMetaTypeStreamOperators<T>(name);
    QMetaType::registerEqualsComparator<T>();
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
    });
}
