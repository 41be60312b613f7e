// The property model of the timing of the timeline elements selected in the timeline element
// editor: start, end, length, fade and release time, skew type and direction, each the common
// value over the selection. The editor owns it and refreshes it on every change of its selection
// or elements; the time and skew editors of the timeline panels bind to it. Writes go back to
// the editor, which turns them into undo commands.
#pragma once

#include "property_models/timeline_element_editor_access.h"

#include "programming/presets/common_value.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "model/programming/skew_timing.h"

#include <QMetaType>

Q_DECLARE_METATYPE(SkewType)
Q_DECLARE_METATYPE(SkewDirection)

class TimelineElementTimeModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        Start = 0,
        End = 1,
        Length = 2,
        FadeTime = 3,
        ReleaseTime = 4,
        SkewTypeId = 5,
        SkewDirectionId = 6
    };

    explicit TimelineElementTimeModel(TimelineElementEditorAccess* editor,
                                      QObject* parent = nullptr);
    ~TimelineElementTimeModel() override;

    // Recomputes the common values from the editor's selection and announces what changed.
    void refresh();
    // Each changes every selected element in one undo step; always true.
    bool setSkewType(SkewType type);
    bool setSkewDirection(SkewDirection direction);

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;

    // Registers "SkewType" and "SkewDirection"; safe to call more than once.
    static void registerMetaTypes();

private:
    const CommonValue<int>& common(int propertyId) const;

    TimelineElementEditorAccess* m_editor;
    CommonValue<int> m_start;
    CommonValue<int> m_end;
    CommonValue<int> m_length;
    CommonValue<int> m_fadeTime;
    CommonValue<int> m_releaseTime;
    CommonValue<int> m_skewType;
    CommonValue<int> m_skewDirection;
};
