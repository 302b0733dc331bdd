package com.veltro.zr.desktop;

/**
 * The Java half of the desktop launcher. A native library belongs to the class loader of the
 * class that loads it, and the game's Java classes find their natives only there, so the game's
 * library is loaded from a class on the application's class path, as the phone's activity does.
 */
public final class JavaLauncher {
    private JavaLauncher() {
    }

    public static void loadGameLibrary(String path) {
        System.load(path);
    }
}
