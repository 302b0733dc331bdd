/*
 * Converts between a Message and its wire bytes. Both directions walk the same order (flag, id,
 * route, body) and ask hasId and hasRoute which of the middle fields the type carries, so they
 * agree on the layout. Decoding passes one offset through readId and readRoute, which leave it
 * just past what they consumed; whatever remains is the body.
 */
#include "pomelo/PomeloMessage.h"

namespace pomelo {

namespace {

constexpr uint8_t kCompressedRouteBit = 0x01;
constexpr uint8_t kGzipBit = 0x10;
constexpr uint8_t kTypeShift = 1;
constexpr uint8_t kTypeMask = 0x07;

// Low 7 bits go first, and the top bit marks that another group follows: 300 becomes 0xac 0x02.
// The do loop gives id 0 its one byte.
void appendId(uint32_t id, std::string& out)
{
    do {
        uint8_t group = id & 0x7f;
        id >>= 7;
        if (id != 0)
            group |= 0x80;
        out.push_back(static_cast<char>(group));
    } while (id != 0);
}

// Reads the id at `offset`; the last of at most 5 groups may only carry the top 4 bits.
bool readId(std::string_view bytes, size_t& offset, uint32_t& id, std::string& error)
{
    id = 0;
    for (size_t group = 0; group < kMaxIdBytes; ++group) {
        if (offset >= bytes.size()) {
            error = "message id is truncated";
            return false;
        }
        const auto value = static_cast<uint8_t>(bytes[offset++]);
        // Four groups fill 28 bits, which leaves 4 for the fifth. The bound also rejects a
        // continuation bit there, so the fifth group returns inside the loop.
        if (group == kMaxIdBytes - 1 && value > 0x0f) {
            error = "message id is longer than 32 bits";
            return false;
        }
        id |= uint32_t{value & 0x7fu} << (7 * group);
        if ((value & 0x80) == 0)
            return true;
    }
    return false;
}

bool readRoute(std::string_view bytes, size_t& offset, Message& out, std::string& error)
{
    if (out.compressedRoute) {
        // This cannot wrap: the offset starts at 1 in a non-empty message and advances only past
        // bytes that exist.
        if (bytes.size() - offset < 2) {
            error = "route code is truncated";
            return false;
        }
        out.routeCode = static_cast<uint16_t>((static_cast<uint8_t>(bytes[offset]) << 8) |
                                              static_cast<uint8_t>(bytes[offset + 1]));
        offset += 2;
        return true;
    }
    if (offset >= bytes.size()) {
        error = "route length is missing";
        return false;
    }
    const size_t length = static_cast<uint8_t>(bytes[offset++]);
    if (bytes.size() - offset < length) {
        error = "route runs past the end of the message";
        return false;
    }
    out.route.assign(bytes.substr(offset, length));
    offset += length;
    return true;
}

} // namespace

bool hasId(MessageType type)
{
    return type == MessageType::Request || type == MessageType::Response;
}

bool hasRoute(MessageType type)
{
    return type != MessageType::Response;
}

bool encodeMessage(const Message& message, std::string& out)
{
    const bool compressed = message.compressedRoute && hasRoute(message.type);
    // The length has to fit its single byte. Refusing before the clear leaves `out` as it was.
    if (hasRoute(message.type) && !compressed && message.route.size() > kMaxRouteLength)
        return false;
    out.clear();
    out.reserve(1 + kMaxIdBytes + 1 + message.route.size() + message.body.size());
    // A Push (3) gives 0x06, or 0x07 with a compressed route.
    uint8_t flag = static_cast<uint8_t>(static_cast<uint8_t>(message.type) << kTypeShift);
    if (compressed)
        flag |= kCompressedRouteBit;
    out.push_back(static_cast<char>(flag));
    if (hasId(message.type))
        appendId(message.id, out);
    if (compressed) {
        out.push_back(static_cast<char>(message.routeCode >> 8));
        out.push_back(static_cast<char>(message.routeCode & 0xff));
    } else if (hasRoute(message.type)) {
        out.push_back(static_cast<char>(message.route.size()));
        out.append(message.route);
    }
    out.append(message.body);
    return true;
}

bool decodeMessage(std::string_view bytes, Message& out, std::string& error)
{
    if (bytes.empty()) {
        error = "message is empty";
        return false;
    }
    const auto flag = static_cast<uint8_t>(bytes[0]);
    const uint8_t type = (flag >> kTypeShift) & kTypeMask;
    if (type > static_cast<uint8_t>(MessageType::Push)) {
        error = "unknown message type " + std::to_string(type);
        return false;
    }
    if (flag & kGzipBit) {
        error = "message body is gzip-compressed";
        return false;
    }
    // Drops what an earlier message left in `out`, so `bytes` must not view its strings. A failure
    // after this point leaves it partly filled.
    out = Message{};
    out.type = static_cast<MessageType>(type);
    out.compressedRoute = (flag & kCompressedRouteBit) != 0 && hasRoute(out.type);
    size_t offset = 1;
    if (hasId(out.type) && !readId(bytes, offset, out.id, error))
        return false;
    if (hasRoute(out.type) && !readRoute(bytes, offset, out, error))
        return false;
    out.body.assign(bytes.substr(offset));
    return true;
}

} // namespace pomelo
