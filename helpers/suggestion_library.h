// The getting-started suggestions of the open project as a one-column list model: each row's
// title, description, state and icon, its three marks (ignored in all projects, ignored in this
// project, marked done) and the walkthrough that shows it while that walkthrough is available.
// Ignoring in all projects is a setting outside the project, not undoable; the two project
// marks live in the project's onboarding state and change only through undo commands, whose
// commits come back through onSuggestionStateChanged. Empty while no project is open; rebuilt
// whole when the Tags or Scheduling feature changes.
#pragma once

#include "helpers/suggestion.h"
#include "helpers/suggestion_state.h"

#include "appengine/gui_feature_listener.h"

#include "model/onboarding_state.h"

#include "archive/const_object_ptr.h"

#include <QAbstractListModel>
#include <QIcon>

#include <memory>
#include <vector>

class QAbstractItemModel;
class TovikAppEngine;
class VersionedSettings;

class SuggestionLibrary : public QAbstractListModel, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DescriptionRole,
        StateRole,
        IgnoredInAllProjectsRole,
        IgnoredInProjectRole,
        DoneRole,
        WalkthroughIdRole,
    };

    // The walkthrough library is read as a list model: its rows carry a walkthrough's id under
    // IdRole and are enabled while that walkthrough is available. Without one no suggestion
    // offers a walkthrough.
    explicit SuggestionLibrary(TovikAppEngine& engine,
                               QAbstractItemModel* walkthroughLibrary = nullptr);
    ~SuggestionLibrary() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void projectOpened();
    void projectClosed();
    // The onboarding state was committed (also by an undo or redo of the two commands).
    void onSuggestionStateChanged();
    void updateIcons();

    // An id that no row has is ignored.
    void setIgnoredInAllProjects(const QUuid& id, bool ignored);
    // Push an undo command; the undo manager drops it when the mark would not change.
    void setIgnoredInProject(const QUuid& id, bool ignored);
    void setDone(const QUuid& id, bool done);

    Suggestion* suggestion(int row) const;
    bool isIgnoredInAllProjects(int row) const;
    bool isIgnoredInProject(int row) const;
    bool isDone(int row) const;
    SuggestionState state(int row) const;
    // The row's walkthrough while the walkthrough library knows it and it is available.
    QUuid walkthroughId(int row) const;
    QIcon stateIcon(SuggestionState state) const;

    // "Suggestion/{id}/Ignored".
    static QString ignoredSettingsKey(const QUuid& id);

protected:
    void featuresChanged() override;

private:
    struct Entry
    {
        std::unique_ptr<Suggestion> suggestion;
        bool ignoredInAllProjects = false;
        bool ignoredInProject = false;
        bool done = false;
    };

    void fill();
    template <class Kind, class... Args> void addSuggestion(Args&&... args);
    void fetchOnboardingState();
    bool isWalkthroughAvailable(const QUuid& id) const;
    void announceAllRows(const QVector<int>& roles);

    TovikAppEngine& m_engine;
    QAbstractItemModel* m_walkthroughLibrary = nullptr;
    // Null while no project is open, and when the open project holds no onboarding state.
    Archive::ConstObjectPtr<OnboardingState> m_onboardingState;
    std::vector<Entry> m_entries;
    std::unique_ptr<VersionedSettings> m_settings;
    QIcon m_completeIcon;
    QIcon m_ignoredIcon;
};
