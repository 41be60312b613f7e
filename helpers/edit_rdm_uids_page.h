// The one page of the Edit RDM UIDs helper: the fixture's RDM UIDs as a list, to which UIDs typed
// in the form "Manufacturer:Device(:Subdevice)" are added and from which the selected one is
// deleted. Every change is an undo command recorded by the page's own undo scope, so Finish
// keeps them as one "Edit RDM UIDs" step and Cancel reverts them. The list follows the fixture
// through undo and redo.
#pragma once

#include "models/fixture_rdm_uids_edit_iterface.h"

#include "widgets/util/helper/helper_page.h"
#include "widgets/validated_input_dialog.h"

#include <QRegularExpression>

#include <cstdint>
#include <memory>

class FixtureRdmUidsModel;
class ObjectViewWidget;
class TovikAppEngine;
class TovikHeaderLabel;

namespace Archive {
class ArrayTransponder;
}

class EditRdmUidsPage : public HelperPage, public FixtureRdmUidsEditIterface
{
    Q_OBJECT

public:
    // Asks for one UID; finishes only with a text of the page's pattern.
    class UidInputDialog : public ValidatedInputDialog
    {
    public:
        UidInputDialog(const QRegularExpression& pattern, QWidget* parent);

        QString titleText() const override;
        QString descriptionText() const override;
        QString labelText() const override;
        QString errorText() const override;
        QString placeholderText() const override;
    };

    EditRdmUidsPage(QWidget* helper, TovikAppEngine& engine, std::uint32_t fixtureId);
    ~EditRdmUidsPage() override;

    // The whole text must be 4 hexadecimal digits, a colon, 8 hexadecimal digits, and optionally
    // a colon and a sub-device from 0 to 512.
    static QRegularExpression uidPattern();

    FixtureRdmUidsModel* model() const { return m_model; }
    ObjectViewWidget* listWidget() const { return m_list; }
    UidInputDialog* dialog() const { return m_dialog; }
    TovikHeaderLabel* header() const { return m_header; }
    std::uint32_t fixtureId() const { return m_fixtureId; }

    void retranslate() override;

    // Adds the UID the text names; nothing for a text that does not match the pattern.
    void addUidFromText(const QString& text);
    void deleteSelected();

    void addUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override;
    void removeUid(std::uint32_t fixtureId, const Rdm::DeviceId& uid) override;

private:
    void updateDeleteAction();

    TovikAppEngine& m_engine;
    const std::uint32_t m_fixtureId;
    const QRegularExpression m_pattern;
    const QString m_fixtureText;
    FixtureRdmUidsModel* m_model;
    TovikHeaderLabel* m_header;
    ObjectViewWidget* m_list;
    UidInputDialog* m_dialog;
    std::unique_ptr<Archive::ArrayTransponder> m_fixtureWatch;
};
