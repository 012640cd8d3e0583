package org.tinyoven.test;

/** A host whose openURL fails, to see the native side clear what the Java side threw. */
public final class ThrowingHost {
    private ThrowingHost() {}

    public static void openURL(String message) {
        throw new IllegalStateException("refused: " + message);
    }
}
