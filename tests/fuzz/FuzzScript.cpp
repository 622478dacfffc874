// The automation script parser: any text parses to commands or to the first bad line, never a crash.
#include "engine/automation/ScriptParser.h"
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result =
        engine::ScriptParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // A parsed script is only ever replayed; touching every command makes sure what it holds is whole.
    std::size_t words = 0;
    for (const auto& c : result.commands)
        words += c.text.size() + c.argument.size() + c.numbers.size();
    return words == static_cast<std::size_t>(-1) ? 1 : 0;
}
