#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pomelo {

// The message inside a data package: flag byte (bit 0 compressed route, bits 1-3 type, bit 4
// gzip body), a base-128 id for requests and responses, a route for requests, notifies and
// pushes (length byte + UTF-8, or a 2-byte big-endian code when compressed), then the body.
enum class MessageType : uint8_t { Request = 0, Notify = 1, Response = 2, Push = 3 };

struct Message {
    MessageType type = MessageType::Request;
    uint32_t id = 0;
    bool compressedRoute = false;
    uint16_t routeCode = 0;
    std::string route;
    std::string body;
};

constexpr size_t kMaxRouteLength = 255;
constexpr size_t kMaxIdBytes = 5;

bool hasId(MessageType type);
bool hasRoute(MessageType type);

// False when a text route is longer than kMaxRouteLength.
bool encodeMessage(const Message& message, std::string& out);

// False with a reason when the bytes are not a whole message: unknown type, gzip body (never
// asked for), truncated or overlong id, route past the end.
bool decodeMessage(std::string_view bytes, Message& out, std::string& error);

} // namespace pomelo
