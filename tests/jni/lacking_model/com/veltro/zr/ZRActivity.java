package com.veltro.zr;

/** A Java side from an older build: it has no getDeviceModel, and its getDeviceSdk throws. */
public final class ZRActivity {
    private ZRActivity() {
    }

    public static String getDeviceOsVersion() {
        return "older-os";
    }

    public static String getDeviceSdk() {
        throw new IllegalStateException("no SDK level on this build");
    }
}
