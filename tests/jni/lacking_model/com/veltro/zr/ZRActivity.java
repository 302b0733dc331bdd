package com.veltro.zr;

/** A Java side from an older build: it has no getDeviceModel. */
public final class ZRActivity {
    private ZRActivity() {
    }

    public static String getDeviceOsVersion() {
        return "older-os";
    }
}
