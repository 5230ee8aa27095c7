package com.velmora.pannora2;

/** The application package's feedback screen: its one native ends the game. */
public final class Feedback {
    private Feedback() {}

    public static native void endGame();
}
