package org.stagekit.cpp;

import com.velmora.pannora2.Feedback;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;

/**
 * The host bridge on a real JVM: native code calls the host's static methods with their arguments, on
 * the calling thread, from Java threads and from threads native code starts; the host's entry points run
 * on the host's own thread while frames run on the game's. Exits 1 when a check fails.
 */
public final class JvmHostTest {
    private static final String HOST = "org/stagekit/cpp/AppActivity";
    private static final String SELF = "org/stagekit/cpp/JvmHostTest";
    private static final String NONE = "()V";
    private static final String ONE = "(Ljava/lang/String;)V";
    private static final String SIX = "("
        + "Ljava/lang/String;".repeat(6) + ")V";
    private static final String[] NO_ARGS = {};

    private static int failures = 0;

    private JvmHostTest() {}

    // --- host methods of the test's own that misbehave
    public static void throwing() { throw new IllegalStateException("thrown by the host"); }

    public static boolean throwingBool() { throw new IllegalStateException("thrown by the host"); }

    /** A host class whose static initializer fails. */
    public static final class BrokenHost {
        static {
            if (Boolean.parseBoolean("true")) throw new IllegalStateException("broken host");
        }

        private BrokenHost() {}

        public static void hideAd() {}
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures++;
        System.out.println((ok ? "ok   " : "FAIL ") + what);
    }

    private static String me() { return Thread.currentThread().getName(); }

    private static int call(String name, String signature, String... args) {
        return Driver.callHostMethod(HOST, name, signature, args);
    }

    public static void main(String[] args) throws Exception {
        Path data = Files.createTempDirectory("jvm-host-");
        try {
            aFolderThatCannotBeLockedIsRefused(data);
            check(Driver.start(800, 600, data.toString(), true), "the game starts");
            Driver.step(10);
            check(Driver.isRunning(), "the game runs frames");
            everyHostMethodGetsItsArguments();
            missingMethodsAreNoOps();
            isConnectedReturnsTheJavaAnswer();
            exceptionsOfTheHostDoNotEscape();
            stringsKeepEveryCharacter();
            nativeThreadsFindAppClassesAndDetach();
            secondThreadCallsWhileFramesRun();
            theGameBelongsToTheThreadThatStartedIt();
            gameEntryPoints();
        } finally {
            Driver.stop();
            try (Stream<Path> files = Files.walk(data)) {
                for (Path p : files.sorted(Comparator.reverseOrder()).toList())
                    Files.deleteIfExists(p);
            } catch (IOException e) {
                System.out.println("could not remove " + data + ": " + e);
            }
        }
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }

    // No game may run on a folder it cannot hold: start throws the refusal's one line, nothing starts.
    private static void aFolderThatCannotBeLockedIsRefused(Path data) {
        String missing = data.resolve("missing").toString();
        String thrown = "";
        try {
            Driver.start(800, 600, missing, true);
        } catch (IllegalStateException e) {
            thrown = e.getMessage();
        }
        check(thrown.equals("cannot lock the data folder " + missing + ": No such file or directory"),
            "a folder that cannot be locked is refused: " + thrown);
        check(!Driver.isRunning(), "nothing runs after the refusal");
    }

    private record HostCase(String name, String signature, String... args) {}

    private static void everyHostMethodGetsItsArguments() {
        HostCase[] cases = {
            new HostCase("isAvailAd", NONE),
            new HostCase("loadAdmob", NONE),
            new HostCase("loadChartboost", NONE),
            new HostCase("setValueForCheckScreen", ONE, "closeApp"),
            new HostCase(
                "showMoreApps", ONE, "https://play.example.org/store/apps/details?id=org.example.game"),
            // six strings, the last two empty, not absent
            new HostCase("loadApp", SIX, "ca-app-pub-1~1", "ca-app-pub-1/2", "ca-app-pub-1/3",
                "ca-app-pub-1/4", "", ""),
            new HostCase("SaveImageAndroidJNI", NONE),
            new HostCase("ShareImageJNI", NONE),
            new HostCase("SharePoster", NONE),
            new HostCase("loadVungleFullScreenAds", NONE),
            new HostCase("loadAdcolony_Interstitial", NONE),
            new HostCase("loadAdcolony_Reward", NONE),
            new HostCase("isConnected", "()Z"),
            new HostCase("ShareMail", NONE),
            new HostCase("hideAd", NONE),
            new HostCase("showAd", NONE),
        };
        for (HostCase c : cases) {
            AppActivity.clearCalls();
            int result = call(c.name(), c.signature(), c.args());
            List<AppActivity.Call> calls = AppActivity.calls();
            boolean one = calls.size() == 1;
            check(result == 1 && one && calls.get(0).method().equals(c.name())
                    && calls.get(0).args().equals(Arrays.asList(c.args()))
                    && calls.get(0).thread().equals(me()),
                c.name() + c.signature()
                    + " reaches Java with its arguments on the calling thread: " + calls);
        }
    }

