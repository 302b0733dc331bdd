#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pomelo {

// The outer framing of the connection: 1 type byte, a 3-byte big-endian body length, the body.
enum class PackageType : uint8_t {
    Handshake = 1,    // JSON both ways
    HandshakeAck = 2, // client to server, empty
    Heartbeat = 3,    // both ways, empty
    Data = 4,         // one message
    Kick = 5,         // server to client, JSON, followed by the server's close
};

constexpr size_t kPackageHeaderSize = 4;
// Bodies are bounded well below what 3 length bytes can say, so a corrupt header cannot make
// the client buffer 16 MiB before noticing.
constexpr size_t kMaxPackageBody = 8 * 1024 * 1024;

struct Package {
    PackageType type = PackageType::Data;
    std::string body;
};

// Header and body as wire bytes; false when the body is longer than kMaxPackageBody.
bool encodePackage(PackageType type, std::string_view body, std::string& out);

// Reassembles packages from a byte stream that arrives merged and split at any position.
// A header with an unknown type or a length over the bound is a protocol error: the reader
// stops there for good, and the connection has to be closed.
class PackageReader {
public:
    explicit PackageReader(size_t maxBody = kMaxPackageBody);

    void append(const char* data, size_t size);
    // Takes the next complete package; false when none is complete yet or the stream failed.
    bool next(Package& out);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Bytes received but not yet taken as packages.
    size_t buffered() const { return buffer_.size() - offset_; }

private:
    size_t maxBody_;
    std::string buffer_;
    size_t offset_ = 0;
    std::string error_;
};

} // namespace pomelo
