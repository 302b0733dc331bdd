/*
 * Computes MD5 digests in the steps Init, Update and Final over a caller's MD5_CTX. MD5Update
 * counts the bits and feeds whole 64-byte blocks to transformBlock, keeping a short remainder in
 * the context's buffer; MD5Final sends the padding and the length through the same path and then
 * wipes the context. The three convenience functions at the end run that sequence on a local
 * context and turn the result into hexadecimal text. A context must pass through MD5Init before
 * its first use and again after MD5Final.
 */
#include "Activity/md5.h"

#include <bit>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr std::size_t BlockSize = 64;
constexpr std::size_t DigestSize = 16;

// One step of a round: the round's auxiliary function of b, c and d is mixed into a. The
// functions are written in equivalent forms that leave as little as possible waiting on b,
// the word the previous step has just produced: F as a select by xor, G as the sum of two
// terms with no bits in common (a sum equals an or there).
inline std::uint32_t roundStep(std::uint32_t a, std::uint32_t b, std::uint32_t mixed,
                               std::uint32_t wordPlusConstant, int shift)
{
    // Unsigned arithmetic wraps modulo 2^32, which the algorithm relies on. The mixed value
    // arrives ready made, so the four rounds differ only in how they compute it.
    return b + std::rotl(a + wordPlusConstant + mixed, shift);
}

inline std::uint32_t roundF(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t wordPlusConstant, int shift)
{
    // Each bit of b picks between c and d: where b is 1 the result is d ^ (c ^ d) = c, where b is
    // 0 it is d.
    return roundStep(a, b, d ^ (b & (c ^ d)), wordPlusConstant, shift);
}

inline std::uint32_t roundG(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t wordPlusConstant, int shift)
{
    return roundStep(a, b, (~d & c) + (d & b), wordPlusConstant, shift);
}

inline std::uint32_t roundH(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t wordPlusConstant, int shift)
{
    // Xor gives the same result in any grouping; with c ^ d in brackets, the newest word b joins
    // last.
    return roundStep(a, b, b ^ (c ^ d), wordPlusConstant, shift);
}

inline std::uint32_t roundI(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t wordPlusConstant, int shift)
{
    // Only b | ~d has to wait for b; the complement of d can be ready earlier.
    return roundStep(a, b, c ^ (b | ~d), wordPlusConstant, shift);
}

// The sixteen little-endian words of one block.
void decodeBlock(std::uint32_t x[16], const unsigned char* block)
{
    if constexpr (std::endian::native == std::endian::little) {
        // A copy, not a pointer cast, because MD5Update passes pointers into the caller's input,
        // which need not be aligned for 32-bit words.
        std::memcpy(x, block, BlockSize);
    } else {
        for (int i = 0; i < 16; ++i) {
            const unsigned char* bytes = block + 4 * i;
            x[i] = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                   std::uint32_t(bytes[3]) << 24;
        }
    }
}