    private static void missingMethodsAreNoOps() {
        AppActivity.clearCalls();
        String[][] cases = {
            {HOST, "noSuchMethod", NONE},
            {HOST, "showMoreApps", NONE},
            {HOST, "hideAd", "()Z"},
            {HOST, "noSuchAnswer", "()Z"},
            {"org/stagekit/cpp/NoSuchHost", "hideAd", NONE},
            {HOST, "showMoreApps", "(I)V"},
        };
        for (String[] c : cases) {
            int result;
            try {
                result = Driver.callHostMethod(c[0], c[1], c[2], NO_ARGS);
            } catch (Throwable t) {
                check(false, "looking up " + c[0] + "." + c[1] + c[2] + " lets nothing escape: " + t);
                continue;
            }
            check(result == -1, c[0] + "." + c[1] + c[2] + " is not found, and no exception escapes");
        }
        call("showMoreApps", ONE); // a count that does not match the signature
        call("hideAd", NONE, "extra");
        check(AppActivity.calls().isEmpty(), "nothing reached Java: " + AppActivity.calls());
    }

    private static void isConnectedReturnsTheJavaAnswer() {
        for (boolean answer : new boolean[] {true, false, true}) {
            AppActivity.setConnected(answer);
            check(call("isConnected", "()Z") == (answer ? 1 : 0), "isConnected returns " + answer);
        }
    }

    private static void exceptionsOfTheHostDoNotEscape() {
        int voidResult = Driver.callHostMethod(SELF, "throwing", NONE, NO_ARGS);
        int boolResult = Driver.callHostMethod(SELF, "throwingBool", "()Z", NO_ARGS);
        check(voidResult == 1 && boolResult == 0, "a host method that throws is called and answers false");
        check(Driver.dump("log").contains("threw java.lang.IllegalStateException: thrown by the host"),
            "the host's exception is in the log");
        AppActivity.clearCalls();
        call("hideAd", NONE);
        check(AppActivity.calls().size() == 1, "the next call works: no exception was left pending");
        check(Driver.callHostMethod(SELF + "$BrokenHost", "hideAd", NONE, NO_ARGS) == -1,
            "a host class that fails to initialize is not found");
        check(Driver.dump("log").contains("threw java.lang.ExceptionInInitializerError"),
            "its failure is in the log, unlike a method that is simply absent");
    }

    private static void stringsKeepEveryCharacter() {
        String[][] cases = {
            {"plain text", "plain text"},
            {"", ""},
            {"caf\u00e9 \u00fc \u00df \u20ac", "caf\u00e9 \u00fc \u00df \u20ac"},
            {"beyond 16 bits: \uD83D\uDE00 \uD834\uDD1E", "beyond 16 bits: \uD83D\uDE00 \uD834\uDD1E"},
            {"zero \u0000 inside", "zero \u0000 inside"},
            {"lone \uD800 surrogate", "lone \uFFFD surrogate"},
        };
        for (String[] c : cases) {
            AppActivity.clearCalls();
            call("showMoreApps", ONE, c[0]);
            List<AppActivity.Call> calls = AppActivity.calls();
            check(calls.size() == 1 && calls.get(0).args().get(0).equals(c[1]),
                "the string \"" + c[1] + "\" arrives whole");
        }
    }

    private static void nativeThreadsFindAppClassesAndDetach() {
        check(JvmHostTest.class.getClassLoader() != ClassLoader.getSystemClassLoader(),
            "the app's classes are not in the system class loader");
        AppActivity.clearCalls();
        int times = 200;
        int result =
            Driver.callHostMethodOnNewThread(HOST, "showMoreApps", ONE, new String[] {"native"}, times);
        List<AppActivity.Call> calls = AppActivity.calls();
        check(result == 1 && calls.size() == times
                && calls.stream().allMatch(
                    c -> c.thread().equals("HostBridge") && c.args().equals(List.of("native"))),
            "a thread started by native code is attached and finds the host class, " + times + " times");
        AppActivity.setConnected(false);
        check(Driver.callHostMethodOnNewThread(HOST, "isConnected", "()Z", NO_ARGS, 1) == 0,
            "isConnected from a native thread returns the Java answer");
        AppActivity.setConnected(true);
        check(Driver.callHostMethodOnNewThread(HOST, "noSuchMethod", NONE, NO_ARGS, 1) == -1,
            "a missing method from a native thread is not found");
        check(
            Driver.callHostMethodOnNewThread("org/stagekit/cpp/NoSuchHost", "hideAd", NONE, NO_ARGS, 1) == -1,
            "a missing class from a native thread is not found");
        check(Thread.getAllStackTraces().keySet().stream().noneMatch(t -> t.getName().equals("HostBridge")),
            "the native threads were detached when they ended");
    }

