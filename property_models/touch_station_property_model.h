// The buffered property model of the touch station helper: it reads the common settings of the
// chosen touch stations once (theme, default skin, skin tag set, wake on proximity, access code
// and its requirement, settings shortcut, tag set display mode), keeps the user's changes to
// itself and writes them only on apply(), one undo command per setting. Main thread only.
#pragma once

#include "programming/presets/common_value.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "model/interface/touch_types.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>
#include <QUuid>

class TovikAppEngine;

Q_DECLARE_METATYPE(Touch::TagSetDisplayMode)

class TouchStationPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        ModelClass = 0,
        ThemeId = 1,
        ThemeNumber = 2,
        DefaultSkin = 3,
        SkinTagSet = 4,
        WakeOnProximity = 7,
        AccessCodeRequired = 8,
        AccessCode = 9,
        SettingsShortcutVisible = 10,
        TagSetDisplayMode = 11,
    };

    TouchStationPropertyModel(const bitvector& stationIds, TovikAppEngine& engine,
                              QObject* parent = nullptr);
    ~TouchStationPropertyModel() override;

    // Writes every setting that holds one value to all stations; true when a command was pushed.
    bool apply();

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    Flags flags(int propertyId) const override;
    std::vector<int> propertyIds() const override;

private:
    struct Buffer
    {
        // The class of each station's model (its device type): 0 touch panel, 1 touch app.
        CommonValue<unsigned> modelClass;
        CommonValue<QUuid> themeId;
        CommonValue<unsigned int> themeNumber;
        CommonValue<unsigned char> defaultSkin;
        CommonValue<unsigned int> skinTagSet;
        CommonValue<bool> wakeOnProximity;
        CommonValue<bool> accessCodeRequired;
        CommonValue<QString> accessCode;
        CommonValue<bool> settingsShortcutVisible;
        CommonValue<Touch::TagSetDisplayMode> tagSetDisplayMode;
    };

    void readStations();
    template <class T> bool store(CommonValue<T>& cell, const T& value, int propertyId);

    TovikAppEngine& m_engine;
    bitvector m_stationIds;
    Buffer m_buffer;
};
