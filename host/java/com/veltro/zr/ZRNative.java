package com.veltro.zr;

/** The game's entry points for events of the Java side. Call them on the GL thread only. */
public final class ZRNative {
    private ZRNative() {
    }

    /** The platform sign-in has succeeded: the start screen goes on to the login. */
    public static native void startLogin();

    /** An embedded payment or news page was closed: the game takes its loading cover away. */
    public static native void onPayEmbedWebViewClosed();

    /** Ends the game. */
    public static native void dirctorEnd();
}
