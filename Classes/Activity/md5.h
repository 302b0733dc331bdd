#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The MD5 message digest of RFC 1321, with the interface of that RFC's reference code. The
// version check proves which configuration files the client holds by sending their digests.

// The running state of one digest.
struct MD5_CTX {
    std::uint32_t state[4];   // the chaining words A, B, C, D
    std::uint32_t count[2];   // bits digested so far, modulo 2^64, low word first
    unsigned char buffer[64]; // input not yet digested
};

void MD5Init(MD5_CTX* context);
// Digests the bytes; may be called any number of times between MD5Init and MD5Final.
void MD5Update(MD5_CTX* context, const unsigned char* input, std::size_t length);
// Pads, writes the 16-byte digest and clears the whole context to zero.
void MD5Final(unsigned char digest[16], MD5_CTX* context);

// Digests as 32 lower-case hexadecimal characters. Each function returns its own static
// buffer, which its next call overwrites (a call of the other one does not): copy the text
// before calling again. GL thread only.

// The digest of the text's bytes, without the terminating zero. A null text digests as empty.
const char* MDString(const char* text);
// The digest of a buffer of that many bytes, as a string of its own.
std::string MDBytes(const void* bytes, std::size_t length);
// The digest of the whole file found for the name along the search paths (a downloaded copy
// in the writable directory comes first). A file that cannot be read is logged and digests
// as empty, so it differs from the server's digest of the real file and gets downloaded.
// The bytes go to the file's next read (FileUtils::keepForNextRead), so it is read once.
const char* MDFile(const char* filename);
