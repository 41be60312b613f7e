// Qt's default role names with a wrapper's own added; the source's names are not passed on.
#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>

#include <initializer_list>
#include <utility>

namespace Touch {
namespace V1 {

inline QHash<int, QByteArray>
withRoleNames(QHash<int, QByteArray> roles,
              std::initializer_list<std::pair<int, const char*>> added)
{
    for (const auto& [role, name] : added)
        roles.insert(role, name);
    return roles;
}

} // namespace V1
} // namespace Touch
