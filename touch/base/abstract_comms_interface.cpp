#include "touch/base/abstract_comms_interface.h"

namespace Touch {

AbstractCommsInterface::AbstractCommsInterface(QObject* parent) : QObject(parent)
{
    registerTouchMetaTypes();
}

} // namespace Touch
