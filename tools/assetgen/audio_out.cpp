// SPDX-License-Identifier: MIT
#include "audio_out.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "image.h"

namespace assetgen {

namespace {
// Writes interleaved float samples to disk as 16-bit PCM WAV or as Ogg Vorbis. The WAV path builds
// the complete file in a byte vector with the little-endian Put helpers, then hands it to
// WriteFile. The Ogg path streams instead: samples go to the Vorbis encoder in blocks, its packets
// go into an Ogg stream, and finished pages are written as they appear. Both report failure
// through their return value.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(t[i]));
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    std::vector<uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    PutTag(b, "RIFF");
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples. For 100 samples data is 200, this field 236 and the file 244 bytes.
    Put32(b, 36 + data);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * channels * 2);
    Put16(b, channels * 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, data);
    for (float s : samples) {
        // Full scale 1.0 becomes 32767 and -1.0 becomes -32767; louder input is clamped below, so
        // 1.5 gives 32767 rather than wrapping to a negative value.
        long v = std::lround(s * 32767.0);
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return WriteFile(path, b);
}

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              float quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number is stored in every page, so a constant keeps repeated runs byte-identical.
    ogg_stream_init(&os, 0x5C7F0D3E);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    bool ok = true;
    // ok latches: after one short write the later ones are skipped, while encoding still runs on
    // to the normal cleanup.
    auto writePage = [&]() {
        ok = ok && std::fwrite(page.header, 1, page.header_len, f) ==
                       static_cast<size_t>(page.header_len);
        ok =
            ok && std::fwrite(page.body, 1, page.body_len, f) == static_cast<size_t>(page.body_len);
    };
    // Flushing forces the three header packets out now, because Vorbis audio must begin on a fresh
    // page.
    while (ogg_stream_flush(&os, &page) != 0)
        writePage();

    const size_t frames = samples.size() / channels;
    const size_t block = 1024;
    bool eos = false;
    for (size_t pos = 0; !eos;) {
        // Counted in frames, not samples: 2500 frames go in as 1024, 1024 and 452, and then n is
        // 0. Empty input gives 0 on the first pass.
        const size_t n = pos < frames ? std::min(block, frames - pos) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        } else {
            // Zero tells the encoder that the input has ended, so it can release its remaining
            // blocks and mark the last packet as end of stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        // One submission may yield no block or several, so each level is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writePage();
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is flushed once the encoder stops producing blocks.
            while (ogg_stream_flush(&os, &page) != 0) {
                writePage();
                if (ogg_page_eos(&page)) eos = true;
            }
            // Ends the loop even if no page carried the end-of-stream mark.
            eos = true;
        }
    }
    // The info struct goes last because the encoder state was set up from it and refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose comes first so that the file is closed even when ok is false; it also reports
    // buffered data that could not be written.
    return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
