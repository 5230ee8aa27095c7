package org.stagekit.cpp.testlaunch;

import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Runs a main class from a class folder through a class loader of its own, made the thread's context
 * loader: the app's classes live apart from the system class loader, as they do on a device.
 * Usage: ClassLoaderLauncher CLASS_FOLDER MAIN_CLASS [ARGS...]
 */
public final class ClassLoaderLauncher {
    private ClassLoaderLauncher() {}

    public static void main(String[] args) throws Throwable {
        URL folder = Path.of(args[0]).toUri().toURL();
        // Never closed: the game's library stays loaded through it until the VM exits.
        URLClassLoader loader =
            new URLClassLoader("app", new URL[] {folder}, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(loader);
        Class<?> main = Class.forName(args[1], true, loader);
        try {
            main.getMethod("main", String[].class)
                .invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }
}
