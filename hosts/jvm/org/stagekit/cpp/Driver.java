package org.stagekit.cpp;

/**
 * Drives the engine inside this JVM: loads libgame.so and runs the headless game through a few natives.
 * The game belongs to the thread that started it; frames, taps and dumps from another thread throw
 * IllegalStateException. Host entry points and host-bridge calls may come from any thread.
 *
 * <p>Usage: {@code java -Djava.library.path=DIR org.stagekit.cpp.Driver [--size WxH] [--data DIR] [--demo]
 * [--seconds N]} runs the game for N seconds of frames (default 1) and prints the scene as JSON.
 */
public final class Driver {
    static { System.loadLibrary("game"); }

    private Driver() {}

    /** Launches the game with the visible size and writable folder ("" = a new temporary folder). */
    public static native boolean start(int width, int height, String dataDir, boolean demo);

    /** Runs frames of 1/60 s. */
    public static native void step(int frames);

    /** A tap at a point of the 1024 x 768 design frame, y up. */
    public static native void tap(float x, float y);

    /** "scene", "settings", "globals", "calls", "audio", "log" or "messages" as one JSON document. */
    public static native String dump(String what);

    public static native boolean isRunning();

    /** Ends the game and frees it; nothing when it is not started. */
    public static native void stop();

    /**
     * Calls a static host method through the host bridge from native code on this thread: -1 when the
     * host has no such method, else the boolean result (0 or 1) of a "Z" method, 1 after a "V" one.
     */
    public static native int callHostMethod(String classPath, String name, String signature, String[] args);

    /** The same call made {@code times} times from one new native thread; the last result. */
    public static native int callHostMethodOnNewThread(
        String classPath, String name, String signature, String[] args, int times);

    public static void main(String[] args) {
        int width = 1024;
        int height = 768;
        String data = "";
        boolean demo = false;
        double seconds = 1;
        for (int i = 0; i < args.length; i++) {
            switch (args[i]) {
                case "--size" -> {
                    String[] size = args[++i].split("x");
                    width = Integer.parseInt(size[0]);
                    height = Integer.parseInt(size[1]);
                }
                case "--data" -> data = args[++i];
                case "--demo" -> demo = true;
                case "--seconds" -> seconds = Double.parseDouble(args[++i]);
                default -> {
                    System.err.println("Driver: unknown option " + args[i]);
                    System.exit(2);
                }
            }
        }
        // Like the other hosts, the command line makes the folder it is given; start() only locks it.
        if (!data.isEmpty()) new java.io.File(data).mkdirs();
        if (!start(width, height, data, demo)) System.exit(1);
        step((int) Math.round(seconds * 60));
        System.out.println(dump("scene"));
        stop();
    }
}
