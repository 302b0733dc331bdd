#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// One of the local Node.js test servers (tests/servers/*.js) run as a child process: started
// with its arguments, told commands on stdin, always killed when this object goes. Shared by
// the network tests of every suite and the benchmarks, hence header-only.
class NodeServerProcess {
public:
    NodeServerProcess() = default;
    NodeServerProcess(const NodeServerProcess&) = delete;
    NodeServerProcess& operator=(const NodeServerProcess&) = delete;

    ~NodeServerProcess() { stop(); }

    // Runs `node <repo>/tests/servers/<script> args...` and waits for its "listening PORT" line.
    bool start(const std::string& sourceDir, const std::string& script,
               const std::vector<std::string>& arguments)
    {
        // A test must survive writing to a server that has gone.
        signal(SIGPIPE, SIG_IGN);
        int input[2];
        int output[2];
        if (pipe2(input, O_CLOEXEC) != 0)
            return false;
        if (pipe2(output, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return false;
        }
        std::vector<std::string> words = {"node", sourceDir + "/tests/servers/" + script};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int result = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);
        close(output[1]);
        toServer_ = input[1];
        fromServer_ = output[0];
        if (result != 0) {
            pid_ = -1;
            stop();
            return false;
        }
        std::string line;
        if (!readLine(line, 10000) || line.rfind("listening ", 0) != 0) {
            stop();
            return false;
        }
        port_ = std::atoi(line.c_str() + 10);
        return port_ > 0;
    }

    int port() const { return port_; }

    // Sends one JSON command line and waits for the server's "ok {stats}"; returns the stats
    // JSON, or an empty text when the server did not answer.
    std::string command(const std::string& json)
    {
        const std::string line = json + "\n";
        if (toServer_ < 0 || write(toServer_, line.data(), line.size()) != ssize_t(line.size()))
            return {};
        std::string reply;
        if (!readLine(reply, 10000) || reply.rfind("ok ", 0) != 0)
            return {};
        return reply.substr(3);
    }

    void stop()
    {
        if (toServer_ >= 0)
            close(toServer_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromServer_ >= 0)
            close(fromServer_);
        toServer_ = fromServer_ = pid_ = -1;
    }

private:
    bool readLine(std::string& line, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd poller{fromServer_, POLLIN, 0};
            const int ready = poll(&poller, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char chunk[4096];
            const ssize_t size = read(fromServer_, chunk, sizeof chunk);
            if (size <= 0)
                return false;
            buffered_.append(chunk, static_cast<size_t>(size));
        }
    }

    pid_t pid_ = -1;
    int toServer_ = -1;
    int fromServer_ = -1;
    int port_ = 0;
    std::string buffered_;
};
