#include "touch/models/id_list_meta_type.h"

#include <QSequentialIterable>

namespace Touch {

void registerIdListMetaType()
{
    static const bool registered = [] {
        qRegisterMetaType<std::vector<int>>("std::vector<int>");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Touch
