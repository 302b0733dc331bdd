/*
 * Turns lines of text into commands and hands them to a callback. A script file is read to its end
 * on the calling thread, while standard input is read on a thread of its own; both go through the
 * same line parser and finish with a quit. Separately, a ShellScript object holds a first-in,
 * first-out queue from which commands are taken in the order they were added.
 */
#include "ShellScript.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

// The point is written only when both numbers were read and are finite.
bool readPoint(std::istringstream& in, eng::Point& point)
{
    float x = 0;
    float y = 0;
    if (!(in >> x >> y) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    point = eng::Point(x, y);
    return true;
}

bool readSeconds(std::istringstream& in, double& seconds)
{
    // Zero is accepted here; a caller that needs a positive time checks that itself.
    return (in >> seconds) && std::isfinite(seconds) && seconds >= 0;
}

// The rest of the line without the spaces around it.
std::string readRest(std::istringstream& in)
{
    // With nothing left on the line this stays empty, which the callers refuse.
    std::string rest;
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.pop_back();
    return rest;
}

bool readUntil(std::istringstream& in, ShellScript::Command& command)
{
    std::string awaited;
    if (!(in >> awaited >> command.className))
        return false;
    if (awaited == "scene")
        command.awaited = ShellScript::Awaited::Scene;
    else if (awaited == "activity")
        command.awaited = ShellScript::Awaited::Activity;
    else if (awaited == "node")
        command.awaited = ShellScript::Awaited::Node;
    else if (awaited == "gone")
        command.awaited = ShellScript::Awaited::Gone;
    else
        return false;
    // The default goes in first because the time is optional.
    command.seconds = ShellScript::DefaultUntilSeconds;
    in >> std::ws;
    // Reaching the end after the spaces means no time was given, so "until scene X" keeps 30
    // seconds, while "until scene X 0" is refused.
    return in.eof() || (readSeconds(in, command.seconds) && command.seconds > 0);
}

} // namespace

bool ShellScript::parse(const std::string& line, Command* command, bool* isCommand, std::string* error)
{
    std::istringstream in(line);
    std::string word;
    *isCommand = false;
    // Skipped lines return true with isCommand still false, so callers must test both results.
    if (!(in >> word) || word[0] == '#')
        return true;

    // Built aside and copied out at the end, so a bad line leaves the caller's command untouched.
    Command parsed;
    bool good = true;
    if (word == "tap") {
        parsed.kind = Kind::Tap;
        good = readPoint(in, parsed.from);
    } else if (word == "drag") {
        parsed.kind = Kind::Drag;
        good = readPoint(in, parsed.from) && readPoint(in, parsed.to);
    } else if (word == "hold") {
        parsed.kind = Kind::Hold;
        good = readPoint(in, parsed.from) && readSeconds(in, parsed.seconds);
    } else if (word == "wait") {
        parsed.kind = Kind::Wait;
        good = readSeconds(in, parsed.seconds);
    } else if (word == "pause") {
        parsed.kind = Kind::Pause;
        good = readSeconds(in, parsed.seconds);
    } else if (word == "background") {
        parsed.kind = Kind::Background;
    } else if (word == "foreground") {
        parsed.kind = Kind::Foreground;
    } else if (word == "login") {
        parsed.kind = Kind::Login;
    } else if (word == "screenshot") {
        // The rest of the line, so a path may hold spaces.
        parsed.kind = Kind::Screenshot;
        parsed.path = readRest(in);
        good = !parsed.path.empty();
    } else if (word == "type") {
        // Spaces inside the text are typed too.
        parsed.kind = Kind::Type;
        parsed.text = readRest(in);
        good = !parsed.text.empty();
    } else if (word == "enter") {
        parsed.kind = Kind::Enter;
    } else if (word == "until") {
        parsed.kind = Kind::Until;
        good = readUntil(in, parsed);
    } else if (word == "raid") {
        parsed.kind = Kind::Raid;
    } else if (word == "replay") {
        parsed.kind = Kind::Replay;
        // Text that is not a number fails the read, and zero or a negative id fails the
        // comparison.
        good = (in >> parsed.warId) && parsed.warId > 0;
    } else if (word == "clanwar") {
        parsed.kind = Kind::ClanWar;
        std::string which;
        good = static_cast<bool>(in >> which) && (which == "index" || which == "entry");
        parsed.clanWarEntry = which == "entry";
    } else if (word == "player") {
        parsed.kind = Kind::Player;
    } else if (word == "quit") {
        parsed.kind = Kind::Quit;
    } else {
        *error = "unknown command \"" + word + "\"";
        return false;
    }
    std::string rest;
    // Leftover words are refused too: "tap 10 20 30" reads its point and then finds "30". The
    // commands that take the rest of the line have already used it up.
    if (!good || (in >> rest)) {
        *error = "bad arguments for \"" + word + "\"";
        return false;
    }
    *command = parsed;
    *isCommand = true;
    return true;
}

ShellScript::Command ShellScript::take()
{
    // Copied before the pop, which destroys the queue's own element. The queue must not be empty,
    // and it has no lock of its own.
    Command command = commands_.front();
    commands_.pop_front();
    return command;
}

void ShellScript::readCommands(std::istream& in, const char* source, const std::function<void(const Command&)>& add)
{
    std::string line;
    unsigned number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so a reported number matches the line in the file.
        ++number;
        Command command;
        bool isCommand = false;
        std::string error;
        if (!parse(line, &command, &isCommand, &error))
            std::fprintf(stderr, "zr_host: %s:%u: %s; skipped\n", source, number, error.c_str());
        else if (isCommand)
            add(command);
    }
    // Added even when the input had its own quit, so that input ends in two.
    Command quit;
    quit.kind = Kind::Quit;
    add(quit);
}

bool ShellScript::feedCommands(const std::string& script, const std::function<void(const Command&)>& add)
{
    // The thread captures its own copy of the callback, since the parameter may be gone before the
    // reading ends. The callback then runs on that thread, beside the frame loop.
    if (script.empty()) {
        // Standard input may be a person typing: read it beside the frame loop.
        std::thread([add] { readCommands(std::cin, "stdin", add); }).detach();
        return true;
    }
    std::ifstream file(script);
    if (!file) {
        std::fprintf(stderr, "zr_host: cannot read the script %s\n", script.c_str());
        return false;
    }
    // All the script's commands have been handed over by the time this returns.
    readCommands(file, script.c_str(), add);
    return true;
}
