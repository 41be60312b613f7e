// An enumeration list model as a theme's QML reads it: role 256 is named "value".
#pragma once

#include "touch/qml_role_names.h"

#include "zelkor_core/models/enum_list_model.h"

namespace Touch {
namespace V1 {

template <typename E, typename Layout = Zelkor::EnumUtils::Traits::ContiguousTag>
class QmlEnumListModel : public EnumListModel<E, Layout>
{
public:
    using EnumListModel<E, Layout>::EnumListModel;

    QHash<int, QByteArray> roleNames() const override
    {
        return withRoleNames(EnumListModel<E, Layout>::roleNames(),
                             {{EnumListModel<E, Layout>::ValueRole, "value"}});
    }
};

} // namespace V1
} // namespace Touch
