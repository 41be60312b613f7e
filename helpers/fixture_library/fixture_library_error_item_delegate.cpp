#include "helpers/fixture_library/fixture_library_error_item_delegate.h"

#include "models/fixture_library_errors_model.h"

#include "widgets/theme_icons.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

FixtureLibraryErrorItemDelegate::FixtureLibraryErrorItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText;
    detailRole = FixtureLibraryErrorsModel::MessageRole;
    updateIcons();
}

void FixtureLibraryErrorItemDelegate::updateIcons()
{
    m_editIcon = createThemeIcon(u"edit", {{QIcon::Normal, QIcon::Off}});
}

void FixtureLibraryErrorItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.elideMode = Qt::ElideMiddle;
    item.detail = index.data(FixtureLibraryErrorsModel::MessageRole).toString();
    if (!index.data(FixtureLibraryErrorsModel::InternalRole).toBool())
        item.actions.push_back(CardAction{0, m_editIcon, QStyle::State_Enabled});
}

bool FixtureLibraryErrorItemDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                                  const QStyleOptionViewItem& option,
                                                  const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return handleMouseEvent(static_cast<QMouseEvent*>(event), createItem(option, index), index);
    default:
        return false;
    }
}

bool FixtureLibraryErrorItemDelegate::actionPressed(quint32, const QModelIndex&)
{
    return true;
}

bool FixtureLibraryErrorItemDelegate::actionClicked(quint32, const QModelIndex& index)
{
    const QString path = index.data(FixtureLibraryErrorsModel::LocationRole).toString();
    if (QFile::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}
