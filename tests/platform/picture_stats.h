#pragma once

#include <stb/stb_image.h>

#include <set>
#include <string>

// What a written PNG shows, enough to tell a blank frame from a drawn one.
struct PictureStats {
    bool loaded = false;
    int width = 0, height = 0;
    long blackPixels = 0;
    std::size_t colours = 0;
};

inline PictureStats pictureStats(const std::string& path) {
    PictureStats s;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &s.width, &s.height, &channels, 3);
    if (data == nullptr) return s;
    s.loaded = true;
    std::set<int> colours;
    for (long i = 0; i < static_cast<long>(s.width) * s.height; ++i) {
        const unsigned char* p = data + i * 3;
        s.blackPixels += (p[0] | p[1] | p[2]) == 0;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    stbi_image_free(data);
    s.colours = colours.size();
    return s;
}
