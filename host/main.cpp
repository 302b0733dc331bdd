// zr_host: the desktop shell. It plays the phone's Java side for the game library: it makes
// the renderer's native initialisation call with a frame size, runs the frames, and feeds
// touches and life-cycle events read from a script file or from standard input.
//
//   zr_host [--frame WxH] [--frames N] [--script FILE] [--resources DIR] [--writable DIR]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <iostream>
#include <string>
#include <thread>

#include "Shell.h"
#include "ShellScript.h"

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: zr_host [--frame WxH] [--frames N] [--script FILE] [--resources DIR] [--writable DIR]\n"
                 "  --frame WxH    drawing surface in pixels (default 1024x768; e.g. 1280x800, 2048x1536)\n"
                 "  --frames N     run exactly N frames, stepped without waiting (default: real time, 60 Hz)\n"
                 "  --script FILE  commands to play (default: standard input); see host/ShellScript.h\n"
                 "  --resources DIR  the packaged files (default: the shell's own assets)\n"
                 "  --writable DIR   the game's writable directory\n");
}

bool parseFrame(const char* text, eng::Size& frame)
{
    int width = 0;
    int height = 0;
    char rest = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &rest) != 2 || width <= 0 || height <= 0 || width > 16384
        || height > 16384)
        return false;
    frame = eng::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool parseArguments(int argc, char** argv, Shell::Options& options, std::string& script)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(option, "--help") || !std::strcmp(option, "-h"))
            return false;
        if (!value) {
            std::fprintf(stderr, "zr_host: %s needs a value\n", option);
            return false;
        }
        ++i;
        if (!std::strcmp(option, "--frame")) {
            if (!parseFrame(value, options.frame)) {
                std::fprintf(stderr, "zr_host: bad frame size \"%s\"\n", value);
                return false;
            }
        } else if (!std::strcmp(option, "--frames")) {
            char* end = nullptr;
            options.frames = std::strtoul(value, &end, 10);
            if (*end || !options.frames) {
                std::fprintf(stderr, "zr_host: bad frame count \"%s\"\n", value);
                return false;
            }
        } else if (!std::strcmp(option, "--script")) {
            script = value;
        } else if (!std::strcmp(option, "--resources")) {
            options.resources = value;
        } else if (!std::strcmp(option, "--writable")) {
            options.writable = value;
        } else {
            std::fprintf(stderr, "zr_host: unknown option %s\n", option);
            return false;
        }
    }
    return true;
}

// Reads commands until the end of the input, which ends the shell like "quit".
void readCommands(std::istream& in, const char* source, Shell& shell)
{
    std::string line;
    unsigned number = 0;
    while (std::getline(in, line)) {
        ++number;
        ShellScript::Command command;
        bool isCommand = false;
        std::string error;
        if (!ShellScript::parse(line, &command, &isCommand, &error))
            std::fprintf(stderr, "zr_host: %s:%u: %s; skipped\n", source, number, error.c_str());
        else if (isCommand)
            shell.addCommand(command);
    }
    ShellScript::Command quit;
    quit.kind = ShellScript::Kind::Quit;
    shell.addCommand(quit);
}

} // namespace

int main(int argc, char** argv)
{
    // Line by line, so the shell's lines and the game's log interleave in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Shell::Options options;
    options.resources = ZR_HOST_ASSETS;
    std::string script;
    if (!parseArguments(argc, argv, options, script)) {
        usage();
        return 2;
    }
    // Shared with the stdin reader, which may still be blocked in a read when the shell ends.
    auto shell = std::make_shared<Shell>(options);
    if (!script.empty()) {
        std::ifstream file(script);
        if (!file) {
            std::fprintf(stderr, "zr_host: cannot read the script %s\n", script.c_str());
            return 2;
        }
        readCommands(file, script.c_str(), *shell);
    } else {
        // Standard input may be a person typing: read it beside the frame loop.
        std::thread([shell] { readCommands(std::cin, "stdin", *shell); }).detach();
    }
    return shell->run();
}
