#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/edit_undo_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_recordings.h"
#include "archive/edit_transaction.h"

#include "zelkor_core/assertions.h"

#include <QAction>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>

HelperUndoManager::HelperUndoManager(TovikAppEngine& engine) : m_engine(engine) {}

HelperUndoManager::~HelperUndoManager()
{
    // A scope still open (also one paused for sub-pages) is cancelled, so the project is left as
    // it was; one whose stack never reached the undo manager only drops its recording.
    if (m_state != State::Inactive) {
        if (isStackPushed()) {
            m_state = State::Active;
            if (isCurrentStack())
                cancel();
        } else {
            revert();
            m_state = State::Inactive;
        }
    }
    releaseModifiedMark();
    ZELKOR_ASSERT(m_state == State::Inactive);
}

void HelperUndoManager::setName(const QString& name)
{
    m_name = name;
}

void HelperUndoManager::setText(const QString& text)
{
    m_text = text;
}

void HelperUndoManager::setBeforeApply(ApplyHook hook)
{
    m_beforeApply = std::move(hook);
}

void HelperUndoManager::setAfterApply(ApplyHook hook)
{
    m_afterApply = std::move(hook);
}

bool HelperUndoManager::isActive() const
{
    return m_state == State::Active;
}

bool HelperUndoManager::isPaused() const
{
    return m_state == State::Paused;
}

TovikUndoManager* HelperUndoManager::undoManager() const
{
    return engineUndoManager(m_engine);
}

bool HelperUndoManager::isStackPushed() const
{
    const TovikUndoManager* manager = undoManager();
    if (!manager)
        return false;
    const auto& stacks = manager->stacks();
    return std::find(stacks.begin(), stacks.end(), &m_stack) != stacks.end();
}

void HelperUndoManager::activate()
{
    ZELKOR_ASSERT(m_state == State::Inactive);
    m_state = State::Active;
}

void HelperUndoManager::deactivate()
{
    ZELKOR_ASSERT(m_state == State::Active);
    m_state = State::Inactive;
}

void HelperUndoManager::begin()
{
    if (isPaused())
        return;
    activate();
    if (TovikUndoManager* manager = undoManager())
        manager->pushStack(&m_stack);
    holdModifiedMark();
    startRecording();
}

void HelperUndoManager::holdModifiedMark()
{
    if (m_holdsModifiedMark)
        return;
    ArchiveCommand::holdModifiedMark();
    m_holdsModifiedMark = true;
}

void HelperUndoManager::releaseModifiedMark()
{
    if (!m_holdsModifiedMark)
        return;
    ArchiveCommand::releaseModifiedMark();
    m_holdsModifiedMark = false;
}

void HelperUndoManager::startRecording()
{
    try {
        Archive::startRecordingEdits();
        m_recording = true;
    } catch (...) {
        m_recording = false;
        reportFailure(std::current_exception());
    }
}

bool HelperUndoManager::isCurrentStack() const
{
    if (!isActive())
        return false;
    const TovikUndoManager* manager = undoManager();
    // The top of the manager's list: while the manager is disabled its placeholder is the
    // group's active stack, yet the scope is still the innermost one.
    return manager && manager->stacks().front() == &m_stack;
}

bool HelperUndoManager::canUndo() const
{
    return isCurrentStack() && m_stack.canUndo();
}

void HelperUndoManager::setPaused(bool paused)
{
    m_state = paused ? State::Paused : State::Active;
}

void HelperUndoManager::resume()
{
    m_state = State::Active;
}

void HelperUndoManager::addActionsTo(QWidget* widget) const
{
    const TovikUndoManager* manager = undoManager();
    if (!widget || !manager)
        return;
    widget->addAction(manager->undoAction());
    widget->addAction(manager->redoAction());
}

void HelperUndoManager::finish(HelperLeaveReason reason)
{
    if (isPaused())
        return;
    ZELKOR_ASSERT(isCurrentStack());
    TovikUndoManager* manager = undoManager();
    switch (reason) {
    case HelperLeaveReason::Next:
    case HelperLeaveReason::Finish: {
        manager->popStack();
        m_stack.clear();
        deactivate();
        auto command = std::make_unique<EditUndoCommand>();
        if (m_recording) {
            m_recording = false;
            command->setUndoData(Archive::stopRecordingEdits());
        }
        command->setText(m_text);
        command->setBeforeHook(m_beforeApply);
        command->setAfterHook(m_afterApply);
        // Released first, so that the folded step marks the project modified when it is pushed.
        releaseModifiedMark();
        // An empty recording is refused: a scope without changes leaves no undo step.
        manager->push(command);
        break;
    }
    case HelperLeaveReason::Home:
        revert();
        m_stack.clear();
        startRecording();
        break;
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        cancel();
        break;
    }
}

void HelperUndoManager::cancel()
{
    ZELKOR_ASSERT(isCurrentStack());
    undoManager()->popStack();
    m_stack.clear();
    deactivate();
    revert();
    releaseModifiedMark();
}

void HelperUndoManager::revert()
{
    if (!m_recording)
        return;
    try {
        Archive::EditTransaction transaction;
        m_recording = false;
        const Archive::EditUndoData data = Archive::stopRecordingEdits();
        Archive::applyEditUndoData(data);
        transaction.commit();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The recording is closed even when no transaction could be opened, so that the
        // recordings of enclosing scopes stay paired.
        if (m_recording) {
            m_recording = false;
            try {
                Archive::stopRecordingEdits();
            } catch (...) {
            }
        }
        reportFailure(error);
        // The project may keep some of the edits: it is marked modified.
        if (ArchiveCommand::executedHook)
            ArchiveCommand::executedHook();
    }
}

void HelperUndoManager::reportFailure(const std::exception_ptr& error) const
{
    try {
        std::rethrow_exception(error);
    } catch (const Archive::archive_exception& exception) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(m_name, exception);
    } catch (...) {
        if (ArchiveCommand::errorHandler)
            ArchiveCommand::errorHandler(m_name);
    }
}
