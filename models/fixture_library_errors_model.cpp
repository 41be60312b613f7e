#include "models/fixture_library_errors_model.h"

#include "fixture_library/fixture_library.h"

void FixtureLibraryErrorsModel::setErrors(const std::vector<AnnotatedMessage>& messages)
{
    beginResetModel();
    m_messages = messages;
    endResetModel();
}

int FixtureLibraryErrorsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant FixtureLibraryErrorsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_messages.size()))
        return {};
    const AnnotatedMessage& entry = m_messages[std::size_t(index.row())];
    const FixtureLibrary::LoadErrorLocation location =
        entry.annotation.canConvert<FixtureLibrary::LoadErrorLocation>()
            ? entry.annotation.value<FixtureLibrary::LoadErrorLocation>()
            : FixtureLibrary::LoadErrorLocation();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return location.internal ? tr("Internal error: %1").arg(location.location)
                                 : location.location;
    case LocationRole:
        return location.internal ? QVariant() : QVariant(location.location);
    case MessageRole:
        return entry.message;
    case InternalRole:
        return location.internal;
    default:
        return {};
    }
}