// Mixes one 64-byte block into the state. Each step replaces one of the four words, so the
// arguments rotate through a, d, c, b instead of the values being moved around. The steps depend
// on each other and cannot be reordered.
void transformBlock(std::uint32_t state[4], const unsigned char* block)
{
    std::uint32_t x[16];
    decodeBlock(x, block);
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];

    // Round one takes the words in order, with shifts of 7, 12, 17 and 22.
    a = roundF(a, b, c, d, x[0] + 0xd76aa478, 7);
    d = roundF(d, a, b, c, x[1] + 0xe8c7b756, 12);
    c = roundF(c, d, a, b, x[2] + 0x242070db, 17);
    b = roundF(b, c, d, a, x[3] + 0xc1bdceee, 22);
    a = roundF(a, b, c, d, x[4] + 0xf57c0faf, 7);
    d = roundF(d, a, b, c, x[5] + 0x4787c62a, 12);
    c = roundF(c, d, a, b, x[6] + 0xa8304613, 17);
    b = roundF(b, c, d, a, x[7] + 0xfd469501, 22);
    a = roundF(a, b, c, d, x[8] + 0x698098d8, 7);
    d = roundF(d, a, b, c, x[9] + 0x8b44f7af, 12);
    c = roundF(c, d, a, b, x[10] + 0xffff5bb1, 17);
    b = roundF(b, c, d, a, x[11] + 0x895cd7be, 22);
    a = roundF(a, b, c, d, x[12] + 0x6b901122, 7);
    d = roundF(d, a, b, c, x[13] + 0xfd987193, 12);
    c = roundF(c, d, a, b, x[14] + 0xa679438e, 17);
    b = roundF(b, c, d, a, x[15] + 0x49b40821, 22);

    // Round two advances five words at a time, modulo 16: 1, 6, 11, 0, 5 and so on, so each word
    // is still used once.
    a = roundG(a, b, c, d, x[1] + 0xf61e2562, 5);
    d = roundG(d, a, b, c, x[6] + 0xc040b340, 9);
    c = roundG(c, d, a, b, x[11] + 0x265e5a51, 14);
    b = roundG(b, c, d, a, x[0] + 0xe9b6c7aa, 20);
    a = roundG(a, b, c, d, x[5] + 0xd62f105d, 5);
    d = roundG(d, a, b, c, x[10] + 0x02441453, 9);
    c = roundG(c, d, a, b, x[15] + 0xd8a1e681, 14);
    b = roundG(b, c, d, a, x[4] + 0xe7d3fbc8, 20);
    a = roundG(a, b, c, d, x[9] + 0x21e1cde6, 5);
    d = roundG(d, a, b, c, x[14] + 0xc33707d6, 9);
    c = roundG(c, d, a, b, x[3] + 0xf4d50d87, 14);
    b = roundG(b, c, d, a, x[8] + 0x455a14ed, 20);
    a = roundG(a, b, c, d, x[13] + 0xa9e3e905, 5);
    d = roundG(d, a, b, c, x[2] + 0xfcefa3f8, 9);
    c = roundG(c, d, a, b, x[7] + 0x676f02d9, 14);
    b = roundG(b, c, d, a, x[12] + 0x8d2a4c8a, 20);

    // Round three starts at word 5 and advances by three: 5, 8, 11, 14, 1.
    a = roundH(a, b, c, d, x[5] + 0xfffa3942, 4);
    d = roundH(d, a, b, c, x[8] + 0x8771f681, 11);
    c = roundH(c, d, a, b, x[11] + 0x6d9d6122, 16);
    b = roundH(b, c, d, a, x[14] + 0xfde5380c, 23);
    a = roundH(a, b, c, d, x[1] + 0xa4beea44, 4);
    d = roundH(d, a, b, c, x[4] + 0x4bdecfa9, 11);
    c = roundH(c, d, a, b, x[7] + 0xf6bb4b60, 16);
    b = roundH(b, c, d, a, x[10] + 0xbebfbc70, 23);
    a = roundH(a, b, c, d, x[13] + 0x289b7ec6, 4);
    d = roundH(d, a, b, c, x[0] + 0xeaa127fa, 11);
    c = roundH(c, d, a, b, x[3] + 0xd4ef3085, 16);
    b = roundH(b, c, d, a, x[6] + 0x04881d05, 23);
    a = roundH(a, b, c, d, x[9] + 0xd9d4d039, 4);
    d = roundH(d, a, b, c, x[12] + 0xe6db99e5, 11);
    c = roundH(c, d, a, b, x[15] + 0x1fa27cf8, 16);
    b = roundH(b, c, d, a, x[2] + 0xc4ac5665, 23);

    // Round four starts at word 0 and advances by seven: 0, 7, 14, 5, 12.
    a = roundI(a, b, c, d, x[0] + 0xf4292244, 6);
    d = roundI(d, a, b, c, x[7] + 0x432aff97, 10);
    c = roundI(c, d, a, b, x[14] + 0xab9423a7, 15);
    b = roundI(b, c, d, a, x[5] + 0xfc93a039, 21);
    a = roundI(a, b, c, d, x[12] + 0x655b59c3, 6);
    d = roundI(d, a, b, c, x[3] + 0x8f0ccc92, 10);
    c = roundI(c, d, a, b, x[10] + 0xffeff47d, 15);
    b = roundI(b, c, d, a, x[1] + 0x85845dd1, 21);
    a = roundI(a, b, c, d, x[8] + 0x6fa87e4f, 6);
    d = roundI(d, a, b, c, x[15] + 0xfe2ce6e0, 10);
    c = roundI(c, d, a, b, x[6] + 0xa3014314, 15);
    b = roundI(b, c, d, a, x[13] + 0x4e0811a1, 21);
    a = roundI(a, b, c, d, x[4] + 0xf7537e82, 6);
    d = roundI(d, a, b, c, x[11] + 0xbd3af235, 10);
    c = roundI(c, d, a, b, x[2] + 0x2ad7d2bb, 15);
    b = roundI(b, c, d, a, x[9] + 0xeb86d391, 21);

    // The old state is added to the result, not replaced by it, so every block builds on the ones
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// Writes the low byte first on any machine: 0x67452301 becomes 01 23 45 67.
void encodeWord(unsigned char* bytes, std::uint32_t word)
{
    bytes[0] = static_cast<unsigned char>(word);
    bytes[1] = static_cast<unsigned char>(word >> 8);
    bytes[2] = static_cast<unsigned char>(word >> 16);
    bytes[3] = static_cast<unsigned char>(word >> 24);
}

