#include "helpers/create_universe_helper_pages.h"

#include "commands/project_controller.h"

#include "widgets/tovik_title_label.h"
#include "widgets/universe_range_edit.h"

#include "appengine/usage_tracker.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

constexpr std::uint16_t artNetKind = 4;
constexpr std::uint16_t sacnKind = 16;

} // namespace

CreateUniverseHelperPage::CreateUniverseHelperPage(QWidget* helper, std::uint16_t kind)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)), m_universesLabel(new QLabel(this)),
      m_rangeEdit(new UniverseRangeEdit(this)), m_status(new QLabel(this))
{
    m_rangeEdit->setUniverseKind(kind);
    m_status->setWordWrap(true);
    setFocusProxy(m_rangeEdit);
}

bool CreateUniverseHelperPage::isValid() const
{
    return !m_keys.empty() && !m_allExist;
}

bool CreateUniverseHelperPage::leave(HelperLeaveReason)
{
    {
        const QSignalBlocker blocker(m_rangeEdit);
        m_rangeEdit->clear();
    }
    m_keys.clear();
    m_allExist = false;
    updateStatus();
    return true;
}

void CreateUniverseHelperPage::updateKeys(const std::vector<UniverseAddress>& keys)
{
    if (keys == m_keys)
        return;
    m_keys = keys;
    m_allExist = !m_keys.empty() &&
                 std::all_of(m_keys.cbegin(), m_keys.cend(), [](const UniverseAddress& key) {
                     return UsageTracker::isUniverseAddressUsed(ProjectController::id, key);
                 });
    updateStatus();
    emit validityChanged();
}

void CreateUniverseHelperPage::updateStatus()
{
    m_status->setText(m_allExist ? tr("All of the specified outputs already exist.") : QString());
}

CreateArtNetUniverseHelperPage::CreateArtNetUniverseHelperPage(QWidget* helper)
    : CreateUniverseHelperPage(helper, artNetKind), m_netLabel(new QLabel(this)),
      m_subNetLabel(new QLabel(this)), m_universeLabel(new QLabel(this)), m_net(new QSpinBox(this)),
      m_subNet(new QSpinBox(this)), m_universe(new QSpinBox(this)),
      m_wholeSubNet(new QCheckBox(this))
{
    m_net->setRange(0, 127);
    m_subNet->setRange(0, 15);
    m_universe->setRange(0, 15);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_universesLabel);
    layout->addWidget(m_rangeEdit);
    layout->addItem(createHelperSpacer());
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_netLabel, 0, 0);
    grid->addWidget(m_subNetLabel, 0, 1);
    grid->addWidget(m_universeLabel, 0, 2);
    grid->addWidget(m_net, 1, 0);
    grid->addWidget(m_subNet, 1, 1);
    grid->addWidget(m_universe, 1, 2);
    grid->addWidget(m_wholeSubNet, 2, 0, 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(m_status);

    setTabOrder(m_rangeEdit, m_net);
    setTabOrder(m_net, m_subNet);
    setTabOrder(m_subNet, m_universe);
    setTabOrder(m_universe, m_wholeSubNet);

    connect(m_rangeEdit, &QLineEdit::textEdited, this, [this] { parse(); });
    const auto composeText = [this] { compose(); };
    connect(m_net, QOverload<int>::of(&QSpinBox::valueChanged), this, composeText);
    connect(m_subNet, QOverload<int>::of(&QSpinBox::valueChanged), this, composeText);
    connect(m_universe, QOverload<int>::of(&QSpinBox::valueChanged), this, composeText);
    connect(m_wholeSubNet, &QCheckBox::toggled, this, [this](bool checked) {
        m_universe->setEnabled(!checked);
        compose();
    });
}

void CreateArtNetUniverseHelperPage::retranslate()
{
    m_title->setText(tr("Add Art-Net Outputs"));
    m_universesLabel->setText(tr("Universes"));
    m_netLabel->setText(tr("Net"));
    m_subNetLabel->setText(tr("Sub-Net"));
    m_universeLabel->setText(tr("Universe"));
    m_wholeSubNet->setText(tr("All universes in sub-net"));
    updateStatus();
}

void CreateArtNetUniverseHelperPage::enter()
{
    parse();
    m_rangeEdit->selectAll();
}

void CreateArtNetUniverseHelperPage::compose()
{
    const unsigned base =
        ((unsigned(m_net->value()) << 8) & 0x7FFF) | ((unsigned(m_subNet->value()) * 16) & 0xFF);
    QString text;
    if (m_wholeSubNet->isChecked())
        text = QString::number(base) + QLatin1Char('-') + QString::number(base + 15);
    else
        text = QString::number(base | (unsigned(m_universe->value()) & 0xF));
    {
        const QSignalBlocker blocker(m_rangeEdit);
        m_rangeEdit->setText(text);
    }
    parse();
}

void CreateArtNetUniverseHelperPage::clearBox(QSpinBox* box)
{
    box->setValue(0);
    box->clear();
}

void CreateArtNetUniverseHelperPage::parse()
{
    const std::vector<UniverseAddress> keys = m_rangeEdit->universes();
    {
        const QSignalBlocker netBlocker(m_net);
        const QSignalBlocker subNetBlocker(m_subNet);
        const QSignalBlocker universeBlocker(m_universe);
        const QSignalBlocker checkBlocker(m_wholeSubNet);

        // The whole sub-net: sixteen different addresses of one net and sub-net. Sharing only
        // the sub-net bits, or repeating an address, would name a sub-net the keys do not fill.
        const auto wholeSubNet = [&keys] {
            const std::uint32_t first = keys.front().value() & 0x7FF0;
            std::set<std::uint32_t> numbers;
            for (const UniverseAddress& key : keys) {
                if ((key.value() & 0x7FF0) != first)
                    return false;
                numbers.insert(key.value());
            }
            return numbers.size() == 16;
        };
        if (keys.size() == 1) {
            const std::uint32_t port = keys.front().value();
            m_net->setValue(int((port >> 8) & 0x7F));
            m_subNet->setValue(int((port >> 4) & 0xF));
            m_universe->setValue(int(port & 0xF));
            m_universe->setEnabled(true);
            m_wholeSubNet->setChecked(false);
        } else if (keys.size() == 16 && wholeSubNet()) {
            const std::uint32_t port = keys.front().value();
            m_net->setValue(int((port >> 8) & 0x7F));
            m_subNet->setValue(int((port >> 4) & 0xF));
            clearBox(m_universe);
            m_universe->setEnabled(false);
            m_wholeSubNet->setChecked(true);
        } else {
            clearBox(m_net);
            clearBox(m_subNet);
            clearBox(m_universe);
            m_universe->setEnabled(true);
            m_wholeSubNet->setChecked(false);
        }
    }
    updateKeys(keys);
}

CreateSacnUniverseHelperPage::CreateSacnUniverseHelperPage(QWidget* helper)
    : CreateUniverseHelperPage(helper, sacnKind)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_universesLabel);
    layout->addWidget(m_rangeEdit);
    layout->addStretch(1);
    layout->addWidget(m_status);

    connect(m_rangeEdit, &QLineEdit::textEdited, this,
            [this] { updateKeys(m_rangeEdit->universes()); });
}

void CreateSacnUniverseHelperPage::retranslate()
{
    m_title->setText(tr("Add sACN Outputs"));
    m_universesLabel->setText(tr("Universes"));
    updateStatus();
}

void CreateSacnUniverseHelperPage::enter()
{
    m_rangeEdit->selectAll();
}
