#pragma once

#include <string>
#include <vector>

// scripts/run as a newcomer runs it, on the shell built here, and what its output tells.
namespace RoadRun {

struct Run {
    int status = -1;
    std::string output;
};

// scripts/run --until-home with the arguments (each with a leading space), its output and exit
// status. The bound only ends a road that hangs; a sound one takes seconds.
Run run(const std::string& arguments);

// A request the local game server logged, as scripts/run prints them at the end.
struct Request {
    std::string route;
    std::string body;  // JSON
};

std::vector<std::string> lines(const std::string& output);
std::vector<std::string> linesStartingWith(const std::string& output, const std::string& start);
// The shell's stamped lines of that kind ("activity", "scene", "reached"), without their time
// stamps, which follow the network's pace: e.g. "scene: ZRHomeScene".
std::vector<std::string> stamped(const std::string& output, const std::vector<std::string>& kinds);
std::vector<Request> serverRequests(const std::string& output);
// The routes the game sent, by its own log, in order.
std::vector<std::string> sentRoutes(const std::string& output);

// The activity and scene steps of the road from the start screen to the home base.
extern const std::vector<std::string> RoadToHome;

} // namespace RoadRun
