// zr_host: the desktop shell. It plays the phone's Java side for the game library: it makes
// the renderer's native initialisation call with a frame size, runs the frames, and feeds
// touches and life-cycle events read from a script file or from standard input.
//
//   zr_host [--java | --no-java] [--frame WxH] [--frames N] [--script FILE] [--resources DIR]
//           [--writable DIR] [--offscreen | --window] [--screenshots DIR] [--fast]
//           [--payment cancel|complete] [--payment-control PORT] [--check-layout]
//
// With --java (the default where the Java launcher and the game's shared library were built)
// the arguments go to zr_host_java, which has Java load the library and drives the game
// through the Java classes; --no-java (and any directOnly option, and --fast) runs the game
// linked in here.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Shell.h"
#include "ShellOptions.h"
#include "ShellScript.h"

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: zr_host [--java | --no-java] [--frame WxH] [--frames N] [--script FILE] [--resources DIR]\n"
                 "               [--writable DIR] [--offscreen | --window] [--screenshots DIR] [--fast]\n"
                 "               [--payment cancel|complete] [--payment-control PORT] [--check-layout]\n"
                 "  --java         Java loads the game's library and drives it, as on the phone; nothing is\n"
                 "                 drawn (default where the launcher and the library were built)\n"
                 "  --no-java      the game linked into the shell, called directly (needed for directOnly)\n"
                 "  --frame WxH    directOnly surface in pixels (default 1024x768; e.g. 1280x800, 2048x1536)\n"
                 "  --frames N     run exactly N frames, stepped without waiting (default: real time, 60 Hz)\n"
                 "  --script FILE  commands to play (default: standard input); see host/ShellScript.h\n"
                 "  --resources DIR  the packaged files (default: the game's asset pack, assets/)\n"
                 "  --writable DIR   the game's writable directory\n"
                 "  --payment cancel|complete  how the payment screen ends: closed unpaid (default) or paid\n"
                 "  --payment-control PORT  the local game server's control port, told of paid bills\n"
                 "  --offscreen      draw the frames with OpenGL ES into an off-screen buffer (no display needed)\n"
                 "  --window         show the frames in a window; the mouse is a finger (without a display the\n"
                 "                   shell runs itself again under xvfb-run -a)\n"
                 "  --screenshots DIR  a PNG of each scene once settled, of each screen an until waited for and of\n"
                 "                   the last frame (implies --offscreen unless --window is given)\n"
                 "  --fast           the game's clock moves a frame's time each frame; the frames of a wait or a\n"
                 "                   finger's move are stepped as fast as they run, those of an until at up to 20\n"
                 "                   times the real pace (a battle plays out in seconds, as it would in real\n"
                 "                   time); with no command in hand the shell keeps the real pace\n"
                 "  --check-layout   at every until reached and every screenshot, looks at the screen as a player\n"
                 "                   would and prints each new layout finding once (\"layout: KIND WHERE | ...\")\n"
                 "  without --offscreen or --window the shell draws nothing (headless)\n");
}

bool parseArguments(int argc, char** argv, Shell::Options& options, std::string& script)
{
    const ShellOptions::SharedValues shared{options.frame, options.frames, script, options.resources, options.writable,
                                               options.payment};
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(option, "--help") || !std::strcmp(option, "-h"))
            return false;
        if (!std::strcmp(option, "--offscreen") || !std::strcmp(option, "--window")) {
            const auto renderer = option[2] == 'o' ? Shell::Renderer::Offscreen : Shell::Renderer::Window;
            if (options.renderer != Shell::Renderer::Headless && options.renderer != renderer) {
                std::fprintf(stderr, "zr_host: choose one of --offscreen and --window\n");
                return false;
            }
            options.renderer = renderer;
            continue;
        }
        if (!std::strcmp(option, "--fast")) {
            options.fastClock = true;
            continue;
        }
        if (!std::strcmp(option, "--check-layout")) {
            options.checkLayout = true;
            continue;
        }
        if (!value) {
            std::fprintf(stderr, "zr_host: %s needs a value\n", option);
            return false;
        }
        ++i;
        const ShellOptions::Parse parsed = ShellOptions::parseSharedOption(option, value, shared);
        if (parsed == ShellOptions::Parse::Refused)
            return false;
        if (parsed == ShellOptions::Parse::Taken)
            continue;
        if (!std::strcmp(option, "--screenshots")) {
            options.screenshotDirectory = value;
        } else {
            std::fprintf(stderr, "zr_host: unknown option %s\n", option);
            return false;
        }
    }
    if (!options.screenshotDirectory.empty() && options.renderer == Shell::Renderer::Headless)
        options.renderer = Shell::Renderer::Offscreen;
    return true;
}

