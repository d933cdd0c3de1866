// The game's version, for the headless runner's and the tools' --version.
namespace app {
const char* GameVersion() {
    return "0.1.0";
}
}  // namespace app
