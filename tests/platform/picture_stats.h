/*
 * Reduces a PNG file to its size, its number of black pixels and its number of different colours,
 * so that a test can judge a picture without one to compare it with.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/png.h"

// What a written PNG shows, enough to tell a blank frame from a drawn one.
struct PictureStats {
    bool loaded = false;
    int width = 0, height = 0;
    long blackPixels = 0;
    std::size_t colours = 0;
};

inline PictureStats pictureStats(const std::string& path) {
    PictureStats s;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    const engine::Pixels picture = engine::decodePng(bytes, why);
    // A missing or undecodable file returns with loaded false and zero counts; the reason is
    // dropped, so callers check loaded first.
    if (!picture.rgba) return s;
    s.loaded = true;
    s.width = picture.width;
    s.height = picture.height;
    std::set<int> colours;
    // Four bytes to a pixel; the fourth, alpha, is ignored in both counts.
    for (std::size_t i = 0; i < picture.byteCount(); i += 4) {
        const std::uint8_t* p = picture.rgba.get() + i;
        s.blackPixels += (p[0] | p[1] | p[2]) == 0;
        // Packs the colour into one number: 255, 128, 0 becomes 0xFF8000.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    s.colours = colours.size();
    return s;
}
