#include "widgets/recent_files_item_delegate.h"

#include "zelkor_core/models/recent_files_model.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

RecentFilesItemDelegate::RecentFilesItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText | CardStyle::ShowArrow;
}

void RecentFilesItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const QString path = index.data(RecentFilesModel::PathRole).toString();
    // A missing file gives an invalid time, which the locale writes as empty texts.
    const QDateTime modified = path.isEmpty() ? QDateTime() : QFileInfo(path).lastModified();
    const QLocale locale = QLocale::system();
    item.title = index.data(Qt::DisplayRole).toString();
    item.detail = path + QLatin1Char('\n') + tr("Last modified") + QStringLiteral(": ") +
                  locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  locale.toString(modified.time(), QLocale::LongFormat);
}
