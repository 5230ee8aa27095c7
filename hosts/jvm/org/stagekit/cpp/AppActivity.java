package org.stagekit.cpp;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * The host activity of the JVM host. The game calls its static methods through the host bridge, each of
 * which only records the call; its natives are the entry points the game exports.
 */
public final class AppActivity {
    /** One call the game made: the host method, its arguments in order and the thread it ran on. */
    public record Call(String method, List<String> args, String thread) {
        @Override
        public String toString() {
            return method + "(" + String.join(", ", args) + ")";
        }
    }

    private static final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    private static volatile boolean connected = true;

    private AppActivity() {}

    /** Every call so far, oldest first. */
    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    public static void clearCalls() { calls.clear(); }

    /** What isConnected answers. */
    public static void setConnected(boolean value) { connected = value; }

    private static void record(String method, String... args) {
        calls.add(new Call(method, Arrays.asList(args), Thread.currentThread().getName()));
    }

    // --- called by the game

    public static void isAvailAd() { record("isAvailAd"); }

    public static void loadAdmob() { record("loadAdmob"); }

    public static void loadChartboost() { record("loadChartboost"); }

    public static void setValueForCheckScreen(String value) { record("setValueForCheckScreen", value); }

    public static void showMoreApps(String url) { record("showMoreApps", url); }

    public static void loadApp(
        String appId, String unit1, String unit2, String unit3, String extra1, String extra2) {
        record("loadApp", appId, unit1, unit2, unit3, extra1, extra2);
    }

    public static void SaveImageAndroidJNI() { record("SaveImageAndroidJNI"); }

    public static void ShareImageJNI() { record("ShareImageJNI"); }

    public static void SharePoster() { record("SharePoster"); }

    public static void loadVungleFullScreenAds() { record("loadVungleFullScreenAds"); }

    public static void loadAdcolony_Interstitial() { record("loadAdcolony_Interstitial"); }

    public static void loadAdcolony_Reward() { record("loadAdcolony_Reward"); }

    public static boolean isConnected() {
        record("isConnected");
        return connected;
    }

    public static void ShareMail() { record("ShareMail"); }

    public static void hideAd() { record("hideAd"); }

    public static void showAd() { record("showAd"); }

    // --- the game's entry points, called by the host on its own threads

    public static native void myCppFunction();

    public static native void myInternetMessage();

    public static native void NotAvailAd();

    public static native void AvailAd();

    public static native void initGameViaNative();

    public static native void ShowBannerAd();

    public static native void HideBannerAd();
}