// Adds the length in bits to the 64-bit counter, wrapping as the format asks.
void countBits(MD5_CTX* context, std::size_t length)
{
    // The two halves are joined so that a carry reaches the high word: a low word of 0xfffffff8
    // plus one byte gives low 0 and high plus 1.
    const std::uint64_t bits = (std::uint64_t(context->count[1]) << 32 | context->count[0]) +
                               std::uint64_t(length) * 8;
    context->count[0] = static_cast<std::uint32_t>(bits);
    context->count[1] = static_cast<std::uint32_t>(bits >> 32);
}

void writeHex(char text[2 * DigestSize + 1], const unsigned char digest[DigestSize])
{
    static const char digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < DigestSize; ++i) {
        // The high half of the byte comes first, so 0xa5 is written as "a5".
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0f];
    }
    text[2 * DigestSize] = '\0';
}

void finishAsText(MD5_CTX* context, char text[2 * DigestSize + 1])
{
    unsigned char digest[DigestSize];
    // This also wipes the context, so the caller cannot add more input to it afterwards.
    MD5Final(digest, context);
    writeHex(text, digest);
}

} // namespace

void MD5Init(MD5_CTX* context)
{
    // The buffer needs no clearing, because the count of 0 says that none of its bytes are valid.
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
    context->count[0] = 0;
    context->count[1] = 0;
}

void MD5Update(MD5_CTX* context, const unsigned char* input, std::size_t length)
{
    // Tested before the pointer, so an empty input with a null pointer, such as the data of an
    // empty vector, passes without an error.
    if (length == 0)
        return;
    if (!input) {
        eng::logError("MD5Update: no input for %zu bytes; ignored", length);
        return;
    }
    // Must be read before countBits changes the counter. The low word is enough, since a block of
    // 512 bits divides 2^32 evenly.
    std::size_t buffered = (context->count[0] >> 3) % BlockSize;
    countBits(context, length);

    if (buffered > 0) {
        // With 60 bytes buffered and 10 arriving, 4 complete the block and the other 6 go on to
        // the code below.
        const std::size_t room = BlockSize - buffered;
        if (length < room) {
            std::memcpy(context->buffer + buffered, input, length);
            return;
        }
        std::memcpy(context->buffer + buffered, input, room);
        transformBlock(context->state, context->buffer);
        input += room;
        length -= room;
    }
    // Whole blocks are digested straight from the input, without a copy.
    for (; length >= BlockSize; input += BlockSize, length -= BlockSize)
        transformBlock(context->state, input);
    // Fewer than 64 bytes are left and the buffer is free by now, so they go to its start.
    if (length > 0)
        std::memcpy(context->buffer, input, length);
}

void MD5Final(unsigned char digest[16], MD5_CTX* context)
{
    static const unsigned char padding[BlockSize] = {0x80};
    unsigned char bitCount[8];
    // The length is saved before padding, because the MD5Update calls below count the padding
    // bytes too.
    encodeWord(bitCount, context->count[0]);
    encodeWord(bitCount + 4, context->count[1]);

    // Pad to 56 bytes past a block boundary, then append the bit count of the message.
    const std::size_t buffered = (context->count[0] >> 3) % BlockSize;
    // Three buffered bytes get 53 of padding, and 3 + 53 + 8 fills one block. Sixty leave no room
    // for the length, so they get 60 and end after two blocks. The most needed is 64, at 56
    // buffered bytes, which is just the size of the padding array.
    const std::size_t paddingLength = buffered < 56 ? 56 - buffered : 120 - buffered;
    MD5Update(context, padding, paddingLength);
    MD5Update(context, bitCount, sizeof bitCount);

    // Both MD5Update calls must be done by now: the second one completes the last block and brings
    // the state to its final value.
    for (int i = 0; i < 4; ++i)
        encodeWord(digest + 4 * i, context->state[i]);
    // The context may have held secret input; leave nothing of it behind.
    std::memset(context, 0, sizeof *context);
}

const char* MDString(const char* text)
{
    static char digest[2 * DigestSize + 1];
    if (!text) {
        eng::logError("MDString: no text; digesting empty text");
        text = "";
    }
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
    finishAsText(&context, digest);
    return digest;
}

std::string MDBytes(const void* bytes, std::size_t length)
{
    // A local buffer, copied into the returned string, so this function shares no state between
    // calls.
    char digest[2 * DigestSize + 1];
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, static_cast<const unsigned char*>(bytes), length);
    finishAsText(&context, digest);
    return digest;
}

const char* MDFile(const char* filename)
{
    static char digest[2 * DigestSize + 1];
    std::vector<unsigned char> data;
    if (filename)
        data = eng::FileUtils::getInstance().getFileData(filename);
    else
        eng::logError("MDFile: no file name; digesting empty data");
    eng::logInfo("file_len:%zu", data.size());

    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, data.data(), data.size());
    // The digest has to be finished before the bytes are moved away below.
    finishAsText(&context, digest);
    // The game parses each digested file soon after: it takes these bytes, not the disk's.
    if (filename && !data.empty())
        eng::FileUtils::getInstance().keepForNextRead(filename, std::move(data));
    return digest;
}
