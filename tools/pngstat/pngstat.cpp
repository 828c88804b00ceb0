// pngstat A.png [B.png]: prints how much a picture varies (its pixel standard deviation, 0 for
// a blank frame) and, given a second picture of the same size, the mean absolute difference
// between the two per channel (0 to 255). Used by the windowed checks.
#include <cmath>
#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: pngstat A.png [B.png]\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* a = stbi_load(argv[1], &w, &h, &n, 3);
  if (!a) {
    std::fprintf(stderr, "pngstat: cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 2;
  }
  const long count = static_cast<long>(w) * h * 3;
  double sum = 0, sq = 0;
  for (long i = 0; i < count; ++i) {
    sum += a[i];
    sq += static_cast<double>(a[i]) * a[i];
  }
  double mean = sum / count;
  std::printf("size %dx%d\nstddev %.3f\n", w, h, std::sqrt(std::max(0.0, sq / count - mean * mean)));
  if (argc == 3) {
    int w2 = 0, h2 = 0;
    unsigned char* b = stbi_load(argv[2], &w2, &h2, &n, 3);
    if (!b || w2 != w || h2 != h) {
      std::fprintf(stderr, "pngstat: %s cannot be compared with %s\n", argv[2], argv[1]);
      return 2;
    }
    double diff = 0;
    for (long i = 0; i < count; ++i) diff += std::abs(static_cast<int>(a[i]) - b[i]);
    std::printf("difference %.3f\n", diff / count);
    stbi_image_free(b);
  }
  stbi_image_free(a);
  return 0;
}
