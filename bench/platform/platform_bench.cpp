// SPDX-License-Identifier: MIT
// What the headless backend costs per frame: the frame drawn on the CPU, as a window's is, without
// the window's present.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/headless.h"
#include "platform/image_decode.h"
#include "platform/system.h"
#include "platform/video.h"

namespace {

// A 256 x 256 sheet of soft-edged discs on the key colour, drawn from a temporary folder.
int sheet = -1;

void StartOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "skyvorden_platform_bench";
    fs::create_directories(dir / "dat");
    plat::image::Rgba img;
    img.width = img.height = 256;
    img.pixels.resize(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            uint8_t* p = &img.pixels[(y * 256 + x) * 4];
            int dx = x % 32 - 16, dy = y % 32 - 16;
            bool in = dx * dx + dy * dy < 196;
            p[0] = in ? static_cast<uint8_t>(x) : 0;
            p[1] = in ? static_cast<uint8_t>(y) : 255;
            p[2] = in ? 200 : 0;
            p[3] = 255;
        }
    std::vector<uint8_t> png;
    plat::image::EncodePng(img, &png);
    std::ofstream(dir / "dat" / "sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    plat::headless::SetGameFileRoot(dir.c_str());
    plat::SetDrawMode(1);
    plat::Init();
    plat::SetTransparentColour(0, 255, 0);
    sheet = plat::LoadGraphic("dat\\sheet.png");
}

// A busy frame: the backdrop, `sprites` sprites (a third of them turned and scaled, a third
// blended), a line of text and the flip.
void BM_Frame(benchmark::State& state) {
    StartOnce();
    const int sprites = static_cast<int>(state.range(0));
    std::vector<int> cells;
    for (int i = 0; i < 64; ++i)
        cells.push_back(plat::DeriveGraphic(i % 8 * 32, i / 8 * 32, 32, 32, sheet));
    int frame = 0;
    for (auto _ : state) {
        plat::SetBlendMode(plat::kBlendNone, 255);
        plat::DrawBox(0, 0, 200, 720, plat::MakeColour(0, 0, 0), true);
        plat::DrawStretchedGraphic(0, 0, 200, 720, sheet, true);
        for (int i = 0; i < sprites; ++i) {
            int x = (i * 37 + frame) % 200, y = (i * 91) % 720;
            int h = cells[i % 64];
            switch (i % 3) {
                case 0:
                    plat::SetBlendMode(plat::kBlendNone, 255);
                    plat::DrawGraphic(x, y, h, true);
                    break;
                case 1:
                    plat::SetBlendMode(plat::kBlendNone, 255);
                    plat::DrawRotatedGraphic(x, y, 1.5, frame * 0.05 + i, h, true, i & 1);
                    break;
                default:
                    plat::SetBlendMode(plat::kBlendAdd, 160);
                    plat::DrawGraphic(x, y, h, true);
                    break;
            }
        }
        plat::SetBlendMode(plat::kBlendNone, 255);
        plat::DrawString(24, 341, "終わつてしまうのですか？", plat::MakeColour(0, 0, 0),
                         plat::MakeColour(255, 255, 255));
        plat::Flip();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// The quit box's question drawn again and again: after the first frame it comes from the cache.
void BM_CachedString(benchmark::State& state) {
    StartOnce();
    for (auto _ : state)
        plat::DrawString(24, 341, "終わつてしまうのですか？", plat::MakeColour(0, 0, 0),
                         plat::MakeColour(255, 255, 255));
}
BENCHMARK(BM_CachedString)->Unit(benchmark::kMicrosecond);

// A new string every time, as if the cache were missing.
void BM_UncachedString(benchmark::State& state) {
    StartOnce();
    int n = 0;
    char text[32];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "%d 終わつて", n++);
        plat::DrawString(24, 341, text, plat::MakeColour(0, 0, 0), plat::MakeColour(255, 255, 255));
    }
}
BENCHMARK(BM_UncachedString)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Reading one member of a packed archive of 34 files (as the game's is): opening the archive,
// finding the member, decrypting and checking it. The archive is packed once by the real packer.
void BM_ReadArchiveMember(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "skyvorden_archive_bench";
    const size_t size = static_cast<size_t>(state.range(0));
    fs::remove_all(dir);
    fs::create_directories(dir / "svdat");
    std::vector<char> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 7919 >> 5);
    for (int i = 0; i < 34; ++i)
        std::ofstream(dir / "svdat" / ("se" + std::to_string(i) + ".bin"), std::ios::binary)
            .write(data.data(), static_cast<long>(data.size()));
    const std::string cmd = std::string(PACKER_PATH) + " 12345678 " + (dir / "svdat").string() +
                            " " + (dir / "svdat.dat").string();
    if (std::system(cmd.c_str()) != 0) {
        state.SkipWithError("packing failed");
        return;
    }
    const std::string archive = (dir / "svdat.dat").string();
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (!plat::archive::ReadMember(archive.c_str(), "se17.bin", "12345678", &out))
            state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadArchiveMember)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// What the game pays each frame for asking again for a 1 MB sheet that failed: the render pass
// retries it after every pass. Argument 0: one flipped byte in the member; 1: the wrong key.
void BM_RetryUnusableSheet(benchmark::State& state) {
    namespace fs = std::filesystem;
    StartOnce();
    const fs::path dir = fs::temp_directory_path() / "skyvorden_damaged_bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "pack");
    std::vector<char> data(size_t{1} << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7919 >> 5);
    std::ofstream(dir / "pack" / "sv10000.png", std::ios::binary)
        .write(data.data(), static_cast<long>(data.size()));
    fs::create_directories(dir / "dat");
    const std::string cmd = std::string(PACKER_PATH) + " 12345678 " + (dir / "pack").string() +
                            " " + (dir / "dat" / "svdat.dat").string();
    if (std::system(cmd.c_str()) != 0) {
        state.SkipWithError("packing failed");
        return;
    }
    if (state.range(0) == 0) {
        const fs::path archive = dir / "dat" / "svdat.dat";
        const auto middle = static_cast<long>(fs::file_size(archive) / 2);
        std::fstream f(archive, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(middle);
        char c = 0;
        f.get(c);
        f.seekp(middle);
        f.put(static_cast<char>(c ^ 1));
    }
    plat::headless::SetGameFileRoot(dir.c_str());
    plat::SetArchiveUse(true);
    plat::SetArchiveKey(state.range(0) == 0 ? "12345678" : "87654321");
    for (auto _ : state) {
        if (plat::LoadGraphic("dat\\svdat\\sv10000.png") >= 0) state.SkipWithError("it loaded");
    }
    plat::SetArchiveUse(false);
    plat::headless::SetGameFileRoot(
        (fs::temp_directory_path() / "skyvorden_platform_bench").c_str());
    fs::remove_all(dir);
}
BENCHMARK(BM_RetryUnusableSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
