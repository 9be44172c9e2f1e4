// Base64 layer of the save loader: strict decoding of untrusted text, and
// encoding that always decodes back.
#include "engine/codec/Base64.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto decoded = eng::Base64::Decode(input)) {
        if (decoded->size() > size) __builtin_trap();
    }
    const std::string encoded = eng::Base64::Encode(input);
    const auto back = eng::Base64::Decode(encoded);
    if (!back || *back != input) __builtin_trap();
    return 0;
}
