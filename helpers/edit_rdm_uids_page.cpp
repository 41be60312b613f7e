#include "helpers/edit_rdm_uids_page.h"

#include "models/fixture_rdm_uids_model.h"

#include "commands/add_rdm_uid_to_fixture_command.h"
#include "commands/remove_rdm_uid_from_fixture_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/object_view_widget.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/tovik_overlay_widget.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "model/fixture.h"
#include "model/object_display_names.h"

#include "archive/array_id_for_type.h"
#include "archive/array_transponder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

constexpr const char* uidDialogContext = "ValidatedInputDialog";
constexpr Archive::ArrayId uidFixturesArray = 2;

} // namespace

EditRdmUidsPage::UidInputDialog::UidInputDialog(const QRegularExpression& pattern, QWidget* parent)
    : ValidatedInputDialog(parent)
{
    setValidator(pattern);
}

QString EditRdmUidsPage::UidInputDialog::titleText() const
{
    return QCoreApplication::translate(uidDialogContext, "Enter the UID of your device");
}

QString EditRdmUidsPage::UidInputDialog::descriptionText() const
{
    return QString();
}

QString EditRdmUidsPage::UidInputDialog::labelText() const
{
    return QCoreApplication::translate(uidDialogContext, "UID");
}

QString EditRdmUidsPage::UidInputDialog::errorText() const
{
    return QCoreApplication::translate(uidDialogContext, "The UID is not valid.");
}

QString EditRdmUidsPage::UidInputDialog::placeholderText() const
{
    return QCoreApplication::translate(uidDialogContext, "Manufacturer:Device(:Subdevice)");
}

// Device FFFFFFFF addresses every device of its manufacturer (FFFF:FFFFFFFF every device on the
// line), so no one device can answer to it: the lookahead refuses those broadcast UIDs.
QRegularExpression EditRdmUidsPage::uidPattern()
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?![0-9a-fA-F]{4}:[fF]{8})"
        "([0-9a-fA-F]{4}):([0-9a-fA-F]{8})(?::(51[0-2]|50[0-9]|[0-4]?[0-9]?[0-9]))?")));
}

EditRdmUidsPage::EditRdmUidsPage(QWidget* helper, TovikAppEngine& engine, std::uint32_t fixtureId)
    : HelperPage(helper, std::make_unique<HelperUndoManager>(engine)), m_engine(engine),
      m_fixtureId(fixtureId), m_pattern(uidPattern()),
      m_fixtureText(fixtureDisplayName(fixtureId, true)),
      m_model(new FixtureRdmUidsModel(*this, this)), m_header(new TovikHeaderLabel(this)),
      m_list(ObjectViewWidget::createListView(nullptr, this)),
      m_dialog(new UidInputDialog(m_pattern, TovikOverlayWidget::widgetOrTopLevelWindow(helper)))
{
    m_dialog->hide();
    m_model->setFixture(fixtureId);

    m_list->setModel(m_model);
    m_list->action(ObjectViewWidget::Delete)->setVisible(true);
    m_list->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setItemDelegate(new TovikItemDelegate(m_list->view()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);

    connect(m_list, &ObjectViewWidget::addNewItem, m_dialog, [this] { m_dialog->exec(); });
    connect(m_dialog, &TovikOverlayDialog::finished, this, [this](const QVariant& result) {
        if (result.isValid())
            addUidFromText(result.toString());
    });
    connect(m_list, &ObjectViewWidget::deleteItems, this, [this] { deleteSelected(); });
    connect(m_list->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditRdmUidsPage::updateDeleteAction);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &EditRdmUidsPage::updateDeleteAction);
    connect(m_model, &QAbstractItemModel::modelReset, this, &EditRdmUidsPage::updateDeleteAction);

    m_fixtureWatch = std::make_unique<Archive::ArrayTransponder>(uidFixturesArray, 0);
    m_fixtureWatch->callback = [this](const Archive::ArrayChangeSignal&) { m_model->reload(); };
    updateDeleteAction();
}

EditRdmUidsPage::~EditRdmUidsPage() = default;

void EditRdmUidsPage::retranslate()
{
    m_header->setTitle(tr("Edit the RDM UIDs for %1").arg(m_fixtureText));
    if (undoManager())
        undoManager()->setText(tr("Edit RDM UIDs"));
}

void EditRdmUidsPage::addUidFromText(const QString& text)
{
    const QRegularExpressionMatch match = m_pattern.match(text);
    if (!match.hasMatch())
        return;
    Rdm::DeviceId uid;
    uid.manufacturer = std::uint16_t(match.captured(1).toUInt(nullptr, 16));
    uid.device = std::uint32_t(match.captured(2).toUInt(nullptr, 16));
    uid.subDevice = match.captured(3).isEmpty() ? 0 : std::uint16_t(match.captured(3).toUInt());
    m_model->addUid(uid);
}

void EditRdmUidsPage::deleteSelected()
{
    QItemSelectionModel* selection = m_list->view()->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return;
    const QModelIndex first = selected.first();
    selection->clearSelection();
    if (first.isValid() && first.model())
        m_model->removeUid(first.row());
}

void EditRdmUidsPage::addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<AddRdmUidToFixtureCommand>(fixtureId, uid.toFixtureUid());
    undo->push(command);
}

void EditRdmUidsPage::removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid)
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command = std::make_unique<RemoveRdmUidFromFixtureCommand>(fixtureId, uid.toFixtureUid());
    undo->push(command);
}

void EditRdmUidsPage::updateDeleteAction()
{
    QItemSelectionModel* selection = m_list->view()->selectionModel();
    m_list->action(ObjectViewWidget::Delete)->setEnabled(selection && selection->hasSelection());
}