bool hasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A window needs a display server. Without one the shell starts itself again under a virtual
// X server as big as the frame; the marker variable keeps it from trying twice. Returns only
// when that could not be done.
void rerunUnderVirtualDisplay(int argc, char** argv, const eng::Size& frame)
{
    static const char Marker[] = "ZR_HOST_UNDER_XVFB";
    if (std::getenv(Marker)) {
        std::fprintf(stderr, "zr_host: xvfb-run gave no display\n");
        return;
    }
    setenv(Marker, "1", 1);
    const std::string screen =
        "-screen 0 " + std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height)) + "x24";
    // Resolved here: inside xvfb-run "/proc/self/exe" would name its own shell.
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    std::vector<std::string> words{"xvfb-run", "-a", "-s", screen, error ? std::string(argv[0]) : self};
    for (int i = 1; i < argc; ++i)
        words.push_back(argv[i]);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::fflush(stdout);
    execvp(arguments[0], arguments.data());
    std::fprintf(stderr,
                 "zr_host: --window needs a display and xvfb-run could not be started (install xvfb, as scripts/deps "
                 "does, or set DISPLAY)\n");
}

bool isFile(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Takes the mode switch out of the arguments. Java unless asked otherwise or unless drawing or
// the fast clock is asked for, which only the direct mode does; an explicit --java that cannot
// be honoured fails.
bool chooseJavaMode(std::vector<char*>& arguments, bool* javaMode)
{
    bool askedJava = false;
    bool askedDirect = false;
    bool directOnly = false;
    std::vector<char*> rest;
    for (char* argument : arguments) {
        if (!std::strcmp(argument, "--java")) {
            askedJava = true;
            continue;
        }
        if (!std::strcmp(argument, "--no-java")) {
            askedDirect = true;
            continue;
        }
        directOnly = directOnly || !std::strcmp(argument, "--offscreen") || !std::strcmp(argument, "--window")
            || !std::strcmp(argument, "--screenshots") || !std::strcmp(argument, "--fast")
            || !std::strcmp(argument, "--check-layout");
        rest.push_back(argument);
    }
    arguments = rest;
    const bool javaBuilt = isFile(ZR_HOST_JAVA_LAUNCHER) && isFile(ZR_HOST_GAME_LIBRARY);
    if (askedJava && (askedDirect || directOnly)) {
        std::fprintf(stderr, "zr_host: --java draws nothing, keeps the real pace and excludes --no-java, "
                             "--offscreen, --window, --screenshots, --fast and --check-layout\n");
        return false;
    }
    if (askedJava && !javaBuilt) {
        std::fprintf(stderr, "zr_host: --java needs %s and %s; build the zr_host_java and game targets\n",
                     ZR_HOST_JAVA_LAUNCHER, ZR_HOST_GAME_LIBRARY);
        return false;
    }
    *javaMode = askedJava || (!askedDirect && !directOnly && javaBuilt);
    return true;
}


} // namespace

int main(int argc, char** argv)
{
    // Line by line, so the shell's lines and the game's log interleave in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<char*> arguments(argv, argv + argc);
    bool javaMode = false;
    if (!chooseJavaMode(arguments, &javaMode)) {
        usage();
        return 2;
    }
    if (javaMode) {
        // A program of its own: the library Java loads brings its own engine.
        arguments[0] = const_cast<char*>(ZR_HOST_JAVA_LAUNCHER);
        arguments.push_back(nullptr);
        std::fflush(stdout);
        execv(arguments[0], arguments.data());
        std::fprintf(stderr, "zr_host: cannot start %s: %s\n", ZR_HOST_JAVA_LAUNCHER, std::strerror(errno));
        return 1;
    }
    argc = static_cast<int>(arguments.size());
    argv = arguments.data();
    Shell::Options options;
    options.resources = ZR_HOST_ASSETS;
    std::string script;
    if (!parseArguments(argc, argv, options, script)) {
        usage();
        return 2;
    }
    if (options.renderer == Shell::Renderer::Window && !hasDisplay()) {
        rerunUnderVirtualDisplay(argc, argv, options.frame);
        return 2;
    }
    // Shared with the stdin reader, which may still be blocked in a read when the shell ends.
    auto shell = std::make_shared<Shell>(options);
    if (!ShellScript::feedCommands(script, [shell](const ShellScript::Command& command) { shell->addCommand(command); }))
        return 2;
    return shell->run();
}
