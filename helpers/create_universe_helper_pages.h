// The two pages of the configure-outputs helper that collect the addresses of new Art-Net or
// sACN universes in a universe range field. The Art-Net page also offers Net, Sub-Net and
// Universe boxes that compose one address (or a whole sub-net of sixteen) into the field and
// follow what is typed. A page is valid while the field names at least one universe that does
// not exist yet; the helper's "Add" hands its keys to the universe command.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "model/universe_address.h"

#include <vector>

class QCheckBox;
class QLabel;
class QSpinBox;
class TovikTitleLabel;
class UniverseRangeEdit;

// The keys, the all-exist flag and the status line both create pages share.
class CreateUniverseHelperPage : public HelperPage
{
    Q_OBJECT

public:
    const std::vector<UniverseAddress>& universeKeys() const { return m_keys; }
    bool allExist() const { return m_allExist; }
    UniverseRangeEdit* rangeEdit() const { return m_rangeEdit; }
    QLabel* statusLabel() const { return m_status; }

    bool isValid() const override;
    bool leave(HelperLeaveReason reason) override;

protected:
    CreateUniverseHelperPage(QWidget* helper, std::uint16_t kind);

    // Stores changed keys, checks them against the project and tells the helper.
    void updateKeys(const std::vector<UniverseAddress>& keys);
    void updateStatus();

    TovikTitleLabel* m_title;
    QLabel* m_universesLabel;
    UniverseRangeEdit* m_rangeEdit;
    QLabel* m_status;

private:
    std::vector<UniverseAddress> m_keys;
    bool m_allExist = false;
};

class CreateArtNetUniverseHelperPage : public CreateUniverseHelperPage
{
    Q_OBJECT

public:
    explicit CreateArtNetUniverseHelperPage(QWidget* helper);

    QSpinBox* netBox() const { return m_net; }
    QSpinBox* subNetBox() const { return m_subNet; }
    QSpinBox* universeBox() const { return m_universe; }
    QCheckBox* wholeSubNetBox() const { return m_wholeSubNet; }

    void retranslate() override;
    void enter() override;

private:
    void compose();
    void parse();
    static void clearBox(QSpinBox* box);

    QLabel* m_netLabel;
    QLabel* m_subNetLabel;
    QLabel* m_universeLabel;
    QSpinBox* m_net;
    QSpinBox* m_subNet;
    QSpinBox* m_universe;
    QCheckBox* m_wholeSubNet;
};

class CreateSacnUniverseHelperPage : public CreateUniverseHelperPage
{
    Q_OBJECT

public:
    explicit CreateSacnUniverseHelperPage(QWidget* helper);

    void retranslate() override;
    void enter() override;
};
