#include "property_models/panels/remote_device_library_widget.h"

#include "commands/create_remote_device_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/station_painter_access.h"
#include "widgets/tovik_item_delegate.h"

#include "protocols/device_types.h"

#include <QKeyEvent>
#include <QStandardItemModel>

#include <cstdint>

namespace {

// The rows in their order: MUV D4, then MUV G4.
constexpr std::uint8_t libraryDeviceTypes[] = {115, 114};

} // namespace

RemoteDeviceLibraryWidget::RemoteDeviceLibraryWidget(TovikAppEngine& engine, QWidget* parent)
    : ProxyWidget<ShrinkWrappedListView>(parent), m_engine(engine),
      m_model(new QStandardItemModel(this))
{
    for (const std::uint8_t type : libraryDeviceTypes) {
        auto* item = new QStandardItem(deviceTypeName(type, 0));
        item->setData(unsigned(type), Qt::UserRole);
        item->setFlags(Qt::ItemIsEnabled);
        m_model->appendRow(item);
    }
    ShrinkWrappedListView* view = widget();
    view->setMouseTracking(true);
    view->setFrameStyle(0);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setExpandingOrientations(Qt::Vertical);
    auto* delegate = new TovikItemDelegate(view);
    delegate->itemTemplate.size = CardStyle::Compact;
    view->setItemDelegate(delegate);
    view->setModel(m_model);
    connect(view, &QAbstractItemView::clicked, this, &RemoteDeviceLibraryWidget::onClicked);
    view->installEventFilter(this);
}

RemoteDeviceLibraryWidget::~RemoteDeviceLibraryWidget() = default;

bool RemoteDeviceLibraryWidget::eventFilter(QObject* watched, QEvent* event)
{
    ShrinkWrappedListView* view = widget();
    if (watched != view || event->type() != QEvent::KeyPress)
        return ProxyWidget<ShrinkWrappedListView>::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    const bool press = code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = view->currentIndex();
    // Held down, the key would add one device after another.
    if (!press || modifiers != Qt::NoModifier || key->isAutoRepeat() || !current.isValid() ||
        !(current.flags() & Qt::ItemIsEnabled))
        return ProxyWidget<ShrinkWrappedListView>::eventFilter(watched, event);
    onClicked(current);
    return true;
}

void RemoteDeviceLibraryWidget::onClicked(const QModelIndex& index)
{
    bool ok = false;
    const unsigned type = index.data(Qt::UserRole).toUInt(&ok);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!ok || type > 255 || !undo)
        return;
    // A device from the library ends placing stations first, as a click on another tile would.
    if (StationPainterAccess* painter = StationPainterAccess::of(m_engine))
        painter->finish();
    auto command = std::make_unique<CreateRemoteDeviceCommand>(std::uint8_t(type), m_engine);
    undo->push(command);
}
