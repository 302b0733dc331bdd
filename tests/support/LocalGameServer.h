#pragma once

#include <jansson.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "engine/scene/Director.h"
#include "tests/support/NodeServerProcess.h"

// Steps frames until `done` holds; replies take real time to arrive. The bound only ends a
// failure, and is generous for sanitizer builds on a loaded machine.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 30)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The local game server (tests/servers/game_server.js) answering from a scenario file, and the
// game's link pointed at it. The server is killed when this object goes; the link is the
// test's to disconnect.
class LocalGameServer {
public:
    // Runs the server on the scenario, with further arguments such as its "--base".
    bool start(const std::string& scenario, const std::vector<std::string>& arguments = {})
    {
        std::vector<std::string> words = {"--port", "0", "--scenario", scenario};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return process_.start(ZR_SOURCE_DIR, "game_server.js", words);
    }

    // Points the game's link at the server and connects it, stepping frames until it is.
    bool connect() const
    {
        ZRNetworkService* link = ZRNetworkService::getInstance();
        aim();
        link->connectServer();
        return pumpUntil([link] { return link->isConnected(); });
    }

    // Points the game's link at the server without connecting it.
    void aim() const
    {
        ZRNetworkService* link = ZRNetworkService::getInstance();
        link->_ip = "127.0.0.1";
        link->_port = process_.port();
    }

    int port() const { return process_.port(); }

    // Kills the server, as a server that goes away while the game is linked to it.
    void stop() { process_.stop(); }

    // One command line to the server; its "ok" answer, or an empty text.
    std::string command(const std::string& json) { return process_.command(json); }

    // Has the server push the JSON body to the connected client.
    bool push(const std::string& body) { return !command(R"({"cmd":"push","body":)" + body + "}").empty(); }

    // The requests of the route the server has received, as a JSON array (a new reference,
    // null when the server did not answer).
    json_t* log(const char* route)
    {
        const std::string answer = command(std::string(R"({"cmd":"log","routes":[")") + route + "\"]}");
        json_t* parsed = json_loads(answer.c_str(), 0, nullptr);
        json_t* requests = json_incref(json_object_get(parsed, "log"));
        json_decref(parsed);
        return requests;
    }

    // One member of a stateful handler's state (its command's answer) as compact JSON with
    // sorted keys; an empty text when the server did not answer.
    std::string handlerState(const char* handler, const char* member)
    {
        const std::string answer = command(std::string(R"({"cmd":"handler","name":")") + handler + "\"}");
        json_t* parsed = json_loads(answer.c_str(), 0, nullptr);
        char* text = json_dumps(json_object_get(parsed, member), JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
        std::string result = text ? text : "";
        free(text);
        json_decref(parsed);
        return result;
    }

    std::size_t logSize(const char* route)
    {
        json_t* requests = log(route);
        const std::size_t size = json_array_size(requests);
        json_decref(requests);
        return size;
    }

private:
    NodeServerProcess process_;
};
