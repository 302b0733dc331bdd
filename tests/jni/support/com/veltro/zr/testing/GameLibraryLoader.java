package com.veltro.zr.testing;

/**
 * Loads the game's library as the application does at start. A library belongs to the class
 * loader of the class that loads it, and the game's classes only find natives there, so the
 * load has to come from a class of the application's loader, not from native code.
 */
public final class GameLibraryLoader {
    private GameLibraryLoader() {
    }

    public static void load(String path) {
        System.load(path);
    }
}
