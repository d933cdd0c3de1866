// SPDX-License-Identifier: MIT
// skyvorden-assetgen: makes the game's pictures and sounds. Each call makes one kind of output,
// so the build can run them side by side:
//   sheet OUT.png FONTDIR        sprite sheet 0
//   effects OUTDIR               se00.wav .. se31.wav
//   track N OUT.ogg              music track N
//   track-wav N OUT.wav          the same, uncompressed
//   splash OUT FONTDIR           the splash image (PNG data)
//   icon OUTDIR                  window_icon.h and window_icon.cpp (the icon PNG as an array)
//   icons OUTDIR                 the same icon for the desktop, OUTDIR/NxN/apps/skyvorden.png
//   contact OUT.png FONTDIR      contact sheet of sheet 0
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "audio_out.h"
#include "contact.h"
#include "effects.h"
#include "font.h"
#include "image.h"
#include "music.h"
#include "sheet.h"
#include "sound/effects.h"
#include "splash.h"

namespace {

using namespace assetgen;

int Fail(const char* what) {
    std::fprintf(stderr, "skyvorden-assetgen: %s\n", what);
    return 1;
}

bool WriteIconSources(const std::string& dir) {
    const std::vector<uint8_t> png = EncodePng(MakeIcon());
    std::string h =
        "// Made by skyvorden-assetgen: the window icon as PNG data.\n#pragma once\n\n"
        "namespace icon {\nextern const unsigned char kWindowIconPng[];\n"
        "extern const unsigned int kWindowIconPngSize;\n}  // namespace icon\n";
    std::string c =
        "// Made by skyvorden-assetgen.\n#include \"window_icon.h\"\n\nnamespace icon {\n";
    c += "const unsigned char kWindowIconPng[] = {";
    for (size_t i = 0; i < png.size(); ++i) {
        if (i % 16 == 0) c += "\n   ";
        char b[8];
        std::snprintf(b, sizeof b, " %u,", png[i]);
        c += b;
    }
    c += "\n};\nconst unsigned int kWindowIconPngSize = " + std::to_string(png.size()) +
         ";\n}  // namespace icon\n";
    return WriteFile(dir + "/window_icon.h", std::vector<uint8_t>(h.begin(), h.end())) &&
           WriteFile(dir + "/window_icon.cpp", std::vector<uint8_t>(c.begin(), c.end()));
}

// The sizes a desktop's icon theme looks for first.
constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool WriteDesktopIcons(const std::string& dir) {
    for (int size : kDesktopIconSizes) {
        const std::string n = std::to_string(size);
        const std::string folder = dir + "/" + n + "x" + n + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !WritePng(folder + "/skyvorden.png", MakeIcon(size))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: sheet|effects|track|splash|icon|icons|contact ARGS");
    const std::string mode = argv[1];
    if (mode == "sheet" || mode == "splash" || mode == "contact") {
        if (argc < 4) return Fail("missing font folder");
        if (!OpenFonts(argv[3])) return Fail("cannot open the DejaVu fonts");
        bool ok;
        if (mode == "sheet")
            ok = WritePng(argv[2], MakeSheet());
        else if (mode == "splash")
            ok = WritePng(argv[2], MakeSplash());
        else
            ok = WritePng(argv[2], MakeContactSheet(MakeSheet()));
        CloseFonts();
        return ok ? 0 : Fail("cannot write the picture");
    }
    if (mode == "effects") {
        for (int n = 0; n < sound::kEffectCount; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "/se%02d.wav", n);
            if (!WriteWav(std::string(argv[2]) + name, MakeEffect(n), 1, kEffectRate))
                return Fail("cannot write an effect");
        }
        return 0;
    }
    if (mode == "track") {
        if (argc < 4) return Fail("usage: track N OUT.ogg");
        const int n = std::atoi(argv[2]);
        return WriteOgg(argv[3], MakeTrack(n), 2, kMusicRate, 0.45f) ? 0
                                                                     : Fail("cannot write a track");
    }
    if (mode == "track-wav") {  // the same music uncompressed, for listening and comparing
        if (argc < 4) return Fail("usage: track-wav N OUT.wav");
        return WriteWav(argv[3], MakeTrack(std::atoi(argv[2])), 2, kMusicRate)
                   ? 0
                   : Fail("cannot write a track");
    }
    if (mode == "icon")
        return WriteIconSources(argv[2]) ? 0 : Fail("cannot write the icon sources");
    if (mode == "icons")
        return WriteDesktopIcons(argv[2]) ? 0 : Fail("cannot write the desktop icons");
    return Fail("unknown mode");
}
