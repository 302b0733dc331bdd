/*
 * Plays a payment page without showing one: it logs the order and, if the settings say the
 * purchase completes, tells a server on this machine that the bill is paid. play decides by the
 * settings, and reportPaid sends one JSON line over a new TCP connection and reads one line back.
 * `answer` holds the server's reply on success and the reason on failure.
 */
#include "PaymentScreen.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace PaymentScreen {

namespace {

// Closes the socket when it goes.
class Socket {
public:
    // A failed call leaves a negative descriptor, which the user must test before going on.
    Socket() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool reportPaid(int port, int billNumber, std::string& answer)
{
    Socket connection;
    if (connection.fd() < 0) {
        answer = std::strerror(errno);
        return false;
    }
    // The local server answers at once; a stuck one must not hang the shell.
    timeval limit{5, 0};
    ::setsockopt(connection.fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(connection.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        answer = std::strerror(errno);
        return false;
    }
    const std::string line = "{\"cmd\": \"handler\", \"name\": \"shop\", \"paid\": " + std::to_string(billNumber) + "}\n";
    // MSG_NOSIGNAL turns a connection closed by the server into an error here instead of a signal
    // that ends the process. A partial send counts as failure.
    if (::send(connection.fd(), line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
        answer = std::strerror(errno);
        return false;
    }
    answer.clear();
    char byte = 0;
    // Reads up to the line break, which is left out. A timeout or a closed connection also ends
    // the loop, and what came before it counts as the answer.
    while (::recv(connection.fd(), &byte, 1, 0) == 1 && byte != '\n')
        answer += byte;
    if (answer.empty()) {
        answer = "no answer";
        return false;
    }
    return true;
}

void play(const ShellOptions::PaymentSettings& settings, const std::string& productId, const std::string& title,
          int amount, int billNumber, const std::function<void(const std::string&)>& log)
{
    // The bill number is the order's own; it goes to the game server, never to the log.
    log("payment page: product " + productId + ", title " + title + ", amount " + std::to_string(amount));
    if (!settings.complete) {
        log("payment page: closed unpaid");
        return;
    }
    if (settings.controlPort == 0) {
        log("payment page: paid, but no game server control port was given; nobody is told");
        return;
    }
    std::string answer;
    if (reportPaid(settings.controlPort, billNumber, answer))
        log("payment page: paid; the game server answered " + answer);
    else
        log("payment page: paid, but the game server could not be told: " + answer);
}

} // namespace PaymentScreen
