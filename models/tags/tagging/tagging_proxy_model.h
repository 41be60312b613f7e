// An identity proxy that adds the tagging display state to a list of tag sets and tags or of
// taggable objects: each row's kind, whether it is (or carries) the hovered tag, its check state
// for the current selection and, for objects, the names of their tags. The cache tells it when
// rows must be re-read (notifyDataChanged).
#pragma once

#include <QIdentityProxyModel>

namespace Tagging {
class DisplayDataCache;
}

class TaggingProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum Roles { KindRole = 512, HighlightRole = 513, CheckStateRole = 514, TagNamesRole = 515 };

    TaggingProxyModel(Tagging::DisplayDataCache* cache, int kindRole, int idRole,
                      QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void notifyDataChanged(const QModelIndex& index);
    void notifyDataChanged(const QModelIndex& first, const QModelIndex& last);

private:
    int rowKind(const QModelIndex& index) const;
    std::uint32_t rowId(const QModelIndex& index) const;

    Tagging::DisplayDataCache* m_cache;
    int m_kindRole;
    int m_idRole;
};