    private static void secondThreadCallsWhileFramesRun() throws InterruptedException {
        AppActivity.clearCalls();
        int count = 300;
        CountDownLatch framesRunning = new CountDownLatch(1);
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread host = new Thread(() -> {
            try {
                framesRunning.await();
                for (int i = 0; i < count; i++) {
                    Driver.callHostMethod(HOST, "showMoreApps", ONE, new String[] {"host " + i});
                    Driver.callHostMethod(HOST, "isConnected", "()Z", NO_ARGS);
                    for (Runnable entry : ENTRIES_SAFE_WHILE_RUNNING)
                        runIfLinked(entry);
                }
            } catch (Throwable t) {
                failure.set(t);
            }
        }, "host-thread");
        host.start();
        int frames = 0;
        do {
            Driver.step(1);
            call("showMoreApps", ONE, "frame " + frames);
            frames++;
            framesRunning.countDown();
        } while (host.isAlive());
        host.join();
        check(failure.get() == null, "the host thread's calls raised nothing: " + failure.get());

        List<String> hostArgs = new ArrayList<>();
        List<String> frameArgs = new ArrayList<>();
        for (AppActivity.Call c : AppActivity.calls()) {
            if (!c.method().equals("showMoreApps")) continue;
            (c.thread().equals("host-thread") ? hostArgs : frameArgs).add(c.args().get(0));
        }
        List<String> expectedHost = new ArrayList<>();
        for (int i = 0; i < count; i++)
            expectedHost.add("host " + i);
        List<String> expectedFrames = new ArrayList<>();
        for (int i = 0; i < frames; i++)
            expectedFrames.add("frame " + i);
        check(hostArgs.equals(expectedHost), "every call of the host thread ran on it, in order");
        check(frameArgs.equals(expectedFrames),
            "every call between frames ran on the game's thread, in order (" + frames + " frames)");
        check(Driver.isRunning(), "the game still runs");
    }

    private static void theGameBelongsToTheThreadThatStartedIt() throws InterruptedException {
        AtomicReference<Throwable> thrown = new AtomicReference<>();
        Thread other = new Thread(() -> {
            try {
                Driver.step(1);
            } catch (Throwable t) {
                thrown.set(t);
            }
        });
        other.start();
        other.join();
        check(thrown.get() instanceof IllegalStateException,
            "frames from another thread are refused: " + thrown.get());
    }

    // The entry points that change nothing the game's thread would notice at once.
    private static final Runnable[] ENTRIES_SAFE_WHILE_RUNNING = {
        AppActivity::AvailAd,
        AppActivity::NotAvailAd,
        AppActivity::myCppFunction,
        AppActivity::myInternetMessage,
        AppActivity::ShowBannerAd,
        AppActivity::HideBannerAd,
    };

    private static boolean runIfLinked(Runnable entry) {
        try {
            entry.run();
            return true;
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }

    private static void gameEntryPoints() {
        AppActivity.clearCalls();
        if (runIfLinked(AppActivity::initGameViaNative)) {
            List<AppActivity.Call> calls = AppActivity.calls();
            AppActivity.Call c = calls.isEmpty() ? null : calls.get(calls.size() - 1);
            check(c != null && c.method().equals("loadApp") && c.args().size() == 6
                    && c.args().subList(0, 4).stream().noneMatch(String::isEmpty) && c.args().get(4).isEmpty()
                    && c.args().get(5).isEmpty() && c.thread().equals(me()),
                "initGameViaNative calls loadApp with four identifiers and two empty strings: " + c);
        } else {
            System.out.println("skip initGameViaNative: the game's entry points are not linked yet");
        }
        if (runIfLinked(Feedback::endGame)) {
            Driver.step(2);
            check(!Driver.isRunning(), "endGame ends the director");
        } else {
            System.out.println("skip endGame: the game's entry points are not linked yet");
        }
    }
}
