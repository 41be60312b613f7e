#include "widgets/station_library_delegate.h"

#include "widgets/station_painter_access.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "appengine/station_library.h"
#include "appengine/station_library_model.h"

#include "model/object_display_names.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <cmath>

namespace {

constexpr std::uint8_t touchAppType = 113;

QString delegateText(const char* text)
{
    return QCoreApplication::translate("StationLibraryDelegate", text);
}

// The wall screens' diagonal in whole inches, as their names give it.
int diagonalInches(std::uint8_t code)
{
    const std::optional<double> diagonal = stationScreenDiagonal(code);
    return diagonal ? int(std::lround(*diagonal)) : 0;
}

} // namespace

StationLibraryDelegate::StationLibraryDelegate(StationPainterAccess* painter, QObject* parent)
    : TovikItemDelegate(parent), m_painter(painter)
{
    itemTemplate.size = CardStyle::Compact;
    // A compact card has room for the kind only beside its title.
    itemTemplate.options |= CardStyle::ShowDetailedText;
    itemTemplate.orientation = Qt::Horizontal;
}

QString StationLibraryDelegate::kindText(const QUuid& model)
{
    const std::uint8_t code = stationModelCodeFromId(model);
    // Short enough for the third of a compact card that the kind has beside the name.
    if (code == touchAppType)
        return delegateText("Mobile");
    if (const int inches = diagonalInches(code))
        return delegateText("%1\" wall").arg(inches);
    return QString();
}

QString StationLibraryDelegate::toolTipText(const QUuid& model)
{
    const std::uint8_t code = stationModelCodeFromId(model);
    QString description;
    if (code == touchAppType)
        description = delegateText("The touch app, on a phone or a tablet");
    else if (const int inches = diagonalInches(code))
        description = delegateText("A touch screen on the wall, %1 inches across").arg(inches);
    else
        return QString();
    return makeActionToolTip(deviceKeyText(RDKey(code, 0)), QKeySequence(), description);
}

bool StationLibraryDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const QString tip = toolTipText(index.data(StationLibraryModel::modelKeyRole).toUuid());
        if (!tip.isEmpty()) {
            QToolTip::showText(event->globalPos(), tip, view, option.rect);
            return true;
        }
    }
    return TovikItemDelegate::helpEvent(event, view, option, index);
}

void StationLibraryDelegate::initStyleOption(QStyleOptionViewItem* option,
                                             const QModelIndex& index) const
{
    TovikItemDelegate::initStyleOption(option, index);
    keepKeyboardFocusOnly(option);
    const QUuid key = index.data(StationLibraryModel::modelKeyRole).toUuid();
    if (m_painter && !key.isNull() && key == m_painter->stationModelKey())
        option->state |= QStyle::State_Selected;
}

void StationLibraryDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.detail = kindText(index.data(StationLibraryModel::modelKeyRole).toUuid());
}
