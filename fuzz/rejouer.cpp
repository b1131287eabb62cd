// The entry point of a fuzz target run once over each file of the folders
// that ZELK_REJEU lists, separated by ':', without libFuzzer: the tests
// replay the seeds and the crafted files through the game's own readers,
// built as the game is.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the targets that prepare something first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    const char* dossiers = std::getenv("ZELK_REJEU");
    std::string reste = dossiers != nullptr ? dossiers : "";
    int rejoues = 0;
    while (!reste.empty()) {
        const std::size_t fin = reste.find(':');
        const std::filesystem::path dossier = reste.substr(0, fin);
        reste = fin == std::string::npos ? "" : reste.substr(fin + 1);
        for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
            std::ifstream fichier(entree.path(), std::ios::binary);
            const std::vector<char> octets{std::istreambuf_iterator<char>(fichier), std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
            ++rejoues;
        }
    }
    std::printf("%d fichiers rejoues\n", rejoues);
    // A folder left empty or unnamed would replay nothing and pass.
    return rejoues > 0 ? 0 : 1;
}
