// The numbered table of a lookup transform: one slot per number, counting from 0, each holding an
// object id or -1 for none. Cards of the model's MIME type dropped on a slot fill the table from
// that slot on; the table's length is the user's and never changes here.
#pragma once

#include "archive/object_base.h"

#include <QAbstractListModel>
#include <QMetaType>

#include <vector>

class TransformLookupModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TransformLookupModel(QString mimeType, QObject* parent);

    // Replaces the whole table silently (a model reset).
    void setObjectIds(std::vector<Archive::ObjectId> objectIds);
    const std::vector<Archive::ObjectId>& objectIds() const { return m_objectIds; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    void objectIdsChanged(std::vector<Archive::ObjectId> objectIds);

private:
    QString m_mimeType;
    std::vector<Archive::ObjectId> m_objectIds;
};

Q_DECLARE_METATYPE(std::vector<Archive::ObjectId>)
