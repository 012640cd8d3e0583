// stb_image_write compiled here, from libstb-dev's header: the screenshots are its only use, and
// Debian's all-formats stb library would bring every picture decoder in with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
