// The one interaction the interactions helper is creating or editing: a working copy of the
// binding, the id it came from (-1 for a new one), the clone of its transform definition that
// the transform properties page edits, and the transform kinds that fit the copy's endpoints.
// The helper's pages change the copy only through these operations; commit turns it into one
// undo command ("Create Interaction" or "Edit Interaction").
#pragma once

#include "model/integrations/integration_binding.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class IntegrationTransformLibrary;
class IntegrationTransformLibrarySortFilterModel;
class TovikAppEngine;

class IntegrationBindingEditor : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t newInteraction = 0xFFFFFFFFu;

    explicit IntegrationBindingEditor(TovikAppEngine& engine, QObject* parent = nullptr);
    ~IntegrationBindingEditor() override;

    // Starts a new interaction, unless the interactions array is full (then only error).
    void startNew();
    // Loads the interaction and starts editing it; an id that names no interaction leaves the
    // editor idle.
    void edit(std::uint32_t interactionId);

    // A key equal to the current one changes nothing; any other drops the transform.
    void setSource(const IntegrationPropertyKey& key);
    void setSink(const IntegrationPropertyKey& key);
    // Choosing the kind the copy already has (or none again) keeps the current settings and
    // discards the new definition.
    void setTransform(std::unique_ptr<IntegrationTransformDefinition> definition);

    // The transform properties page edits a clone of the copy's definition.
    void beginTransformEdit();
    const std::shared_ptr<IntegrationTransformDefinition>& workingTransform() const
    {
        return m_workingTransform;
    }
    void commitTransformEdit();
    void discardTransformEdit();

    QString sourceText() const;
    QString sinkText() const;
    bool isValid() const;

    // Pushes the create or replace command; on success the editor is reset.
    bool commit();
    void reset();

    std::uint32_t interactionId() const { return m_interactionId; }
    const IntegrationBinding& binding() const { return m_binding; }
    IntegrationTransformLibrarySortFilterModel* transformFilter() const
    {
        return m_transformFilter;
    }
    bool isModified() const { return m_modified; }
    // The engine's transform library, whose kinds the transform filter offers.
    const IntegrationTransformLibrary& transformLibrary() const;
    TovikAppEngine& engine() const { return m_engine; }

signals:
    void editStarted();
    void sourceChanged();
    void transformChanged();
    void sinkChanged();
    void error(const QString& message);

private:
    void load(const IntegrationBinding& interaction);
    void dropTransform();
    void updateTransformFilter();

    TovikAppEngine& m_engine;
    std::uint32_t m_interactionId = newInteraction;
    IntegrationBinding m_binding;
    std::shared_ptr<IntegrationTransformDefinition> m_workingTransform;
    IntegrationTransformLibrarySortFilterModel* m_transformFilter = nullptr;
    bool m_modified = false;
};
