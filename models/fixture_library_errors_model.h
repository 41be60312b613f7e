// The problems met while the fixture library was loaded at start-up, one row each, for the
// helper page that shows them: where (or "Internal error: ..." for a problem inside a buffer),
// the message under role 257 and whether it was internal under role 258. The engine builds it
// right after the load (member 3).
#pragma once

#include "zelkor_core/annotated_message_list.h"

#include <QAbstractListModel>

#include <vector>

class FixtureLibraryErrorsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int LocationRole = Qt::UserRole;
    static constexpr int MessageRole = Qt::UserRole + 1;
    static constexpr int InternalRole = Qt::UserRole + 2;

    using QAbstractListModel::QAbstractListModel;

    void setErrors(const std::vector<AnnotatedMessage>& messages);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<AnnotatedMessage> m_messages;
};
