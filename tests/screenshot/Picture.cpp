/*
 * Loads a PNG into a cairo surface and answers questions about its pixels by scanning them. The
 * colour tests sort a pixel by fixed thresholds and are handed to the scans as predicates, while
 * the row search uses the white test itself. Every scan reads through one unchecked pixel
 * accessor, so callers confirm that loading succeeded before they measure.
 */
#include "screenshot/Picture.hpp"

#include <algorithm>
#include <cstdlib>

namespace screenshot_test {

namespace {
// Status bar and navigation bar, 64 points at 2x.
constexpr int kBarsBottom = 128;
constexpr int kMinRowHeight = 40;
}  // namespace

bool isWhite(Rgb c) { return c.r == 255 && c.g == 255 && c.b == 255; }
bool isDark(Rgb c) { return std::max({c.r, c.g, c.b}) < 90; }
bool isGreen(Rgb c) { return c.g > 150 && c.g - c.r > 60 && c.g - c.b > 40; }
bool isBlue(Rgb c) { return c.b > 200 && c.b - c.r > 100 && c.b - c.g > 40; }
bool isGrey(Rgb c) { return std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12 && c.r > 100 && c.r < 235; }
bool isRed(Rgb c) { return c.r > 180 && c.r - c.g > 100 && c.r - c.b > 100; }
bool isInk(Rgb c) { return !(c.r == 0xEF && c.g == 0xEF && c.b == 0xF4); }

// On failure cairo returns an error surface, not null, so the status check and the destroy call
// stay valid.
Picture::Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}

Picture::~Picture() { cairo_surface_destroy(surface_); }

bool Picture::loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

int Picture::width() const { return cairo_image_surface_get_width(surface_); }

int Picture::height() const { return cairo_image_surface_get_height(surface_); }

Rgb Picture::at(int x, int y) const {
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface_));
  // Cairo stores a pixel as a native-endian 32-bit word, so copying it whole lets the shifts work
  // on either byte order: 0xFFEFEFF4 gives 0xEF, 0xEF, 0xF4.
  std::uint32_t pixel = 0;
  std::copy_n(data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4,
              reinterpret_cast<unsigned char*>(&pixel));
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

int Picture::count(Rect area, const PixelTest& test) const {
  int n = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, height()); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, width()); ++x) {
      n += test(at(x, y)) ? 1 : 0;
    }
  }
  return n;
}

Rect Picture::extent(Rect area, const PixelTest& test) const {
  // Starts inside out, so the first hit sets all four edges and no hit leaves right <= left.
  Rect found{area.right, area.bottom, area.left, area.top};
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, height()); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, width()); ++x) {
      if (test(at(x, y))) {
        found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                 std::max(found.bottom, y + 1)};
      }
    }
  }
  return found;
}

std::vector<Band> Picture::rows() const {
  std::vector<Band> bands;
  const int x = width() - 2;
  int start = -1;
  // The extra pass at y == height() reads no pixel and closes a stretch that touches the bottom
  // edge.
  for (int y = kBarsBottom; y <= height(); ++y) {
    const bool white = y < height() && isWhite(at(x, y));
    if (white && start < 0) {
      start = y;
    } else if (!white && start >= 0) {
      if (y - start >= kMinRowHeight) {
        bands.push_back({start, y});
      }
      start = -1;
    }
  }
  return bands;
}

std::vector<Band> Picture::bands(Rect area, const PixelTest& test, int join) const {
  std::vector<Band> found;
  int start = -1;
  int last = -1;
  // Unlike count and extent, this does not clip, so the area must lie inside the picture.
  for (int y = area.top; y < area.bottom; ++y) {
    bool hit = false;
    for (int x = area.left; x < area.right && !hit; ++x) {
      hit = test(at(x, y));
    }
    if (!hit) {
      continue;
    }
    // With join 4 and last 10, a hit at 15 continues the stretch (four blank lines) and one at 16
    // starts another.
    if (start >= 0 && y - last > join + 1) {
      found.push_back({start, last + 1});
      start = -1;
    }
    if (start < 0) {
      start = y;
    }
    last = y;
  }
  if (start >= 0) {
    found.push_back({start, last + 1});
  }
  return found;
}

}  // namespace screenshot_test
