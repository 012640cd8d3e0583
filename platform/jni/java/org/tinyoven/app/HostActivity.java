package org.tinyoven.app;

/**
 * The host side of the game's messages when the native code runs inside a desktop JVM: it keeps
 * what the game sent and does nothing else (no network, no ads).
 */
public final class HostActivity {
    private static String lastMessage;
    private static int received;

    private HostActivity() {}

    public static synchronized void openURL(String message) {
        lastMessage = message;
        received++;
    }

    public static synchronized String lastMessage() {
        return lastMessage;
    }

    public static synchronized int received() {
        return received;
    }
}
