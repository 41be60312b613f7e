#include "helpers/universe_helper_page.h"

#include "commands/delete_universes_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "commands/universe_id_set.h"

#include "models/universe_filter_model.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_title_label.h"

#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "output/universe_display_texts.h"
#include "output/universe_model.h"

#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Protocol names without a brand-specific label.
constexpr std::uint8_t plainBrand = 6;
constexpr int universeIdRole = Qt::UserRole + 1;

} // namespace

UniverseHelperPage::UniverseHelperPage(QWidget* helper, TovikAppEngine& engine,
                                       OutputDriverType protocol)
    : HelperPage(helper), m_engine(engine), m_protocol(protocol),
      m_filter(new UniverseFilterModel(this)), m_title(new TovikTitleLabel(this)),
      m_list(ObjectViewWidget::createListView(this, this)), m_selectedIds(UniverseIdSet::capacity)
{
    connect(m_list, &ObjectViewWidget::addNewItem, this, &UniverseHelperPage::addUniverses);
    connect(m_list, &ObjectViewWidget::deleteItems, this, [this] { confirmDelete(); });

    addAction()->setVisible(isEditable());
    settingsAction()->setVisible(true);
    deleteAction()->setEnabled(false);

    auto* delegate = new UniverseItemDelegate(m_list->view());
    m_list->setItemDelegate(delegate);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);

    m_filter->setDriverType(std::uint16_t(protocol));
    m_filter->setSortRole(UniverseModel::UniverseAddressRole);
    m_filter->setDynamicSortFilter(true);
    m_filter->sort(0, Qt::AscendingOrder);
    m_filter->setSourceModel(&engine.universeModel());
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, [this] { updateRows(); });
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, [this] { updateRows(); });
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { updateRows(); });

    m_list->setModel(m_filter);
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelection(); });
    updateRows();
}

UniverseHelperPage::~UniverseHelperPage() = default;

QAction* UniverseHelperPage::addAction() const
{
    return m_list->action(ObjectViewWidget::Add);
}

QAction* UniverseHelperPage::deleteAction() const
{
    return m_list->action(ObjectViewWidget::Delete);
}

QAction* UniverseHelperPage::settingsAction() const
{
    return m_list->action(ObjectViewWidget::Settings);
}

bool UniverseHelperPage::isEditable() const
{
    return m_protocol == OutputDriverType::ArtNet || m_protocol == OutputDriverType::Sacn;
}

void UniverseHelperPage::retranslate()
{
    updateTitle();
}

void UniverseHelperPage::enter()
{
    m_list->clearSelection();
    updateSelection();
}

void UniverseHelperPage::retranslateAddAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Add"), tr("Add output"));
}

void UniverseHelperPage::retranslateEditAction(QAction*) {}

void UniverseHelperPage::retranslateDeleteAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Delete"), tr("Remove output"));
}

void UniverseHelperPage::retranslateSettingsAction(QAction* action)
{
    StyleHooks::setActionText(action, tr("Settings"), tr("Configure protocol"));
}

void UniverseHelperPage::updateRows()
{
    deleteAction()->setVisible(m_filter->rowCount() > 0);
    updateTitle();
}

void UniverseHelperPage::updateTitle()
{
    const QString name = outputProtocolName(std::uint16_t(m_protocol), plainBrand);
    if (m_filter->rowCount() < 1)
        m_title->setText(tr("There are no %1 outputs").arg(name));
    else
        m_title->setText(tr("%1 Outputs").arg(name));
}

void UniverseHelperPage::updateSelection()
{
    std::vector<std::uint32_t> ids;
    for (const QModelIndex& index : m_list->selectedIndexes()) {
        bool ok = false;
        const uint id = index.data(universeIdRole).toUInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    // Sized to the largest selected id (at least the capacity), so no id falls past the end.
    m_selectedIds = UniverseIdSet::of(ids);
    deleteAction()->setEnabled(isEditable() && m_selectedIds.any());
}

void UniverseHelperPage::confirmDelete()
{
    // The delete action may be triggered through its shortcut while disabled for DMX.
    if (!isEditable())
        return;
    const std::size_t count = m_selectedIds.count();
    if (count == 0)
        return;
    QString title;
    QString text;
    if (count == 1) {
        title = tr("Delete an output");
        text = tr("Do you want to delete %1?")
                   .arg(universeDisplayName(std::uint32_t(m_selectedIds.find_first()), false,
                                            plainBrand));
    } else {
        title = tr("Delete outputs");
        text = tr("Do you want to delete %1 outputs?").arg(count);
    }
    const QVariant answer = execMessage(title, text,
                                        {HelperMenuPageEntry{tr("Cancel"), QString(), 3, false},
                                         HelperMenuPageEntry{tr("Delete"), QString(), 4, true}});
    if (!answer.isValid() || !answer.toBool())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<DeleteUniversesCommand>(m_engine, m_selectedIds);
    undo->push(command);
}

DmxUniverseHelperPage::DmxUniverseHelperPage(QWidget* helper, TovikAppEngine& engine)
    : UniverseHelperPage(helper, engine, OutputDriverType::Dmx)
{
}

ArtNetUniverseHelperPage::ArtNetUniverseHelperPage(QWidget* helper, TovikAppEngine& engine)
    : UniverseHelperPage(helper, engine, OutputDriverType::ArtNet)
{
}

SacnUniverseHelperPage::SacnUniverseHelperPage(QWidget* helper, TovikAppEngine& engine)
    : UniverseHelperPage(helper, engine, OutputDriverType::Sacn)
{
}

UniverseItemDelegate::UniverseItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    itemTemplate.options |= CardStyle::ShowDetailedText;
}

void UniverseItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const auto protocol = index.data(UniverseModel::UniverseProtocolRole).value<OutputDriverType>();
    if (protocol == OutputDriverType::ArtNet) {
        const uint port = index.data(UniverseModel::UniverseAddressRole).toUInt();
        item.title = tr("Net %1 Sub-Net %2 Universe %3 (Port %4)")
                         .arg((port >> 8) & 0x7F)
                         .arg((port >> 4) & 0xF)
                         .arg(port & 0xF)
                         .arg(port);
    } else {
        item.title = QString::number(index.data(UniverseModel::UniverseNumberRole).toUInt());
    }
    item.detail = tr("%n channel(s) used", nullptr,
                     index.data(UniverseModel::UniverseUsedChannelsRole).toInt());
}
