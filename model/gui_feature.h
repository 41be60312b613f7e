// The switchable features of the user interface, by the numbers projects store (0 to 49; 38 and
// 39 are unassigned). The display names belong to the user texts of the application.
#pragma once

enum GuiFeature : int {
    FeatureDravelink = 0,
    FeatureArtNet = 1,
    FeatureKinet = 2,
    FeatureSacn = 3,
    FeatureMuvDmx = 4,
    FeatureDali = 5,
    FeatureScene = 6,
    FeatureMedia = 7,
    FeatureTouchDevices = 8,
    FeatureDigitalAnalogIo = 9,
    FeatureSerial = 10,
    FeatureMidi = 11,
    FeatureTimecode = 12,
    FeatureAudio = 13,
    FeatureEthernet = 14,
    FeatureDmxIn = 15,
    // Named after the button-station device type (104).
    FeatureButtonStation = 16,
    FeatureMuv = 17,
    FeatureTriggerVariables = 18,
    FeatureLuaScript = 19,
    FeatureCustomPresets = 20,
    FeatureEdmxPassThrough = 21,
    FeatureDmxProxy = 22,
    FeatureSelvaneCorant = 23,
    FeatureDviDisplayPort = 24,
    // Named after the controller types 4 and 5.
    FeatureZrm = 25,
    FeatureZrmPlus = 26,
    FeatureIoModules = 27,
    FeatureIoModuleCreator = 28,
    FeatureLiveVideo = 29,
    FeatureInstallReplications = 30,
    FeatureTriggerControllerEdit = 31,
    FeatureTimelineAudio = 32,
    FeatureLayouts = 33,
    FeatureTridonicCustomDaliCommands = 34,
    // Additional targets of controller type 5.
    FeatureAdditionalZrmPlusTargets = 35,
    FeatureFqw = 36,
    FeatureRemoteSiteIntegration = 37,
    FeatureRefresh60Hz = 40,
    FeatureStations = 41,
    FeatureTags = 42,
    FeatureScheduling = 43,
    FeatureDynamicScene = 44,
    FeatureTimelineScene = 45,
    FeatureInteractions = 46,
    FeatureDmxInputRecordings = 47,
    FeatureMultiControllerProject = 48,
    FeatureMuvD4 = 49,
    // The number of feature numbers.
    GuiFeatureCount = 50
};
