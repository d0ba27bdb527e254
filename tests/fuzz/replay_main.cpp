// The main of a fuzz target built without libFuzzer: every file named, and every file in a
// directory named, goes to the target once, in name order. A run with nothing to replay
// fails, so that a corpus that went missing is never taken for a clean one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsNamedBy(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        if (!std::filesystem::is_directory(named)) {
            inputs.push_back(named);
            continue;
        }
        std::vector<std::filesystem::path> inDirectory;
        for (const auto& entry : std::filesystem::directory_iterator(named))
            if (entry.is_regular_file())
                inDirectory.push_back(entry.path());
        std::sort(inDirectory.begin(), inDirectory.end());
        inputs.insert(inputs.end(), inDirectory.begin(), inDirectory.end());
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv) {
    const auto inputs = inputsNamedBy(argc, argv);
    if (inputs.empty()) {
        std::cerr << "nothing to replay\n";
        return 1;
    }
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        if (!file) {
            std::cerr << input.string() << ": cannot be read\n";
            return 1;
        }
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        std::cerr << input.filename().string() << '\n'; // the last one named is the culprit
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cerr << inputs.size() << " inputs replayed\n";
    return 0;
}
