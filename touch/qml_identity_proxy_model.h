// The base of the theme's list wrappers over one source model: a QIdentityProxyModel that takes
// its source as QIdentityProxyModel::setSourceModel does, with the same connections to the
// same slots, but made by method index. Connecting by signature text parses and looks up each
// of the eighteen signatures again for every wrapper of every theme load.
#pragma once

#include <QIdentityProxyModel>

namespace Touch {
namespace V1 {

// No meta-object of its own, so the wrappers' meta-objects still derive from
// QIdentityProxyModel's directly.
class QmlIdentityProxyModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

protected:
    // The same as QIdentityProxyModel::setSourceModel(source), which it calls when this proxy
    // has a source already or this Qt lacks one of the slots.
    void setIdentitySource(QAbstractItemModel* source);
};

} // namespace V1
} // namespace Touch
