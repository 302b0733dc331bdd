package com.veltro.zr;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * The GL thread's side of the game. The game's state belongs to that thread, so events from
 * elsewhere are queued here and run by the frame loop before each frame.
 */
public final class ZRRenderer {
    private static final ConcurrentLinkedQueue<Runnable> glThreadEvents = new ConcurrentLinkedQueue<>();

    private ZRRenderer() {
    }

    /** Once the drawing surface exists, on the GL thread: the first call launches the game. */
    public static native void nativeInit(int width, int height);

    /** Before nativeInit: where the packaged files and the writable directory are ("" keeps the default). */
    public static native void nativeSetPaths(String resourceRoot, String writablePath);

    /** One frame on the process clock; false once the game has ended. */
    public static native boolean nativeRender();

    /** One frame of a fixed step, for runs stepped faster than real time; false once the game has ended. */
    public static native boolean nativeStepFrame(float seconds);

    /** A finger at a frame pixel, y down from the top. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    /** The game leaves the screen. */
    public static native void nativeOnPause();

    /** The game comes back on screen. */
    public static native void nativeOnResume();

    /** Runs the event on the GL thread before its next frame. Safe from any thread. */
    public static void queueEvent(Runnable event) {
        glThreadEvents.add(event);
    }

    /**
     * The frame loop calls this on the GL thread before each frame. Events queued while it runs
     * wait for the next frame, so an event that queues another cannot hold the frame up.
     */
    public static void runQueuedEvents() {
        for (int waiting = glThreadEvents.size(); waiting > 0; --waiting) {
            Runnable event = glThreadEvents.poll();
            if (event == null) {
                return;
            }
            try {
                event.run();
            } catch (RuntimeException failure) {
                System.err.println("ZRRenderer: a queued event failed: " + failure);
            }
        }
    }
}
