#include "integrations/integration_transform_library_model.h"

IntegrationTransformLibraryModel::IntegrationTransformLibraryModel(
    const IntegrationTransformLibrary& library, QObject* parent)
    : QAbstractListModel(parent), m_entries(&library.entries())
{
}

int IntegrationTransformLibraryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries->size());
}

QVariant IntegrationTransformLibraryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0 || index.row() < 0 ||
        index.row() >= rowCount())
        return {};
    const IntegrationTransformLibrary::Entry& entry = (*m_entries)[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.factory->name();
    case TransformIdRole:
        return QVariant::fromValue(static_cast<unsigned long>(index.row()));
    case InputTypeRole:
        return QVariant::fromValue(entry.inputType);
    case OutputTypeRole:
        return QVariant::fromValue(entry.outputType);
    case DescriptionRole:
        return entry.factory->description();
    default:
        return {};
    }
}
