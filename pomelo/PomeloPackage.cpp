/*
 * Frames bodies for the wire and cuts an incoming byte stream back into packages. The reader keeps
 * its bytes in one buffer: append adds at the end, next takes from offset_ onward, so a caller
 * appends and then calls next until it returns false. Once error_ is set both do nothing, and
 * failed() tells a broken stream from an incomplete package.
 */
#include "pomelo/PomeloPackage.h"

#include <cstdio>

namespace pomelo {

namespace {

bool isKnownType(uint8_t type)
{
    return type >= static_cast<uint8_t>(PackageType::Handshake) &&
           type <= static_cast<uint8_t>(PackageType::Kick);
}

} // namespace

bool encodePackage(PackageType type, std::string_view body, std::string& out)
{
    if (body.size() > kMaxPackageBody)
        return false;
    const size_t length = body.size();
    out.clear();
    out.reserve(kPackageHeaderSize + length);
    out.push_back(static_cast<char>(type));
    out.push_back(static_cast<char>((length >> 16) & 0xff));
    out.push_back(static_cast<char>((length >> 8) & 0xff));
    out.push_back(static_cast<char>(length & 0xff));
    out.append(body);
    return true;
}

PackageReader::PackageReader(size_t maxBody) : maxBody_(maxBody) {}

void PackageReader::append(const char* data, size_t size)
{
    if (failed())
        return;
    // Taken packages are dropped from the front only once they are the larger part of the
    // buffer, so a stream of small packages is not copied on every read.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(data, size);
}

bool PackageReader::next(Package& out)
{
    if (failed() || buffered() < kPackageHeaderSize)
        return false;
    const auto* header = reinterpret_cast<const uint8_t*>(buffer_.data() + offset_);
    const uint8_t type = header[0];
    // Big-endian: the bytes 00 01 02 give 258.
    const size_t length = (size_t{header[1]} << 16) | (size_t{header[2]} << 8) | header[3];
    char reason[96];
    if (!isKnownType(type)) {
        std::snprintf(reason, sizeof reason, "unknown package type %u", unsigned{type});
        error_ = reason;
        return false;
    }
    // Judged on the header alone, so an oversized package fails before its body is waited for.
    if (length > maxBody_) {
        std::snprintf(reason, sizeof reason, "package length %zu over the bound of %zu", length,
                      maxBody_);
        error_ = reason;
        return false;
    }
    // Nothing is consumed yet; the same header is read again after the next append.
    if (buffered() < kPackageHeaderSize + length)
        return false;
    out.type = static_cast<PackageType>(type);
    out.body.assign(buffer_, offset_ + kPackageHeaderSize, length);
    offset_ += kPackageHeaderSize + length;
    // With everything taken, resetting here spares append from moving bytes later.
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return true;
}

} // namespace pomelo
