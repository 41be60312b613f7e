// The base of the tag editors of the tag page: one editor per kind of tag set shows a tag's name
// and (but for rotary-dial tags) its number in a grid of form components, and adds what its kind
// needs below. The components push their own commands; the editor is bound to a tag with
// selectTag and re-read with refreshTag whenever the tag or its set changes.
#pragma once

#include "model/tag_set.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QGridLayout;
class QVBoxLayout;
class TagNameComponent;
class TagNumberComponent;
class TovikAppEngine;
class TovikUndoManager;

class ConfigureTagWidget : public QWidget
{
public:
    ~ConfigureTagWidget() override;

    virtual TagSet::Type tagSetType() const = 0;
    virtual void retranslate();
    // Binds the components to the tag, then refreshes.
    virtual void setTag(std::int32_t tagId) = 0;
    // Reloads everything shown from the tag.
    virtual void refresh(std::int32_t tagId) = 0;

    // Binds the editor to the tag when it exists, has a tag set and that set is of the editor's
    // kind; otherwise the editor keeps what it shows.
    void selectTag(std::int32_t tagId);
    void refreshTag();

    std::int32_t tagId() const { return m_tagId; }
    TagNameComponent* nameComponent() const { return m_name.get(); }
    // Null in an editor without a number row.
    TagNumberComponent* numberComponent() const { return m_number.get(); }

protected:
    // With a number row or without one (rotary-dial tags).
    ConfigureTagWidget(TovikAppEngine& engine, bool withNumber, QWidget* parent);

    // The name and number part of setTag and refresh, the same in every editor.
    void bindNameAndNumber(std::int32_t tagId);
    void refreshNameAndNumber(std::int32_t tagId);

    // Focus passes on to the name editor with its text selected (editors that make the name
    // editor their focus proxy never get here).
    void focusInEvent(QFocusEvent* event) override;

    TovikAppEngine& engine() const { return m_engine; }
    TovikUndoManager* undoManager() const;
    QGridLayout* grid() const { return m_grid; }
    // The editor's own layout: the grid first, then the parts below it.
    QVBoxLayout* mainLayout() const { return m_layout; }

private:
    TovikAppEngine& m_engine;
    std::int32_t m_tagId = -1;
    QVBoxLayout* m_layout;
    QGridLayout* m_grid;
    std::unique_ptr<TagNameComponent> m_name;
    std::unique_ptr<TagNumberComponent> m_number;
};
