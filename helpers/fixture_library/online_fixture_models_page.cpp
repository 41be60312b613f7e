#include "helpers/fixture_library/online_fixture_models_page.h"

#include "helpers/fixture_library/checkable_fixture_model_item_delegate.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"

#include "models/online_fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include "fixture_library/online_fixture_library.h"

#include "zelkor_widgets/input/search_field.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

OnlineFixtureModelsPage::OnlineFixtureModelsPage(QWidget* helper, FixtureModelHelperModule* module)
    : HelperPage(helper), m_module(module), m_title(new TovikTitleLabel(this)),
      m_note(new TovikSubtitleLabel(this)), m_search(new SearchField(this)),
      m_tree(new QTreeView(this)), m_proxy(new TovikFixtureLibraryProxyModel(
                                       module->onlineModel(), module->allowedClasses(), this)),
      m_delegate(new CheckableFixtureModelItemDelegate(this))
{
    m_note->setWordWrap(true);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setModel(m_proxy);
    m_tree->setItemDelegate(m_delegate);
    m_tree->header()->hide();
    m_tree->setColumnHidden(1, true);
    m_tree->setColumnHidden(2, true);
    const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    m_tree->setIconSize(QSize(side, side));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_note);
    layout->addWidget(m_search);
    layout->addWidget(m_tree, 1);
    setTabOrder(m_search, m_tree);
    setFocusProxy(m_search);

    connect(m_search, &QLineEdit::textChanged, this, &OnlineFixtureModelsPage::searchTextChanged);
    connect(module, &FixtureModelHelperModule::keysToDownloadChanged, this, [this] {
        updateNextText();
        emit validityChanged();
    });
    retranslate();
}

void OnlineFixtureModelsPage::retranslate()
{
    m_title->setText(tr("Select fixture types to download"));
    updateNote();
    updateNextText();
}

void OnlineFixtureModelsPage::updateNote()
{
    const OnlineFixtureLibrary* online = m_module->onlineLibrary();
    QString note;
    if (!online->isEnabled())
        note = tr("No address of the online fixture library is set, so no fixture types can "
                  "be downloaded.");
    else if (online->isConfined())
        note = tr("The network is confined to this computer, so the online fixture library "
                  "cannot be reached and no fixture types can be downloaded.");
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void OnlineFixtureModelsPage::updateNextText()
{
    const int count = int(m_module->keysToDownload().size());
    setNextButtonText(count == 0 ? tr("Download fixtures")
                                 : tr("Download %n fixture(s)", nullptr, count));
}

bool OnlineFixtureModelsPage::isValid() const
{
    return !m_module->keysToDownload().empty();
}

bool OnlineFixtureModelsPage::leave(HelperLeaveReason reason)
{
    m_search->clear();
    m_tree->scrollToTop();
    if (reason == HelperLeaveReason::Cancel)
        m_module->clearKeysToDownload();
    return true;
}

void OnlineFixtureModelsPage::updateStyle()
{
    m_delegate->updateIcons();
}

void OnlineFixtureModelsPage::setSearchText(const QString& text)
{
    m_search->setText(text);
}

void OnlineFixtureModelsPage::searchTextChanged(const QString& text)
{
    m_proxy->setFilterFixedString(text);
    if (text.isEmpty())
        m_tree->collapseAll();
    else
        m_tree->expandToDepth(0);
}
