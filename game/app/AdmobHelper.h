#pragma once
// The game's only way to call the host activity: one static operation per host method. Each looks
// its method up anew and does nothing when the host lacks it.

class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void hideAd();
    static void showAd();
    static void isAvailAd();
    static void loadAdmob();
    static void loadChartBoost();
    static void setValueForCheckScreen(const char* value);
    static void showMoreApps(const char* url);
    static void loadApp(const char* appId, const char* unit1, const char* unit2, const char* unit3,
                        const char* extra1, const char* extra2);
    static void SaveImageAndroidJNI();
    static void ShareImageJNI();
    static void SharePoster();
    static void loadVungleFullScreenAds();
    static void loadAdcolony_Interstitial();
    static void loadAdcolony_Reward();
    // False when the host cannot say (no "isConnected"): the callers then behave as offline.
    static bool isInternetConnected();
    static void ShareMail();
};
