// stb_image's decoder for the browser build (natively it comes from Debian's libstb): PNG only,
// from memory, as the game ships PNG and reads files itself.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
