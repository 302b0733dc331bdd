package com.veltro.zr;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * The desktop stand-in for the game's Android activity: the static methods the game calls,
 * answered with this machine's facts. There is no platform account, payment or analytics
 * provider here: sign-in succeeds at once, analytics events are only logged, without player
 * details, and payments end as the shell's --payment option says (see sdkPay).
 */
public final class ZRActivity {
    static final String PACKAGE_VERSION = "1.0";
    // The engine's key-value store lives in the writable directory beside the downloads.
    private static final String KEY_VALUE_STORE_FILE = "UserDefault.xml";

    private ZRActivity() {
    }

    public static String getDeviceModel() {
        String product = readFirstLine("/sys/class/dmi/id/product_name");
        return product.isEmpty() ? System.getProperty("os.arch", "") : product;
    }

    public static String getDeviceOsVersion() {
        return System.getProperty("os.name", "") + " " + System.getProperty("os.version", "");
    }

    /** The interface level of the runtime the game runs on. */
    public static String getDeviceSdk() {
        return String.valueOf(Runtime.version().feature());
    }

    public static String getPackageVersion() {
        return PACKAGE_VERSION;
    }

    public static String getDeviceID() {
        return readFirstLine("/etc/machine-id");
    }

    public static void openWeb(String url) {
        showWebPage(url);
    }

    /** The desktop cannot tell when a browser window closes, so the page counts as closed at once. */
    public static void openNewsWeb(String url) {
        showWebPage(url);
        ZRRenderer.queueEvent(ZRNative::onPayEmbedWebViewClosed);
    }

    /**
     * Deletes the regular files directly inside the directory, except the key-value store.
     * Subdirectories and links are left alone, and a path that is not an absolute directory is
     * refused, so nothing outside the directory can be reached.
     */
    public static void deleteAllFile(String directory) {
        Path folder;
        try {
            folder = Paths.get(directory == null ? "" : directory);
        } catch (InvalidPathException refused) {
            log("deleteAllFile: refused a malformed path");
            return;
        }
        if (!folder.isAbsolute() || !Files.isDirectory(folder, LinkOption.NOFOLLOW_LINKS)) {
            log("deleteAllFile: refused " + folder + ": not an absolute directory");
            return;
        }
        int deleted = 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder)) {
            for (Path entry : entries) {
                if (entry.getFileName().toString().equals(KEY_VALUE_STORE_FILE)
                        || !Files.isRegularFile(entry, LinkOption.NOFOLLOW_LINKS)) {
                    continue;
                }
                Files.deleteIfExists(entry);
                ++deleted;
            }
        } catch (IOException | SecurityException failure) {
            log("deleteAllFile: stopped in " + folder + ": " + failure);
        }
        log("deleteAllFile: deleted " + deleted + " files in " + folder);
    }

    /** The login's extension data; it carries login details, so it is never logged. */
    public static void setUserInfo(String json) {
        log("setUserInfo: received " + (json == null ? 0 : json.length()) + " characters");
    }

    public static void umengLoginEvent(int playerId) {
        log("analytics: login event");
    }

    /** The desktop has one account, always signed in; the game hears of it on the GL thread. */
    public static void sdkLogin() {
        log("sdkLogin: signed in");
        ZRRenderer.queueEvent(ZRNative::startLogin);
    }

    public static void switchAccount() {
        log("switchAccount: the desktop has one account");
    }

    /**
     * The desktop's payment page: it shows the order and ends at once, closed unpaid, or, with
     * the property zr.payment=complete, with the bill reported paid to the local game server's
     * control port (zr.payment.control), which then credits the gems. Either way the game hears
     * that the page closed.
     */
    public static void sdkPay(String productId, String title, int amount, int billNumber) {
        // The bill number is the order's own; it goes to the game server, never to the log.
        log("payment page: product " + productId + ", title " + title + ", amount " + amount);
        if (!"complete".equals(System.getProperty("zr.payment", "cancel"))) {
            log("payment page: closed unpaid");
        } else {
            reportPaid(Integer.getInteger("zr.payment.control", 0), billNumber);
        }
        ZRRenderer.queueEvent(ZRNative::onPayEmbedWebViewClosed);
    }

    private static void reportPaid(int port, int billNumber) {
        if (port <= 0) {
            log("payment page: paid, but no game server control port was given; nobody is told");
            return;
        }
        String command = "{\"cmd\": \"handler\", \"name\": \"shop\", \"paid\": " + billNumber + "}\n";
        try (java.net.Socket socket = new java.net.Socket(java.net.InetAddress.getLoopbackAddress(), port)) {
            socket.setSoTimeout(5000);
            socket.getOutputStream().write(command.getBytes(StandardCharsets.UTF_8));
            java.io.BufferedReader answer = new java.io.BufferedReader(
                new java.io.InputStreamReader(socket.getInputStream(), StandardCharsets.UTF_8));
            log("payment page: paid; the game server answered " + answer.readLine());
        } catch (IOException error) {
            log("payment page: paid, but the game server could not be told: " + error.getMessage());
        }
    }

    /** Printed always; opened only in the browser named by $BROWSER, and only for web addresses. */
    private static void showWebPage(String url) {
        log("web page: " + url);
        String browser = System.getenv("BROWSER");
        if (browser == null || browser.isBlank() || url == null) {
            return;
        }
        if (!url.startsWith("http://") && !url.startsWith("https://")) {
            log("web page: not opened, not a web address");
            return;
        }
        try {
            // The address is one argument of the browser, never part of a command line.
            new ProcessBuilder(browser, url).inheritIO().start();
        } catch (IOException | SecurityException failure) {
            log("web page: could not start the browser: " + failure);
        }
    }

    private static String readFirstLine(String path) {
        try {
            String contents = new String(Files.readAllBytes(Paths.get(path)), StandardCharsets.UTF_8);
            int end = contents.indexOf('\n');
            return (end < 0 ? contents : contents.substring(0, end)).trim();
        } catch (IOException | SecurityException unreadable) {
            return "";
        }
    }

    private static void log(String line) {
        System.out.println("ZRActivity: " + line);
    }
}
