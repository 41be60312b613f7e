// Edits an ordered subset of object ids: the members first, in their order, as cards the user
// drags to reorder, then the remaining candidates. The action button of a hovered card moves its
// id into or out of the subset.
#pragma once

#include <QWidget>

class DragBoxLayout;
class NameLookup;
class OrderedSubsetOfObjectIds;
class QLabel;
class QVBoxLayout;
class SemiScrollArea;

class ObjectIdSubsetWidget : public QWidget
{
    Q_OBJECT
public:
    // Shows no cards until the subset first resets or changes.
    ObjectIdSubsetWidget(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup,
                         QWidget* parent = nullptr);

    void setIncludedTitle(const QString& text);
    void setExcludedTitle(const QString& text);
    void scrollToStart();

private:
    void rebuild();
    void dropped(QWidget* widget);
    void retireCards(QLayout* layout);

    OrderedSubsetOfObjectIds* m_subset;
    NameLookup* m_nameLookup;
    QLabel* m_includedTitle;
    QWidget* m_memberContainer;
    DragBoxLayout* m_memberLayout;
    QLabel* m_excludedTitle;
    QWidget* m_candidateContainer;
    QVBoxLayout* m_candidateLayout;
    SemiScrollArea* m_scrollArea;
    bool m_handlingDrop = false;
    bool m_rebuildPending = false;
};
