/*
 * Runs the script through the shell and captures its whole output as one text, from which the
 * other functions pick lines by their prefixes. They keep the order of the output and share no
 * changing state, so a test can call them in any order on the same text.
 */
#include "jni/RoadRun.h"

#include <cstdio>
#include <sstream>

namespace RoadRun {

Run run(const std::string& arguments)
{
    // Standard error joins the same pipe, so both streams are searched together, and the empty
    // input keeps a read from waiting on a terminal.
    const std::string command = "ZR_HOST=" ZR_HOST_PROGRAM " timeout 240 " ZR_SOURCE_DIR "/scripts/run --until-home"
        + arguments + " 2>&1 </dev/null";
    Run result;
    if (FILE* road = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, road)) > 0;)
            result.output.append(buffer, read);
        // This is a wait status, not an exit code: exit code 1 reads as 256 on Linux. If the pipe
        // never opens, it stays -1.
        result.status = pclose(road);
    }
    return result;
}

std::vector<std::string> lines(const std::string& output)
{
    std::vector<std::string> all;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        all.push_back(line);
    return all;
}

std::vector<std::string> linesStartingWith(const std::string& output, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output)) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

std::vector<std::string> stamped(const std::string& output, const std::vector<std::string>& kinds)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(output)) {
        const std::size_t stamp = line.find("s] ");
        if (line.rfind("[", 0) != 0 || stamp == std::string::npos)
            continue;
        // "[1.5s] scene: ZRHomeScene" becomes "scene: ZRHomeScene"; the 3 skips the "s] " just
        // found.
        const std::string step = line.substr(stamp + 3);
        for (const std::string& kind : kinds) {
            if (step.rfind(kind + ": ", 0) == 0)
                found.push_back(step);
        }
    }
    return found;
}

std::vector<Request> serverRequests(const std::string& output)
{
    static const std::string Start = "run: game server got ";
    std::vector<Request> requests;
    for (const std::string& line : linesStartingWith(output, Start)) {
        // Only the first space after the route splits the line, so a body may contain spaces
        // itself.
        const std::size_t space = line.find(' ', Start.size());
        if (space == std::string::npos)
            continue;
        requests.push_back({line.substr(Start.size(), space - Start.size()), line.substr(space + 1)});
    }
    return requests;
}

std::vector<std::string> sentRoutes(const std::string& output)
{
    static const std::string Start = "[debug] sendRequest:route=";
    std::vector<std::string> routes;
    // Without a space after the route, the length is still larger than the rest, and substr stops
    // at the line's end.
    for (const std::string& line : linesStartingWith(output, Start))
        routes.push_back(line.substr(Start.size(), line.find(' ', Start.size()) - Start.size()));
    return routes;
}

const std::vector<std::string> RoadToHome = {
    "activity: ZRNaviActivity",   "scene: ZRNaviScene",     "activity: ZRSplashActivity",
    "scene: ZRTransitionScene",   "scene: ZRSplashScene",   "activity: ZRHomeActivity",
    "scene: ZRTransitionScene",   "scene: ZRHomeScene",
};

} // namespace RoadRun
