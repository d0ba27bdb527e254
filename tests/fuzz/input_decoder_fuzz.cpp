// The terminal's input decoder on any bytes. The first byte of the input says where the Esc
// delay runs out once, in the middle of the rest; the rest are the terminal's bytes, taken as
// they are decoded. Then:
// - what was decoded before the delay ran out stands whatever follows: it begins what the
//   bytes decode to when they all arrive at once (bytes already waiting complete a sequence);
// - once the delay has run out nothing is left undecided, and what follows is decoded afresh;
// - the work is linear in the input: the decoder keeps no more than a bounded amount of
//   memory, however long the sequence it is in, so no byte is looked at again and again.

#include "fuzz/fuzz_check.h"
#include "ui/terminal/input_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

namespace {

using fuzz::require;
using ui::terminal::DecodedInput;
using ui::terminal::InputDecoder;

// What the decoder may keep: a key's longest sequence and the bookkeeping around it, never a
// pasted string.
constexpr std::size_t kMostMemoryHeld = 2048;

// The memory this thread has taken with new and not yet given back.
thread_local std::size_t liveBytes = 0;

// Decodes `bytes` as they arrive, taking what is ready after every byte, with the delay
// running out after `delayAt` of them and at the end.
std::vector<DecodedInput> decodeArriving(std::string_view bytes, std::size_t delayAt,
                                         std::size_t& decidedBeforeDelay) {
    std::vector<DecodedInput> decoded;
    const std::size_t liveBefore = liveBytes;
    std::size_t mostHeld = 0;
    InputDecoder decoder;
    auto takeReady = [&] {
        const std::size_t taken = decoded.capacity() * sizeof(DecodedInput);
        mostHeld = std::max(mostHeld, liveBytes - liveBefore - taken);
        for (DecodedInput next; decoder.take(next);)
            decoded.push_back(next);
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == delayAt) {
            decidedBeforeDelay = decoded.size();
            decoder.finish();
            require(!decoder.holdsUnfinished(), "nothing is undecided once the delay runs out");
            takeReady();
        }
        decoder.feed(static_cast<std::uint8_t>(bytes[i]));
        takeReady();
    }
    decoder.finish();
    require(!decoder.holdsUnfinished(), "nothing is undecided at the end");
    takeReady();
    require(mostHeld <= kMostMemoryHeld, "the decoder holds a bounded amount: linear work");
    return decoded;
}

bool startsWith(const std::vector<DecodedInput>& all, const std::vector<DecodedInput>& part,
                std::size_t count) {
    return count <= all.size() &&
           std::equal(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(count), all.begin());
}

} // namespace

// Every form of new and delete but the over-aligned ones (which the decoder does not use) goes
// through these two, so that what this thread holds is known.
void* operator new(std::size_t size) {
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    liveBytes += size;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* pointer) noexcept {
    if (!pointer)
        return;
    auto* block =
        reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    liveBytes -= *block;
    std::free(block);
}

void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete[](void* pointer) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    operator delete(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    operator delete(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    operator delete(pointer);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t delayAt = data[0] * bytes.size() / 255;

    std::size_t decidedBeforeDelay = 0;
    const auto arriving = decodeArriving(bytes, delayAt, decidedBeforeDelay);
    const auto atOnce = ui::terminal::decodeAll(bytes);
    require(startsWith(atOnce, arriving, decidedBeforeDelay),
            "what was decided before the delay ran out stands");

    auto inTwo = ui::terminal::decodeAll(bytes.substr(0, delayAt));
    const auto after = ui::terminal::decodeAll(bytes.substr(delayAt));
    inTwo.insert(inTwo.end(), after.begin(), after.end());
    require(arriving == inTwo, "after the delay the decoder starts afresh");
    return 0;
}
